/*
 * Keeps the list that pairs each shape name with the recipe that paints it. Shapes() builds the
 * list on first use through small helpers that fill in size, unit, borders and a painter closure.
 * ShapeRecipe() searches it and returns a copy carrying the caller's sprite name, while
 * ShapeNames() reads out the keys. Nothing is painted here: the closures run later, when
 * PaintSprites() hands them a SpritePainter of the recipe's size and unit.
 */
#include "render/sprite_shapes.h"

#include <functional>
#include <utility>

#include "render/icon_painters.h"
#include "render/shop_icon_painters.h"
#include "render/ui_shape_painters.h"
#include "render/upgrade_icon_painters.h"

namespace render {

namespace {

using icons::Headwear;
using icons::Hex;
using icons::Outfit;

// The money styles: gold, green, blue and purple.
constexpr icons::MoneyTones kGold{Hex(0xB86E00), Hex(0xF2A91E), Hex(0xFFC53A), Hex(0xFFE88A)};
// As in the gold set, the four tones run from darkest to lightest. They are given by position, so
// a new set has to keep that order.
constexpr icons::MoneyTones kGreen{Hex(0x1E7A3A), Hex(0x3CB95A), Hex(0x5BD572), Hex(0xB2F2B8)};
constexpr icons::MoneyTones kBlue{Hex(0x1D4FA8), Hex(0x3C86E8), Hex(0x5AA5FF), Hex(0xB5D9FF)};
constexpr icons::MoneyTones kPurple{Hex(0x5B2A9E), Hex(0x9255E0), Hex(0xAE78F5), Hex(0xDCC4FF)};

constexpr engine::Color kSkin = Hex(0xF1C29A);
// The two figures with a beanie take this tone; the other people take kSkin.
constexpr engine::Color kPaleSkin = Hex(0xE0B48E);

using PaintSteps = std::function<void(SpritePainter&)>;

// A shape is a recipe without a name: the table it is painted for names it.
struct Shape {
  // A view, not a copy: the list passes string literals, which live as long as the program. A name
  // built at run time would need an owner that outlives the list.
  std::string_view name;
  SpriteRecipe recipe;
};

// The unit equals the width, so a painter working in 0..1 covers the whole picture: 0.5 lands on
// texel 64 of 128. The zero border leaves the sprite unsliced.
Shape Icon(std::string_view name, PaintSteps paint) {
  // The values fill SpriteRecipe by position, starting with the empty name, so a change to the
  // order of its fields has to be made here, in Texels() and in the joystick_ring row.
  return {name, {{}, 128, 128, 128, engine::Vector4(0), false, paint}};
}

// The tones are captured by value because the closure is kept in the static list and runs long
// after this call has returned.
Shape Coin(std::string_view name, icons::MoneyTones tones) {
  return Icon(name, [tones](SpritePainter& p) { icons::PaintCoin(p, tones); });
}

Shape Cash(std::string_view name, icons::MoneyTones tones) {
  return Icon(name, [tones](SpritePainter& p) { icons::PaintCashStack(p, tones); });
}

Shape Person(std::string_view name, icons::PersonLook look) {
  return Icon(name, [look](SpritePainter& p) { icons::PaintPerson(p, look); });
}

// Sliced shapes are painted in texels, so their corners match their borders.
Shape Texels(std::string_view name, int width, int height, engine::Vector4 border, PaintSteps paint,
             bool tiledEdges = false) {
  // With a unit of 1, painter coordinates are texels. The round button's borders {44, 52, 44, 44}
  // are left, bottom, right, top, so of its 128 by 128 texels a middle of 40 by 32 is left to
  // stretch.
  return {name, {{}, width, height, 1, border, tiledEdges, paint}};
}

// People are told apart by kind: homeless in browns, players in the tracksuit teal, guards in red
// and pink with their shape masks, bosses in black with gold.
const std::vector<Shape>& Shapes() {
  // Built once, by the first caller, and const afterwards, so references into it stay valid. Names
  // have to be unique, since a lookup stops at the first match. The last row is written out in
  // full because it has 256 texels a side, twice an Icon; its unit is 256 too, so its painter
  // still works in 0..1.
  static const std::vector<Shape> shapes = {
      Coin("coin_gold", kGold),
      Cash("cash_gold", kGold),
      Coin("coin_green", kGreen),
      Cash("cash_green", kGreen),
      Coin("coin_blue", kBlue),
      Cash("cash_blue", kBlue),
      Coin("coin_purple", kPurple),
      Cash("cash_purple", kPurple),
      Icon("gem", icons::PaintGem),
      Person("person_ad_badge", {Hex(0xF5B800), kSkin, Hex(0xE53935), Headwear::None, Outfit::AdBadge}),
      Person("person_plain_grey", {Hex(0x90A4AE), kSkin, Hex(0x607D8B), Headwear::None, Outfit::Plain}),
      Person("person_dark_mask_suit", {Hex(0x30363D), kSkin, Hex(0x9AA3AD), Headwear::DarkMask, Outfit::Suit}),
      Person("person_beanie_brown", {Hex(0x8D6E63), kPaleSkin, Hex(0x5D4037), Headwear::Beanie, Outfit::Plain}),
      Person("person_tracksuit_teal", {Hex(0x1FA58F), kSkin, Hex(0xFFFFFF), Headwear::None, Outfit::Tracksuit}),
      Person("person_suit_blue", {Hex(0x3C4A55), kSkin, Hex(0x1E88E5), Headwear::None, Outfit::Suit}),
      Person("person_mask_circle_pink",
             {Hex(0xEC407A), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskCircle, Outfit::Plain}),
      Person("person_mask_square_red", {Hex(0xD32F2F), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskSquare, Outfit::Plain}),
      Person("person_gold_mask_suit", {Hex(0x24262B), kSkin, Hex(0xFFC107), Headwear::GoldMask, Outfit::Suit}),
      Person("person_mask_triangle_orange",
             {Hex(0xF4511E), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskTriangle, Outfit::Plain}),
      Person("person_beanie_bowl", {Hex(0xA1887F), kPaleSkin, Hex(0x6D4C41), Headwear::Beanie, Outfit::Bowl}),
      Icon("bed", icons::PaintBedIcon),
      Icon("car", icons::PaintCarIcon),
      Icon("queue", icons::PaintQueueIcon),
      Icon("speed_gauge", icons::PaintSpeedIcon),
      Icon("capacity", icons::PaintCapacityIcon),
      Icon("star", icons::PaintStar),
      Icon("lock", icons::PaintLock),
      Icon("arrow_down", icons::PaintArrow),
      Icon("pointing_hand", icons::PaintHand),
      Icon("video_ad", icons::PaintVideoAd),
      Icon("shop_skate_blue", [](SpritePainter& p) { shop_icons::PaintBoard(p, Hex(0x1E88E5), Hex(0xFFD54F)); }),
      Icon("shop_skate_red", [](SpritePainter& p) { shop_icons::PaintBoard(p, Hex(0xE53935), Hex(0xFFFFFF)); }),
      Icon("shop_scooter", shop_icons::PaintScooter),
      Icon("shop_hoverboard", shop_icons::PaintHoverboard),
      Icon("shop_outfit_tracksuit",
           [](SpritePainter& p) {
             // The jacket's colour comes first, then the trousers'. This jacket has the same teal,
             // 0x1FA58F, as person_tracksuit_teal, over trousers of a darker shade.
             shop_icons::PaintOutfit(p, Hex(0x1FA58F), Hex(0x17806F), shop_icons::OutfitDetail::Stripes);
           }),
      Icon("shop_outfit_guard",
           [](SpritePainter& p) {
             shop_icons::PaintOutfit(p, Hex(0xE0457B), Hex(0xC2366A), shop_icons::OutfitDetail::Belt);
           }),
      Icon("shop_outfit_suit",
           [](SpritePainter& p) {
             shop_icons::PaintOutfit(p, Hex(0xF2B705), Hex(0x24262B), shop_icons::OutfitDetail::BowTie);
           }),
      Icon("shop_outfit_chef",
           [](SpritePainter& p) {
             shop_icons::PaintOutfit(p, Hex(0xF7F7F7), Hex(0x4A5563), shop_icons::OutfitDetail::Buttons);
           }),
      Icon("shop_hat_cap", [](SpritePainter& p) { shop_icons::PaintHat(p, shop_icons::Hat::Cap); }),
      Icon("shop_hat_cowboy", [](SpritePainter& p) { shop_icons::PaintHat(p, shop_icons::Hat::Cowboy); }),
      Icon("shop_hat_crown", [](SpritePainter& p) { shop_icons::PaintHat(p, shop_icons::Hat::Crown); }),
      Icon("shop_hat_mask", [](SpritePainter& p) { shop_icons::PaintHat(p, shop_icons::Hat::Mask); }),
      Icon("shop_pet_dog", [](SpritePainter& p) { shop_icons::PaintPet(p, shop_icons::Pet::Dog); }),
      Icon("shop_pet_cat", [](SpritePainter& p) { shop_icons::PaintPet(p, shop_icons::Pet::Cat); }),
      Icon("shop_pet_pig", [](SpritePainter& p) { shop_icons::PaintPet(p, shop_icons::Pet::Pig); }),
      Icon("shop_pet_penguin", [](SpritePainter& p) { shop_icons::PaintPet(p, shop_icons::Pet::Penguin); }),
      Icon("shop_pet_dragon", [](SpritePainter& p) { shop_icons::PaintPet(p, shop_icons::Pet::Dragon); }),
      Icon("joystick_knob", ui_shapes::PaintJoystickKnob),
      Icon("circle", ui_shapes::PaintCircle),
      Icon("ring", ui_shapes::PaintRing),
      Icon("triangle", ui_shapes::PaintTriangle),
      Icon("rectangle", ui_shapes::PaintRectangle),
      Icon("equal", ui_shapes::PaintEqual),
      Texels("round_button", 128, 128, {44, 52, 44, 44}, ui_shapes::PaintRoundButton),
      Texels("panel", 160, 160, {50, 56, 50, 46}, ui_shapes::PaintPanel),
      Texels("dashed_zone", 128, 128, {40, 40, 40, 40}, ui_shapes::PaintZone, true),
      Texels("progress_back", 64, 64, {28, 28, 28, 28}, ui_shapes::PaintProgressBarBack),
      Texels("progress_fill", 64, 64, {28, 28, 28, 28}, ui_shapes::PaintProgressBarFill),
      Texels("shine", 64, 128, {0, 0, 0, 0}, ui_shapes::PaintShine),
      Texels("soft_glow", 64, 64, {30, 30, 30, 30}, ui_shapes::PaintSoftGlow),
      Texels("rounded_card", 96, 96, {44, 44, 44, 44}, ui_shapes::PaintRoundedCard),
      Texels("sky_gradient", 16, 128, {0, 0, 0, 0}, ui_shapes::PaintSplashSky),
      Texels("sky_fade", 16, 128, {0, 0, 0, 0}, ui_shapes::PaintSkyFade),
      {"joystick_ring", {{}, 256, 256, 256, engine::Vector4(0), false, ui_shapes::PaintJoystickRing}},
  };
  return shapes;
}

}  // namespace

// Compares names exactly, case included, in list order. Asking for "coin_gold" under two sprite
// names gives two independent recipes, each of which gets its own region when painted.
std::optional<SpriteRecipe> ShapeRecipe(std::string_view shape, std::string name) {
  for (const Shape& s : Shapes()) {
    if (s.name != shape) continue;
    // A copy, since the list is shared and its entries have to stay nameless for the next caller.
    SpriteRecipe recipe = s.recipe;
    recipe.name = std::move(name);
    return recipe;
  }
  return std::nullopt;
}

// The vector is the caller's own, but the views in it point at the list's literals, so they stay
// valid after the vector is gone.
std::vector<std::string_view> ShapeNames() {
  std::vector<std::string_view> names;
  for (const Shape& s : Shapes()) names.push_back(s.name);
  return names;
}

}  // namespace render
