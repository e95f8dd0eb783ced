#pragma once
// InputDriver: performs player actions through the same input a person uses: one finger that
// holds the on-screen stick, taps a point, or taps a button where it is drawn, and the back
// key. It never calls game logic, so a scripted or automatic run exercises exactly what a
// player's run does. Walking to an object steers the stick from the player's position and
// lets go on arrival.
//
// One finger means one thing at a time: a tap lifts a held stick and puts it back afterwards,
// and every press and release gets a frame of its own, as the event system expects.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collision_shapes.h"
#include "engine/grid_graph.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace app {

class InputDriver {
 public:
  explicit InputDriver(engine::World& world);

  // Holds the stick at `direction` (-1..1 each, y up the screen); (0, 0) lets go. Ends a walk.
  void HoldStick(const engine::Vector2& direction);
  // Presses and releases at a screen point in pixels from the top left.
  void Tap(const engine::Vector2& screenPoint);
  // The same at a point given as fractions of the screen from the top left.
  void TapFraction(const engine::Vector2& fraction);
  // Taps the centre of the topmost visible button with this id; false (and an error line)
  // when no such button shows or a tap there would press nothing. A button whose own click
  // handling is off still counts when the tap on it reaches a button it sits in (an upgrade
  // row takes the tap on its price), as a person's tap does.
  bool Click(const std::string& buttonId);
  // Whether such a button shows now and a tap on it presses something.
  bool CanClick(const std::string& buttonId) const { return ButtonCentre(buttonId).has_value(); }
  // Whether some text on screen reads exactly this, its markup (<b>, <size=..>) aside: what a
  // person reads off a label before pressing anything.
  bool ShowsText(std::string_view text) const;
  void PressBack();
  // Puts the finger down at `from`, slides it to `to` over `seconds` and lifts it there (screen
  // pixels; the fraction form takes 0..1 of the screen from the top left). Swipes queue behind
  // taps and each other; a held stick is let go for one and taken again after.
  void Swipe(const engine::Vector2& from, const engine::Vector2& to, float seconds);
  void SwipeFraction(const engine::Vector2& from, const engine::Vector2& to, float seconds);
  // Steers to the named object's zone (its first trigger, else the object itself); false (and
  // an error line) when no live object has that name.
  bool WalkTo(const std::string& objectName);
  // Steers into this object's zone (its first trigger, else the object itself).
  void WalkTo(engine::GameObject& target);
  bool walking() const { return walkTarget_.has_value(); }
  bool busy() const { return !taps_.empty() || tapHeld_ || !swipes_.empty() || swipeHeld_; }

  // Who the walks steer; the first object tagged "Player" unless set.
  void SetPlayerFinder(std::function<engine::GameObject*()> finder) { playerFinder_ = std::move(finder); }
  // Pixels the finger moves from where it went down for a full deflection.
  void SetStickReach(float pixels) { stickReach_ = pixels; }

  // Writes this frame's finger and key into the world's input; call before the frame runs.
  void Apply();

 private:
  struct SwipeMove {
    engine::Vector2 from, to;
    float seconds = 0;
    float elapsed = 0;
  };
  struct WalkTarget {
    std::string name;
    engine::Aabb zone;  // in the ground plane; a point for an object without a trigger
    const engine::GameObject* object = nullptr;
    std::vector<engine::Vector3> waypoints;  // the last is the zone's middle
    std::size_t next = 0;
    engine::Vector3 progressFrom{0};  // where the player stood when the walk last made headway
    double progressTime = 0;
    // Where the walk got stuck on something the path grid does not see (a character standing
    // in a passage): later plans go around these.
    std::vector<engine::Vector3> blockedAt;
  };

  struct ShownButton {
    engine::ui::Button* button = nullptr;
    engine::Vector2 centre{0};  // screen pixels from the top left
  };

  std::optional<engine::Vector2> ButtonCentre(const std::string& buttonId) const;
  // The topmost shown button with this id among those that take presses themselves, or among
  // those that do not.
  std::optional<ShownButton> TopmostButton(const std::string& buttonId, bool takingPresses) const;
  // Whether a tap at `point` lands on `button` and presses a button holding it.
  bool TapReachesHolder(const engine::ui::Button& button, const engine::Vector2& point) const;
  void SteerWalk();
  // Finds a way from the player to the walk's zone around what blocks walkers.
  void PlanWalk(const engine::Vector3& from);
  void MoveFinger();
  // One frame of the swipe under way; false when none is.
  bool SlideFinger();
  engine::Vector2 StickAnchor() const;

  engine::World& world_;
  std::function<engine::GameObject*()> playerFinder_;
  std::optional<engine::Vector2> stick_;
  std::optional<WalkTarget> walkTarget_;
  engine::GridGraph grid_;
  std::deque<engine::Vector2> taps_;
  std::optional<engine::Vector2> tapHeld_;  // a tap pressed last frame, released this one
  std::deque<SwipeMove> swipes_;
  bool swipeHeld_ = false;  // the finger is down for the first queued swipe
  bool fingerOnStick_ = false;
  engine::Vector2 anchor_{0};  // where the stick's finger went down
  bool liftFinger_ = false;
  bool backPending_ = false;
  float stickReach_ = 0;
};

}  // namespace app
