#pragma once
// NpcEntity: a character placed by the level or a facility (an upgrade guard, a VIP, a passer-by)
// that only stands in the pose it was shown with ("DefaultAnim"). It has no logic per frame;
// whoever placed it moves it, if anyone does.

#include <string_view>

#include "game/characters/act_controller_base.h"

namespace game {

class NpcEntity : public ActControllerBase {
 public:
  // The character table names the class this way.
  static constexpr std::string_view kTypeName = "NPCEntity";

  void OnShow(const framework::UserData& userData) override;
  void ControllerUpdate() override {}
};

}  // namespace game
