#pragma once
// CommonUnlockItem: an unlockable item that may open by the player's experience level instead of
// by payment (a bridge to a new area, say); its brand shows the level needed until it is
// reached. Without IsLevelStarUnlock it is a plain unlockable item.

#include <string_view>

#include "game/world/unlockable_item.h"

namespace game {

class CommonUnlockItem : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "CommonUnlockItem";

  bool IsLevelStarUnlock = false;
  int LevelStarNum = 10;
  engine::Ref<engine::GameObject> brandTrans;
  bool isFocused = false;

  // The experience level changed: a star item whose level is now reached opens.
  void CheckStarUnlock();
  // 24 for one digit, 18 for two, 12 from three digits on, so the number fits the star.
  static int StarFontSize(int levelStarNum);

  void OnStart() override;
  void ReloadFromRecord() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void InitStarUnlock();
  static int ExperienceLevel();
};

}  // namespace game
