#pragma once
// The painters of the interface's plain shapes: white, so that an image's colour tints them,
// shaded only in brightness (a button's darker lip, a card's shadow). Sliced shapes are
// painted in texels, so their corners match the borders the sprite table gives them; round
// ones in their own 0..1 square. Where a sprite lands in the atlas is the table's.

#include "render/sprite_painter.h"

namespace render::ui_shapes {

// A rounded button face over a darker lip along its bottom edge (texels, 128 square).
void PaintRoundButton(SpritePainter& p);
// A white rounded card over a soft shadow that falls a little below it (texels, 160 square).
void PaintPanel(SpritePainter& p);
void PaintCircle(SpritePainter& p);
void PaintRing(SpritePainter& p);
void PaintTriangle(SpritePainter& p);
void PaintRectangle(SpritePainter& p);
void PaintEqual(SpritePainter& p);
// A dark, see-through rounded trough with an inner shadow (texels, 64 square).
void PaintProgressBarBack(SpritePainter& p);
// A white rounded bar with a gloss along its top (texels, 64 square).
void PaintProgressBarFill(SpritePainter& p);
// A faint rounded rectangle with a dashed white outline; the dashes repeat every 24 texels
// from the edge borders of 40, so tiled edges continue them (texels, 128 square).
void PaintZone(SpritePainter& p);
// A soft white streak leaning right, for sweeping across buttons (texels, 64 × 128).
void PaintShine(SpritePainter& p);
// A white rounded rectangle with edges that fade out softly, for glows behind bars (texels, 64
// square).
void PaintSoftGlow(SpritePainter& p);
// A plain white rounded card without a shadow, corners of radius 42 inside borders of 44
// (texels, 96 square).
void PaintRoundedCard(SpritePainter& p);
// The splash screen's evening sky in its own colours, not tinted: deep blue at the top easing
// into a warm glow at the bottom, one colour per row so a stretched sprite blends smoothly
// (texels, 16 x 128).
void PaintSplashSky(SpritePainter& p);
// A white sky for tinting: half bright at the top, easing to full white at the bottom, one
// shade per row (texels, 16 x 128).
void PaintSkyFade(SpritePainter& p);
void PaintJoystickRing(SpritePainter& p);
void PaintJoystickKnob(SpritePainter& p);

}  // namespace render::ui_shapes
