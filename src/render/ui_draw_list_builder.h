#pragma once
// UiDrawListBuilder: turns the world's UI tree into a UiDrawList each frame. Images become
// quads of their sprite, stretched, nine-sliced or filled (an image without a sprite, or with
// one the atlas lacks, is a solid quad of its colour), with a UIShiny's streak laid over them;
// labels become glyph quads from its glyph atlas coloured per run, inline sprites their icon
// in the line. Colours carry the selectable tint and the canvas groups' alpha; a mask clip
// becomes a scissor. It owns the glyph atlas and reads the sprite atlas; it draws nothing.

#include <vector>

#include "engine/math.h"
#include "engine/rect_transform.h"
#include "render/glyph_atlas.h"
#include "render/sprite_atlas.h"
#include "render/sprite_geometry.h"
#include "render/ui_draw_list.h"

namespace engine {
class World;
namespace ui {
class Canvas;
class Image;
class Text;
struct UiVisit;
}  // namespace ui
}  // namespace engine

namespace render {

class UiDrawListBuilder {
 public:
  // Sprites come from the process's atlas (Sprites()) unless a test gives its own.
  UiDrawListBuilder();
  explicit UiDrawListBuilder(const SpriteAtlas& sprites) : sprites_(&sprites) {}

  void Build(engine::World& world, UiDrawList& out);
  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  // Maps a point of an element's own rectangle space to screen pixels.
  struct ScreenMapping {
    const engine::RectTransform* element = nullptr;
    const engine::ui::Canvas* canvas = nullptr;
    engine::Rect canvasRect;
    float scale = 1;
    engine::Vector2 operator()(const engine::Vector2& local) const;
    engine::Vector2 FromCanvas(const engine::Vector2& inCanvas) const;
  };

  void AddImage(engine::ui::Image& image, const ScreenMapping& map, float alpha, UiDrawList& out);
  void AddShine(const engine::ui::Image& image, const ScreenMapping& map, float alpha, UiDrawList& out);
  void AddText(engine::ui::Text& text, const ScreenMapping& map, float alpha, UiDrawList& out);
  void AddQuads(const ScreenMapping& map, const engine::Color& color, UiShape shape, UiDrawList& out);
  static void AddQuad(const ScreenMapping& map, const SpriteQuad& quad, const engine::Color& color, UiShape shape,
                      UiDrawList& out);
  static void StartBatch(const engine::ui::UiVisit& at, const ScreenMapping& map, UiDrawList& out);

  GlyphAtlas atlas_;
  const SpriteAtlas* sprites_;
  std::vector<SpriteQuad> quads_;  // one element's, kept to spare an allocation per element
};

}  // namespace render
