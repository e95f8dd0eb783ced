/*
 * Gives a component a single UI role by trying casts in turn, then remembers the answer per
 * concrete class, so later lookups cost one hash find.
 */
#include "engine/ui/ui_kind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

namespace {

// The first match wins, so a class deriving from two of these bases gets only the earlier kind.
UiKind Classify(const Component& c) {
  if (dynamic_cast<const Graphic*>(&c)) return UiKind::Graphic;
  if (dynamic_cast<const LayoutGroup*>(&c)) return UiKind::LayoutGroup;
  if (dynamic_cast<const LayoutElement*>(&c)) return UiKind::LayoutElement;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) return UiKind::ContentSizeFitter;
  if (dynamic_cast<const Canvas*>(&c)) return UiKind::Canvas;
  if (dynamic_cast<const CanvasGroup*>(&c)) return UiKind::CanvasGroup;
  if (dynamic_cast<const RectMask*>(&c)) return UiKind::RectMask;
  return UiKind::None;
}

}  // namespace

UiKind KindOf(const Component& component) {
  // Per thread, so worlds stepped on different threads need no lock.
  thread_local std::unordered_map<const std::type_info*, UiKind> kinds;
  // On a polymorphic reference typeid gives the dynamic type, so each subclass gets its own entry;
  // None is remembered too.
  const std::type_info* type = &typeid(component);
  auto it = kinds.find(type);
  if (it == kinds.end()) it = kinds.emplace(type, Classify(component)).first;
  return it->second;
}

}  // namespace engine::ui
