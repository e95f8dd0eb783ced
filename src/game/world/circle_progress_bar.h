#pragma once
// CircleProgressBar: the round countdown over a dressing follower's head — a ring of segments
// that light up clockwise as the change goes on, and a label in the middle. The bar lives on
// its own billboard entity; it does not count time itself, the dorm tells it how far it is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class CircleProgressBar final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CircleProgressBar";

  // --- configuration ---
  int segmentCount = 16;
  float radius = 0.42f;
  float segmentSize = 0.16f;
  engine::Color emptyColor{1, 1, 1, 0.35f};
  engine::Color fillColor{0.36f, 0.87f, 0.42f, 1};

  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

  // 0 shows an empty ring, 1 a full one; values outside are clamped.
  void SetFillAmount(float amount);
  float fillAmount() const { return fillAmount_; }
  void SetText(std::string text);
  // A countdown shown to a tenth of a second through `format` ("{0:N1}s"): the text is only
  // made again when the shown tenth changes, so a ticking ring builds no string per frame.
  void SetSecondsText(float seconds, std::string_view format);
  const std::string& text() const;

 private:
  void BuildSegments();

  float fillAmount_ = 0;
  long shownTenths_ = -1;
  std::vector<engine::Ref<engine::SpriteRenderer>> segments_;
  engine::Ref<engine::TextMesh> label_;
};

}  // namespace game
