#include "app/input_driver.h"

#include <algorithm>
#include <tuple>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree_walk.h"
#include "engine/world.h"

namespace app {

namespace {

// How close to the zone's middle a walk goes before letting go: deep enough that the
// character's own collider is surely inside the trigger.
constexpr float kZoneMargin = 0.4f;
constexpr float kPointArrival = 1.0f;
// Near the goal the stick eases off so the character does not overshoot a small zone.
constexpr float kSlowDownDistance = 2.0f;
constexpr float kSlowestDeflection = 0.35f;

engine::Aabb ZoneOf(engine::GameObject& object) {
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
    if (collider->isTrigger()) return collider->bounds();
  }
  engine::Vector3 p = object.transform().position();
  return {p, p};
}

bool InsideGround(const engine::Aabb& zone, const engine::Vector3& p) {
  float mx = std::min(kZoneMargin, (zone.max.x - zone.min.x) * 0.5f);
  float mz = std::min(kZoneMargin, (zone.max.z - zone.min.z) * 0.5f);
  return p.x >= zone.min.x + mx && p.x <= zone.max.x - mx && p.z >= zone.min.z + mz && p.z <= zone.max.z - mz;
}

// A button's centre in screen pixels (top-left origin).
engine::Vector2 ScreenCentre(const engine::RectTransform& element, engine::ui::Canvas& canvas, const engine::Vector2& screen) {
  engine::Rect inCanvas = engine::ui::RectInCanvas(element, canvas);
  engine::Rect own = canvas.gameObject().rectTransform()->rect();
  engine::Vector2 c = (inCanvas.center() - own.min()) * canvas.scaleFactor();
  return {c.x, screen.y - c.y};
}

// The scripted finger is both the primary pointer and the first touch, as a real finger is.
constexpr std::int64_t kFingerId = 0;

void Press(engine::Input& input, const engine::Vector2& p) {
  input.PressPointer(p);
  input.BeginTouch(kFingerId, p);
}

void Move(engine::Input& input, const engine::Vector2& p) {
  input.MovePointer(p);
  input.MoveTouch(kFingerId, p);
}

void Release(engine::Input& input, const engine::Vector2& p) {
  input.ReleasePointer(p);
  input.EndTouch(kFingerId, p);
}

}  // namespace

InputDriver::InputDriver(engine::World& world) : world_(world) {
  playerFinder_ = [this] { return world_.FindWithTag("Player"); };
}

void InputDriver::HoldStick(const engine::Vector2& direction) {
  walkTarget_.reset();
  if (direction == engine::Vector2(0)) {
    stick_.reset();
  } else {
    stick_ = direction;
  }
}

void InputDriver::Tap(const engine::Vector2& screenPoint) { taps_.push_back(screenPoint); }

void InputDriver::TapFraction(const engine::Vector2& fraction) { Tap(fraction * world_.input().screenSize); }

bool InputDriver::Click(const std::string& buttonId) {
  using VisitKey = std::tuple<int, long>;
  std::optional<VisitKey> best;
  engine::Vector2 point{0};
  engine::ui::WalkUi(world_, [&](const engine::ui::UiVisit& visit, engine::ui::Graphic& graphic) {
    auto* button = graphic.gameObject().GetComponentInParent<engine::ui::Button>();
    if (!button || button->id != buttonId || !button->isActiveAndEnabled() || !button->interactable) return;
    if (!visit.blocksRaycasts || visit.alpha <= 0) return;
    VisitKey key{visit.sortingOrder, visit.sequence};
    if (best && key < *best) return;
    const engine::RectTransform* rect = button->gameObject().rectTransform();
    if (!rect) return;
    best = key;
    point = ScreenCentre(*rect, *visit.canvas, world_.input().screenSize);
  });
  if (!best) {
    engine::Log::Error("No visible button '{0}' to click.", buttonId);
    return false;
  }
  Tap(point);
  return true;
}

void InputDriver::PressBack() { backPending_ = true; }

bool InputDriver::WalkTo(const std::string& objectName) {
  engine::GameObject* target = world_.Find(objectName);
  if (!target) {
    engine::Log::Error("No object '{0}' to walk to.", objectName);
    return false;
  }
  WalkTo(*target);
  return true;
}

void InputDriver::WalkTo(engine::GameObject& target) {
  stick_.reset();
  walkTarget_ = WalkTarget{target.name(), ZoneOf(target)};
}

void InputDriver::SteerWalk() {
  if (!walkTarget_) return;
  engine::GameObject* player = playerFinder_ ? playerFinder_() : nullptr;
  if (!player) {
    stick_.reset();
    return;
  }
  const engine::Aabb& zone = walkTarget_->zone;
  engine::Vector3 p = player->transform().position();
  engine::Vector3 goal = (zone.min + zone.max) * 0.5f;
  engine::Vector2 toGoal(goal.x - p.x, goal.z - p.z);
  float distance = glm::length(toGoal);
  bool isPoint = zone.min.x == zone.max.x && zone.min.z == zone.max.z;
  if (isPoint ? distance <= kPointArrival : InsideGround(zone, p)) {
    walkTarget_.reset();
    stick_.reset();
    return;
  }
  float deflection = std::clamp(distance / kSlowDownDistance, kSlowestDeflection, 1.0f);
  // The stick's axes are the world's: right is +x, up the screen is +z.
  stick_ = toGoal / distance * deflection;
}

engine::Vector2 InputDriver::StickAnchor() const {
  const engine::Vector2& screen = world_.input().screenSize;
  return {screen.x * 0.5f, screen.y * 0.7f};
}

void InputDriver::MoveFinger() {
  engine::Input& input = world_.input();
  if (tapHeld_) {
    Release(input, *tapHeld_);
    tapHeld_.reset();
    return;
  }
  if (!taps_.empty()) {
    if (fingerOnStick_) {
      Release(input, input.pointerPosition);
      fingerOnStick_ = false;
      return;
    }
    tapHeld_ = taps_.front();
    taps_.pop_front();
    Press(input, *tapHeld_);
    return;
  }
  if (stick_) {
    if (!fingerOnStick_) {
      Press(input, StickAnchor());
      fingerOnStick_ = true;
      return;
    }
    float reach = stickReach_ > 0 ? stickReach_ : input.screenSize.x * 0.12f;
    Move(input, StickAnchor() + engine::Vector2(stick_->x, -stick_->y) * reach);
    return;
  }
  if (fingerOnStick_) {
    Release(input, input.pointerPosition);
    fingerOnStick_ = false;
  }
}

void InputDriver::Apply() {
  SteerWalk();
  MoveFinger();
  if (backPending_) {
    world_.input().backPressed = true;
    backPending_ = false;
  }
}

}  // namespace app
