#pragma once
// Autoplay: the built-in player. It plays through the same finger a person uses — taps, the
// stick, walks into zones — never by calling game logic, so an automatic run exercises what a
// player's run does and doubles as a balance report. It reads the game's state (money, prices,
// what waits where) to decide; every decision depends on that state alone, so a run with the
// same seed plays the same.
//
// It starts the game from the menu and follows the tutorial guide as a person would: while the
// guide's line shows it walks to the zone at the line's end. Otherwise it buys the unlock zones
// it can afford, and otherwise keeps the
// level's loop going: people from the stops into the dorms, dressed participants into the
// rooms, the rooms' money off their tables. Money goes to the next facility first: it saves for
// one its income will pay soon and buys upgrades on the facilities' pads (through the upgrade
// panel's buttons) and hires workers on the employee kiosk's panel with what the next facility
// does not need. It walks into buff pickups that are free, or near and paid by a ready ad. Dialogs
// are answered with the ad offer when an ad is ready, and the HUD's bonus
// banners taken the same way. A full-screen ad is watched to its end and closed once the screen says it is
// complete, so rewarded ads pay. It records when each item was bought, when the first
// participant entered a room and how much money it collected. Once its spare money pays one,
// it buys one item in the item shop and one pet in the pet shop (autoplay_shopping.cpp).

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/level_parts.h"
#include "app/row_presses.h"
#include "app/run_report.h"
#include "app/runner_autoplay.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class LevelEntity;
class PlayerEntity;
class UnlockableItem;
}  // namespace game

namespace app {

class InputDriver;

class Autoplay {
 public:
  Autoplay(engine::World& world, InputDriver& driver);

  // Decides what this frame's finger does; call before the driver applies it.
  void Update();

  // Object name → game seconds at which it was bought during this run.
  const std::map<std::string, double>& unlockTimes() const { return unlockTimes_; }
  // Money that came in during this run (what was spent is not taken off).
  long long earned() const { return earned_; }
  // Game seconds at which a room first held a participant this run; empty until one does.
  std::optional<double> firstRoomEntry() const { return firstRoomEntry_; }
  // Per map played in this run, by its level-table id.
  const std::map<int, MapReport>& maps() const { return maps_; }
  // Eliminations in the rooms of every map played in this run, by game mode letter.
  const std::map<std::string, int>& eliminations() const { return eliminations_; }
  // How long the player stays on a map whose last items are still being saved for: past this
  // it walks on as soon as the way on is bought.
  static constexpr double kMapTargetSeconds = 60 * 60;
  // A beggar at the edge within this of the player is worth the detour.
  static constexpr float kBeggarReach = 8;

 private:
  void StartFromMenu();
  // The screens that stand before play or pause it without asking anything of the level: the
  // first launch's consent (agree, then play) and an open ratings or settings dialog (closed);
  // true while one is being answered.
  bool AnswerForms();
  // A dialog over the game (the level-up reward, say) is answered before anything else; true
  // while one stands in the way.
  bool AnswerDialog();
  // A full-screen ad over everything is left to its countdown and closed once it is complete;
  // true while one shows.
  bool WatchAd();
  void PlayLevel(game::LevelEntity& level, game::PlayerEntity& player);
  // Presses a bonus banner's ad button while an ad is ready; true when it pressed one.
  bool TakeBonusOffer();
  // The zone at the end of the guide's line while the line shows; null otherwise.
  engine::GameObject* GuideTarget(game::LevelEntity& level);
  // The next place worth walking to, or null when there is nothing to do.
  engine::GameObject* ChooseTarget(game::LevelEntity& level, game::PlayerEntity& player);
  // An unlock zone the player can finish paying now: money it has, or followers it leads.
  engine::GameObject* AffordableUnlock(game::PlayerEntity& player);
  // The nearest open kiosk while a zone asks for more guards than the player leads and the
  // money buys one.
  engine::GameObject* KioskForGuards(game::LevelEntity& level, game::PlayerEntity& player);
  // The zone of a top guard platform whose guard waits to be hired, while an ad is ready to pay
  // for him: stepping on it brings the offer, which the dialog answers take with the ad.
  engine::GameObject* IdleTopGuardPlatform(game::LevelEntity& level, game::PlayerEntity& player);
  // A free buff pickup on the map, or one near the player that a ready ad pays for; null
  // otherwise.
  engine::GameObject* BuffPickup(game::LevelEntity& level, const game::PlayerEntity& player);
  // The upgrade pad of a bought facility whose next level costs at most `ceiling`, cheapest
  // first.
  engine::GameObject* AffordableUpgrade(int ceiling);
  // What may go on upgrades and hires now without putting the next facility off.
  int SpareMoney() const;
  // The zone of an employee kiosk whose worker the spare money `ceiling` pays, once workers
  // would have work; null otherwise or while the player keeps away from the kiosk.
  engine::GameObject* KioskWithAffordableWorker(game::LevelEntity& level, int ceiling);
  // With the kiosk's hire panel open: hires the first offer the spare money pays; true when it
  // pressed one.
  bool HireOnPanel(game::LevelEntity& level);
  // The zone of a bought shop kiosk the player has bought nothing from yet, while the spare
  // money `ceiling` pays the cheapest money item its dialog opens on.
  engine::GameObject* ShopWorthVisiting(game::LevelEntity& level, int ceiling);
  // With a shop dialog on top: buys its cheapest money item the spare money pays, once per shop,
  // and otherwise closes it; false when no shop dialog is on top.
  bool AnswerShop();
  // The money still missing for the cheapest facility on sale for money; empty when none is.
  std::optional<int> NextFacilityPrice() const;
  // What buying `item` takes in money: its price, or the guards still to hire for it; empty
  // when it is paid with anything else.
  std::optional<int> MoneyPrice(const game::UnlockableItem& item) const;
  // Whether the income of late will pay the next facility soon enough to save for it.
  bool SavingFor(int price) const;
  // The part of the money saved for the next facility that upgrades may not take.
  int KeptForNextFacility(int price) const;
  double IncomeRate() const;
  // Standing on a pad with the panel open: presses the first row it can pay.
  bool BuyUpgradeOnPanel();
  // The next step of the level's loop: collect, dress, play, take the money.
  engine::GameObject* NextLoopStep(const game::LevelEntity& level, game::PlayerEntity& player);
  bool StillPaying(game::PlayerEntity& player) const;
  void Observe(game::LevelEntity* level);
  void ObserveIncome();
  void ObserveRooms();
  void ObserveEliminations();
  // --- beyond the map's facilities (autoplay_travel.cpp) ---
  // The zone leading on once this map is done: all of it bought, or the time its design gives
  // it spent and the way on bought; null otherwise.
  engine::GameObject* TravelTarget(game::LevelEntity& level);
  // The open subway entrance. The runner stops the level's loop while it is played, so the
  // built-in player, which plays for growth, takes it only on a map it has played a good while,
  // and then goes back to the loop for an hour before it runs again.
  engine::GameObject* SubwayTarget(game::LevelEntity& level);
  static constexpr double kSubwayAfterArrivalSeconds = 75 * 60;
  static constexpr double kSubwayRestSeconds = 60 * 60;
  // The zone of a waiting beggar near the player, when the queue takes one.
  engine::GameObject* BeggarTarget(game::LevelEntity& level, game::PlayerEntity& player);
  void ObserveMap(const game::LevelEntity& level, int earned);
  // The time the map's design gives it is spent: from now on everything is saved for the way on.
  bool OverMapTarget() const;
  // A walk that stops getting anywhere gives its target up for a while, so one zone the
  // player cannot reach never stops the whole loop.
  bool GaveUpOn(const engine::GameObject* target) const;
  void WatchProgress(game::PlayerEntity& player);

  engine::World& world_;
  InputDriver& driver_;
  RunnerAutoplay runner_;
  double nextDecision_ = 0;
  double nextMenuTap_ = 0;
  double nextBack_ = 0;
  double nextAdLook_ = 0;
  bool adOnScreen_ = false;
  engine::Ref<game::UnlockableItem> paying_;        // the item whose zone the player stands in to pay
  const engine::GameObject* upgradePad_ = nullptr;  // the pad walked to for an upgrade
  double padArrival_ = -1;
  RowPresses upgradeRows_;  // on this pad visit
  RowPresses hireRows_;     // while the hire panel stays open
  double kioskRestUntil_ = 0;
  int lastMoney_ = -1;
  long long earned_ = 0;
  struct IncomeSample {
    double time;
    long long earned;
  };
  std::deque<IncomeSample> income_;  // what was earned by when, over the last income window
  std::optional<double> firstRoomEntry_;
  // The items of the level last watched, in tree order, found once per level.
  LevelParts parts_;
  std::set<std::string> seenLocked_;
  std::map<std::string, double> unlockTimes_;
  std::map<int, MapReport> maps_;
  std::map<std::string, int> eliminations_;
  double nextSubwayAt_ = 0;  // game seconds before which the runner is not played again
  // Each room's count when last looked at: a level left and shown again keeps its rooms and
  // their counts, one built again starts them from nothing.
  std::map<const game::GameRoomBase*, int> roomEliminationsSeen_;
  const engine::GameObject* walkingTo_ = nullptr;
  engine::Vector3 progressFrom_{0};
  double progressTime_ = 0;
  std::map<const engine::GameObject*, double> givenUp_;  // target → game time it may be tried again
  std::set<int> shoppedIn_;                              // the shops (ShopKind) bought from in this run
};

}  // namespace app
