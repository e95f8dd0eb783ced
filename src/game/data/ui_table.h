#pragma once
// One UI form; the id is its UIViews value.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct UITable : TableRow<UITable> {
  int SortOrder = 0;
  std::string UIAssetName;
  bool PauseCoveredUI = false;  // the forms this one covers are paused
  std::string UIGroup;          // "UIForm", "Dialog" or "Tips"
  int OpenAnimType = 0;         // 1 fades in
  int CloseAnimType = 0;        // 1 fades out
  bool EscapeClose = false;     // the back key closes the form

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, SortOrder, UIAssetName, PauseCoveredUI, UIGroup, OpenAnimType, CloseAnimType, EscapeClose);
  }
};

}  // namespace game
