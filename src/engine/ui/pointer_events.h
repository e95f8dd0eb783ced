#pragma once
// The pointer events the EventSystem sends, and the handler interfaces a component implements
// (alongside Component) to receive them. An event goes to the first object, from the one hit
// upwards, with a component implementing that handler. Nothing here finds targets.

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct PointerEventData {
  Vector2 position{0, 0};         // screen pixels, top-left origin
  Vector2 pressPosition{0, 0};    // where the pointer went down
  Vector2 delta{0, 0};            // movement since the last event, screen pixels
  GameObject* pressed = nullptr;  // the object that took the press, if any
  GameObject* hit = nullptr;      // the object under the pointer now, if any
  Canvas* canvas = nullptr;       // the root canvas of the pressed object, to map positions
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

class PointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

class PointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

class DragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData& event) = 0;
  virtual void OnEndDrag(PointerEventData&) {}

 protected:
  ~DragHandler() = default;
};

}  // namespace engine::ui
