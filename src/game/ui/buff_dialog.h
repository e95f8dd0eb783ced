#pragma once
// BuffDialog: the offer of a buff pickup the player walked into. Its title and text come from
// the buff's row (a piggy bank says what it pays); the positive button takes it free the first
// time, otherwise for a rewarded ad, and the gem button for diamondNeed gems. Closing it with the
// cross or the back key refuses the buff. One answer per opening: a reward that arrives after
// the dialog was answered gives nothing more.
//
// What the buff does is the pickup's; the pickup leaves the map when the dialog closes.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class BuffEntityBase;
struct BuffTable;

class BuffDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "BuffDialog";
  static constexpr std::string_view kClaim = "CLAIM";
  static constexpr std::string_view kClose = "CLOSE";

  // --- layout ---
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> contentText;
  engine::Ref<engine::ui::Button> positiveBt;
  // The label on the positive button, and the picture of the buff.
  engine::Ref<engine::ui::Text> positiveBtText;
  engine::Ref<engine::ui::Image> buffIcon;
  engine::Ref<engine::ui::Button> diamondBtn;
  engine::Ref<engine::ui::Text> diamondText;

  // --- the positive button's two faces: green to take for free, gold for an ad ---
  std::string adClaimBtSprite = "RoundButton";
  std::string freeClaimBtSprite = "RoundButton";
  engine::Color adClaimBtColor = {0.961f, 0.722f, 0, 1};
  engine::Color freeClaimBtColor = {0.298f, 0.733f, 0.369f, 1};
  std::string freeBtText = "Okay!";
  std::string adBtText = "<size=50><sprite name=AD></size>Okay!";
  int diamondNeed = 50;

  bool IsFree() const { return mIsFree; }
  BuffEntityBase* buffLogic() const { return buffLogic_.get(); }

  // The dialog's text for `row`: "<USD>" becomes the money icon of style `moneyStyleId`, and a
  // piggy bank's {0} the money it pays.
  static std::string ContentFor(const BuffTable& row, int moneyStyleId, int bonusNum);

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void ShowPositiveFace();
  void WatchAdForBuff();
  // Takes the buff and closes, once per opening.
  void Claim();
  bool Answer();

  bool mIsFree = false;
  engine::Ref<BuffEntityBase> buffLogic_;
  std::shared_ptr<bool> answered_;
};

}  // namespace game
