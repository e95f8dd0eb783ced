#pragma once
// UiDrawListBuilder: turns the world's UI tree into a UiDrawList each frame. Images become
// solid quads of their colour (a horizontal or vertical fill shows only its filled part; other
// fills and sprites draw the whole rectangle until sprites have an atlas), labels become glyph
// quads from its glyph atlas coloured per run, inline sprites small rounded squares. Colours
// carry the selectable tint and the canvas groups' alpha; a mask clip becomes a scissor.
// It owns the glyph atlas; it draws nothing.

#include "engine/math.h"
#include "engine/rect_transform.h"
#include "render/glyph_atlas.h"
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
  void AddText(engine::ui::Text& text, const ScreenMapping& map, float alpha, UiDrawList& out);
  static void AddQuad(const ScreenMapping& map, const engine::Rect& local, const engine::Vector4& uv,
                      const engine::Color& color, UiShape shape, UiDrawList& out);
  static void StartBatch(const engine::ui::UiVisit& at, const ScreenMapping& map, UiDrawList& out);

  GlyphAtlas atlas_;
};

}  // namespace render
