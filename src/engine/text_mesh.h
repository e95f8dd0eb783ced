#pragma once
// TextMesh: a rich-text label standing in the 3D world, such as a price over an unlock zone or a
// floating money number. It shares the UI's markup and line layout, unwrapped, around its
// object's origin: `alignment` says which point of the text block sits there. By default it
// turns to face the camera; with `faceCamera` off it lies in its object's local XY plane (turned
// about its face when it would otherwise read upside down from the camera), so a
// label turned 90 degrees about x lies flat on the ground. It keeps the layout and rebuilds it
// only when something that shapes it changes. It draws nothing: the render layer reads it.
//
// Sizes are in the units of the game's 3D labels: a font size of 10 is an em of one world unit.
// The runs carry the colour opaque; the colour's alpha fades the whole label, tags and rim
// included, when it is drawn.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

class TextMesh final : public Component {
 public:
  static constexpr float kWorldUnitsPerFontSize = 0.1f;

  std::string text;
  float fontSize = 10;
  Color color = Color::White();
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  bool faceCamera = true;
  bool richText = true;
  // A rim around the letters, in em fractions (0 for none), so labels read over busy ground.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  std::string font;  // a font file; empty for the game's default face

  void SetText(std::string value) { text = std::move(value); }
  // Null when the font cannot be loaded (logged once); the layout is then empty.
  const ui::Font* resolvedFont() const;
  // In font-size units around the origin, y up; multiply by kWorldUnitsPerFontSize for metres.
  const ui::TextLayout& layout();
  const std::vector<ui::TextRun>& runs();
  // Lets callers see the cache work.
  int layoutCount() const { return layoutCount_; }

  void Reflect(FieldVisitor& v) override;

 private:
  struct Key {
    std::string text;
    float fontSize = -1;
    Color color;
    ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
    bool richText = true;
    const ui::Font* font = nullptr;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Color OpaqueColor() const;
  bool Matches() const;
  void Refresh();

  Key key_;
  mutable std::string fontPath_;
  mutable const ui::Font* font_ = nullptr;
  mutable bool fontResolved_ = false;
  std::vector<ui::TextRun> runs_;
  ui::TextLayout layout_;
  int layoutCount_ = 0;
};

}  // namespace engine
