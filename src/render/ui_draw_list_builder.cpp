/*
 * Turns the UI items collected from a world into screen-space quads, in the order they arrive. For
 * each item Build() makes a ScreenMapping, lets StartBatch() continue or open a run for its clip,
 * then passes images to AddImage() and texts to AddText(). Those lay out quads in local space with
 * y up, often in the scratch list quads_, which is cleared before each use. AddQuad() maps the
 * corners to pixels and counts the quad in the last batch, so a batch has to exist first.
 */
#include "render/ui_draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_shiny.h"
#include "render/sprite_table.h"

namespace render {

namespace {

// The alphas multiply as well, so a zero in either colour or in the inherited alpha makes the
// result invisible, and AddQuad() then drops it.
engine::Color Multiply(const engine::Color& a, const engine::Color& b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// An inline icon sits a little inside its square, clear of the neighbouring letters.
constexpr float kSpriteInset = 0.05f;

// The largest rectangle of the region's shape that fits in `box`, centred in it.
engine::Rect Fit(const SpriteRegion& region, const engine::Rect& box) {
  // The tighter axis sets the scale. A 128 by 128 region in a 40 by 20 box gets min(0.3125,
  // 0.15625), so it is drawn 20 by 20 with 10 units free on either side.
  const float k =
      std::min(box.width / static_cast<float>(region.width), box.height / static_cast<float>(region.height));
  const float w = region.width * k, h = region.height * k;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

}  // namespace

// Asking for Sprites() paints the atlas if nothing has yet, so the program has to call
// UseSpriteTable() before it constructs the first builder.
UiDrawListBuilder::UiDrawListBuilder() : sprites_(&Sprites()) {}

// Moves the origin to the canvas's top-left corner and flips y. With a canvas rectangle at (-400,
// -300) of 800 by 600 and a scale of 2, the point (-400, 300) becomes pixel (0, 0) and the centre
// (0, 0) becomes (800, 600).
engine::Vector2 UiDrawListBuilder::ScreenMapping::FromCanvas(const engine::Vector2& p) const {
  return {(p.x - canvasRect.x) * scale, (canvasRect.y + canvasRect.height - p.y) * scale};
}

// Goes through world space, so the transforms between the element and its canvas, rotation and
// scale included, are in the result.
engine::Vector2 UiDrawListBuilder::ScreenMapping::operator()(const engine::Vector2& local) const {
  engine::Vector3 world = element->TransformPoint({local.x, local.y, 0});
  engine::Vector3 inCanvas = canvas->transform().InverseTransformPoint(world);
  return FromCanvas({inCanvas.x, inCanvas.y});
}

void UiDrawListBuilder::Build(engine::World& world, UiDrawList& out) {
  out.Clear();
  out.atlas = &atlas_;
  out.sprites = sprites_;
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
  // Only the last batch can be empty, because StartBatch() reuses an empty one instead of adding
  // another after it.
  if (!out.batches.empty() && out.batches.back().quadCount == 0) out.batches.pop_back();
}

void UiDrawListBuilder::StartBatch(const engine::ui::UiVisit& at, const ScreenMapping& map, UiDrawList& out) {
  UiScissor scissor;
  if (at.clipped) {
    engine::Vector2 topLeft = map.FromCanvas({at.clipRect.x, at.clipRect.y + at.clipRect.height});
    engine::Vector2 bottomRight = map.FromCanvas({at.clipRect.x + at.clipRect.width, at.clipRect.y});
    // Rounds outwards so that partly covered pixels are kept: edges at 10.4 and 50.2 give x = 10
    // and a width of 51 - 10 = 41. An inverted rectangle ends up with size 0.
    scissor.x = static_cast<int>(std::floor(topLeft.x));
    scissor.y = static_cast<int>(std::floor(topLeft.y));
    scissor.width = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - scissor.x);
    scissor.height = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - scissor.y);
  }
  const auto quads = static_cast<std::uint32_t>(out.quadCount());
  if (!out.batches.empty()) {
    UiBatch& last = out.batches.back();
    // Only the last batch is compared; joining an earlier one with the same clip would break the
    // back-to-front order. Without clipping the scissor has no meaning and is ignored.
    if (last.clipped == at.clipped && (!at.clipped || last.scissor == scissor)) return;
    if (last.quadCount == 0) {
      last = {quads, 0, at.clipped, scissor};
      return;
    }
  }
  out.batches.push_back({quads, 0, at.clipped, scissor});
}

void UiDrawListBuilder::AddQuad(const ScreenMapping& map, const SpriteQuad& quad, const engine::Color& color,
                                UiShape shape, UiDrawList& out) {
  // Leaving before any vertex is added keeps the vertices at four per quad and in step with the
  // batch's count.
  if (color.a <= 0) return;
  for (int i = 0; i < 4; ++i) {
    out.vertices.push_back({map(quad.position[i]), quad.uv[i], color, static_cast<float>(shape)});
  }
  ++out.batches.back().quadCount;
}

void UiDrawListBuilder::AddQuads(const ScreenMapping& map, const engine::Color& color, UiShape shape, UiDrawList& out) {
  for (const SpriteQuad& quad : quads_) AddQuad(map, quad, color, shape, out);
}

void UiDrawListBuilder::AddImage(engine::ui::Image& image, const ScreenMapping& map, float alpha, UiDrawList& out) {
  using Type = engine::ui::Image::Type;
  const SpriteRegion* sprite = sprites_->Find(image.sprite);
  const SpriteRegion& region = sprite ? *sprite : sprites_->white();
  const engine::Rect rect = map.element->rect();
  // The multiplier shrinks the borders: 44 texels at 2 become 22 units. The floor of 0.01 keeps
  // zero or a negative value from dividing.
  const engine::Vector4 border = region.border / std::max(image.pixelsPerUnitMultiplier, 0.01f);
  quads_.clear();
  if (image.type == Type::Filled) {
    AppendFilledSprite(region, rect, border, image.fillMethod, image.visibleFill(), image.fillOrigin,
                       image.fillClockwise, quads_);
  } else if (image.type == Type::Sliced && region.sliced()) {
    AppendSlicedSprite(region, rect, border, quads_);
  } else {
    AppendSimpleSprite(region, rect, quads_);
  }
  // Without a sprite the quads are marked Solid, so the image shows as its plain colour.
  AddQuads(map, Multiply(image.color, image.tint, alpha), sprite ? UiShape::Sprite : UiShape::Solid, out);
  AddShine(image, map, alpha, out);
}

void UiDrawListBuilder::AddShine(const engine::ui::Image& image, const ScreenMapping& map, float alpha,
                                 UiDrawList& out) {
  const auto* shiny = image.gameObject().GetComponent<engine::ui::UIShiny>();
  if (!shiny || !shiny->isActiveAndEnabled() || !shiny->sweeping()) return;
  const SpriteRegion* shine = sprites_->Find(kShineSprite);
  const engine::Rect rect = map.element->rect();
  const float width = std::clamp(shiny->width, 0.0f, 1.0f) * rect.width;
  if (!shine || width <= 0) return;
  // The streak travels from just outside the left edge to just outside the right one, and only
  // the part over the image is drawn: cut in position and texels alike.
  const float left = rect.x - width + shiny->location() * (rect.width + width);
  // For an image from 0 to 100 and a streak 30 wide, location 0.1 puts left at -30 + 13 = -17, so
  // only 0 to 13 is drawn, with texels starting 17/30 of the way across the streak. At 0 and 1
  // nothing overlaps.
  const float from = std::max(left, rect.x), to = std::min(left + width, rect.x + rect.width);
  if (to <= from) return;
  const float u0 = shine->x + (from - left) / width * shine->width, u1 = shine->x + (to - left) / width * shine->width;
  const float top = static_cast<float>(shine->y), bottom = static_cast<float>(shine->y + shine->height);
  const float y0 = rect.y, y1 = rect.y + rect.height;
  const SpriteQuad quad{{{{from, y0}, {to, y0}, {to, y1}, {from, y1}}},
                        {{{u0, bottom}, {u1, bottom}, {u1, top}, {u0, top}}}};
  AddQuad(map, quad, {1, 1, 1, std::clamp(shiny->brightness, 0.0f, 1.0f) * alpha}, UiShape::Sprite, out);
}

void UiDrawListBuilder::AddText(engine::ui::Text& text, const ScreenMapping& map, float alpha, UiDrawList& out) {
  const engine::ui::Font* font = text.resolvedFont();
  if (!font) return;
  const engine::ui::TextLayout& layout = text.layout();
  const std::vector<engine::ui::TextRun>& runs = text.runs();
  for (const engine::ui::PlacedGlyph& placed : layout.glyphs) {
    if (placed.run < 0 || placed.run >= static_cast<int>(runs.size())) continue;
    // Codepoint 0 marks an inline icon, whose run's text is the sprite's name.
    if (placed.codepoint == 0) {
      // Icons keep their own colours; only the label's fading and pressed tint reach them.
      const SpriteRegion* sprite = sprites_->Find(runs[placed.run].text);
      if (!sprite) continue;
      const engine::Rect& box = placed.box;
      const float inset = box.height * kSpriteInset;
      quads_.clear();
      AppendSimpleSprite(
          *sprite, Fit(*sprite, {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset}), quads_);
      AddQuads(map, Multiply({1, 1, 1, runs[placed.run].color.a}, text.tint, alpha), UiShape::Sprite, out);
      continue;
    }
    const engine::Color color = Multiply(runs[placed.run].color, text.tint, alpha);
    const GlyphAtlas::Glyph& glyph = atlas_.Find(*font, placed.codepoint);
    if (glyph.empty()) continue;
    // The atlas glyph is at the reference size; this one is drawn at the label's em size.
    const float k = placed.size / GlyphAtlas::kReferenceSize;
    // Glyph offsets count downwards from the origin while local y points up, hence the
    // subtraction. At half the reference size k is 0.5, and a glyph 40 texels wide covers 20
    // units.
    const float left = placed.origin.x + glyph.offsetX * k;
    const float top = placed.origin.y - glyph.offsetY * k;
    const float right = left + glyph.width * k, bottom = top - glyph.height * k;
    const float u0 = glyph.x, u1 = glyph.x + glyph.width, v0 = glyph.y, v1 = glyph.y + glyph.height;
    const SpriteQuad quad{{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}},
                          {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}}};
    AddQuad(map, quad, color, UiShape::Glyph, out);
  }
}

}  // namespace render
