/*
 * Collects placements as steps, lays them out as items sorted by start time, and plays the
 * timeline by seeking each child to its local time. Placing anything clears laidOut_, so the next
 * Settle lays everything out again; once the sequence has begun, additions are refused. The steps
 * keep the children alive while the items only point at them. Render compares the new time with
 * lastTime_ to choose the direction of the walk.
 */
#include "engine/tween_sequence.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/recycling_allocator.h"

namespace engine {

// The length is 0 until Settle computes it. Linear is set so that Render takes its
// double-precision branch unless another ease is chosen.
TweenSequence::TweenSequence() : Tween(0) { SetEase(Ease::Linear); }

void TweenSequence::Append(const std::shared_ptr<Tween>& tween) { Place(Placement::Append, 0, tween); }
void TweenSequence::Join(const std::shared_ptr<Tween>& tween) { Place(Placement::Join, 0, tween); }
void TweenSequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
  Place(Placement::Insert, std::max(time, 0.0f), tween);
}

void TweenSequence::AppendInterval(float seconds) {
  if (began_) {
    Log::Warning("A sequence cannot change once it has started; interval ignored.");
    return;
  }
  // An interval has no tween, so it bypasses Place, which refuses null, and loops over the steps
  // must check for it.
  steps_.push_back({Placement::Interval, std::max(seconds, 0.0f), nullptr});
  laidOut_ = false;
}

void TweenSequence::AppendCallback(std::function<void()> callback) {
  Place(Placement::Append, 0, MakeCallback(std::move(callback)));
}

void TweenSequence::InsertCallback(float time, std::function<void()> callback) {
  Place(Placement::Insert, std::max(time, 0.0f), MakeCallback(std::move(callback)));
}

std::shared_ptr<Tween> TweenSequence::MakeCallback(std::function<void()> callback) {
  // A callback is an empty tween of no length that completes as the timeline reaches it.
  auto step = MakeRecycledShared<Tween>(0.0f);
  step->onComplete_ = std::move(callback);
  return step;
}

bool TweenSequence::Contains(const Tween& tween) const {
  for (const Step& step : steps_) {
    if (!step.tween) continue;
    if (step.tween.get() == &tween) return true;
    auto* inner = dynamic_cast<const TweenSequence*>(step.tween.get());
    if (inner && inner->Contains(tween)) return true;
  }
  return false;
}

// The order matters: null is ruled out before the tween is dereferenced. The last test prevents
// cycles: if B already holds A, putting B into A would make Settle recurse without end.
bool TweenSequence::CanTake(const std::shared_ptr<Tween>& tween) const {
  const char* problem = nullptr;
  if (began_)
    problem = "the sequence has already started";
  else if (!tween)
    problem = "the tween has already ended";
  else if (tween.get() == this)
    problem = "a sequence cannot hold itself";
  else if (tween->killed_)
    problem = "the tween has already ended";
  else if (tween->nested_)
    problem = "the tween is already in a sequence";
  else if (tween->began_ || tween->visited_ || tween->position_ > 0)
    problem = "the tween has already started";
  else if (auto* inner = dynamic_cast<const TweenSequence*>(tween.get()); inner && inner->Contains(*this)) {
    problem = "the tween holds this sequence";
  }
  if (problem) Log::Warning("Tween not added to the sequence: {0}.", problem);
  return problem == nullptr;
}

// A refused tween is left untouched and stays with the manager. For an accepted one, nested_ makes
// the manager stop advancing it and drop it from its list.
void TweenSequence::Place(Placement placement, float time, const std::shared_ptr<Tween>& tween) {
  if (!CanTake(tween)) return;
  tween->nested_ = true;
  steps_.push_back({placement, time, tween});
  laidOut_ = false;
}

void TweenSequence::Settle() {
  if (laidOut_) return;
  items_.clear();
  // `end` is where the next Append goes, `lastStart` where the next Join goes. Append A (1 s),
  // append B (0.5 s), join C (2 s): A starts at 0, B and C at 1, and `end` is 3. An interval moves
  // only `end`; an Insert also moves `lastStart`.
  double end = 0, lastStart = 0;
  for (Step& step : steps_) {
    if (step.placement == Placement::Interval) {
      end += step.time;
      continue;
    }
    Tween& child = *step.tween;
    // A nested sequence knows its length only after its own layout, so this must precede
    // FullDuration below.
    child.Settle();
    if (child.loops_ < 0) {
      Log::Warning("An endless tween inside a sequence plays once.");
      child.loops_ = 1;
    }
    double start = step.placement == Placement::Append ? end
                   : step.placement == Placement::Join ? lastStart
                                                       : static_cast<double>(step.time);
    // The running index breaks ties in the sort, so items with the same start keep the order they
    // were added in.
    items_.push_back({start, items_.size(), &child});
    lastStart = start;
    end = std::max(end, start + child.FullDuration());
  }
  // Not a stable sort: that would take a buffer from the heap on every play.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.start != b.start ? a.start < b.start : a.placed < b.placed; });
  SetDuration(static_cast<float>(end));
  end_ = end;
  laidOut_ = true;
}

void TweenSequence::Render(std::int64_t loop, double local) {
  // A linear timeline keeps double precision, so callbacks land exactly on their times.
  double time = ease_ == Ease::Linear ? (Backwards(loop) ? duration() - local : local)
                                      : static_cast<double>(EasedProgress(loop, local)) * duration();
  // The float duration may round below the last item's double start (0.8 s + 0.25 s does):
  // reaching the end of the timeline must still reach everything placed at its end.
  if (time >= duration()) time = std::max(time, end_);
  // Equal times go forward, so that items starting at 0 are reached by a first render at time 0.
  if (time >= lastTime_) {
    Forward(time);
  } else {
    Backward(time);
  }
  lastTime_ = time;
}

// Items are sorted by start, so the walk stops at the first one not yet due. A long step still
// visits each item it passes: a 0.5 s child starting at 1 is sought to 0.5 when time jumps to 3. A
// child's callback may kill the sequence, hence the check on each turn.
void TweenSequence::Forward(double time) {
  for (const Item& item : items_) {
    if (killed_) return;
    if (time < item.start) break;
    Tween& child = *item.tween;
    double local = std::min(time - item.start, child.FullDuration());
    // Without visited_, a callback of no length would look finished before its first Seek, its
    // local time being 0.
    if (child.visited_ && local == child.position_) continue;  // finished earlier: leave its end alone
    child.Seek(local);
  }
}

// Runs latest first, undoing children in the reverse of the order they played. Children not yet
// visited have nothing to undo.
void TweenSequence::Backward(double time) {
  for (auto it = items_.rbegin(); it != items_.rend() && !killed_; ++it) {
    Tween& child = *it->tween;
    if (!child.visited_) continue;
    if (time < it->start) {
      child.Rewind();
      continue;
    }
    double local = std::clamp(time - it->start, 0.0, child.FullDuration());
    if (local != child.position_) child.Seek(local);
  }
}

void TweenSequence::ShowStart() {
  // Latest first, so that the earliest child's start values are the ones left showing.
  for (auto it = items_.rbegin(); it != items_.rend() && !killed_; ++it) it->tween->Rewind();
  lastTime_ = 0;
}

// Goes through steps_ because items_ is still empty if the sequence is killed before its first
// layout.
void TweenSequence::OnKilled() {
  for (Step& step : steps_) {
    if (step.tween) step.tween->Kill(false);
  }
}

}  // namespace engine
