#pragma once
// Tag searches in an object tree and the two-step scale pulse of the HUD counters. The
// searches skip objects already destroyed; they do not look outside the given tree (the world's
// own FindWithTag does that).

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/tween_handle.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game::TransformExtension {

// The root itself when it has the tag (nothing below it is searched); otherwise the last tagged
// object of a depth-first walk through every child, inactive ones included, where each tagged
// object again hides its own subtree. Null when nothing has the tag.
engine::Transform* FindWithTag(engine::Transform& root, std::string_view tag);

// Every active object of the tree (the root included) with the tag, in tree order.
std::vector<engine::Transform*> FindChildrenWithTag(engine::Transform& root, std::string_view tag);

// Scales `node` to `inScale`, then to `outScale`, then calls `onComplete` (which may be empty).
// With a `target` the pulse is known by it, so killing the target's tweens stops it.
engine::SequenceHandle DoBlinkScale(engine::Transform& node, const engine::Vector3& inScale,
                                    const engine::Vector3& outScale, float inDuration, float outDuration,
                                    std::function<void()> onComplete = {}, const engine::Object* target = nullptr);

}  // namespace game::TransformExtension
