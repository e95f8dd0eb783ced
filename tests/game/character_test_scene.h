#pragma once
// A world with the game's services and character rows, and a helper that builds shown
// characters the way the entity manager would (init, then show with a parameter map) without
// going through the manager.

#include <memory>
#include <vector>

#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/user_data.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/data/character_table.h"
#include "game/data/enums.h"
#include "game/data/show_params.h"
#include "game_services.h"

namespace game_test {

inline game::CharacterTable MakeRow(game::ActType type, int walkType, float moveSpeed, float rotateSpeed) {
  game::CharacterTable row;
  row.Id = static_cast<int>(type);
  row.WalkType = walkType;
  row.IdleType = walkType;
  row.MoveSpeed = moveSpeed;
  row.RotateSpeed = rotateSpeed;
  return row;
}

class CharacterScene {
 public:
  static constexpr float kDt = 1.0f / 60;

  CharacterScene() {
    for (game::ActType type : {game::ActType::Master, game::ActType::HomelessCharacter, game::ActType::Participant,
                               game::ActType::Recruiter, game::ActType::SquidGuard, game::ActType::HomelessBeggar}) {
      rows.push_back(std::make_unique<game::CharacterTable>(
          MakeRow(type, type == game::ActType::HomelessCharacter ? 1 : 0, 7.5f, 720)));
    }
  }

  const game::CharacterTable* Row(game::ActType type) const {
    for (auto& row : rows) {
      if (row->Id == static_cast<int>(type)) return row.get();
    }
    return nullptr;
  }

  // A character of logic T with a controller and an animator, shown at `position`.
  template <class T>
  T* Show(game::ActType type, engine::Vector3 position = engine::Vector3(0), game::ParamMap extra = {}) {
    engine::GameObject* go = world.CreateGameObject("Character");
    go->AddComponent<engine::CharacterController>(0.45f, 2.0f)->SetCenter({0, 1, 0});
    go->AddComponent<game::Animator>();
    T* logic = go->AddComponent<T>();
    logic->OnInit(framework::UserData());
    extra.Set(game::ShowParams::ActData, Row(type));
    extra.Set(game::ShowParams::Position, position);
    logic->OnShow(framework::UserData(extra));
    return logic;
  }

  // One frame: the world's clock and physics, then the characters' entity updates.
  template <class... Logic>
  void Frame(Logic*... logic) {
    world.Step(kDt);
    (logic->OnUpdate(kDt, kDt), ...);
  }

  engine::World world;
  GameServices services{world};
  std::vector<std::unique_ptr<game::CharacterTable>> rows;
};

}  // namespace game_test
