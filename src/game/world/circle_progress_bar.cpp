#include "game/world/circle_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265f;
}

void CircleProgressBar::Reflect(engine::FieldVisitor& v) {
  v.Field("segmentCount", segmentCount);
  v.Field("radius", radius);
  v.Field("segmentSize", segmentSize);
  v.Field("emptyColor", emptyColor);
  v.Field("fillColor", fillColor);
}

void CircleProgressBar::Awake() {
  BuildSegments();
  if (engine::GameObject* label = gameObject().Find("Label")) label_ = label->GetComponent<engine::TextMesh>();
  SetFillAmount(fillAmount_);
}

// The world sprites cannot be cut radially, so the ring is a clock of dots: each dot stands for
// an equal share of the time and lights up once its share has passed.
void CircleProgressBar::BuildSegments() {
  segments_.clear();
  engine::GameObject* ring = gameObject().Find("Segments");
  if (!ring) ring = gameObject().CreateChild("Segments");
  int count = std::max(segmentCount, 1);
  for (int i = 0; i < count; ++i) {
    std::string name = engine::Format("Segment_{0}", i);
    engine::GameObject* dot = ring->Find(name);
    if (!dot) dot = ring->CreateChild(name);
    // Clockwise from twelve o'clock, as a watch face reads.
    float angle = kPi * 0.5f - 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    dot->transform().SetLocalPosition(engine::Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0));
    auto* sprite = dot->GetComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = dot->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("Circle");
    sprite->SetSize(engine::Vector2(segmentSize));
    segments_.emplace_back(sprite);
  }
}

void CircleProgressBar::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
  int count = static_cast<int>(segments_.size());
  // A dot lights at the end of its share, so a bar at zero shows none and at one shows all.
  int lit = static_cast<int>(std::floor(fillAmount_ * static_cast<float>(count) + 1e-4f));
  for (int i = 0; i < count; ++i) {
    if (segments_[i]) segments_[i]->SetColor(i < lit ? fillColor : emptyColor);
  }
}

void CircleProgressBar::SetText(std::string text) {
  shownTenths_ = -1;
  if (label_) label_->SetText(std::move(text));
}

void CircleProgressBar::SetSecondsText(float seconds, std::string_view format) {
  long tenths = std::lround(seconds * 10);
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  if (label_) engine::FormatInto(label_->text, format, static_cast<float>(tenths) / 10);
}

const std::string& CircleProgressBar::text() const {
  static const std::string kNone;
  return label_ ? label_->text : kNone;
}

}  // namespace game
