#include "game/boot/game_sprite_table.h"

#include <array>

#include "engine/field_visitor.h"
#include "game/data/enums.h"
#include "game/util/enum_names.h"

namespace game {

namespace {

// Money styles 1 to 4: gold, green, blue and purple, each a coin and a stack of bills.
constexpr std::array<std::string_view, 4> kCoins = {"coin_gold", "coin_green", "coin_blue", "coin_purple"};
constexpr std::array<std::string_view, 4> kCash = {"cash_gold", "cash_green", "cash_blue", "cash_purple"};

struct PersonShape {
  ActType actType;
  std::string_view shape;
};

// One person per act type: the homeless in beanies, participants in the tracksuit, guards in
// their shape masks, VIPs and the master in dark suits.
constexpr PersonShape kPeople[] = {
    {ActType::Ads, "person_ad_badge"},
    {ActType::None, "person_plain_grey"},
    {ActType::Master, "person_dark_mask_suit"},
    {ActType::HomelessCharacter, "person_beanie_brown"},
    {ActType::Participant, "person_tracksuit_teal"},
    {ActType::Recruiter, "person_suit_blue"},
    {ActType::SquidGuard, "person_mask_circle_pink"},
    {ActType::TopGuard, "person_mask_square_red"},
    {ActType::Vip, "person_gold_mask_suit"},
    {ActType::UpgradeGuard, "person_mask_triangle_orange"},
    {ActType::HomelessBeggar, "person_beanie_bowl"},
};

const GameSprite kShopItems[] = {
    {"Skate_Blue", "shop_skate_blue"},
    {"Skate_Red", "shop_skate_red"},
    {"Scooter", "shop_scooter"},
    {"Hoverboard", "shop_hoverboard"},
    {"Outfit_Tracksuit", "shop_outfit_tracksuit"},
    {"Outfit_Guard", "shop_outfit_guard"},
    {"Outfit_Suit", "shop_outfit_suit"},
    {"Outfit_Chef", "shop_outfit_chef"},
    {"Hat_Cap", "shop_hat_cap"},
    {"Hat_Cowboy", "shop_hat_cowboy"},
    {"Hat_Crown", "shop_hat_crown"},
    {"Hat_Mask", "shop_hat_mask"},
    {"Pet_Dog", "shop_pet_dog"},
    {"Pet_Cat", "shop_pet_cat"},
    {"Pet_Pig", "shop_pet_pig"},
    {"Pet_Penguin", "shop_pet_penguin"},
    {"Pet_Dragon", "shop_pet_dragon"},
};

}  // namespace

std::vector<GameSprite> GameSpriteTable() {
  std::vector<GameSprite> sprites;
  for (std::size_t n = 0; n < kCoins.size(); ++n) {
    const std::string style = std::to_string(n + 1);
    sprites.push_back({"USD_" + style, kCoins[n]});
    sprites.push_back({"CashStack_" + style, kCash[n]});
  }
  sprites.push_back({"Gem", "gem"});
  for (const PersonShape& person : kPeople)
    sprites.push_back({std::string(engine::EnumName(person.actType)), person.shape});
  sprites.push_back({"Icon_Bed", "bed"});
  sprites.push_back({"Icon_Car", "car"});
  sprites.push_back({"Icon_Queue", "queue"});
  sprites.push_back({"Icon_Speed", "speed_gauge"});
  sprites.push_back({"Icon_Capacity", "capacity"});
  sprites.push_back({"Icon_Vip", "person_gold_mask_suit"});
  sprites.push_back({"Icon_Money", "cash_gold"});
  // The buffs' icons on the HUD's slots and in the buff dialog, as the buff table names them.
  sprites.push_back({"Buff_Piggy", "cash_gold"});
  sprites.push_back({"Buff_Revenue", "coin_gold"});
  sprites.push_back({"Buff_Car", "car"});
  sprites.push_back({"Star", "star"});
  sprites.push_back({"Lock", "lock"});
  sprites.push_back({"Arrow", "arrow_down"});
  sprites.push_back({"Hand", "pointing_hand"});
  // Beside an offer paid by watching an ad.
  sprites.push_back({"AD", "video_ad"});
  // The shops' item pictures, under the names the shop tables give (ItemIcon).
  for (const GameSprite& item : kShopItems) sprites.push_back(item);
  sprites.push_back({"JoystickKnob", "joystick_knob"});
  sprites.push_back({"Circle", "circle"});
  sprites.push_back({"Ring", "ring"});
  // The runner's sign shapes (Circle above is the third).
  sprites.push_back({"Triangle", "triangle"});
  sprites.push_back({"Rectangle", "rectangle"});
  sprites.push_back({"Equal", "equal"});
  sprites.push_back({"RoundButton", "round_button"});
  sprites.push_back({"Panel", "panel"});
  sprites.push_back({"Zone", "dashed_zone"});
  sprites.push_back({"ProgressBarBack", "progress_back"});
  sprites.push_back({"ProgressBarFill", "progress_fill"});
  // The loading view and the ad overlay, built in code before any layout can load.
  sprites.push_back({"LoadingTrack", "progress_back"});
  sprites.push_back({"LoadingBar", "progress_fill"});
  sprites.push_back({"LoadingGlow", "soft_glow"});
  sprites.push_back({"AdBreakCard", "panel"});
  sprites.push_back({"RoundedCard", "rounded_card"});
  sprites.push_back({"SplashSky", "sky_gradient"});
  // The first launch's consent screen, tinted its own blue.
  sprites.push_back({"SkyFade", "sky_fade"});
  // The streak the renderer lays over a shining image, under the name it asks for.
  sprites.push_back({"Shine", "shine"});
  // The one big sprite goes last, on a shelf of its own.
  sprites.push_back({"JoystickRing", "joystick_ring"});
  return sprites;
}

}  // namespace game
