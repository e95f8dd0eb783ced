/*
 * Sells entry to a mini-game for a small sum that is drained from the player's money while they
 * stand on a pad. Each accepted payment lowers needMoneyCount, and at zero ShowOpen swaps the pad
 * for the open entrance and sets isAvailable. Walking in clears that flag and leaves a return
 * action with the HUD; SubwayReturn releases the player and sets the flag again after a delay.
 * needMoneyCount stays at zero from then on, so the pad takes nothing more.
 */
#include "game/world/subway_entrance_ads.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_hud.h"
#include "game/world/mini_game_entry.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {
// The open entrance pops in with a scale shake.
constexpr float kPaidEntranceShakeSeconds = 0.6f;
constexpr float kPaidEntranceShakeStrength = 0.5f;
constexpr int kPaidEntranceShakeVibrato = 10;
constexpr float kPaidEntranceShakeRandomness = 90;
// From this amount on the number takes its own line under the coin.
constexpr int kPriceOwnLineFrom = 10;
}  // namespace

void SubwayEntranceAds::Reflect(engine::FieldVisitor& v) {
  v.Field("moneyText", moneyText);
  v.Field("needMoneyCount", needMoneyCount);
  v.Field("costSpeed", costSpeed);
  v.Field("isAvailable", isAvailable);
  v.Field("moneyZone", moneyZone);
  v.Field("availableStuff", availableStuff);
  v.Field("moneyZoneTrigger", moneyZoneTrigger);
  v.Field("entranceTrigger", entranceTrigger);
  v.Field("exitPoint", exitPoint);
  v.Field("timeStep", timeStep);
}

std::string SubwayEntranceAds::MoneyText(int remaining) {
  // 12 goes on a new line below the coin, while 9 stays beside it.
  const char* format = remaining >= kPriceOwnLineFrom ? "<size=50><sprite name=USD_1></size>\n{0}"
                                                      : "<size=50><sprite name=USD_1></size>{0}";
  return engine::Format(format, remaining);
}

void SubwayEntranceAds::Start() {
  if (engine::GameObject* open = availableStuff.get()) open->SetActive(false);
  // A negative configured price counts as free, and the exact test for zero below depends on this.
  needMoneyCount = std::max(0, needMoneyCount);
  ShowRemaining();
  if (TriggerHelper* pad = moneyZoneTrigger.get()) {
    pad->onStay = [this](TriggerHelper&, engine::Collider& other) { OnMoneyPadStay(other); };
  }
  if (TriggerHelper* door = entranceTrigger.get()) {
    door->onEnter = [this](TriggerHelper&, engine::Collider& other) { OnEntranceEnter(other); };
  }
  // A free entrance opens at once and without the shake, which is kept for a payment just
  // completed.
  if (needMoneyCount == 0) ShowOpen(false);
}

void SubwayEntranceAds::OnDestroy() {
  // The handlers capture this, so they must not outlive the component.
  if (TriggerHelper* pad = moneyZoneTrigger.get()) pad->onStay = nullptr;
  if (TriggerHelper* door = entranceTrigger.get()) door->onEnter = nullptr;
}

bool SubwayEntranceAds::IsPlayer(engine::Collider& other, const TriggerHelper* zone) const {
  if (!other.gameObject().CompareTag(Const::Tags::Player)) return false;
  ZonePayer* payer = ZonePayer::Of(other);
  return payer && payer->CanTrigger(zone ? zone->GetInstanceID() : 0);
}

void SubwayEntranceAds::ShowRemaining() {
  if (engine::TextMesh* label = moneyText.get()) label->SetText(MoneyText(needMoneyCount));
}

void SubwayEntranceAds::OnMoneyPadStay(engine::Collider& other) {
  if (needMoneyCount <= 0 || !IsPlayer(other, moneyZoneTrigger.get())) return;
  const float now = world().time().time;
  // Limits payments to one per timeStep however often the trigger reports. At the defaults, a
  // price of 5 takes five payments of 1, at least 0.1 s apart.
  if (now - lastStayTime < timeStep) return;
  lastStayTime = now;
  // Takes the smallest of the rate, the amount still owed and the money held: a rate of 3 with 2
  // owed and 10 held takes 2. The price therefore lands exactly on zero and the player never pays
  // more than they have.
  const int amount = std::min({costSpeed, needMoneyCount, GF::UserData->MONEY()});
  // With no money the pad just waits; what was already paid stays counted.
  if (amount <= 0) return;
  needMoneyCount -= amount;
  GF::UserData->AddMONEY(-amount);
  ShowRemaining();
  if (needMoneyCount == 0) ShowOpen(true);
}

// Does the same for a free and a paid entrance; only the shake differs. isAvailable is set even
// when no open model is assigned.
void SubwayEntranceAds::ShowOpen(bool shake) {
  if (engine::GameObject* pad = moneyZone.get()) pad->SetActive(false);
  if (engine::GameObject* open = availableStuff.get()) {
    open->SetActive(true);
    if (shake) {
      world().tweens().ShakeScale(open->transform(), kPaidEntranceShakeSeconds, kPaidEntranceShakeStrength,
                                  kPaidEntranceShakeVibrato, kPaidEntranceShakeRandomness);
    }
  }
  isAvailable = true;
}

void SubwayEntranceAds::OnEntranceEnter(engine::Collider& other) {
  if (!isAvailable || !IsPlayer(other, entranceTrigger.get())) return;
  // Stays false for the whole trip, so the door cannot start a second game before SubwayReturn has
  // run.
  isAvailable = false;
  engine::Ref<SubwayEntranceAds> self(this);
  if (LevelHud* hud = LevelHud::Open()) {
    hud->SetSubwayReturnAction([self] {
      if (self) self->SubwayReturn();
    });
  }
  placing_ = MiniGameEntry::HoldPlayer(world(), *this, exitPoint);
  MiniGameEntry::SwitchToMiniGame(kMiniGameName);
}

void SubwayEntranceAds::SubwayReturn() {
  // Drops a hold that is still pending before the release, so it cannot place the player again
  // afterwards.
  placing_.Cancel();
  MiniGameEntry::ReleasePlayer(world(), *this, exitPoint);
  engine::Ref<SubwayEntranceAds> self(this);
  // Until the delay of 1.5 s has passed, entering the trigger does nothing, which keeps a player
  // just put back at the exit from being sent straight into the game again.
  world().scheduler().DelayedCall(
      kReopenSeconds,
      [self] {
        // The Ref is checked because the entrance may be destroyed during the delay.
        if (self) self->isAvailable = true;
      },
      this, true);
}

}  // namespace game
