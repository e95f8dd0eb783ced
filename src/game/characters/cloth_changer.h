#pragma once
// ClothChanger: puts an outfit model on a character. The outfit's parts come grouped under
// children named after the joints of the character's rig ("Body", "ArmL", "LegR" ...); each
// group is moved onto the avatar's transform of that name, keeping its local pose, so the outfit
// bends with the joint as the rig animates it. A group whose joint the avatar lacks stays on the
// outfit's root at the character's feet rather than being lost. While an outfit is on, the
// avatar's own clothes (the parts named in `coveredParts`) are not drawn.
//
// It lives on the character (added on first use) and knows nothing of shops: the item switcher
// dresses the player with it, and a scene outside the level can dress its own character the
// same way (Dress with the model name kept in "PLAYER_OUTFIT_PATH").

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class ClothChanger : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ClothChanger";

  // The rig's clothes an outfit covers.
  std::vector<std::string> coveredParts{"Torso", "SleeveL", "SleeveR", "ThighL", "ThighR"};

  // Stitches `sourceClothing` onto `targetAvatar` in place of any outfit this changer put on
  // before; the clothing root, now a child of the avatar.
  engine::GameObject* ChangeCloth(engine::GameObject& sourceClothing, engine::GameObject& targetAvatar);
  // Takes the outfit off and shows the avatar's own clothes again.
  void RemoveCloth();
  bool IsDressed() const { return clothRoot_ != nullptr; }

  // Builds the outfit model `model` and stitches it onto `avatar` with the avatar's changer
  // (added when missing); null, with the avatar left as it was, when no such model exists.
  static engine::GameObject* Dress(engine::GameObject& avatar, std::string_view model);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void ShowOwnClothes(engine::GameObject& avatar, bool show) const;

  engine::Ref<engine::GameObject> clothRoot_;
  engine::Ref<engine::GameObject> avatar_;
  std::vector<engine::Ref<engine::GameObject>> stitched_;
};

}  // namespace game
