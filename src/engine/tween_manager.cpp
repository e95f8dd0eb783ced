/*
 * Builds each kind of tween, keeps it in one list and steps that list once per frame. The public
 * calls differ only in which accessor or tween type they construct; they then pass through Add,
 * which stamps the frame, records the target and gives back a weak handle. The list is the
 * manager's own hold on a tween, and Update is the one place that removes entries. Kill and
 * KillAll leave entries where they are, so callbacks may call them while Update is walking the
 * list.
 */
#include "engine/tween_manager.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/recycling_allocator.h"
#include "engine/transform.h"
#include "engine/tween_jump.h"
#include "engine/tween_path.h"
#include "engine/tween_rotate.h"
#include "engine/tween_sequence.h"
#include "engine/tween_value.h"
#include "engine/world.h"

namespace engine {

namespace {
using PositionAccess = MemberAccess<Transform, Vector3, &Transform::position, &Transform::SetPosition>;
using LocalPositionAccess = MemberAccess<Transform, Vector3, &Transform::localPosition, &Transform::SetLocalPosition>;
using ScaleAccess = MemberAccess<Transform, Vector3, &Transform::localScale, &Transform::SetLocalScale>;
using AnchorAccess =
    MemberAccess<RectTransform, Vector2, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>;

// T is deduced from the end value, so it has to be the accessor's own value type: a single-axis
// tween still passes a whole vector and narrows it through `axes`.
template <class Access, class T>
std::shared_ptr<Tween> MakeValue(Access access, const T& to, float duration, unsigned axes = kAllAxes) {
  return MakeRecycledShared<ValueTween<T, Access>>(std::move(access), to, duration, axes);
}

// Puts the value on one axis and zero on the others: OnAxis(kAxisY, 5) gives (0, 5, 0). The zeros
// are fillers, not goals, so the caller must pass the same axis as the tween's mask.
Vector3 OnAxis(unsigned axis, float value) {
  return {axis == kAxisX ? value : 0, axis == kAxisY ? value : 0, axis == kAxisZ ? value : 0};
}
}  // namespace

// The world is kept as a plain pointer and read by Add, Update and Shake, so it has to outlive the
// manager.
TweenManager::TweenManager(World& world) : world_(&world) {}

// Releases the list without calling Kill on the tweens; call KillAll beforehand where they must be
// ended explicitly.
TweenManager::~TweenManager() = default;

// Every tween made here passes through this. It takes the concrete type so that callers can hand
// over what they just built, and the list and handle then see it as a plain Tween. A null target
// leaves the tween unknown to Kill and IsTweening until SetTarget is called on its handle.
template <class T>
TweenHandle TweenManager::Add(std::shared_ptr<T> tween, const Object* target) {
  // Update skips a tween while this is not below the current frame: one made in frame 10 is passed
  // over in frame 10 and first advanced in frame 11.
  tween->createdFrame_ = world_->time().frameCount;
  if (target) {
    tween->target_ = Ref<const Object>(target);
    tween->hasTarget_ = true;
  }
  tweens_.push_back(tween);
  return TweenHandle(std::weak_ptr<Tween>(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  int frame = world_->time().frameCount;
  // Tweens made by callbacks during this pass are appended and wait for the next frame.
  std::size_t count = tweens_.size();
  // Walks by index because a callback may add tweens and make the vector reallocate, which would
  // invalidate iterators. The reference taken below stays good, since it refers to the tween
  // itself and not to its slot.
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    // Read afresh for each tween, so one killed, paused or placed in a sequence by an earlier
    // callback of this pass is not advanced. Nested tweens are moved by their sequence's Seek
    // calls; advancing them here too would move them twice.
    if (tween.killed_ || tween.nested_ || !tween.playing_ || tween.createdFrame_ >= frame) continue;
    tween.Advance(tween.unscaled_ ? unscaledDeltaTime : deltaTime);
    if (tween.completedPass_) tween.Kill(false);
  }
  // Removal waits until the loop is over, because erasing inside it would shift the indices still
  // to be visited. A nested tween lives on after this, held by its sequence's steps.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->nested_; });
}

TweenHandle TweenManager::Move(Transform& transform, const Vector3& to, float duration) {
  return Add(MakeValue(PositionAccess(transform), to, duration), &transform);
}
// The end vector and the mask must name the same axis, here and in the other single-axis calls; a
// mismatch would drive a component towards a filler zero.
TweenHandle TweenManager::MoveX(Transform& transform, float to, float duration) {
  return Add(MakeValue(PositionAccess(transform), OnAxis(kAxisX, to), duration, kAxisX), &transform);
}
TweenHandle TweenManager::MoveY(Transform& transform, float to, float duration) {
  return Add(MakeValue(PositionAccess(transform), OnAxis(kAxisY, to), duration, kAxisY), &transform);
}
TweenHandle TweenManager::MoveZ(Transform& transform, float to, float duration) {
  return Add(MakeValue(PositionAccess(transform), OnAxis(kAxisZ, to), duration, kAxisZ), &transform);
}

TweenHandle TweenManager::LocalMove(Transform& transform, const Vector3& to, float duration) {
  return Add(MakeValue(LocalPositionAccess(transform), to, duration), &transform);
}
TweenHandle TweenManager::LocalMoveX(Transform& transform, float to, float duration) {
  return Add(MakeValue(LocalPositionAccess(transform), OnAxis(kAxisX, to), duration, kAxisX), &transform);
}
TweenHandle TweenManager::LocalMoveY(Transform& transform, float to, float duration) {
  return Add(MakeValue(LocalPositionAccess(transform), OnAxis(kAxisY, to), duration, kAxisY), &transform);
}
TweenHandle TweenManager::LocalMoveZ(Transform& transform, float to, float duration) {
  return Add(MakeValue(LocalPositionAccess(transform), OnAxis(kAxisZ, to), duration, kAxisZ), &transform);
}

// Uniform scale: 2 becomes (2, 2, 2) and goes through the vector overload.
TweenHandle TweenManager::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector3(to), duration);
}
TweenHandle TweenManager::Scale(Transform& transform, const Vector3& to, float duration) {
  return Add(MakeValue(ScaleAccess(transform), to, duration), &transform);
}
TweenHandle TweenManager::ScaleX(Transform& transform, float to, float duration) {
  return Add(MakeValue(ScaleAccess(transform), OnAxis(kAxisX, to), duration, kAxisX), &transform);
}
TweenHandle TweenManager::ScaleY(Transform& transform, float to, float duration) {
  return Add(MakeValue(ScaleAccess(transform), OnAxis(kAxisY, to), duration, kAxisY), &transform);
}
TweenHandle TweenManager::ScaleZ(Transform& transform, float to, float duration) {
  return Add(MakeValue(ScaleAccess(transform), OnAxis(kAxisZ, to), duration, kAxisZ), &transform);
}

// The last argument selects the space: false for world rotation here, true for local rotation in
// LocalRotate.
TweenHandle TweenManager::Rotate(Transform& transform, const Quaternion& to, float duration) {
  return Add(MakeRecycledShared<RotateTween>(transform, to, duration, false), &transform);
}
// Whole turns are lost in the conversion: 450 degrees about an axis ends up as 90, and from no
// rotation a goal of 270 is reached by turning 90 the other way.
TweenHandle TweenManager::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
  return Rotate(transform, Euler(eulerDegrees), duration);
}
TweenHandle TweenManager::LocalRotate(Transform& transform, const Quaternion& to, float duration) {
  return Add(MakeRecycledShared<RotateTween>(transform, to, duration, true), &transform);
}
TweenHandle TweenManager::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
  return LocalRotate(transform, Euler(eulerDegrees), duration);
}

TweenHandle TweenManager::Jump(Transform& transform, const Vector3& to, float height, int jumps, float duration) {
  return Add(MakeRecycledShared<JumpTween>(transform, to, height, jumps, duration), &transform);
}

// PathTween copies the points while it is constructed, so the span need only stay valid for this
// call. That is what lets the initializer-list overload pass a temporary list.
TweenHandle TweenManager::Path(Transform& transform, std::span<const Vector3> points, float duration) {
  return Add(MakeRecycledShared<PathTween>(transform, points, duration), &transform);
}

// All shakes end up here. The callers fill ShakeSettings by position, so their order of strength,
// vibrato, randomness and fadeOut has to follow its fields. The world's random source is handed to
// the tween.
TweenHandle TweenManager::Shake(Transform& transform, ShakeChannel channel, float duration,
                                const ShakeSettings& settings) {
  return Add(MakeRecycledShared<ShakeTween>(transform, channel, settings, duration, world_->random()), &transform);
}
// One strength is spread over all three axes before the vector overload takes over.
TweenHandle TweenManager::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
  return ShakePosition(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
TweenHandle TweenManager::ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                                        float randomness, bool fadeOut) {
  return Shake(transform, ShakeChannel::LocalPosition, duration, {strength, vibrato, randomness, fadeOut});
}
TweenHandle TweenManager::ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
  return ShakeScale(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
TweenHandle TweenManager::ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato,
                                     float randomness, bool fadeOut) {
  return Shake(transform, ShakeChannel::Scale, duration, {strength, vibrato, randomness, fadeOut});
}

TweenHandle TweenManager::AnchorPos(RectTransform& rect, const Vector2& to, float duration) {
  return Add(MakeValue(AnchorAccess(rect), to, duration), &rect);
}
TweenHandle TweenManager::AnchorPosX(RectTransform& rect, float to, float duration) {
  return Add(MakeValue(AnchorAccess(rect), Vector2(to, 0), duration, kAxisX), &rect);
}
TweenHandle TweenManager::AnchorPosY(RectTransform& rect, float to, float duration) {
  return Add(MakeValue(AnchorAccess(rect), Vector2(0, to), duration, kAxisY), &rect);
}

// Adds the tween without a target, as nothing tells which object the two functions touch. The
// template is defined in this source file and reached through the To overloads below, so a further
// value type needs its own overload here.
template <class T>
TweenHandle TweenManager::Value(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration) {
  return Add(MakeValue(FunctionAccess<T>(std::move(getter), std::move(setter)), to, duration), nullptr);
}
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration) {
  return Value(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& to,
                             float duration) {
  return Value(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& to,
                             float duration) {
  return Value(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                             float duration) {
  return Value(std::move(getter), std::move(setter), to, duration);
}

// The handle from Add is dropped because it knows only a Tween. SequenceHandle is built from the
// typed pointer instead, which is what makes its downcast to TweenSequence valid. The sequence is
// not advanced in the frame it is made, so the caller can still fill it before it starts.
SequenceHandle TweenManager::Sequence() {
  auto sequence = MakeRecycledShared<TweenSequence>();
  Add(sequence, nullptr);
  return SequenceHandle(sequence);
}

// Entries that have ended but not yet been swept out are skipped, so they are neither ended again
// nor counted. Nothing is erased here, which keeps the indices of a running Update valid when a
// callback calls this.
int TweenManager::Kill(const Object& target, bool complete) {
  int killed = 0;
  // Up to the current count: tweens made by the callbacks of the killed ones stay.
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.killed_ || tween.nested_ || !tween.HasTarget(target)) continue;
    tween.Kill(complete);
    ++killed;
  }
  return killed;
}

// Nested tweens are left to their sequence, whose OnKilled ends them. The count is taken first, so
// tweens made by callbacks during the loop survive.
void TweenManager::KillAll(bool complete) {
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!tweens_[i]->nested_) tweens_[i]->Kill(complete);
  }
}

// Paused and delayed tweens count as well, since only ended and nested ones are passed over. An
// object moved solely from inside a sequence therefore gives false.
bool TweenManager::IsTweening(const Object& target) const {
  for (const auto& tween : tweens_) {
    if (!tween->killed_ && !tween->nested_ && tween->HasTarget(target)) return true;
  }
  return false;
}

}  // namespace engine
