#pragma once
// SettingDialog: the settings opened from the top bar: three switches (sound and music,
// vibration, the on-screen joystick), each kept as the mute flag of its sound group and applied
// at once, a rate-us button, a home button that leaves a running level for the menu, and the
// version label. Tapping the label quickly switches the debugger window (debug builds add money
// instead). It stores the switches; the store saves them when the dialog closes.

#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/data/const.h"
#include "game/ui/ui_form_base.h"

namespace game {

class SettingDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "SettingDialog";
  static constexpr int kSoundToggle = 0;
  static constexpr int kVibrateToggle = 1;
  static constexpr int kJoystickToggle = 2;
  // Taps after the first that switch the debugger: the count must pass this.
  static constexpr int kDebuggerTaps = 5;
  static constexpr int kDebugMoneyGift = 1000;

  // 0 sound (and music), 1 vibration, 2 joystick.
  std::vector<engine::Ref<engine::ui::Toggle>> settingTgs;
  engine::Ref<engine::ui::Text> versionText;
  float clickInterval = 0.4f;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnClose(bool isShutdown, const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickVersionText();

  int clickCount() const { return clickCount_; }
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnToggle(int index, bool on);
  void SetMute(Const::SoundGroup group, bool mute);
  static bool IsMuted(Const::SoundGroup group);
  static Const::SoundGroup GroupOf(int index);

  int clickCount_ = 0;
  double lastClickTime_ = 0;
  // Set while the open puts the switches in place, which is no change of setting.
  bool showing_ = false;
};

}  // namespace game
