#include "app/autoplay.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "app/input_driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/ui_form.h"
#include "framework/ui_group.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/buff_dialog.h"
#include "game/ui/ratings_dialog.h"
#include "game/ui/setting_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/ui/ui_form_base.h"
#include "game/world/buff_entity_base.h"
#include "game/world/bus_stop.h"
#include "game/world/dorm.h"
#include "game/world/employees_shop.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/guide_line.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/status.h"
#include "game/world/top_guard_platform.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace app {

namespace {

// How often the player looks around for something better to do while walking.
constexpr double kDecisionSeconds = 0.5;
// A tap that did not start the game is tried again after this long.
constexpr double kMenuRetrySeconds = 1.0;
// A walk that moved less than this in kStuckSeconds gives its target up for kGiveUpSeconds.
constexpr float kStuckDistance = 0.5f;
constexpr double kStuckSeconds = 5.0;
constexpr double kGiveUpSeconds = 30.0;
// How far from the player a buff pickup an ad pays for is still worth the walk.
constexpr float kAdBuffReach = 10;
// The upgrade panel slides in after the player steps on a pad; a pad whose panel offers nothing
// payable after this long is left.
constexpr double kPanelWaitSeconds = 1.5;
constexpr int kUpgradeRows = 4;
// The employee kiosk's hire panel: one row per offer, pressed to hire.
constexpr int kHireRows = 4;
// The employees-shop offer of an AI worker, and how long the player keeps away from the kiosk
// once its panel has nothing more it would buy.
constexpr int kWorkerOffer = 3;
constexpr double kKioskRestSeconds = 30.0;
// How far from an unlock zone's middle the player may stand and still be paying into it.
constexpr float kZoneReach = 2.5f;
// How far from the guide line's end the zone it points at may lie.
constexpr float kGuideZoneReach = 3.0f;
// Money is saved for the next facility once the income of the last kIncomeWindowSeconds would
// pay what is still missing within kSaveHorizonSeconds; while it is further off than that,
// upgrades raise the income first.
constexpr double kIncomeWindowSeconds = 60.0;
constexpr double kIncomeSampleSeconds = 1.0;
constexpr double kSaveHorizonSeconds = 240.0;
// While saving, money the income will make up before the next facility is due (kUnlockPaceSeconds
// after the last) goes on upgrades: they raise the income that pays every later facility,
// without putting this one off. Once it is due, everything is saved for it.
constexpr double kUnlockPaceSeconds = 90.0;
// The ad overlay: its card shows while an ad runs; the caption under the countdown says when it
// is complete, and only then does closing it keep the reward.
const char* const kAdCard = "AD_CARD";
constexpr double kAdLookSeconds = 0.25;
const char* const kAdClose = "AD_CLOSE";
constexpr std::string_view kAdComplete = "Ad complete";
// What the player presses on a dialog that stands in the way, the better reward first; an ad
// offer only while an ad is ready to be watched.
struct DialogAnswer {
  const char* buttonId;
  bool watchesAd;
};
// After an ad offer is taken the dialog waits for the ad to start; the back key pressed before it
// does would refuse the offer the player just took.
constexpr double kAfterAdAnswerSeconds = 1.5;
const DialogAnswer kDialogAnswers[] = {{"ADS", false},   {"AD", true},        {"CLOSE", false},
                                       {"CLAIM", false}, {"CONTINUE", false}, {"NO", false}};
// The HUD's bonus banners: taken whenever an ad is ready.
const char* const kBonusOffers[] = {"StarterBonus_ADS", "IncomeBonus_ADS"};

// Places on the level that a tap may land on when the menu's own buttons are elsewhere.
const engine::Vector2 kTapCandidates[] = {{0.5f, 0.55f}, {0.5f, 0.45f}, {0.3f, 0.62f}, {0.7f, 0.62f}, {0.5f, 0.68f}};

std::string HireRowId(int row) { return "HireRow_" + std::to_string(row); }

// The zone with the lowest step number, the nearest one among equals.
class Nearest {
 public:
  Nearest(const engine::Vector3& from, std::function<bool(const engine::GameObject*)> skip)
      : from_(from), skip_(std::move(skip)) {}
  void Offer(game::TriggerHelper* zone, int step) {
    if (!zone || !zone->gameObject().activeInHierarchy() || skip_(&zone->gameObject())) return;
    float distance = engine::Distance(zone->transform().position(), from_);
    if (step < step_ || (step == step_ && distance < distance_)) {
      best_ = &zone->gameObject();
      step_ = step;
      distance_ = distance;
    }
  }
  engine::GameObject* best() const { return best_; }

 private:
  engine::Vector3 from_;
  std::function<bool(const engine::GameObject*)> skip_;
  engine::GameObject* best_ = nullptr;
  int step_ = std::numeric_limits<int>::max();
  float distance_ = std::numeric_limits<float>::max();
};

}  // namespace

Autoplay::Autoplay(engine::World& world, InputDriver& driver) : world_(world), driver_(driver) {}

void Autoplay::Update() {
  if (AnswerForms()) return;
  // Behind the subway the level waits; the runner is played instead.
  if (runner_.Play(driver_)) {
    nextSubwayAt_ = world_.time().time + kSubwayRestSeconds;
    return;
  }
  game::LevelEntity* level = game::LevelEntity::Instance;
  Observe(level);
  if (WatchAd()) return;
  // Between a restart's teardown and the new root's start the game has no services.
  if (!game::GF::Fsm) return;
  if (game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()) {
    StartFromMenu();
    return;
  }
  if (!game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>() || !level || !level->IsStart) return;
  if (AnswerDialog()) return;
  if (game::PlayerEntity* player = level->player()) PlayLevel(*level, *player);
}

bool Autoplay::AnswerForms() {
  if (game::PrivacyAndGDPRDialog* consent = game::PrivacyAndGDPRDialog::Instance) {
    const char* answer = consent->agreed() ? "PLAY" : "AGREE";
    if (!driver_.busy() && driver_.CanClick(answer)) driver_.Click(answer);
    return true;
  }
  if (!game::GF::UI) return false;
  const framework::UIForm* top = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
  const framework::UIFormLogic* logic = top ? top->logic() : nullptr;
  if (!dynamic_cast<const game::RatingsDialog*>(logic) && !dynamic_cast<const game::SettingDialog*>(logic))
    return false;
  if (!driver_.busy() && driver_.CanClick("CLOSE")) driver_.Click("CLOSE");
  return true;
}

bool Autoplay::AnswerDialog() {
  const framework::UIForm* top = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
  if (!top || !top->uiGroup() || top->uiGroup()->name() != "Dialog") return false;
  // An ad over the dialog is the answer under way: nothing is pressed beneath it.
  if (driver_.busy() || (game::GF::AD && game::GF::AD->AdViewShowing())) return true;
  // A dialog still fading in takes no press yet; the back key would refuse it unread.
  const auto* form = dynamic_cast<const game::UIFormBase*>(top->logic());
  if (form && !form->Interactable()) return true;
  if (AnswerShop()) return true;
  const bool adReady = game::HudAds::IsRewardedAdReady();
  // A buff is taken when it is free or an ad is ready to pay for it, refused otherwise.
  if (const auto* buff = dynamic_cast<const game::BuffDialog*>(form)) {
    const std::string answer(buff->IsFree() || adReady ? game::BuffDialog::kClaim : game::BuffDialog::kClose);
    if (driver_.CanClick(answer)) {
      driver_.HoldStick({0, 0});
      driver_.Click(answer);
    }
    return true;
  }
  for (const DialogAnswer& answer : kDialogAnswers) {
    if ((!answer.watchesAd || adReady) && driver_.CanClick(answer.buttonId)) {
      driver_.HoldStick({0, 0});
      driver_.Click(answer.buttonId);
      if (answer.watchesAd) nextBack_ = world_.time().unscaledTime + kAfterAdAnswerSeconds;
      return true;
    }
  }
  // A dialog without a known answer is closed the way a player would: the back key.
  const double now = world_.time().unscaledTime;
  if (now >= nextBack_) {
    driver_.PressBack();
    nextBack_ = now + kMenuRetrySeconds;
  }
  return true;
}

bool Autoplay::WatchAd() {
  // Looking over the whole screen for an ad every frame took half of an automatic run's time;
  // a glance now and then finds one soon enough, and one on screen is watched frame by frame.
  const double now = world_.time().unscaledTime;
  if (!adOnScreen_ && now < nextAdLook_) return false;
  nextAdLook_ = now + kAdLookSeconds;
  adOnScreen_ = driver_.CanClick(kAdCard);
  if (!adOnScreen_) return false;
  if (driver_.busy()) return true;
  if (driver_.walking()) driver_.HoldStick({0, 0});
  // The small corner cross of a rewarded ad closes it early for nothing: wait for the end.
  if (driver_.ShowsText(kAdComplete) && driver_.CanClick(kAdClose)) driver_.Click(kAdClose);
  return true;
}

void Autoplay::StartFromMenu() {
  game::LevelEntity* level = game::LevelEntity::Instance;
  double now = world_.time().unscaledTime;
  if (!level || !level->IsAllReady || now < nextMenuTap_ || driver_.busy()) return;
  const engine::Vector2& screen = world_.input().screenSize;
  for (const engine::Vector2& fraction : kTapCandidates) {
    if (game::GF::IsPointerOverUIObject(fraction * screen)) continue;
    driver_.TapFraction(fraction);
    nextMenuTap_ = now + kMenuRetrySeconds;
    return;
  }
}

void Autoplay::PlayLevel(game::LevelEntity& level, game::PlayerEntity& player) {
  double now = world_.time().time;
  WatchProgress(player);
  if (StillPaying(player)) return;
  paying_.reset();
  if (driver_.busy()) return;
  if (BuyUpgradeOnPanel()) return;
  if (driver_.walking() && now < nextDecision_) return;
  nextDecision_ = now + kDecisionSeconds;
  if (TakeBonusOffer()) return;
  if (HireOnPanel(level)) return;
  if (engine::GameObject* target = ChooseTarget(level, player)) {
    if (target != upgradePad_) {
      upgradePad_ = nullptr;
      padArrival_ = -1;
    }
    if (target != walkingTo_) {
      walkingTo_ = target;
      progressFrom_ = player.transform().position();
      progressTime_ = now;
    }
    driver_.WalkTo(*target);
  } else if (!driver_.walking()) {
    driver_.HoldStick({0, 0});
  }
}

engine::GameObject* Autoplay::ChooseTarget(game::LevelEntity& level, game::PlayerEntity& player) {
  if (engine::GameObject* guided = GuideTarget(level)) return guided;
  if (engine::GameObject* unlock = AffordableUnlock(player)) return unlock;
  if (engine::GameObject* pickup = BuffPickup(level, player)) return pickup;
  if (engine::GameObject* onward = TravelTarget(level)) return onward;
  if (engine::GameObject* subway = SubwayTarget(level)) return subway;
  if (engine::GameObject* kiosk = KioskForGuards(level, player)) return kiosk;
  const int ceiling = SpareMoney();
  if (ceiling > 0) {
    if (engine::GameObject* kiosk = KioskWithAffordableWorker(level, ceiling)) return kiosk;
    if (engine::GameObject* shop = ShopWorthVisiting(level, ceiling)) return shop;
    if (engine::GameObject* pad = AffordableUpgrade(ceiling)) return pad;
  }
  if (engine::GameObject* platform = IdleTopGuardPlatform(level, player)) return platform;
  if (engine::GameObject* beggar = BeggarTarget(level, player)) return beggar;
  return NextLoopStep(level, player);
}

engine::GameObject* Autoplay::BuffPickup(game::LevelEntity& level, const game::PlayerEntity& player) {
  game::GameBlocksManager* blocks = level.BlocksManager();
  if (!blocks) return nullptr;
  const bool adReady = game::HudAds::IsRewardedAdReady();
  const engine::Vector3 at = player.transform().position();
  for (const game::GameBlock* block : blocks->gameBlocks) {
    for (int id : block->buffEntityIds) {
      const framework::Entity* entity = game::GF::Entity->GetEntity(id);
      const auto* pickup = entity ? dynamic_cast<const game::BuffEntityBase*>(entity->logic()) : nullptr;
      if (!pickup || pickup->InUse() || GaveUpOn(&pickup->gameObject())) continue;
      // A free buff is worth any walk; one an ad pays for only a short detour from the loop.
      const bool inReach = engine::Distance(pickup->transform().position(), at) <= kAdBuffReach;
      if (pickup->isFirstFree || (adReady && inReach)) return &pickup->gameObject();
    }
  }
  return nullptr;
}

engine::GameObject* Autoplay::GuideTarget(game::LevelEntity& level) {
  const game::GuideManager* guide = level.Guide();
  if (!guide || !guide->IsDoingSteps()) return nullptr;
  const game::GuideLine* line = guide->lineRenderer.get();
  if (!line || !line->gameObject().activeInHierarchy() || line->positionCount() < 2) return nullptr;
  // The line ends on a zone: the one under its end is where a person would walk.
  const engine::Vector3 end = line->GetPosition(1);
  game::TriggerHelper* best = nullptr;
  float bestDistance = kGuideZoneReach;
  for (game::TriggerHelper* zone : parts_.Zones()) {
    engine::Vector3 at = zone->transform().position();
    float distance = engine::Distance(engine::Vector3(at.x, end.y, at.z), end);
    if (distance < bestDistance) {
      best = zone;
      bestDistance = distance;
    }
  }
  // A pad whose panel has nothing left to buy is stepped off, or the panel would stay open.
  if (!best || GaveUpOn(&best->gameObject())) return nullptr;
  for (game::UpgradableUnlockable* facility : parts_.Upgradables()) {
    if (facility->upgradeSelectionTrigger.get() == best) upgradePad_ = &best->gameObject();
  }
  return &best->gameObject();
}

bool Autoplay::TakeBonusOffer() {
  if (!game::HudAds::IsRewardedAdReady()) return false;
  for (const char* offer : kBonusOffers) {
    if (driver_.CanClick(offer)) {
      driver_.Click(offer);
      return true;
    }
  }
  return false;
}

int Autoplay::SpareMoney() const {
  // Money saved for a facility its income will soon pay is not spent on upgrades or hires, and
  // one dearer than the next facility waits for it: the facility brings more.
  const int money = game::GF::UserData->MONEY();
  if (OverMapTarget()) return 0;
  const std::optional<int> next = NextFacilityPrice();
  if (!next) return money;
  return SavingFor(*next) ? money - KeptForNextFacility(*next) : std::min(money, *next);
}

engine::GameObject* Autoplay::KioskWithAffordableWorker(game::LevelEntity& level, int ceiling) {
  game::GameBlocksManager* blocks = level.BlocksManager();
  if (!blocks || world_.time().time < kioskRestUntil_ || !blocks->CheckAiPlayerAvailable()) return nullptr;
  if (blocks->GetShopItemAmount(kWorkerOffer) <= 0) return nullptr;
  // A worker is hired once he has a bed to rest in: before the level's stops, dorms and rooms
  // have grown, the price of one pays more as the next facility.
  if (!blocks->GetAISleepTask(level.player() ? level.player()->transform().position() : engine::Vector3(0))) {
    return nullptr;
  }
  for (game::EmployeesShop* shop : parts_.Kiosks()) {
    game::TriggerHelper* zone = shop->shopTrigger.get();
    if (!shop->IsUnlocked() || !zone || !zone->gameObject().activeInHierarchy() || GaveUpOn(&zone->gameObject())) {
      continue;
    }
    if (shop->GetItemPrice(blocks->GetItemPrice(kWorkerOffer)) <= ceiling) return &zone->gameObject();
  }
  return nullptr;
}

bool Autoplay::HireOnPanel(game::LevelEntity& level) {
  const int money = game::GF::UserData->MONEY();
  // Sold-out rows stay on the panel but take no press: any pressable row shows it is open.
  bool open = false;
  for (int row = 1; row <= kHireRows && !open; ++row) open = driver_.CanClick(HireRowId(row));
  if (!open) {
    hireRows_.Reset();
    return false;
  }
  hireRows_.Settle(money);
  game::GameBlocksManager* blocks = level.BlocksManager();
  if (!blocks) return false;
  // The panel lists the shop's offers in the order of their ids, one row each.
  const std::vector<int> offers = blocks->HirePanelOffers();
  const int ceiling = SpareMoney();
  for (int row = 1; row <= static_cast<int>(offers.size()) && row <= kHireRows; ++row) {
    const int offer = offers[static_cast<std::size_t>(row - 1)];
    if (hireRows_.Refused(row) || blocks->GetShopItemAmount(offer) <= 0) continue;
    // At a kiosk for something else (a guard) a worker still waits for his bed, as he does for
    // a walk to the kiosk.
    if (offer == kWorkerOffer &&
        !blocks->GetAISleepTask(level.player() ? level.player()->transform().position() : engine::Vector3(0))) {
      continue;
    }
    // A guard a zone asks for is that zone's purchase: the money saved for it pays for him.
    const int limit = offer == game::GameBlocksManager::kGuardShopItem ? money : ceiling;
    if (blocks->GetItemPrice(offer) > limit || !driver_.CanClick(HireRowId(row))) continue;
    driver_.HoldStick({0, 0});
    driver_.Click(HireRowId(row));
    hireRows_.Pressed(row, money);
    return true;
  }
  // Nothing more to hire here: the player goes about the loop before it comes back.
  kioskRestUntil_ = world_.time().time + kKioskRestSeconds;
  return false;
}

std::optional<int> Autoplay::NextFacilityPrice() const {
  std::optional<int> cheapest;
  for (game::UnlockableItem* item : parts_.Items()) {
    if (item->IsUnlocked() || !item->UnlockUIVisible() || !item->UnlockZone()) continue;
    const std::optional<int> price = MoneyPrice(*item);
    if (price && (!cheapest || *price < *cheapest)) cheapest = price;
  }
  return cheapest;
}

std::optional<int> Autoplay::MoneyPrice(const game::UnlockableItem& item) const {
  if (item.unlockItemType == game::ActType::None) return item.UnlockRemainNum();
  // Guards are hired with money: a zone asking for them costs the guards still to hire.
  const game::LevelEntity* level = game::LevelEntity::Instance;
  const game::GameBlocksManager* blocks = level ? level->BlocksManager() : nullptr;
  const game::PlayerEntity* player = level ? level->player() : nullptr;
  if (item.unlockItemType != game::ActType::SquidGuard || !blocks || !player) return std::nullopt;
  const int toHire = std::max(0, item.UnlockRemainNum() - player->GetFollowerCount(game::ActType::SquidGuard));
  return toHire * blocks->GetItemPrice(game::GameBlocksManager::kGuardShopItem);
}

bool Autoplay::SavingFor(int price) const {
  const int money = game::GF::UserData->MONEY();
  return price - money <= IncomeRate() * kSaveHorizonSeconds;
}

int Autoplay::KeptForNextFacility(int price) const {
  double lastUnlock = 0;
  for (const auto& [name, at] : unlockTimes_) lastUnlock = std::max(lastUnlock, at);
  const double left = std::max(0.0, lastUnlock + kUnlockPaceSeconds - world_.time().time);
  return std::max(0, price - static_cast<int>(IncomeRate() * left));
}

double Autoplay::IncomeRate() const {
  if (income_.size() < 2) return 0;
  const double span = income_.back().time - income_.front().time;
  return span > 0 ? static_cast<double>(income_.back().earned - income_.front().earned) / span : 0;
}

engine::GameObject* Autoplay::AffordableUpgrade(int ceiling) {
  game::UpgradableUnlockable* best = nullptr;
  int bestPrice = std::numeric_limits<int>::max();
  for (game::UpgradableUnlockable* facility : parts_.Upgradables()) {
    game::TriggerHelper* pad = facility->upgradeSelectionTrigger.get();
    if (!facility->IsUnlocked() || !pad || !pad->gameObject().activeInHierarchy() || GaveUpOn(&pad->gameObject()))
      continue;
    for (const game::UpgradeShopTable* row : facility->UpgradeShopRows) {
      const game::UpgradeData* next = row ? facility->GetNextLevelRow(row->Id) : nullptr;
      if (!next) continue;
      const int price = facility->GetUpgradePrice(next->Price);
      if (price <= ceiling && price < bestPrice) {
        best = facility;
        bestPrice = price;
      }
    }
  }
  if (!best) return nullptr;
  upgradePad_ = &best->upgradeSelectionTrigger->gameObject();
  return &best->upgradeSelectionTrigger->gameObject();
}

bool Autoplay::BuyUpgradeOnPanel() {
  if (!upgradePad_ || driver_.walking()) return false;
  const double now = world_.time().time;
  const int money = game::GF::UserData->MONEY();
  if (padArrival_ < 0) {
    padArrival_ = now;
    upgradeRows_.Reset();
  }
  upgradeRows_.Settle(money);
  for (int row = 1; row <= kUpgradeRows; ++row) {
    const std::string id = "UpgradeRow_" + std::to_string(row);
    if (!upgradeRows_.Refused(row) && driver_.CanClick(id)) {
      driver_.Click(id);
      padArrival_ = now;
      upgradeRows_.Pressed(row, money);
      return true;
    }
  }
  if (now - padArrival_ < kPanelWaitSeconds) return true;
  givenUp_[upgradePad_] = now + kGiveUpSeconds;
  upgradePad_ = nullptr;
  padArrival_ = -1;
  return false;
}

engine::GameObject* Autoplay::NextLoopStep(const game::LevelEntity& level, game::PlayerEntity& player) {
  const engine::Vector3 at = player.transform().position();
  const int participants = player.GetFollowerCount(game::ActType::Participant);
  const int homeless = player.GetFollowerCount(game::ActType::HomelessCharacter);
  const std::vector<game::GameRoomBase*> rooms = parts_.Rooms();
  const std::vector<game::Dorm*> dorms = parts_.Dorms();
  // Carry no more than somewhere can take: free places plus what visible zones still ask for.
  // One trip gathers for every dorm: a trip per dorm left the dorm farther off empty while the
  // nearer one took every load, and the rooms it would have fed went short.
  int homelessNeed = 0, participantNeed = 0;
  for (game::Dorm* dorm : dorms) {
    if (!dorm->IsUnlocked()) continue;
    const int free = std::max(0, dorm->Capacity() - dorm->FollowerCount());
    homelessNeed += free;
  }
  for (game::GameRoomBase* room : rooms) {
    if (room->IsUnlocked()) participantNeed += std::max(0, room->Capacity() - room->FollowerCount());
  }
  for (game::UnlockableItem* item : parts_.Items()) {
    if (item->IsUnlocked() || !item->UnlockUIVisible()) continue;
    if (item->unlockItemType == game::ActType::HomelessCharacter) {
      homelessNeed += std::max(0, item->UnlockRemainNum());
    }
    if (item->unlockItemType == game::ActType::Participant) participantNeed += std::max(0, item->UnlockRemainNum());
  }
  // The loop from street to money, the step nearest to money first: participants into a room,
  // homeless people into a dorm, dressed participants out of a dorm, bundles off a table, the
  // people waiting at a stop; with nothing to do, wait where people will come out.
  Nearest choice(at, [this](const engine::GameObject* zone) { return GaveUpOn(zone); });
  for (game::GameRoomBase* room : rooms) {
    if (!room->IsUnlocked()) continue;
    if (participants > 0 && !room->FollowerCellsIsFull()) choice.Offer(room->selectionZoneTrigger.get(), 0);
    if (!room->moneyStack.empty()) choice.Offer(room->moneyTableTrigger.get(), 3);
  }
  // A statue drops nothing more once its table is full: that is when its money is worth the walk.
  for (game::UpgradableUnlockable* facility : parts_.Upgradables()) {
    auto* statue = dynamic_cast<game::Status*>(facility);
    if (statue && statue->IsUnlocked() && statue->BundleCount() >= statue->maxStackCount)
      choice.Offer(statue->moneyTableTrigger.get(), 3);
  }
  // People still waiting at a stop are worth the wait until the dorms could take them all.
  bool stopsWaiting = false;
  for (game::BusStop* stop : parts_.Stops()) {
    stopsWaiting = stopsWaiting || (stop->IsUnlocked() && stop->FollowerCount() > 0);
  }
  const bool carryingEnough = homeless >= std::max(homelessNeed, 1) || !stopsWaiting;
  for (game::Dorm* dorm : dorms) {
    if (!dorm->IsUnlocked()) continue;
    if (homeless > 0 && carryingEnough && !dorm->FollowerCellsIsFull())
      choice.Offer(dorm->selectionZoneTrigger.get(), 1);
    if (dorm->GetExitFollowerCount() > 0 && participants < participantNeed)
      choice.Offer(dorm->exitZoneTrigger.get(), 2);
    choice.Offer(dorm->exitZoneTrigger.get(), 6);
  }
  // Hired workers keep the dorms fed from the stops; the player carries what is dressed.
  const bool workersFeedDorms = !level.aiPlayers().empty();
  for (game::BusStop* stop : parts_.Stops()) {
    if (!stop->IsUnlocked() || workersFeedDorms) continue;
    if (homeless < std::max(homelessNeed, 1))
      choice.Offer(stop->selectionZoneTrigger.get(), stop->FollowerCount() > 0 ? 4 : 5);
  }
  return choice.best();
}

engine::GameObject* Autoplay::AffordableUnlock(game::PlayerEntity& player) {
  int money = game::GF::UserData->MONEY();
  game::UnlockableItem* best = nullptr;
  int bestPrice = std::numeric_limits<int>::max();
  for (game::UnlockableItem* item : parts_.Items()) {
    if (item->IsUnlocked() || !item->UnlockUIVisible() || !item->UnlockZone()) continue;
    if (GaveUpOn(&item->UnlockZone()->gameObject())) continue;
    int price = item->UnlockRemainNum();
    bool payable = item->unlockItemType == game::ActType::None  ? money >= price
                   : item->unlockItemType == game::ActType::Ads ? false
                                                                : player.GetFollowerCount(item->unlockItemType) > 0;
    if (payable && price < bestPrice) {
      best = item;
      bestPrice = price;
    }
  }
  if (!best) return nullptr;
  paying_ = best;
  return &best->UnlockZone()->gameObject();
}

engine::GameObject* Autoplay::KioskForGuards(game::LevelEntity& level, game::PlayerEntity& player) {
  const game::GameBlocksManager* blocks = level.BlocksManager();
  constexpr int kGuard = game::GameBlocksManager::kGuardShopItem;
  // The guide leads the player to its own hire.
  if (level.IsDoingGuideStep()) return nullptr;
  if (!blocks || blocks->GetShopItemAmount(kGuard) <= 0) return nullptr;
  if (blocks->GetItemPrice(kGuard) > game::GF::UserData->MONEY()) return nullptr;
  const engine::Vector3 at = player.transform().position();
  Nearest choice(at, [this](const engine::GameObject* zone) { return GaveUpOn(zone); });
  for (game::UnlockableItem* item : parts_.Items()) {
    auto* kiosk = dynamic_cast<game::EmployeesShop*>(item);
    game::TriggerHelper* zone = kiosk && kiosk->IsUnlocked() ? kiosk->shopTrigger.get() : nullptr;
    if (!zone) continue;
    // Standing at a kiosk whose panel sold nothing (or did not open: a dialog closed it), the
    // player tries elsewhere for a while; stepping off opens it again next time.
    if (engine::Distance(at, zone->transform().position()) < kZoneReach) {
      givenUp_[&zone->gameObject()] = world_.time().time + kGiveUpSeconds;
      continue;
    }
    choice.Offer(zone, 0);
  }
  return choice.best();
}

engine::GameObject* Autoplay::IdleTopGuardPlatform(game::LevelEntity& level, game::PlayerEntity& player) {
  if (level.IsDoingGuideStep() || !game::HudAds::IsRewardedAdReady()) return nullptr;
  // The helper takes people from the stops the player's own loop lives on: he is worth an ad
  // once a hired worker keeps the loop going.
  const auto& workers = level.aiPlayers();
  const bool hasWorker = std::any_of(workers.begin(), workers.end(), [](const engine::Ref<game::AIPlayerEntity>& w) {
    return w && w->RoleType() != game::ActType::TopGuard;
  });
  if (!hasWorker) return nullptr;
  const engine::Vector3 at = player.transform().position();
  for (game::TopGuardPlatform* platform : parts_.Platforms()) {
    game::TriggerHelper* zone = platform->enterTrigger.get();
    const engine::GameObject* shown = platform->platformObj.get();
    if (!zone || !zone->gameObject().activeInHierarchy() || !shown || !shown->activeInHierarchy()) continue;
    if (platform->isInUse || !platform->aiPlayer || GaveUpOn(&zone->gameObject())) continue;
    // The offer comes on stepping on; one that did not (or was refused) waits a while.
    if (engine::Distance(at, zone->transform().position()) < kZoneReach) {
      givenUp_[&zone->gameObject()] = world_.time().time + kGiveUpSeconds;
      continue;
    }
    return &zone->gameObject();
  }
  return nullptr;
}

bool Autoplay::StillPaying(game::PlayerEntity& player) const {
  game::UnlockableItem* item = paying_.get();
  if (!item || item->IsUnlocked() || !item->UnlockUIVisible()) return false;
  if (driver_.walking()) return true;
  // A walk cut short (an ad takes the stick away) leaves the player short of the zone: choose
  // again rather than wait there for a payment that never comes.
  const engine::Transform* zone = item->UnlockZone();
  if (!zone || engine::Distance(player.transform().position(), zone->position()) > kZoneReach) return false;
  // Standing in the zone: stay while there is something left to pay with.
  if (item->unlockItemType == game::ActType::None) return game::GF::UserData->MONEY() > 0;
  return player.GetFollowerCount(item->unlockItemType) > 0;
}

bool Autoplay::GaveUpOn(const engine::GameObject* target) const {
  auto it = givenUp_.find(target);
  return it != givenUp_.end() && world_.time().time < it->second;
}

void Autoplay::WatchProgress(game::PlayerEntity& player) {
  const double now = world_.time().time;
  const engine::Vector3 at = player.transform().position();
  if (!driver_.walking() || engine::Distance(at, progressFrom_) >= kStuckDistance) {
    progressFrom_ = at;
    progressTime_ = now;
    return;
  }
  if (now - progressTime_ < kStuckSeconds || !walkingTo_) return;
  givenUp_[walkingTo_] = now + kGiveUpSeconds;
  walkingTo_ = nullptr;
  paying_.reset();
  driver_.HoldStick({0, 0});
}

void Autoplay::Observe(game::LevelEntity* level) {
  // Only play counts: the money a level brings when it loads is not earned, and what a save
  // restored unlocked was not bought in this run.
  if (!level || !level->IsStart) {
    lastMoney_ = -1;
    return;
  }
  int money = game::GF::UserData->MONEY();
  const int earnedNow = lastMoney_ >= 0 && money > lastMoney_ ? money - lastMoney_ : 0;
  earned_ += earnedNow;
  lastMoney_ = money;
  ObserveIncome();
  parts_.Watch(*level);
  ObserveMap(*level, earnedNow);
  for (game::UnlockableItem* item : parts_.allItems()) {
    // Items under a hidden block are not on the level yet.
    if (!item->gameObject().activeInHierarchy()) continue;
    const std::string& name = item->gameObject().name();
    if (!item->IsUnlocked()) {
      seenLocked_.insert(name);
    } else if (seenLocked_.count(name) && !unlockTimes_.count(name)) {
      unlockTimes_[name] = world_.time().time;
    }
  }
  ObserveRooms();
  ObserveEliminations();
}

void Autoplay::ObserveIncome() {
  const double now = world_.time().time;
  if (!income_.empty() && now - income_.back().time < kIncomeSampleSeconds) return;
  income_.push_back({now, earned_});
  while (income_.size() > 2 && now - income_[1].time >= kIncomeWindowSeconds) income_.pop_front();
}

void Autoplay::ObserveEliminations() {
  for (const game::GameRoomBase* room : parts_.allRooms()) {
    int& seen = roomEliminationsSeen_[room];
    if (room->eliminations < seen) seen = 0;
    if (room->eliminations > seen) eliminations_[std::string(room->ModeLetter())] += room->eliminations - seen;
    seen = room->eliminations;
  }
}

void Autoplay::ObserveRooms() {
  if (firstRoomEntry_) return;
  for (game::GameRoomBase* room : parts_.Rooms()) {
    if (room->IsUnlocked() && room->FollowerCount() > 0) {
      firstRoomEntry_ = world_.time().time;
      return;
    }
  }
}

}  // namespace app
