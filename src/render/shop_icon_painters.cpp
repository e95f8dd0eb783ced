/*
 * Paints the shop's item icons as stacks of filled signed-distance shapes, with coordinates
 * running from 0 to 1 across the icon and y growing downward. Each painter hands the SpritePainter
 * a distance function and a paint per layer. Later fills cover earlier ones, so the order of calls
 * is the depth order, back to front. The main shapes go through one helper that inks a rim and
 * then shades the body; small details are filled directly, without a rim.
 */
#include "render/shop_icon_painters.h"

#include <array>

#include "render/icon_painters.h"
#include "render/paint_tones.h"
#include "render/shape_distance.h"

namespace render::shop_icons {

namespace {

using engine::Color;
using engine::Vector2;
using icons::Hex;
using icons::kWhite;
using icons::Vertical;
using icons::WithAlpha;
using namespace render::shape;

constexpr float kIconOutline = 0.03f;
const Color kIconInk = Hex(0x2B2D33);

Color DarkerShade(const Color& c, float f = 0.72f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A shape with the chunky dark outline every icon of the game has, shaded top to bottom.
template <class ShapeFn>
void OutlinedShape(SpritePainter& p, ShapeFn shape, const Color& color) {
  // Subtracting from a signed distance pushes its edge outward: a point 0.02 outside the shape
  // comes out at -0.01 and is inked. The ink has to go first, because the fill after it covers all
  // but the rim. The lambda refers to the local `shape`, so it is valid only while this function
  // runs.
  p.Fill([&](Vector2 q) { return shape(q) - kIconOutline; }, Paint::Solid(kIconInk));
  // The gradient keeps Vertical's default span, y 0.1 to 0.9 of the icon, not the shape's own
  // height. Shapes low in the icon therefore come out darker than high ones of the same colour.
  p.Fill(shape, Vertical(color, DarkerShade(color, 0.82f)));
}

// Radius 0.08 plus the outline makes a wheel reach 0.11 from `at`; the hub is filled last or the
// wheel would cover it.
void BoardWheel(SpritePainter& p, Vector2 at, const Color& color) {
  OutlinedShape(
      p, [at](Vector2 q) { return Circle(q, at, 0.08f); }, color);
  p.Fill([at](Vector2 q) { return Circle(q, at, 0.03f); }, Paint::Solid(DarkerShade(color, 0.5f)));
}

}  // namespace

void PaintBoard(SpritePainter& p, const Color& deck, const Color& wheels) {
  OutlinedShape(
      p,
      [](Vector2 q) {
        // The corner radius equals the half height, so the deck, y 0.44 to 0.56, ends in half
        // circles.
        return RoundedBox(q, {0.5f, 0.5f}, {0.4f, 0.06f}, 0.06f);
      },
      deck);
  // A half-transparent highlight within the deck's upper half, y 0.455 to 0.485; it takes on the
  // deck's colour beneath it.
  p.Fill(
      [](Vector2 q) {
        return RoundedBox(q, {0.5f, 0.47f}, {0.34f, 0.015f}, 0.01f);
      },
      Paint::Solid(WithAlpha(kWhite, 0.5f)));
  // Wheels come after the deck because they overlap: their ink starts at y 0.55, while the deck's
  // ink runs down to 0.59.
  BoardWheel(p, {0.27f, 0.66f}, wheels);
  BoardWheel(p, {0.73f, 0.66f}, wheels);
}

void PaintScooter(SpritePainter& p) {
  const Color steel = Hex(0x90A4AE);
  OutlinedShape(
      p,
      [](Vector2 q) {
        return Capsule(q, {0.7f, 0.2f}, {0.74f, 0.66f}, 0.035f);
      },
      steel);
  OutlinedShape(
      p,
      [](Vector2 q) {
        return Capsule(q, {0.6f, 0.18f}, {0.84f, 0.18f}, 0.035f);
      },
      Hex(0x37474F));
  // Drawn after the column so that it covers the column's foot, which ends at y 0.695, within this
  // shape's 0.635 to 0.725.
  OutlinedShape(
      p,
      [](Vector2 q) {
        return RoundedBox(q, {0.45f, 0.68f}, {0.3f, 0.045f}, 0.04f);
      },
      steel);
  BoardWheel(p, {0.22f, 0.76f}, Hex(0x37474F));
  BoardWheel(p, {0.76f, 0.76f}, Hex(0x37474F));
}

void PaintHoverboard(SpritePainter& p) {
  // The translucent strip goes under the board: it spans y 0.61 to 0.71 and the board's ink ends
  // at 0.62, so nearly all of it shows below.
  p.Fill(
      [](Vector2 q) {
        return RoundedBox(q, {0.5f, 0.66f}, {0.4f, 0.05f}, 0.05f);
      },
      Paint::Solid(WithAlpha(Hex(0x18FFFF), 0.6f)), 6);
  OutlinedShape(
      p,
      [](Vector2 q) {
        return RoundedBox(q, {0.5f, 0.5f}, {0.42f, 0.09f}, 0.09f);
      },
      Hex(0x7C4DFF));
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.5f}, {0.3f, 0.02f}, 0.02f); }, Paint::Solid(Hex(0x18FFFF)));
}

// Each case paints a whole icon and returns; a value that matches no case paints nothing.
void PaintHat(SpritePainter& p, Hat hat) {
  switch (hat) {
    case Hat::Cap:
      OutlinedShape(
          p,
          [](Vector2 q) {
            // The second term is negative above y 0.62, so the intersection keeps the circle's
            // upper half: at y 0.5 it is -0.12, at y 0.7 it is 0.08 and cut away.
            return Intersect(Circle(q, {0.46f, 0.62f}, 0.3f), q.y - 0.62f);
          },
          Hex(0xE53935));
      OutlinedShape(
          p,
          [](Vector2 q) {
            return RoundedBox(q, {0.68f, 0.63f}, {0.22f, 0.04f}, 0.04f);
          },
          Hex(0xFFFFFF));
      // Centred just above the dome's top edge at y 0.32, so it overlaps the dome's ink and must
      // follow it.
      p.Fill([](Vector2 q) { return Circle(q, {0.46f, 0.3f}, 0.04f); }, Paint::Solid(kWhite));
      return;
    case Hat::Cowboy: {
      const Color felt = Hex(0x8D5A2B);
      OutlinedShape(
          p,
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.64f}, {0.42f, 0.05f}, 0.05f);
          },
          felt);
      // Overlaps the brim, drawn before it, so that its lower ink line shows across the brim.
      OutlinedShape(
          p,
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.46f}, {0.2f, 0.17f}, 0.08f);
          },
          felt);
      p.Fill(
          [](Vector2 q) {
            // Shares the half width of 0.2 with the shape above, so the band reaches from side to
            // side.
            return RoundedBox(q, {0.5f, 0.56f}, {0.2f, 0.035f}, 0.01f);
          },
          Paint::Solid(Hex(0x3E2415)));
      return;
    }
    case Hat::Crown: {
      // Walked from the lower left: peaks at y 0.3, 0.24 and 0.3 with valleys at 0.5 between them.
      // The three stones below start at y 0.54 or lower, clear of the valleys.
      const std::array<Vector2, 7> crown = {Vector2(0.18f, 0.72f), Vector2(0.14f, 0.3f), Vector2(0.34f, 0.5f),
                                            Vector2(0.5f, 0.24f),  Vector2(0.66f, 0.5f), Vector2(0.86f, 0.3f),
                                            Vector2(0.82f, 0.72f)};
      OutlinedShape(
          p, [&](Vector2 q) { return Polygon(q, crown); }, Hex(0xFFC107));
      p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.6f}, 0.06f); }, Paint::Solid(Hex(0xE53935)));
      p.Fill([](Vector2 q) { return Circle(q, {0.3f, 0.62f}, 0.04f); }, Paint::Solid(Hex(0x1E88E5)));
      p.Fill([](Vector2 q) { return Circle(q, {0.7f, 0.62f}, 0.04f); }, Paint::Solid(Hex(0x43A047)));
      return;
    }
    case Hat::Mask:
      OutlinedShape(
          p,
          [](Vector2 q) {
            return Circle(q, {0.5f, 0.52f}, 0.34f);
          },
          Hex(0x2B2B33));
      // A full turn makes the arc a closed ring, from radius 0.105 to 0.175.
      p.Fill([](Vector2 q) { return Arc(q, {0.5f, 0.52f}, 0.14f, 0, 360, 0.035f); }, Paint::Solid(kWhite));
      return;
  }
}

void PaintOutfit(SpritePainter& p, const Color& jacket, const Color& trousers, OutfitDetail detail) {
  // The legs start at y 0.64, above the jacket's lower edge, and are painted first so the jacket
  // hides their tops.
  OutlinedShape(
      p,
      [](Vector2 q) {
        return Union(RoundedBox(q, {0.4f, 0.78f}, {0.07f, 0.14f}, 0.04f),
                     RoundedBox(q, {0.6f, 0.78f}, {0.07f, 0.14f}, 0.04f));
      },
      trousers);
  const std::array<Vector2, 6> body = {Vector2(0.3f, 0.2f),  Vector2(0.7f, 0.2f),  Vector2(0.88f, 0.42f),
                                       Vector2(0.7f, 0.48f), Vector2(0.7f, 0.68f), Vector2(0.3f, 0.68f)};
  const std::array<Vector2, 6> left = {Vector2(0.3f, 0.2f),  Vector2(0.3f, 0.68f),  Vector2(0.3f, 0.68f),
                                       Vector2(0.3f, 0.48f), Vector2(0.12f, 0.42f), Vector2(0.3f, 0.2f)};
  // Taking 0.02 off after the union swells the jacket and softens its corners. The outline adds
  // its 0.03 on top, so ink reaches 0.05 beyond the polygons.
  OutlinedShape(
      p, [&](Vector2 q) { return Union(Polygon(q, body), Polygon(q, left)) - 0.02f; }, jacket);
  // Details lie on the finished jacket; a value that matches no case leaves it plain.
  switch (detail) {
    case OutfitDetail::Stripes:
      p.Fill(
          [](Vector2 q) {
            // One short stroke per sleeve, mirrored about x 0.5: 0.22 pairs with 0.78 and 0.16
            // with 0.84.
            return Union(Capsule(q, {0.22f, 0.3f}, {0.16f, 0.4f}, 0.015f),
                         Capsule(q, {0.78f, 0.3f}, {0.84f, 0.4f}, 0.015f));
          },
          Paint::Solid(kWhite));
      p.Fill([](Vector2 q) { return RoundedBox(q, {0.6f, 0.34f}, {0.06f, 0.04f}, 0.01f); }, Paint::Solid(kWhite));
      return;
    case OutfitDetail::Belt:
      p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.6f}, {0.2f, 0.03f}, 0.01f); }, Paint::Solid(kIconInk));
      p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.3f}, {0.06f, 0.035f}, 0.01f); }, Paint::Solid(kWhite));
      return;
    case OutfitDetail::BowTie: {
      const std::array<Vector2, 3> shirt = {Vector2(0.4f, 0.2f), Vector2(0.6f, 0.2f), Vector2(0.5f, 0.46f)};
      p.Fill([&](Vector2 q) { return Polygon(q, shirt); }, Paint::Solid(kWhite));
      const std::array<Vector2, 4> tie = {Vector2(0.42f, 0.22f), Vector2(0.58f, 0.3f), Vector2(0.58f, 0.22f),
                                          Vector2(0.42f, 0.3f)};
      p.Fill([&](Vector2 q) { return Polygon(q, tie); }, Paint::Solid(kIconInk));
      return;
    }
    case OutfitDetail::Buttons:
      // Two rows of two buttons, each row a single fill of two circles.
      for (float y : {0.34f, 0.48f}) {
        p.Fill(
            [y](Vector2 q) {
              return Union(Circle(q, {0.44f, y}, 0.025f), Circle(q, {0.56f, y}, 0.025f));
            },
            Paint::Solid(kIconInk));
      }
      p.Fill(
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.23f}, {0.12f, 0.03f}, 0.02f);
          },
          Paint::Solid(Hex(0xE53935)));
      return;
  }
}

void PaintPet(SpritePainter& p, Pet pet) {
  // Eyes share their x positions and size; only height and colour differ by pet. Call this after
  // the head is painted, or the head covers them.
  auto eyes = [&p](float y, const Color& c) {
    p.Fill([y](Vector2 q) { return Union(Circle(q, {0.4f, y}, 0.04f), Circle(q, {0.6f, y}, 0.04f)); }, Paint::Solid(c));
  };
  const Vector2 head{0.5f, 0.55f};
  switch (pet) {
    case Pet::Dog: {
      const Color fur = Hex(0xC68642);
      OutlinedShape(
          p,
          [](Vector2 q) {
            // The ears reach in to x 0.3 while the head starts at 0.22, so painting the head next
            // tucks their inner edges behind it.
            return Union(RoundedBox(q, {0.22f, 0.5f}, {0.08f, 0.18f}, 0.08f),
                         RoundedBox(q, {0.78f, 0.5f}, {0.08f, 0.18f}, 0.08f));
          },
          Hex(0x6D4C41));
      OutlinedShape(
          p, [head](Vector2 q) { return Circle(q, head, 0.28f); }, fur);
      p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.66f}, 0.12f); }, Paint::Solid(Hex(0xF1D3B3)));
      p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.61f}, 0.045f); }, Paint::Solid(kIconInk));
      eyes(0.48f, kIconInk);
      return;
    }
    case Pet::Cat: {
      const Color fur = Hex(0x9E9E9E);
      const std::array<Vector2, 3> earL = {Vector2(0.24f, 0.42f), Vector2(0.28f, 0.16f), Vector2(0.46f, 0.32f)};
      const std::array<Vector2, 3> earR = {Vector2(0.76f, 0.42f), Vector2(0.72f, 0.16f), Vector2(0.54f, 0.32f)};
      // Ears and head are one union, so the ink runs round the whole silhouette with no line where
      // they meet. Separate OutlinedShape calls would draw that line.
      OutlinedShape(
          p, [&](Vector2 q) { return Union(Union(Polygon(q, earL), Polygon(q, earR)), Circle(q, head, 0.27f)); }, fur);
      eyes(0.52f, Hex(0x7CB342));
      p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.63f}, 0.03f); }, Paint::Solid(Hex(0xF06292)));
      return;
    }
    case Pet::Pig: {
      const Color skin = Hex(0xF8A5C2);
      OutlinedShape(
          p, [head](Vector2 q) { return Circle(q, head, 0.29f); }, skin);
      OutlinedShape(
          p,
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.64f}, {0.1f, 0.07f}, 0.06f);
          },
          Hex(0xF06292));
      p.Fill(
          [](Vector2 q) {
            return Union(Circle(q, {0.46f, 0.64f}, 0.02f), Circle(q, {0.54f, 0.64f}, 0.02f));
          },
          Paint::Solid(Hex(0xAD1457)));
      eyes(0.48f, kIconInk);
      return;
    }
    case Pet::Penguin:
      OutlinedShape(
          p,
          [](Vector2 q) {
            // A radius of 0.24 against a half width of 0.25 leaves almost no flat top or bottom,
            // giving an upright, capsule-like body.
            return RoundedBox(q, {0.5f, 0.55f}, {0.25f, 0.32f}, 0.24f);
          },
          Hex(0x263238));
      p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.62f}, {0.16f, 0.22f}, 0.15f); }, Paint::Solid(kWhite));
      eyes(0.4f, kWhite);
      p.Fill(
          [](Vector2 q) {
            const std::array<Vector2, 3> beak = {Vector2(0.44f, 0.47f), Vector2(0.56f, 0.47f), Vector2(0.5f, 0.55f)};
            return Polygon(q, beak);
          },
          Paint::Solid(Hex(0xFF9800)));
      return;
    case Pet::Dragon: {
      const std::array<Vector2, 3> hornL = {Vector2(0.3f, 0.36f), Vector2(0.26f, 0.12f), Vector2(0.42f, 0.3f)};
      const std::array<Vector2, 3> hornR = {Vector2(0.7f, 0.36f), Vector2(0.74f, 0.12f), Vector2(0.58f, 0.3f)};
      // The horns differ in colour from the head, so they are a shape of their own, painted first
      // to let the head cover their bases.
      OutlinedShape(
          p, [&](Vector2 q) { return Union(Polygon(q, hornL), Polygon(q, hornR)); }, Hex(0xFFD54F));
      OutlinedShape(
          p, [head](Vector2 q) { return Circle(q, head, 0.27f); }, Hex(0x43A047));
      p.Fill(
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.68f}, {0.14f, 0.06f}, 0.05f);
          },
          Paint::Solid(Hex(0x81C784)));
      eyes(0.5f, Hex(0xFFEB3B));
      return;
    }
  }
}

}  // namespace render::shop_icons
