/*
 * Works out the group settings that apply to an object by walking from it up through its
 * ancestors. The static queries share one walk and differ in what they accumulate and when they
 * stop.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine::ui {

namespace {

// Visits the enabled groups from the object upwards, stopping after one that ignores its
// parents or when the visitor returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  // Shared by both loops: a stop inside one object's components also ends the climb.
  bool goOn = true;
  for (const GameObject* go = &object; go && goOn; go = go->parent()) {
    go->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      if (!group.enabled()) return true;
      // The visit comes first, so a group that ignores its parents still contributes its own
      // value.
      goOn = visit(group) && !group.ignoreParentGroups;
      return goOn;
    });
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  // The comma operator returns true whatever the product, so only ignoreParentGroups ends this
  // walk. 0.5 under 0.5 gives 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { return alpha *= g.alpha, true; });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // An assignment, not a comparison: the first "off" is both recorded and ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine::ui
