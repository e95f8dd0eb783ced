/*
 * Compares this step's overlapping pairs with the remembered ones and reports the differences to
 * the components on both sides. Step drives it: it filters the pairs, delivers owed exits, merges,
 * then delivers new exits, enters and stays. Remove, Forget and Release may be called from those
 * callbacks, so they mark records as not live and leave the erasing to the next Step.
 */
#include "engine/trigger_tracker.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"

namespace engine {

bool TriggerTracker::Participates(const Collider& collider) { return collider.isActiveAndEnabled(); }

void TriggerTracker::Deliver(Kind kind, Collider& self, Collider& other) {
  GameObject& go = self.gameObject();
  // By index: a callback may add components to the object it is told about. The first component
  // is the Transform, which has nothing to hear.
  for (std::size_t i = 1; i < go.components().size() && !go.pendingDestroy(); ++i) {
    Component* c = go.components()[i].get();
    // Running components are not destroyed; only the others need the slower look.
    if (!c->isActiveAndEnabled() && c->IsDestroyed()) continue;
    // Components that are merely disabled still hear the event; only destroyed ones were skipped.
    switch (kind) {
      case Kind::Enter:
        c->OnTriggerEnter(other);
        break;
      case Kind::Stay:
        c->OnTriggerStay(other);
        break;
      case Kind::Exit:
        c->OnTriggerExit(other);
        break;
    }
  }
}

void TriggerTracker::DeliverBoth(Kind kind, const TriggerPair& pair) {
  Deliver(kind, *pair.first, *pair.second);
  Deliver(kind, *pair.second, *pair.first);
}

void TriggerTracker::DeliverExits(std::vector<TriggerPair>& exits) {
  // Swapping lets callbacks append to `exits` without disturbing the loop below.
  delivering_.swap(exits);
  exits.clear();
  // Callbacks may queue more exits meanwhile; they land in `exits` for the next round.
  for (const TriggerPair& pair : delivering_) DeliverBoth(Kind::Exit, pair);
  delivering_.clear();
}

// Walks two lists sorted by key side by side. With entered pairs 3 and 5 active and 5 and 8
// current, 3 exits, 5 stays and 8 enters; merged_ holds 5 and 8, still in key order for the next
// step.
void TriggerTracker::Merge(const std::vector<TriggerPair>& current) {
  merged_.clear();
  enters_.clear();
  stays_.clear();
  exits_.clear();
  std::size_t i = 0, j = 0;
  while (i < active_.size() || j < current.size()) {
    bool takeOld = j == current.size() || (i < active_.size() && active_[i].pair.key < current[j].key);
    bool takeNew = i == active_.size() || (j < current.size() && current[j].key < active_[i].pair.key);
    if (takeOld) {
      // A pair whose enter was never delivered leaves silently.
      if (active_[i].entered) exits_.push_back(active_[i].pair);
      ++i;
    } else if (takeNew) {
      enters_.push_back(static_cast<int>(merged_.size()));
      merged_.push_back({current[j], false, true});
      ++j;
    } else {
      // A pair carried over without its enter delivered goes back to enters_, so it never gets a
      // stay first.
      Record carried = active_[i];
      carried.pair = current[j];
      (carried.entered ? stays_ : enters_).push_back(static_cast<int>(merged_.size()));
      merged_.push_back(carried);
      ++i;
      ++j;
    }
  }
  active_.swap(merged_);
}

void TriggerTracker::Step(std::vector<TriggerPair>& current) {
  auto byKey = [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; };
  if (!std::is_sorted(current.begin(), current.end(), byKey)) std::sort(current.begin(), current.end(), byKey);
  // Dropping these pairs here makes Merge see them as gone, which queues the exits of those that
  // had entered.
  std::erase_if(current, [](const TriggerPair& p) { return !Participates(*p.first) || !Participates(*p.second); });
  // Records whose collider left the world already owe their exit through pendingExits_.
  std::erase_if(active_, [](const Record& r) { return !r.live; });
  DeliverExits(pendingExits_);
  Merge(current);
  DeliverExits(exits_);
  // active_ is not resized until the next step: Remove() only marks records, so indices hold.
  for (int index : enters_) {
    Record& r = active_[index];
    if (!r.live || !Participates(*r.pair.first) || !Participates(*r.pair.second)) continue;
    // Set before delivery: if the callback removes a collider of this pair, Remove then sees that
    // an exit is owed.
    r.entered = true;
    DeliverBoth(Kind::Enter, r.pair);
  }
  for (int index : stays_) {
    Record& r = active_[index];
    if (!r.live || !Participates(*r.pair.first) || !Participates(*r.pair.second)) continue;
    DeliverBoth(Kind::Stay, r.pair);
  }
}

void TriggerTracker::Remove(Collider& collider) {
  for (Record& r : active_) {
    if (!r.live || (r.pair.first != &collider && r.pair.second != &collider)) continue;
    r.live = false;
    if (r.entered) pendingExits_.push_back(r.pair);
  }
  // Comes after the loop, so the exits just queued are among those Release delivers.
  if (collider.IsDestroyed()) Release(collider);
}

void TriggerTracker::Forget(Collider& collider) {
  auto names = [&collider](const TriggerPair& p) { return p.first == &collider || p.second == &collider; };
  for (Record& r : active_) {
    if (names(r.pair)) r.live = false;
  }
  std::erase_if(pendingExits_, names);
}

// Delivers only exits already queued, and marks remaining records without queueing more, so Remove
// has to come first for entered pairs to hear their exit.
void TriggerTracker::Release(Collider& collider) {
  auto names = [&collider](const TriggerPair& p) { return p.first == &collider || p.second == &collider; };
  for (Record& r : active_) {
    if (names(r.pair)) r.live = false;
  }
  // A local list, because callbacks may change pendingExits_ and delivering_ may be in use by an
  // outer DeliverExits.
  std::vector<TriggerPair> now;
  for (const TriggerPair& p : pendingExits_) {
    if (names(p)) now.push_back(p);
  }
  if (now.empty()) return;
  // Taken out before delivery, so the next Step does not report the same exits again.
  std::erase_if(pendingExits_, names);
  for (const TriggerPair& pair : now) DeliverBoth(Kind::Exit, pair);
}

}  // namespace engine
