#pragma once
// TitleCursorScript: the count over the runner's crowd. A change shows the new number and, when
// asked, pops the label up and back. It counts nothing itself: the runner tells it the number.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween_handle.h"

namespace engine {
class TextMesh;
}

namespace game::MiniGame_RunnerGame {

class TitleCursorScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TitleCursorScript";
  static constexpr float kPopScale = 1.3f;
  static constexpr float kPopSeconds = 0.2f;

  engine::Ref<engine::TextMesh> textMesh;
  int Count = 0;

  void ChangeCountText(int num, bool anim);
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::TweenHandle textTweener_;
};

}  // namespace game::MiniGame_RunnerGame
