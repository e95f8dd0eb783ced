/*
 * Looks up the text for mKey once at Start and writes it to the TextMesh on the same object.
 */
#include "game/ui/localization_text_mesh.h"

#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "game/ui/localization_extension.h"

namespace game {

void LocalizationTextMesh::Start() {
  if (auto* label = gameObject().GetComponent<engine::TextMesh>()) {
    label->SetText(LocalizationExtension::GetLocalString(mKey));
  }
}

}  // namespace game
