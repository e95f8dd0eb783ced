#pragma once
// UITouchTip: the swipe hint: a hand icon sliding between two ends of the gesture and back,
// for ever, starting from a random end. It only animates; it does not hide itself or watch
// the player's fingers.

#include <string_view>

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween_handle.h"

namespace game {

class UITouchTip : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UITouchTip";
  static constexpr float kSwipeSeconds = 2.0f;

  engine::Ref<engine::RectTransform> touchRect;  // the hand icon
  engine::Ref<engine::RectTransform> movePos1;
  engine::Ref<engine::RectTransform> movePos2;

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::TweenHandle swipe_;
};

}  // namespace game
