/*
 * Shows and changes settings that live elsewhere, as mute flags on the sound groups. Opening reads
 * the flags into the switches, flipping a switch writes its flag straight back, and closing saves
 * the store. A switch's position in settingTgs ties it all together: GroupOf uses it to read and
 * OnToggle to write, so the two must agree on the order. While OnOpen places the switches,
 * showing_ keeps their change events from being taken for the player's.
 */
#include "game/ui/setting_dialog.h"

#include "engine/format.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/sound_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/debugger_settings.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/progress/setting_extension.h"
#include "game/progress/user_data_component.h"
#include "game/ui/dialog_button_ids.h"
#include "game/ui/setting_dialog_joystick_event.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"

namespace game {

namespace {

using DialogButtonIds::kClose;

constexpr std::string_view kRateUs = "RATE_US";
constexpr std::string_view kHome = "HOME";
constexpr std::string_view kVersion = "VERSION";

// The switch's target graphic is its "off" look, shown exactly while the group is muted.
void ShowMutedLook(engine::ui::Toggle& toggle, bool on) {
  if (engine::ui::Graphic* graphic = toggle.targetGraphic.get()) graphic->SetEnabled(!on);
}

}  // namespace

void SettingDialog::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  for (int i = 0; i < static_cast<int>(settingTgs.size()); ++i) {
    if (engine::ui::Toggle* toggle = settingTgs[static_cast<std::size_t>(i)].get()) {
      // Attached here and not in OnOpen, so that opening the dialog again does not stack a second
      // listener on the switch.
      toggle->onValueChanged.AddListener([this, i](bool on) { OnToggle(i, on); });
    }
  }
  if (engine::ui::Text* label = versionText.get()) {
    label->SetText(engine::Format("{0} v{1}", Const::IsDebug ? "Debug" : "", GF::AD->config().applicationVersion));
  }
}

void SettingDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  showing_ = true;
  for (int i = 0; i < static_cast<int>(settingTgs.size()); ++i) {
    engine::ui::Toggle* toggle = settingTgs[static_cast<std::size_t>(i)].get();
    if (!toggle) continue;
    // Switch and flag are opposites: on means not muted. The first switch reads the Sound group
    // alone, though flipping it writes Music as well.
    bool on = !IsMuted(GroupOf(i));
    toggle->SetIsOn(on);
    // Set directly too, so the look is right even if SetIsOn finds nothing to change and calls no
    // listener.
    ShowMutedLook(*toggle, on);
  }
  showing_ = false;
  clickCount_ = 0;
  // The opening counts as the previous tap, so a first tap on the version within clickInterval of
  // it already counts as a quick one.
  lastClickTime_ = world().time().unscaledTime;
}

void SettingDialog::OnClose(bool isShutdown, const framework::UserData& userData) {
  // A switch is a deliberate choice: it should survive the game being killed before the next
  // regular save.
  if (!isShutdown) GF::Setting->Save();
  UIFormBase::OnClose(isShutdown, userData);
}

void SettingDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kRateUs) {
    GF::AD->OpenAppstore();
  } else if (btId == kHome) {
    // Outside a running game there is no level to leave, and the dialog just closes.
    if (auto* game = GF::Fsm->GetCurrentProcedure<GameProcedure>()) game->BackHome();
    UIExtension::HideUIForm(serialId());
  } else if (btId == kVersion) {
    OnClickVersionText();
  } else if (btId == kClose) {
    UIExtension::HideUIForm(serialId());
  }
}

void SettingDialog::OnClickVersionText() {
  double now = world().time().unscaledTime;
  if (Const::IsDebug) {
    GF::UserData->AddMONEY(kDebugMoneyGift);
  } else if (now - lastClickTime_ <= clickInterval) {
    // With the default 0.4 seconds, a slow first tap sets the count to 0 and six quick ones raise
    // it to 6, which passes kDebuggerTaps (5): the seventh tap switches the window. One longer gap
    // starts the count over.
    if (++clickCount_ > kDebuggerTaps) {
      GF::Debugger->SetActive(!GF::Debugger->active());
      clickCount_ = 0;
    }
  } else {
    clickCount_ = 0;
  }
  // Moved on at every tap, so the interval is measured between neighbouring taps and not from the
  // first.
  lastClickTime_ = now;
}

void SettingDialog::OnToggle(int index, bool on) {
  // Done before the showing_ check, because the look has to follow the switch during the opening
  // as well.
  if (engine::ui::Toggle* toggle = settingTgs[static_cast<std::size_t>(index)].get()) ShowMutedLook(*toggle, on);
  if (showing_) return;
  bool mute = !on;
  switch (index) {
    case kSoundToggle:
      SetMute(Const::SoundGroup::Sound, mute);
      SetMute(Const::SoundGroup::Music, mute);
      break;
    case kVibrateToggle:
      SetMute(Const::SoundGroup::Vibrate, mute);
      break;
    case kJoystickToggle:
      SetMute(Const::SoundGroup::Joystick, mute);
      // Listeners get the switch's state, not the mute flag, and get it after the group has been
      // set.
      if (SettingDialogJoystickEvent.listenerCount() > 0) SettingDialogJoystickEvent.Raise(on);
      break;
    default:
      break;
  }
}

void SettingDialog::SetMute(Const::SoundGroup group, bool mute) {
  SettingExtension(*GF::Setting, *GF::Sound, *GF::Localization).SetMediaMute(group, mute);
}

bool SettingDialog::IsMuted(Const::SoundGroup group) {
  // Groups are found by the enumerator's name, so renaming a SoundGroup value breaks the lookup. A
  // group that isn't found counts as not muted, and its switch shows on.
  framework::SoundGroup* soundGroup = GF::Sound->GetSoundGroup(engine::EnumName(group));
  return soundGroup && soundGroup->mute();
}

Const::SoundGroup SettingDialog::GroupOf(int index) {
  switch (index) {
    case kVibrateToggle:
      return Const::SoundGroup::Vibrate;
    case kJoystickToggle:
      return Const::SoundGroup::Joystick;
    default:
      // Also the answer for a switch beyond the three known ones: it would show the sound setting,
      // while OnToggle changes nothing for it.
      return Const::SoundGroup::Sound;
  }
}

void SettingDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("settingTgs", settingTgs);
  v.Field("versionText", versionText);
  v.Field("clickInterval", clickInterval);
}

}  // namespace game
