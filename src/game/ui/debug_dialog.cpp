/*
 * Lets a debug build change the level, the money, the camera size and one saved effect switch
 * during play. OnOpen loads the current values into the controls while showing_ is set, so the
 * change handlers ignore those writes; afterwards the handlers and buttons act on the settings,
 * the user data and the camera. Level jumps go through LeaveForLevel, which closes the dialog
 * before the level changes.
 */
#include "game/ui/debug_dialog.h"

#include <algorithm>
#include <string>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/data/const.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/input/test_camera_size_updater.h"
#include "game/progress/user_data_component.h"
#include "game/ui/dialog_button_ids.h"
#include "game/ui/ui_extension.h"

namespace game {

namespace {

using DialogButtonIds::kClose;

// OnButtonClick compares the pressed button's id with these strings; an id that matches none of
// them or kClose has no effect here.
constexpr std::string_view kLevelAdd = "LEVEL_ADD";
constexpr std::string_view kLevelMinus = "LEVEL_MINUS";
constexpr std::string_view kEnterLevel = "ENTER_LEVEL";
constexpr std::string_view kResetLevel = "RESET_LEVEL";
constexpr std::string_view kMoneyAdd100 = "MONEY_ADD_100";
constexpr std::string_view kMoneyAdd1K = "MONEY_ADD_1K";
constexpr std::string_view kMoneyAdd10K = "MONEY_ADD_10K";
constexpr std::string_view kMoneySetZero = "MONEY_SET_ZERO";
constexpr std::string_view kResetCam = "RESET_CAM";
// The camera size reads as four characters, "05.0".
constexpr std::size_t kCamSizeWidth = 4;
// A jump to another level starts the player at the level's entrance.
constexpr int kEntranceSpawnPoint = 1;

}  // namespace

void DebugDialog::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  if (engine::ui::Slider* slider = camSizeSlider.get()) {
    slider->onValueChanged.AddListener([this](float value) { OnCamSizeChanged(value); });
  }
  if (engine::ui::Toggle* toggle = homelessFxTg.get()) {
    toggle->onValueChanged.AddListener([this](bool on) { OnHomelessFxToggleChanged(on); });
  }
}

void DebugDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // Outside debug builds the form hides itself again before any control is filled.
  if (!Const::IsDebug) {
    engine::Log::Warning("The debug dialog opens in debug builds only.");
    UIExtension::HideUIForm(serialId());
    return;
  }
  showing_ = true;
  curLevel_ = GF::UserData->GetCurrentLevelId();
  ShowLevel();
  TestCameraSizeUpdater* updater = CamSizeUpdater();
  // The inverse of OnCamSizeChanged, which multiplies by the same factor. Without a tester on the
  // camera the size reads 0.
  curCamSize_ = updater ? updater->offsetValue / kOffsetPerCamSize : 0;
  if (engine::ui::Slider* slider = camSizeSlider.get()) slider->SetValue(curCamSize_);
  ShowCamSize();
  if (engine::ui::Toggle* toggle = homelessFxTg.get()) toggle->SetIsOn(GF::Setting->GetBool(kHomelessFxKey));
  showing_ = false;
}

void DebugDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kLevelAdd || btId == kLevelMinus) {
    // Stepping stops at both ends: minus on kFirstLevel stays on kFirstLevel. Only the dialog's
    // own number changes; the game moves when ENTER_LEVEL is pressed.
    curLevel_ = std::clamp(curLevel_ + (btId == kLevelAdd ? 1 : -1), kFirstLevel, kLastLevel);
    ShowLevel();
  } else if (btId == kEnterLevel) {
    LeaveForLevel(curLevel_);
  } else if (btId == kResetLevel) {
    // The wipe must come before LeaveForLevel, which stores the spawn point for the new level; the
    // other way round that value would be erased.
    GF::Setting->RemoveAllSettings();
    LeaveForLevel(kFirstLevel);
  } else if (btId == kMoneyAdd100) {
    AddMoney(100);
  } else if (btId == kMoneyAdd1K) {
    AddMoney(1000);
  } else if (btId == kMoneyAdd10K) {
    AddMoney(10000);
  } else if (btId == kMoneySetZero) {
    GF::UserData->SetMONEY(0);
  } else if (btId == kResetCam) {
    curCamSize_ = 0;
    // showing_ is false here, so the slider's change event carries the zero on to the camera.
    // ShowCamSize is still called directly, which keeps the label right when the layout has no
    // slider.
    if (engine::ui::Slider* slider = camSizeSlider.get()) slider->SetValue(0);
    ShowCamSize();
  } else if (btId == kClose) {
    UIExtension::HideUIForm(serialId());
  }
}

void DebugDialog::OnHomelessFxToggleChanged(bool on) {
  // Without the showing_ test, merely opening the dialog could write the setting back.
  if (!showing_) GF::Setting->SetBool(kHomelessFxKey, on);
}

void DebugDialog::OnCamSizeChanged(float value) {
  if (showing_) return;
  curCamSize_ = value;
  if (TestCameraSizeUpdater* updater = CamSizeUpdater()) updater->SetCameraOffsetValue(value * kOffsetPerCamSize);
  ShowCamSize();
}

void DebugDialog::ShowLevel() {
  if (engine::ui::Text* label = levelText.get()) label->SetText(engine::Format("Level {0}", curLevel_));
}

void DebugDialog::ShowCamSize() {
  engine::ui::Text* label = camSizeValueText.get();
  if (!label) return;
  // One decimal, zero-padded to four characters ("05.0"), with "." whatever the locale.
  std::string text = engine::Format("{0:F1}", curCamSize_);
  // "5.0" has three characters and gets one zero in front; "12.5" already has four and stays as it
  // is.
  if (text.size() < kCamSizeWidth && text[0] != '-') text.insert(0, kCamSizeWidth - text.size(), '0');
  label->SetText(text);
}

void DebugDialog::AddMoney(int amount) { GF::UserData->AddMONEY(amount); }

void DebugDialog::LeaveForLevel(int level) {
  UIExtension::HideUIForm(serialId());
  GF::Setting->SetInt(Const::UserData::USER_SPAWN_POINT_TYPE, kEntranceSpawnPoint);
  GF::BuiltinView->SetJoystickEnable(false);
  // Captures the level by value and not the dialog, which is already being hidden when this runs.
  // The procedure is looked up at that moment too, and nothing happens if it is not a
  // GameProcedure.
  auto change = [level] {
    if (auto* game = GF::Fsm->GetCurrentProcedure<GameProcedure>()) game->ChangeLevel(level);
  };
  CameraSwitcher* switcher =
      CameraFollower::Instance ? CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>() : nullptr;
  // With a switcher on the camera, the change is handed over for it to run; otherwise the level
  // changes at once.
  if (switcher) {
    switcher->SwitchLevel(change);
  } else {
    change();
  }
}

// The level's camera tester sits on the main camera of the loaded game scene, which a scene
// change replaces: it is looked up again once the old one is gone.
TestCameraSizeUpdater* DebugDialog::CamSizeUpdater() {
  // The result is null while there is no camera follower or its object carries no tester, so
  // callers must test it.
  if (!camSizeUpdater_ && CameraFollower::Instance) {
    camSizeUpdater_ = CameraFollower::Instance->gameObject().GetComponent<TestCameraSizeUpdater>();
  }
  return camSizeUpdater_.get();
}

// Only the layout's references are listed; the level and camera size are read afresh in OnOpen.
void DebugDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("levelText", levelText);
  v.Field("camSizeValueText", camSizeValueText);
  v.Field("camSizeSlider", camSizeSlider);
  v.Field("homelessFxTg", homelessFxTg);
}

}  // namespace game
