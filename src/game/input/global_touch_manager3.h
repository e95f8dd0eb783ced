#pragma once
// GlobalTouchManager3: turns the first finger on the screen into three process-wide events:
// touch down (where it went down), touch move (how far it moved this frame, repeated while it
// is held still so a stopped finger keeps steering) and touch up. A finger over a UI element
// raises nothing, and while a second finger is down there is no down or move. Positions and
// movements are screen pixels from the top-left, as the engine's input gives them. It does
// not pan or zoom any camera.

#include <string_view>

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"
#include "game/input/multicast_event.h"

namespace engine {
struct Touch;
}

namespace game {

class GlobalTouchManager3 : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GlobalTouchManager3";

  static inline MulticastEvent<engine::Vector3> TouchDownEvent;
  static inline MulticastEvent<engine::Vector3> TouchMoveEvent;
  static inline MulticastEvent<> TouchUpEvent;

  static GlobalTouchManager3* GetInstance() { return instance; }

  bool isTouchDown = false;  // a move was seen since the last touch down
  engine::Vector3 mouseDelta{0, 0, 0};
  bool touchStationary = true;
  engine::Vector3 mouseLastPos{0, 0, 0};

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  static inline GlobalTouchManager3* instance = nullptr;

  void Began(const engine::Touch& touch, bool single);
  void Moved(const engine::Touch& touch);
  void Ended();
};

}  // namespace game
