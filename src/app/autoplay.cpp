#include "app/autoplay.h"

#include <limits>
#include <vector>

#include "app/input_driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/ui/ui_extension.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"

namespace app {

namespace {

// How often the player looks around for something better to do while walking.
constexpr double kDecisionSeconds = 0.5;
// A tap that did not start the game is tried again after this long.
constexpr double kMenuRetrySeconds = 1.0;

// Places on the level that a tap may land on when the menu's own buttons are elsewhere.
const engine::Vector2 kTapCandidates[] = {{0.5f, 0.55f}, {0.5f, 0.45f}, {0.3f, 0.62f}, {0.7f, 0.62f}, {0.5f, 0.68f}};

std::vector<game::UnlockableItem*> Items(game::LevelEntity& level) {
  return level.gameObject().GetComponentsInChildren<game::UnlockableItem>();
}

}  // namespace

Autoplay::Autoplay(engine::World& world, InputDriver& driver) : world_(world), driver_(driver) {}

void Autoplay::Update() {
  game::LevelEntity* level = game::LevelEntity::Instance;
  Observe(level);
  if (!game::GF::Fsm) return;
  if (game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()) {
    StartFromMenu();
    return;
  }
  if (!game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>() || !level || !level->IsStart) return;
  if (game::PlayerEntity* player = level->player()) PlayLevel(*level, *player);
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
  if (StillPaying(player)) return;
  paying_.reset();
  if (driver_.busy() || (driver_.walking() && now < nextDecision_)) return;
  nextDecision_ = now + kDecisionSeconds;
  if (engine::GameObject* target = ChooseTarget(level, player)) {
    driver_.WalkTo(*target);
  } else if (!driver_.walking()) {
    driver_.HoldStick({0, 0});
  }
}

engine::GameObject* Autoplay::ChooseTarget(game::LevelEntity& level, game::PlayerEntity& player) {
  return AffordableUnlock(level, player);
}

engine::GameObject* Autoplay::AffordableUnlock(game::LevelEntity& level, game::PlayerEntity& player) {
  int money = game::GF::UserData ? game::GF::UserData->MONEY() : 0;
  game::UnlockableItem* best = nullptr;
  int bestPrice = std::numeric_limits<int>::max();
  for (game::UnlockableItem* item : Items(level)) {
    if (item->IsUnlocked() || !item->UnlockUIVisible() || !item->UnlockZone()) continue;
    int price = item->UnlockRemainNum();
    bool payable = item->unlockItemType == game::ActType::None ? money >= price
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

bool Autoplay::StillPaying(game::PlayerEntity& player) const {
  game::UnlockableItem* item = paying_.get();
  if (!item || item->IsUnlocked() || !item->UnlockUIVisible()) return false;
  if (driver_.walking()) return true;
  // Standing in the zone: stay while there is something left to pay with.
  if (item->unlockItemType == game::ActType::None) return game::GF::UserData && game::GF::UserData->MONEY() > 0;
  return player.GetFollowerCount(item->unlockItemType) > 0;
}

void Autoplay::Observe(game::LevelEntity* level) {
  // Only play counts: the money a level brings when it loads is not earned, and what a save
  // restored unlocked was not bought in this run.
  if (!level || !level->IsStart) {
    lastMoney_ = -1;
    return;
  }
  if (game::GF::UserData) {
    int money = game::GF::UserData->MONEY();
    if (lastMoney_ >= 0 && money > lastMoney_) earned_ += money - lastMoney_;
    lastMoney_ = money;
  }
  // A loaded level never gains or loses items, and walking its whole tree for them every frame
  // took most of an automatic run's time.
  if (watchedLevel_ != level) {
    watchedLevel_ = level;
    watchedItems_.clear();
    for (game::UnlockableItem* item : level->gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
      watchedItems_.emplace_back(item);
    }
  }
  for (const engine::Ref<game::UnlockableItem>& ref : watchedItems_) {
    game::UnlockableItem* item = ref.get();
    // Items under a hidden block are not on the level yet.
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    const std::string& name = item->gameObject().name();
    if (!item->IsUnlocked()) {
      seenLocked_.insert(name);
    } else if (seenLocked_.count(name) && !unlockTimes_.count(name)) {
      unlockTimes_[name] = world_.time().time;
    }
  }
}

}  // namespace app
