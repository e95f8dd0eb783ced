#include "game/boot/procedures/lunch_procedure.h"

#include "engine/log.h"
#include "framework/procedure_manager.h"
#include "game/boot/debugger_settings.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/procedures/check_resource_procedure.h"
#include "game/data/const.h"
#include "game/progress/setting_extension.h"
#include "game/progress/user_data_component.h"

namespace game {

void LunchProcedure::OnEnter(framework::ProcedureManager& fsm) {
  // Numbers and dates are culture-fixed everywhere ("." decimals, dd/MM/yyyy), so there is no
  // process culture to switch to "en-GB" here.
  GF::Debugger->SetActive(Const::IsDebug);
  GF::Debugger->SetWindowScale(1.5f);
  SettingExtension settings(*GF::Setting, *GF::Sound, *GF::Localization);
  settings.SetLanguage("English", false);

  for (Const::SoundGroup group :
       {Const::SoundGroup::Music, Const::SoundGroup::Sound, Const::SoundGroup::Vibrate, Const::SoundGroup::Joystick}) {
    settings.SetMediaMute(group, settings.GetMediaMute(group));
  }
  for (Const::SoundGroup group : {Const::SoundGroup::Music, Const::SoundGroup::Sound}) {
    settings.SetMediaVolume(group, settings.GetMediaVolume(group));
  }
  GF::UserData->OfflineBonusTrigger = true;
  engine::Log::Info("Lunch:初始化游戏设置.");
  // A first launch asks for consent while the game loads behind it; the preload waits for it.
  PrivacyAndGDPRDialog::OpenIfNeeded();

  // Outside a desktop editor the resources are always checked first.
  fsm.ChangeState<CheckResourceProcedure>();
}

}  // namespace game
