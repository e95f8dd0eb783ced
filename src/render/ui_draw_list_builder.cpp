#include "render/ui_draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace render {

namespace {

engine::Color Multiply(const engine::Color& a, const engine::Color& b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// An inline sprite's stand-in sits a little inside its square, as an icon would.
constexpr float kSpriteInset = 0.1f;

}  // namespace

engine::Vector2 UiDrawListBuilder::ScreenMapping::FromCanvas(const engine::Vector2& p) const {
  return {(p.x - canvasRect.x) * scale, (canvasRect.y + canvasRect.height - p.y) * scale};
}

engine::Vector2 UiDrawListBuilder::ScreenMapping::operator()(const engine::Vector2& local) const {
  engine::Vector3 world = element->TransformPoint({local.x, local.y, 0});
  engine::Vector3 inCanvas = canvas->transform().InverseTransformPoint(world);
  return FromCanvas({inCanvas.x, inCanvas.y});
}

void UiDrawListBuilder::Build(engine::World& world, UiDrawList& out) {
  out.Clear();
  out.atlas = &atlas_;
  for (const engine::ui::UiDrawItem& item : engine::ui::CollectUiDrawList(world)) {
    engine::ui::Canvas& canvas = *item.at.canvas;
    const engine::RectTransform* canvasRect = canvas.gameObject().rectTransform();
    const engine::RectTransform* element = item.graphic->rectTransform();
    if (!canvasRect || !element) continue;
    ScreenMapping map{element, &canvas, canvasRect->rect(), canvas.scaleFactor()};
    StartBatch(item.at, map, out);
    if (auto* image = dynamic_cast<engine::ui::Image*>(item.graphic)) {
      AddImage(*image, map, item.at.alpha, out);
    } else if (auto* text = dynamic_cast<engine::ui::Text*>(item.graphic)) {
      AddText(*text, map, item.at.alpha, out);
    }
  }
  if (!out.batches.empty() && out.batches.back().quadCount == 0) out.batches.pop_back();
}

void UiDrawListBuilder::StartBatch(const engine::ui::UiVisit& at, const ScreenMapping& map, UiDrawList& out) {
  UiScissor scissor;
  if (at.clipped) {
    engine::Vector2 topLeft = map.FromCanvas({at.clipRect.x, at.clipRect.y + at.clipRect.height});
    engine::Vector2 bottomRight = map.FromCanvas({at.clipRect.x + at.clipRect.width, at.clipRect.y});
    scissor.x = static_cast<int>(std::floor(topLeft.x));
    scissor.y = static_cast<int>(std::floor(topLeft.y));
    scissor.width = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - scissor.x);
    scissor.height = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - scissor.y);
  }
  const auto quads = static_cast<std::uint32_t>(out.quadCount());
  if (!out.batches.empty()) {
    UiBatch& last = out.batches.back();
    if (last.clipped == at.clipped && (!at.clipped || last.scissor == scissor)) return;
    if (last.quadCount == 0) {
      last = {quads, 0, at.clipped, scissor};
      return;
    }
  }
  out.batches.push_back({quads, 0, at.clipped, scissor});
}

void UiDrawListBuilder::AddQuad(const ScreenMapping& map, const engine::Rect& local, const engine::Vector4& uv,
                                const engine::Color& color, UiShape shape, UiDrawList& out) {
  if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
  // Corners in the order top-left, top-right, bottom-right, bottom-left on screen.
  const engine::Vector2 corners[4] = {{local.x, local.y + local.height},
                                      {local.x + local.width, local.y + local.height},
                                      {local.x + local.width, local.y},
                                      {local.x, local.y}};
  const engine::Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) out.vertices.push_back({map(corners[i]), uvs[i], color, static_cast<float>(shape)});
  ++out.batches.back().quadCount;
}

void UiDrawListBuilder::AddImage(engine::ui::Image& image, const ScreenMapping& map, float alpha, UiDrawList& out) {
  engine::Rect shown = image.type == engine::ui::Image::Type::Filled ? image.FilledRect() : map.element->rect();
  AddQuad(map, shown, {0, 0, 1, 1}, Multiply(image.color, image.tint, alpha), UiShape::Solid, out);
}

void UiDrawListBuilder::AddText(engine::ui::Text& text, const ScreenMapping& map, float alpha, UiDrawList& out) {
  const engine::ui::Font* font = text.resolvedFont();
  if (!font) return;
  const engine::ui::TextLayout& layout = text.layout();
  const std::vector<engine::ui::TextRun>& runs = text.runs();
  for (const engine::ui::PlacedGlyph& placed : layout.glyphs) {
    if (placed.run < 0 || placed.run >= static_cast<int>(runs.size())) continue;
    const engine::Color color = Multiply(runs[placed.run].color, text.tint, alpha);
    if (placed.codepoint == 0) {
      const engine::Rect& box = placed.box;
      const float inset = box.height * kSpriteInset;
      AddQuad(map, {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset}, {0, 0, 1, 1}, color,
              UiShape::RoundedSquare, out);
      continue;
    }
    const GlyphAtlas::Glyph& glyph = atlas_.Find(*font, placed.codepoint);
    if (glyph.empty()) continue;
    // The atlas glyph is at the reference size; this one is drawn at the label's em size.
    const float k = placed.size / GlyphAtlas::kReferenceSize;
    const float left = placed.origin.x + glyph.offsetX * k;
    const float top = placed.origin.y - glyph.offsetY * k;
    const engine::Rect quad{left, top - glyph.height * k, glyph.width * k, glyph.height * k};
    const engine::Vector4 uv(glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height);
    AddQuad(map, quad, uv, color, UiShape::Glyph, out);
  }
}

}  // namespace render
