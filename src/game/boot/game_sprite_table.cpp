#include "game/boot/game_sprite_table.h"

#include <array>
#include <string>

#include "engine/field_visitor.h"
#include "game/data/enums.h"
#include "game/util/enum_names.h"
#include "render/icon_painters.h"
#include "render/sprite_table.h"
#include "render/ui_shape_painters.h"
#include "render/upgrade_icon_painters.h"

namespace game {

namespace {

using render::SpritePainter;
using render::SpriteRecipe;
using render::icons::Headwear;
using render::icons::Hex;
using render::icons::Outfit;
namespace icons = render::icons;
namespace ui_shapes = render::ui_shapes;

// Money styles 1 to 4: gold, green, blue and purple.
constexpr std::array<icons::MoneyTones, 4> kMoneyStyles = {{
    {Hex(0xB86E00), Hex(0xF2A91E), Hex(0xFFC53A), Hex(0xFFE88A)},
    {Hex(0x1E7A3A), Hex(0x3CB95A), Hex(0x5BD572), Hex(0xB2F2B8)},
    {Hex(0x1D4FA8), Hex(0x3C86E8), Hex(0x5AA5FF), Hex(0xB5D9FF)},
    {Hex(0x5B2A9E), Hex(0x9255E0), Hex(0xAE78F5), Hex(0xDCC4FF)},
}};

constexpr engine::Color kSkin = Hex(0xF1C29A);

struct PersonEntry {
  ActType actType;
  icons::PersonLook look;
};

// One person per act type, tinted by kind: homeless in browns, participants in the tracksuit
// teal, guards in red and pink with their shape masks, VIPs in black with gold.
const PersonEntry kPeople[] = {
    {ActType::Ads, {Hex(0xF5B800), kSkin, Hex(0xE53935), Headwear::None, Outfit::AdBadge}},
    {ActType::None, {Hex(0x90A4AE), kSkin, Hex(0x607D8B), Headwear::None, Outfit::Plain}},
    {ActType::Master, {Hex(0x30363D), kSkin, Hex(0x9AA3AD), Headwear::DarkMask, Outfit::Suit}},
    {ActType::HomelessCharacter, {Hex(0x8D6E63), Hex(0xE0B48E), Hex(0x5D4037), Headwear::Beanie, Outfit::Plain}},
    {ActType::Participant, {Hex(0x1FA58F), kSkin, Hex(0xFFFFFF), Headwear::None, Outfit::Tracksuit}},
    {ActType::Recruiter, {Hex(0x3C4A55), kSkin, Hex(0x1E88E5), Headwear::None, Outfit::Suit}},
    {ActType::SquidGuard, {Hex(0xEC407A), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskCircle, Outfit::Plain}},
    {ActType::TopGuard, {Hex(0xD32F2F), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskSquare, Outfit::Plain}},
    {ActType::Vip, {Hex(0x24262B), kSkin, Hex(0xFFC107), Headwear::GoldMask, Outfit::Suit}},
    {ActType::UpgradeGuard, {Hex(0xF4511E), kSkin, Hex(0xFFFFFF), Headwear::GuardMaskTriangle, Outfit::Plain}},
    {ActType::HomelessBeggar, {Hex(0xA1887F), Hex(0xE0B48E), Hex(0x6D4C41), Headwear::Beanie, Outfit::Bowl}},
};

SpriteRecipe Icon(std::string name, std::function<void(SpritePainter&)> paint) {
  SpriteRecipe r;
  r.name = std::move(name);
  r.paint = std::move(paint);
  return r;
}

const icons::PersonLook& LookOf(ActType actType) {
  for (const PersonEntry& person : kPeople) {
    if (person.actType == actType) return person.look;
  }
  return kPeople[0].look;
}

SpriteRecipe Texels(std::string name, int width, int height, engine::Vector4 border,
                    std::function<void(SpritePainter&)> paint, bool tiledEdges = false) {
  return {std::move(name), width, height, 1, border, tiledEdges, std::move(paint)};
}

}  // namespace

std::vector<SpriteRecipe> GameSpriteTable() {
  std::vector<SpriteRecipe> recipes;
  for (int n = 1; n <= static_cast<int>(kMoneyStyles.size()); ++n) {
    const icons::MoneyTones& tones = kMoneyStyles[n - 1];
    recipes.push_back(Icon("USD_" + std::to_string(n), [tones](SpritePainter& p) { icons::PaintCoin(p, tones); }));
    recipes.push_back(
        Icon("CashStack_" + std::to_string(n), [tones](SpritePainter& p) { icons::PaintCashStack(p, tones); }));
  }
  recipes.push_back(Icon("Gem", icons::PaintGem));
  for (const PersonEntry& person : kPeople) {
    const icons::PersonLook look = person.look;
    recipes.push_back(
        Icon(std::string(engine::EnumName(person.actType)), [look](SpritePainter& p) { icons::PaintPerson(p, look); }));
  }
  // The upgrade panel's rows, named as the upgrade table names their icons.
  recipes.push_back(Icon("Icon_Bed", icons::PaintBedIcon));
  recipes.push_back(Icon("Icon_Car", icons::PaintCarIcon));
  recipes.push_back(Icon("Icon_Queue", icons::PaintQueueIcon));
  recipes.push_back(Icon("Icon_Speed", icons::PaintSpeedIcon));
  recipes.push_back(Icon("Icon_Capacity", icons::PaintCapacityIcon));
  const icons::PersonLook vip = LookOf(ActType::Vip);
  recipes.push_back(Icon("Icon_Vip", [vip](SpritePainter& p) { icons::PaintPerson(p, vip); }));
  const icons::MoneyTones gold = kMoneyStyles[0];
  recipes.push_back(Icon("Icon_Money", [gold](SpritePainter& p) { icons::PaintCashStack(p, gold); }));
  recipes.push_back(Icon("Star", icons::PaintStar));
  recipes.push_back(Icon("Lock", icons::PaintLock));
  recipes.push_back(Icon("Arrow", icons::PaintArrow));
  recipes.push_back(Icon("Hand", icons::PaintHand));
  recipes.push_back(Icon("JoystickKnob", ui_shapes::PaintJoystickKnob));
  recipes.push_back(Icon("Circle", ui_shapes::PaintCircle));
  recipes.push_back(Icon("Ring", ui_shapes::PaintRing));
  recipes.push_back(Texels("RoundButton", 128, 128, {44, 52, 44, 44}, ui_shapes::PaintRoundButton));
  recipes.push_back(Texels("Panel", 160, 160, {50, 56, 50, 46}, ui_shapes::PaintPanel));
  recipes.push_back(Texels("Zone", 128, 128, {40, 40, 40, 40}, ui_shapes::PaintZone, true));
  recipes.push_back(Texels("ProgressBarBack", 64, 64, {28, 28, 28, 28}, ui_shapes::PaintProgressBarBack));
  recipes.push_back(Texels("ProgressBarFill", 64, 64, {28, 28, 28, 28}, ui_shapes::PaintProgressBarFill));
  recipes.push_back(Texels(std::string(render::kShineSprite), 64, 128, {0, 0, 0, 0}, ui_shapes::PaintShine));
  // The one big sprite goes last, on a shelf of its own.
  SpriteRecipe ring = Icon("JoystickRing", ui_shapes::PaintJoystickRing);
  ring.width = ring.height = 256;
  ring.unit = 256;
  recipes.push_back(std::move(ring));
  return recipes;
}

}  // namespace game
