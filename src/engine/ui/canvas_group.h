#pragma once
// CanvasGroup: settings shared by a whole subtree: an alpha that fades everything under it, and
// switches for interaction and for catching pointer rays. Nested groups combine (alphas
// multiply, any "off" wins) up to a group that ignores its parents. It draws nothing.

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values for an object from the enabled groups on it and its ancestors.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
