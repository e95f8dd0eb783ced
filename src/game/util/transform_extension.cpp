/*
 * Searches object trees by tag, once by recursion for a single result and once over a flat
 * component list for all of them, and builds a two-step scale sequence on the world's tween
 * manager.
 */
#include "game/util/transform_extension.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace game::TransformExtension {

engine::Transform* FindWithTag(engine::Transform& root, std::string_view tag) {
  engine::GameObject& object = root.gameObject();
  if (object.CompareTag(tag)) return &root;
  engine::Transform* found = nullptr;
  for (const auto& child : object.children()) {
    if (child->pendingDestroy()) continue;
    // There is no early exit, so a later match replaces an earlier one: with two tagged siblings
    // the second is returned.
    if (engine::Transform* inChild = FindWithTag(child->transform(), tag)) found = inChild;
  }
  return found;
}

std::vector<engine::Transform*> FindChildrenWithTag(engine::Transform& root, std::string_view tag) {
  std::vector<engine::Transform*> tagged;
  for (engine::Transform* t : root.gameObject().GetComponentsInChildren<engine::Transform>(false)) {
    // Unlike FindWithTag, a tagged object does not hide tagged objects below it.
    if (t->gameObject().CompareTag(tag)) tagged.push_back(t);
  }
  return tagged;
}

engine::SequenceHandle DoBlinkScale(engine::Transform& node, const engine::Vector3& inScale,
                                    const engine::Vector3& outScale, float inDuration, float outDuration,
                                    std::function<void()> onComplete, const engine::Object* target) {
  engine::TweenManager& tweens = node.world().tweens();
  engine::SequenceHandle pulse = tweens.Sequence();
  pulse.Append(tweens.Scale(node, inScale, inDuration)).Append(tweens.Scale(node, outScale, outDuration));
  // Appended after both scale steps, so it runs once the second has ended.
  if (onComplete) pulse.AppendCallback(std::move(onComplete));
  if (target) pulse.SetTarget(*target);
  return pulse;
}

}  // namespace game::TransformExtension
