#include "app/input_driver.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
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
// The path grid: the rectangle around the player and the goal with this much room around it,
// in nodes of this size, kept this far from walls.
constexpr float kPathMargin = 14.0f;
constexpr float kPathNodeSize = 1.0f;
constexpr float kPathClearance = 0.45f;
// A waypoint counts as reached this close; a walk that made less headway than kWalkStuckDistance in
// kWalkStuckSeconds finds its way again.
constexpr float kWaypointReach = 0.7f;
constexpr float kWalkStuckDistance = 0.3f;
constexpr double kWalkStuckSeconds = 1.5;
// A stuck walk marks the ground this far ahead of the player, this many nodes around, as
// blocked: what holds it stands about a body ahead, and the player's own place stays free.
constexpr float kBlockedAhead = 1.5f;
constexpr int kBlockedReach = 1;

// A label's text as it reads on screen: without its markup tags.
std::string WithoutMarkup(std::string_view text) {
  std::string plain;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) plain += c;
    if (c == '>') inTag = false;
  }
  return plain;
}

engine::Aabb ZoneOf(engine::GameObject& object) {
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
    if (collider->isTrigger()) return collider->bounds();
  }
  engine::Vector3 p = object.transform().position();
  return {p, p};
}

// Whether `object` is `holder` or lies below it.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& holder) {
  for (const engine::GameObject* at = &object; at; at = at->parent()) {
    if (at == &holder) return true;
  }
  return false;
}

bool InsideGround(const engine::Aabb& zone, const engine::Vector3& p) {
  float mx = std::min(kZoneMargin, (zone.max.x - zone.min.x) * 0.5f);
  float mz = std::min(kZoneMargin, (zone.max.z - zone.min.z) * 0.5f);
  return p.x >= zone.min.x + mx && p.x <= zone.max.x - mx && p.z >= zone.min.z + mz && p.z <= zone.max.z - mz;
}

// A button's centre in screen pixels (top-left origin).
engine::Vector2 ScreenCentre(const engine::RectTransform& element, engine::ui::Canvas& canvas,
                             const engine::Vector2& screen) {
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

void InputDriver::Swipe(const engine::Vector2& from, const engine::Vector2& to, float seconds) {
  swipes_.push_back({from, to, std::max(seconds, 0.0f), 0});
}

void InputDriver::SwipeFraction(const engine::Vector2& from, const engine::Vector2& to, float seconds) {
  const engine::Vector2& screen = world_.input().screenSize;
  Swipe(from * screen, to * screen, seconds);
}

bool InputDriver::SlideFinger() {
  if (swipes_.empty()) return false;
  engine::Input& input = world_.input();
  SwipeMove& swipe = swipes_.front();
  if (!swipeHeld_) {
    if (fingerOnStick_) {
      Release(input, input.pointerPosition);
      fingerOnStick_ = false;
      return true;
    }
    Press(input, swipe.from);
    swipeHeld_ = true;
    return true;
  }
  if (swipe.elapsed >= swipe.seconds) {
    Release(input, swipe.to);
    swipeHeld_ = false;
    swipes_.pop_front();
    return true;
  }
  swipe.elapsed += world_.time().unscaledDeltaTime;
  float t = swipe.seconds > 0 ? std::min(swipe.elapsed / swipe.seconds, 1.0f) : 1.0f;
  Move(input, swipe.from + (swipe.to - swipe.from) * t);
  return true;
}

std::optional<engine::Vector2> InputDriver::ButtonCentre(const std::string& buttonId) const {
  // A button that takes presses itself is clicked as always; one whose own click handling is
  // off counts only where a tap on it reaches the button it sits in (an upgrade row takes the
  // tap on its price while the price shows money), as a person taps what he sees.
  if (std::optional<ShownButton> own = TopmostButton(buttonId, true)) return own->centre;
  std::optional<ShownButton> shown = TopmostButton(buttonId, false);
  if (!shown || !TapReachesHolder(*shown->button, shown->centre)) return std::nullopt;
  return shown->centre;
}

std::optional<InputDriver::ShownButton> InputDriver::TopmostButton(const std::string& buttonId,
                                                                   bool takingPresses) const {
  using VisitKey = std::tuple<int, long>;
  std::optional<VisitKey> best;
  std::optional<ShownButton> found;
  engine::ui::WalkUi(world_, [&](const engine::ui::UiVisit& visit, engine::ui::Graphic& graphic) {
    auto* button = graphic.gameObject().GetComponentInParent<engine::ui::Button>();
    if (!button || button->id != buttonId || !button->gameObject().activeInHierarchy()) return;
    const bool takes = button->isActiveAndEnabled() && button->interactable;
    if (takes != takingPresses) return;
    if (!visit.blocksRaycasts || visit.alpha <= 0) return;
    VisitKey key{visit.sortingOrder, visit.sequence};
    if (best && key < *best) return;
    const engine::RectTransform* rect = button->gameObject().rectTransform();
    if (!rect) return;
    best = key;
    found = ShownButton{button, ScreenCentre(*rect, *visit.canvas, world_.input().screenSize)};
  });
  return found;
}

bool InputDriver::TapReachesHolder(const engine::ui::Button& button, const engine::Vector2& point) const {
  const engine::ui::UiHit hit = engine::ui::RaycastUI(world_, point);
  if (!hit || !IsWithin(*hit.object, button.gameObject())) return false;
  // What the event system clicks: the first enabled click handler from the hit upwards. It must
  // be a button holding this one (the row) that takes presses now.
  for (engine::GameObject* at = hit.object; at; at = at->parent()) {
    for (const auto& component : at->components()) {
      if (!component->isActiveAndEnabled() || !dynamic_cast<engine::ui::PointerClickHandler*>(component.get())) {
        continue;
      }
      auto* holder = dynamic_cast<engine::ui::Selectable*>(component.get());
      return holder && IsWithin(button.gameObject(), *at) && holder->IsInteractable();
    }
  }
  return false;
}

bool InputDriver::ShowsText(std::string_view text) const {
  bool shown = false;
  engine::ui::WalkUi(world_, [&](const engine::ui::UiVisit& visit, engine::ui::Graphic& graphic) {
    if (shown || visit.alpha <= 0) return;
    auto* label = dynamic_cast<engine::ui::Text*>(&graphic);
    shown = label && WithoutMarkup(label->text) == text;
  });
  return shown;
}

bool InputDriver::Click(const std::string& buttonId) {
  std::optional<engine::Vector2> point = ButtonCentre(buttonId);
  if (!point) {
    engine::Log::Error("No visible button '{0}' to click.", buttonId);
    return false;
  }
  Tap(*point);
  return true;
}

void InputDriver::PressBack() { backPending_ = true; }

bool InputDriver::WalkTo(const std::string& objectName) {
  // "Dorm_1/UpgradePad" names the pad of that dorm: the first part is found anywhere, the rest
  // below it, as several facilities have children of the same name.
  const std::size_t slash = objectName.find('/');
  engine::GameObject* target = world_.Find(std::string_view(objectName).substr(0, slash));
  if (target && slash != std::string::npos) target = target->Find(objectName.substr(slash + 1));
  if (!target) {
    engine::Log::Error("No object '{0}' to walk to.", objectName);
    return false;
  }
  WalkTo(*target);
  return true;
}

void InputDriver::WalkTo(engine::GameObject& target) {
  // Asked again for the walk already under way: keep its path.
  if (walkTarget_ && walkTarget_->object == &target) return;
  stick_.reset();
  walkTarget_ = WalkTarget{target.name(), ZoneOf(target), &target, {}, 0, engine::Vector3(0), 0, {}};
  if (engine::GameObject* player = playerFinder_ ? playerFinder_() : nullptr) PlanWalk(player->transform().position());
}

void InputDriver::PlanWalk(const engine::Vector3& from) {
  WalkTarget& walk = *walkTarget_;
  const engine::Vector3 goal = (walk.zone.min + walk.zone.max) * 0.5f;
  const engine::Vector3 low = glm::min(from, goal) - engine::Vector3(kPathMargin);
  const engine::Vector3 high = glm::max(from, goal) + engine::Vector3(kPathMargin);
  engine::GridGraph::Settings settings;
  settings.center = {(low.x + high.x) * 0.5f, 0, (low.z + high.z) * 0.5f};
  settings.width = static_cast<int>(std::ceil((high.x - low.x) / kPathNodeSize));
  settings.depth = static_cast<int>(std::ceil((high.z - low.z) / kPathNodeSize));
  settings.nodeSize = kPathNodeSize;
  settings.clearance = kPathClearance;
  grid_.Configure(settings);
  grid_.Scan(world_.physics());
  for (const engine::Vector3& blocked : walk.blockedAt) {
    const engine::Vector2Int node = grid_.NodeAt(blocked);
    for (int dz = -kBlockedReach; dz <= kBlockedReach; ++dz) {
      for (int dx = -kBlockedReach; dx <= kBlockedReach; ++dx) grid_.SetWalkable(node.x + dx, node.y + dz, false);
    }
  }
  if (!grid_.FindPath(from, goal, walk.waypoints)) walk.waypoints.assign(1, goal);
  walk.next = 0;
  walk.progressFrom = from;
  walk.progressTime = world_.time().unscaledTime;
}

void InputDriver::SteerWalk() {
  if (!walkTarget_) return;
  engine::GameObject* player = playerFinder_ ? playerFinder_() : nullptr;
  if (!player) {
    stick_.reset();
    return;
  }
  WalkTarget& walk = *walkTarget_;
  const engine::Aabb& zone = walk.zone;
  engine::Vector3 p = player->transform().position();
  engine::Vector3 goal = (zone.min + zone.max) * 0.5f;
  bool isPoint = zone.min.x == zone.max.x && zone.min.z == zone.max.z;
  if (isPoint ? glm::length(engine::Vector2(goal.x - p.x, goal.z - p.z)) <= kPointArrival : InsideGround(zone, p)) {
    walkTarget_.reset();
    stick_.reset();
    return;
  }
  const double now = world_.time().unscaledTime;
  if (engine::Distance(p, walk.progressFrom) >= kWalkStuckDistance) {
    walk.progressFrom = p;
    walk.progressTime = now;
  } else if (now - walk.progressTime > kWalkStuckSeconds) {
    // Something took the stick away (a dialog, an ad, a camera shot hides it and it forgets the
    // finger), or something stands in the way: lift the finger and put it down again, and look
    // for a way anew around the spot ahead.
    if (stick_ && glm::length(*stick_) > 0) {
      const engine::Vector2 ahead = glm::normalize(*stick_) * kBlockedAhead;
      walk.blockedAt.push_back(p + engine::Vector3(ahead.x, 0, ahead.y));
    }
    liftFinger_ = true;
    PlanWalk(p);
  }
  if (walk.waypoints.empty()) walk.waypoints.assign(1, goal);
  while (walk.next + 1 < walk.waypoints.size() &&
         glm::length(engine::Vector2(walk.waypoints[walk.next].x - p.x, walk.waypoints[walk.next].z - p.z)) <
             kWaypointReach) {
    ++walk.next;
  }
  const engine::Vector3 aim = walk.next + 1 < walk.waypoints.size() ? walk.waypoints[walk.next] : goal;
  engine::Vector2 toAim(aim.x - p.x, aim.z - p.z);
  float distance = glm::length(toAim);
  if (distance < 1e-4f) return;
  // Full speed along the way; easing off only near the goal itself.
  float toGoal = glm::length(engine::Vector2(goal.x - p.x, goal.z - p.z));
  float deflection = std::clamp(toGoal / kSlowDownDistance, kSlowestDeflection, 1.0f);
  // The stick's axes are the world's: right is +x, up the screen is +z.
  stick_ = toAim / distance * deflection;
}

engine::Vector2 InputDriver::StickAnchor() const {
  // Where a thumb would rest: the lower half of the screen, wherever no panel covers it (a
  // press on the interface would not reach the stick).
  static constexpr engine::Vector2 kPlaces[] = {{0.5f, 0.7f},  {0.5f, 0.6f},  {0.25f, 0.62f}, {0.75f, 0.62f},
                                                {0.5f, 0.85f}, {0.2f, 0.85f}, {0.8f, 0.85f}};
  const engine::Vector2& screen = world_.input().screenSize;
  for (const engine::Vector2& place : kPlaces) {
    if (!engine::ui::IsPointerOverUI(world_, place * screen)) return place * screen;
  }
  return kPlaces[0] * screen;
}

void InputDriver::MoveFinger() {
  engine::Input& input = world_.input();
  if (tapHeld_) {
    Release(input, *tapHeld_);
    tapHeld_.reset();
    return;
  }
  if (!swipeHeld_ && !taps_.empty()) {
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
  if (SlideFinger()) return;
  if (stick_ && liftFinger_ && fingerOnStick_) {
    Release(input, input.pointerPosition);
    fingerOnStick_ = false;
    liftFinger_ = false;
    return;
  }
  liftFinger_ = false;
  if (stick_) {
    if (!fingerOnStick_) {
      anchor_ = StickAnchor();
      Press(input, anchor_);
      fingerOnStick_ = true;
      return;
    }
    float reach = stickReach_ > 0 ? stickReach_ : input.screenSize.x * 0.12f;
    Move(input, anchor_ + engine::Vector2(stick_->x, -stick_->y) * reach);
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
