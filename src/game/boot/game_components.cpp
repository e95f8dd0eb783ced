#include "game/boot/game_components.h"

#include "engine/component_registry.h"
#include "game/boot/screen_size_fitter.h"
#include "game/input/global_touch_manager3.h"
#include "game/input/my_joystick_toggle.h"
#include "game/input/ui_touch_tip.h"
#include "game/ui/common_dialog.h"
#include "game/ui/custom_ui_group_helper.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/link_opener.h"
#include "game/ui/localization_key.h"
#include "game/ui/menu_ui_form.h"
#include "game/ui/money_effect_entity.h"
#include "game/ui/toast_tips.h"
#include "game/world/level_entity.h"

namespace game {

namespace {
template <class T>
void Register(engine::ComponentRegistry& registry) {
  registry.Register<T>(std::string(T::kTypeName));
}
}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  Register<LevelEntity>(registry);
  Register<MenuUIForm>(registry);
  Register<GameUIForm>(registry);
  Register<ScreenSizeFitter>(registry);
  Register<ToastTips>(registry);
  Register<CommonDialog>(registry);
  Register<LinkOpener>(registry);
  Register<LocalizationKey>(registry);
  Register<CustomUIGroupHelper>(registry);
  Register<MoneyEffectEntity>(registry);
  Register<GlobalTouchManager3>(registry);
  Register<MyJoystickToggle>(registry);
  Register<UITouchTip>(registry);
}

}  // namespace game
