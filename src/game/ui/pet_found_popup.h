#pragma once
// PetFoundPopup: on the HUD, the pet's gift. While a pet is selected, every `petFound_intervalTime`
// seconds of game time with a pet the popup pops up with the pet's picture and
// "<name> found a gem for you", stays `petFoundPanel_showTime` seconds, shrinks away, and one gem
// flies from it into the gem counter, which counts it on arrival. Seconds without a pet do not
// count. It builds its own card under its object and ticks only while the HUD is open.
//
// Which pet is selected is the pet shop's; the flight and the gem's arrival are the HUD's.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PetFoundPopup : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PetFoundPopup";
  static constexpr float kShownScale = 1.2f;
  static constexpr float kHiddenScale = 0.5f;
  static constexpr float kScaleSeconds = 0.6f;

  int petFound_intervalTime = 120;
  float petFoundPanel_showTime = 2;

  void Awake() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

  int tempPetTime() const { return tempPetTime_; }
  bool IsShowing() const { return showing_; }
  // Restarts the countdown from the full interval (after a gift, or when the HUD opens).
  void BeginPetFoundTimer();

 private:
  static int SelectedPet();
  void ShowPetFoundPanel();
  void HidePetFoundPanel();

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::ui::Text> text_;
  engine::Ref<engine::ui::Image> petIcon_;
  float secondClock_ = 0;
  int tempPetTime_ = 0;
  bool showing_ = false;
};

}  // namespace game
