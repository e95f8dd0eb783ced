#pragma once
// RoomUpgradeAdsDialog: the offer a full facility makes of its next capacity level, for a
// rewarded ad ("AD") or gems ("DIAMOND"). A car stop or a dorm shows its capacity now and
// next; a game room says more players may play at once. Taking the offer upgrades the
// facility once and closes; "NO" (and the back key, which refuses as "NO" does) counts one
// refusal for the facility and closes. An ad that pays nothing, or too few gems, leaves it open.
//
// When the facility offers, how often and how many refusals it takes are the facility's
// (UpgradableUnlockable's capacity offer); the dialog only answers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/ad_event_point.h"
#include "game/data/enums.h"
#include "game/ui/ui_form_base.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

class RoomUpgradeAdsDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "RoomUpgradeAdsDialog";
  // The "RoomFrom" of the facilities with a capacity to show; anything else is a game room.
  static constexpr std::string_view kBusStop = "BusStop";
  static constexpr std::string_view kDorm = "Dorm";
  static constexpr std::size_t kStopAndDormIcon = 0;
  static constexpr std::size_t kGameRoomIcon = 1;
  using Params = CapacityOfferParams;

  // --- layout ---
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> detailText;
  engine::Ref<engine::ui::Image> iconImage;
  // Icon sprites: kStopAndDormIcon, kGameRoomIcon.
  std::vector<std::string> sprites;
  engine::Ref<engine::ui::Button> diamondBtn;
  engine::Ref<engine::ui::Text> diamondText;

  // --- state ---
  std::string roomFrom = std::string(kBusStop);
  int diamondNeed = 50;

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;
  // The facility the offer is for; empty when it is gone or none was given.
  UpgradableUnlockable* facility() const { return facility_.get(); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  bool FromBusStop() const { return roomFrom == kBusStop; }
  void ShowTexts();
  void SendVideosEvent(ADOfferStep step) const;
  void WatchAdForCapacity();
  // The offer taken: the facility grows once per opening, and the dialog closes.
  void Upgrade();
  void Refuse();
  // Marks this opening answered; false when it already was.
  bool Answer();

  engine::Ref<UpgradableUnlockable> facility_;
  // One per opening, shared with the ad's callback: a reward for an offer already answered
  // upgrades nothing.
  std::shared_ptr<bool> answered_;
};

}  // namespace game
