#pragma once
// The painters of icon shapes (coins, bills, a gem, people, hints), each in an icon's own 0..1
// square (y down), with the colours that tell one variant from another passed in: so a sprite
// table can list coins, bills and people as data. They paint; what a sprite is called and
// where it lands in the atlas is the table's.

#include <cstdint>

#include "engine/math.h"
#include "render/sprite_painter.h"

namespace render::icons {

// 0xRRGGBB as a colour, with an optional alpha.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// A money style's tones, from the coin's dark edge to its light face.
struct MoneyTones {
  engine::Color edge;  // the coin's side and the mark
  engine::Color rim;
  engine::Color face;
  engine::Color light;  // the lit top of the face
};

// What a person wears on the head, which is how kinds tell apart at icon size.
enum class Headwear : std::uint8_t {
  None,
  Beanie,
  GuardMaskCircle,
  GuardMaskTriangle,
  GuardMaskSquare,
  DarkMask,
  GoldMask
};
// What the person wears or carries on the body.
enum class Outfit : std::uint8_t { Plain, Tracksuit, Suit, Bowl, AdBadge };

struct PersonLook {
  engine::Color body;
  engine::Color skin;
  engine::Color accent;  // tie, hat or badge
  Headwear headwear = Headwear::None;
  Outfit outfit = Outfit::Plain;
};

void PaintCoin(SpritePainter& p, const MoneyTones& tones);
void PaintCashStack(SpritePainter& p, const MoneyTones& strap);
void PaintGem(SpritePainter& p);
void PaintPerson(SpritePainter& p, const PersonLook& look);
void PaintStar(SpritePainter& p);
void PaintLock(SpritePainter& p);
// Points down, at what the player should walk to or tap.
void PaintArrow(SpritePainter& p);
// A pointing hand, finger up, for tap hints.
void PaintHand(SpritePainter& p);
// A video screen with a play mark: the offer is paid by watching an ad.
void PaintVideoAd(SpritePainter& p);

}  // namespace render::icons
