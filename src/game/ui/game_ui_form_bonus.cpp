#include "engine/game_object.h"
#include "game/ui/game_ui_form.h"

namespace game {

void GameUIForm::ShowStarterBonus() {}

// The subway and its countdown come with the subway mini-game; until then its button stays hidden.
void GameUIForm::ShowSubwayBtn() {
  if (engine::GameObject* subway = subwayBtnObject.get()) subway->SetActive(false);
}

}  // namespace game
