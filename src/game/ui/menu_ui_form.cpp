/*
 * Fills the menu bar from the stored user data on opening, then updates it from two event
 * subscriptions. A level switch takes a detour: the arrow button only writes the new level to the
 * user data and tells the menu procedure, while the texts and arrows are redrawn by the handler of
 * the data-changed event. Money reaches its label from that handler and from the count-up that a
 * claim starts, both through ShowMoney.
 */
#include "game/ui/menu_ui_form.h"

#include <algorithm>
#include <memory>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/data/const.h"
#include "game/data/events/event_data_map.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/data/level_table.h"
#include "game/progress/saturating_add.h"
#include "game/progress/user_data_component.h"
#include "game/ui/leave_game_prompt.h"
#include "game/ui/localization_extension.h"
#include "game/ui/offline_bonus_dialog.h"
#include "game/ui/privacy_dialog.h"
#include "game/ui/top_bar.h"
#include "game/ui/ui_extension.h"
#include "game/util/valuer.h"

namespace game {

namespace {

// Given to both the coin effect and the count-up as their delay; in the coin effect it holds back
// the sound, not the coins.
constexpr float kCoinDelay = 0.25f;
constexpr float kCountSeconds = 1.0f;

// T comes from the fallback and must be exactly the stored type, because any_cast does not
// convert: a "StartNum" stored as a float gives the int fallback, just as a missing key does.
template <class T>
T DataOr(const EventDataMap& data, std::string_view key, T fallback) {
  auto it = data.find(key);
  if (it == data.end()) return fallback;
  const T* value = std::any_cast<T>(&it->second);
  return value ? *value : fallback;
}

}  // namespace

void MenuUIForm::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  // Hides the whole group around the number, not just the text. ShowLevelTexts still writes to the
  // hidden label.
  if (engine::ui::Text* label = curLvNumText.get()) {
    if (engine::GameObject* parent = label->gameObject().parent()) parent->SetActive(false);
  }
}

void MenuUIForm::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // Both handlers capture a bare this, so the subscriptions must not outlive the form;
  // KeepWhileOpen takes them over for that reason.
  KeepWhileOpen(GF::Event->Subscribe<UserDataChangedEventArgs>(
      [this](const void*, const UserDataChangedEventArgs& e) { OnUserDataChanged(e); }));
  KeepWhileOpen(
      GF::Event->Subscribe<PlayerEventArgs>([this](const void*, const PlayerEventArgs& e) { OnPlayerEvent(e); }));
  ShowLevelTexts(GF::UserData->GAME_LEVEL());
  // The icon has no reflected field, so it is reached by its path in the layout; a layout without
  // it is simply skipped.
  if (engine::GameObject* icon = gameObject().Find("TopBar/Money/UsdIcon")) {
    if (auto* label = icon->GetComponent<engine::ui::Text>()) {
      label->SetText(TopBar::CashIcon());
    }
  }
  ShowMoney(GF::UserData->MONEY());
  ShowGems(GF::UserData->DIAMOND());
  if (engine::ui::Slider* slider = levelProgress.get()) slider->SetValue(0);
  // Comes last, so the bar already shows the stored amounts when the bonus dialog is requested.
  CheckOfflineBonus();
}

bool MenuUIForm::OnBackKey() {
  LeaveGamePrompt::Ask();
  return true;
}

void MenuUIForm::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  // The shared top bar is asked first; an id it reports as handled never reaches the level and
  // privacy buttons below.
  if (TopBar::OnButtonClick(btId)) return;
  if (btId == "LEVEL_PREV") {
    SwitchLevel(-1);
  } else if (btId == "LEVEL_NEXT") {
    SwitchLevel(1);
  } else if (btId == "PRIVACY") {
    ShowPrivacy();
  }
}

void MenuUIForm::SwitchLevel(int dir) {
  const int level = SaturatingAdd(GF::UserData->GAME_LEVEL(), dir);
  // With 7 as the largest level reached, a step of 1 from level 6 passes and the same step from 7
  // is refused. A zero step is refused too, so it neither rewrites the stored level nor shows the
  // same level again.
  if (dir == 0 || level < 1 || level > ReachedLevel()) return;
  GF::UserData->SetGAME_LEVEL(level);
  // Under another procedure the cast gives null: the stored level still changes, but no level is
  // shown for it here.
  if (auto* menu = dynamic_cast<MenuProcedure*>(GF::Fsm->currentProcedure())) menu->ShowLevel();
}

// The level being shown is reached too, even where the largest level was never recorded.
int MenuUIForm::ReachedLevel() { return std::max(GF::UserData->GetMaxLevel(), GF::UserData->GAME_LEVEL()); }

std::string MenuUIForm::MapName(int level) {
  // The same round as the level the menu shows: the level table's ids repeat.
  const auto* levels = GF::DataTable->GetDataTable<LevelTable>();
  const LevelTable* last = levels ? levels->GetMaxIdDataRow() : nullptr;
  const int maxId = last ? last->Id : 0;
  // Subtracting 1 before the remainder keeps the id within 1 to maxId: with maxId 20, level 20
  // gives 20 and level 21 gives 1, while the clamp makes level 0 count as 1. This relies on the
  // table's ids running from 1 without gaps. With no table or no rows the level number itself is
  // used.
  const int id = maxId > 0 ? (std::max(level, 1) - 1) % maxId + 1 : level;
  return LocalizationExtension::GetLocalString(engine::Format("Map_{0}", id));
}

void MenuUIForm::ShowPrivacy() {
  // A second press while the notice is already up opens no second copy.
  if (!UIExtension::HasUIForm(UIViews::PrivacyDialog)) UIExtension::ShowDialog(UIViews::PrivacyDialog);
}

void MenuUIForm::ShowLevelTexts(int level) {
  if (engine::ui::Text* label = levelText.get()) label->SetText(engine::Format("Level {0}", level));
  if (engine::ui::Text* label = curLvNumText.get()) label->SetText(engine::Format("{0}", level));
  if (engine::ui::Text* label = nextLevelText.get()) label->SetText(engine::Format("{0}", TopBar::NextLevel(level)));
  if (engine::ui::Text* label = mapNameText.get()) label->SetText(MapName(level));
  if (engine::GameObject* arrow = levelPrevButton.get()) arrow->SetActive(level > 1);
  // The limit comes from the stored data, not from the argument: with 7 the largest level
  // recorded, showing 7 hides this arrow and stepping back to 6 brings it back.
  if (engine::GameObject* arrow = levelNextButton.get()) arrow->SetActive(level < ReachedLevel());
}

void MenuUIForm::ShowMoney(int money) {
  if (engine::ui::Text* label = moneyText.get()) label->SetText(Valuer::ToCoins(money));
}

void MenuUIForm::ShowGems(int gems) {
  if (engine::ui::Text* label = diamondText.get()) label->SetText(Valuer::ToCoins(gems));
}

void MenuUIForm::CheckOfflineBonus() {
  if (!GF::UserData->OfflineBonusTrigger) return;
  // Cleared before the amount is looked at, so a bonus below 1 uses up the offer as well, and
  // reopening the menu does not ask again until the flag is set anew.
  GF::UserData->OfflineBonusTrigger = false;
  auto [base, withAd] = GF::UserData->GetOfflineBonus();
  if (base < 1) return;
  UIExtension::ShowDialog(UIViews::OfflineBonusDialog, {OfflineBonusDialog::Params::OfflineBonus({base, withAd})});
}

void MenuUIForm::OnUserDataChanged(const UserDataChangedEventArgs& e) {
  const int* value = e.New<int>();
  // The three values handled below are all ints, so an event that carries no new int has nothing
  // for this bar.
  if (!value) return;
  if (e.Is(UserDataType::MONEY)) {
    ShowMoney(*value);
  } else if (e.Is(UserDataType::GAME_LEVEL)) {
    ShowLevelTexts(*value);
  } else if (e.Is(UserDataType::DIAMOND)) {
    ShowGems(*value);
  }
}

void MenuUIForm::OnPlayerEvent(const PlayerEventArgs& e) {
  if (!e.Is(PlayerEventType::ClaimMoney)) return;
  const EventDataMap* data = e.Data<EventDataMap>();
  if (!data) return;
  engine::ui::Text* label = moneyText.get();
  // The coins need the label as their target. Without it no coins fly, and the count below runs
  // with ShowMoney writing nothing.
  if (DataOr(*data, "ShowFX", false) && label) {
    engine::Vector3 spawn = DataOr(*data, "SpawnPoint", engine::Vector3(0));
    UIExtension::ShowRewardEffect(spawn, label->transform().position(), kCoinDelay, {}, kClaimCoins);
  }
  // The label counts up from what the player had to what they have now; it shows the old
  // amount while the coins fly rather than jumping ahead and back.
  int startNum = DataOr(*data, "StartNum", GF::UserData->MONEY());
  // Held on the heap and shared by the tween's getter and setter, which run after this function
  // has returned.
  auto shown = std::make_shared<float>(static_cast<float>(startNum));
  // A claim during a running count must end that count first, or two tweens would write different
  // amounts to the same label.
  moneyCount_.Kill();
  ShowMoney(startNum);
  // The target is read once, here. OnComplete reads the stored money again, which picks up changes
  // made during the count and corrects large amounts that a float cannot hold exactly.
  moneyCount_ = world()
                    .tweens()
                    .To([shown] { return *shown; },
                        [this, shown](float v) {
                          *shown = v;
                          ShowMoney(static_cast<int>(v));
                        },
                        static_cast<float>(GF::UserData->MONEY()), kCountSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(kCoinDelay)
                    .SetTarget(*this)
                    .OnComplete([this] { ShowMoney(GF::UserData->MONEY()); });
}

void MenuUIForm::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("moneyText", moneyText);
  v.Field("levelText", levelText);
  v.Field("nextLevelText", nextLevelText);
  v.Field("diamondText", diamondText);
  v.Field("levelProgress", levelProgress);
  v.Field("curLvNumText", curLvNumText);
  v.Field("mapNameText", mapNameText);
  v.Field("levelPrevButton", levelPrevButton);
  v.Field("levelNextButton", levelNextButton);
}

}  // namespace game
