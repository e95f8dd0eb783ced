#pragma once
// UIExtension: how every part of the game opens and closes forms: by their UIViews id, through
// the UI table, with a parameter map that the form reads when it opens.

#include <string>

#include "game/data/enums.h"
#include "game/data/param_map.h"

namespace game::UIExtension {

// Opens the form of `viewId` in the row's group; the row's EscapeClose, SortOrder and animation
// kinds fill whatever `parms` leaves out. -1 when the id has no row or the form is still loading.
int ShowUIForm(UIViews viewId, ParamMap parms);
inline int ShowDialog(UIViews viewId, ParamMap parms = {}) { return ShowUIForm(viewId, std::move(parms)); }
void HideUIForm(int uiFormId);
bool IsLoadingUIForm(UIViews viewId);
bool HasUIForm(UIViews viewId);
// The form's asset address, or "" when the id has no row.
std::string GetUIFormAssetName(UIViews viewId);
// The top form of the "Dialog" group, else of "UIForm"; -1 when neither has one. Toasts
// ("Tips") never count.
int GetTopUIFormId();
// Opens a toast with the text for `duration` seconds; nothing for an empty text.
void ShowToast(const std::string& content, float duration);

}  // namespace game::UIExtension
