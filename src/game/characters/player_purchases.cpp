// The character's purchases from employees shops and the people it brings back from a
// mini-game. Bought and won followers arrive like loaded ones: their slot is taken at once and
// the follower walks into it once shown.

#include <algorithm>
#include <string>

#include "engine/character_controller.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/follower_shop.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/employees_shop_table.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

// The offer that hires an AI worker instead of adding followers.
constexpr int kAIPlayerShopItem = 3;
constexpr int kHireExpDots = 50;
// A follower won by an ad has no button to rise from; its dots start a little below the middle.
constexpr engine::Vector2 kFreeHireExpViewport{0.5f, 0.4f};

// Returns null both when the table is not loaded and when the id is missing; callers then stop
// before any money or stock changes.
const EmployeesShopTable* ShopRow(int shopItmId) {
  auto* table = GF::DataTable->GetDataTable<EmployeesShopTable>();
  const EmployeesShopTable* row = table ? table->GetDataRow(shopItmId) : nullptr;
  if (!row) engine::Log::Warning("EmployeesShopTable has no row {0}; nothing is bought.", shopItmId);
  return row;
}

const CharacterTable* ActRow(int actType) {
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = table ? table->GetDataRow(actType) : nullptr;
  if (!row) engine::Log::Error("CharacterTable, Has not Id:{0}", actType);
  return row;
}

// Offers count from 1 and panel rows from 0, so offer 3 rises from row 2. Clamping before the cast
// keeps an id of 0 at row 0, where 0 - 1 would turn into a huge unsigned index.
void AwardHireExp(int shopItmId) {
  // The dots rise from the hire panel's button of what was bought.
  ExperienceAward::FromHudRow(LevelHud::Panel::Hire, static_cast<std::size_t>(std::max(shopItmId - 1, 0)), kHireExpDots,
                              GF::UserData->GetHirePeopleExp());
}

}  // namespace

void PlayerEntity::OnPlayerEvent(const void* sender, const PlayerEventArgs& e) {
  // Worn items go first because their events carry no sender to check, and a true result means the
  // event is used up.
  if (OnWornItemEvent(e) || !e.Is(PlayerEventType::BuyFollower)) return;
  const int* shopItmId = e.Data<int>();
  const FollowerShop* shop = FollowerShop::FromSender(sender);
  if (!shop || !shopItmId) {
    engine::Log::Warning("BuyFollower came without its shop or offer id; nothing is bought.");
    return;
  }
  BuyFollower(*shop, *shopItmId);
}

// Stock, both table rows and money are checked before the first change, so a refusal costs
// nothing. With 100 in hand and a price of 120 the player only sees the text, and the stock stays
// as it was.
void PlayerEntity::BuyFollower(const FollowerShop& shop, int shopItmId) {
  GameBlocksManager* blocks = shop.ShopBlocksManager();
  if (!blocks || blocks->GetShopItemAmount(shopItmId) <= 0) return;
  const EmployeesShopTable* row = ShopRow(shopItmId);
  const CharacterTable* actRow = row ? ActRow(row->ActType) : nullptr;
  if (!actRow) return;
  // The shop turns the block's price into its own, and this one result is compared, deducted and
  // shown, so the three cannot disagree.
  const int price = shop.GetItemPrice(blocks->GetItemPrice(shopItmId));
  const engine::Vector3 at = transform().position();
  if (GF::UserData->MONEY() < price) {
    // Without a controller the height counts as 0 and the text starts from the character's
    // position plus the configured offset.
    float height = actCtrl() ? actCtrl()->height() : 0;
    float offsetY = GF::Config->GetFloat("PopTextOffsetY", 0);
    float distance = GF::Config->GetFloat("PopTextDistance", 1);
    float duration = GF::Config->GetFloat("PopTextDuration", 1);
    EntityExtension::PopScreenText("Out of Money", at + transform().up() * (height + offsetY), distance, duration);
    return;
  }
  GF::UserData->SetMONEY(GF::UserData->MONEY() - price);
  blocks->BuyShopItem(shopItmId);
  const engine::Vector3 textFrom = at + engine::Vector3(0, 1, 0);
  EntityExtension::ShowPopText(textFrom, textFrom + engine::Vector3(0, 5, 0), engine::Format("-${0}", price), 0.8f, 10);
  // The worker is not a follower: the event hands his character row to the listeners, with the
  // shop as sender, and no place in the queue is taken here.
  if (shopItmId == kAIPlayerShopItem) {
    GF::Event->Fire(&shop, PlayerEventArgs::Fill(PlayerEventType::BuyAIPlayer, actRow));
  } else {
    for (int i = 0; i < row->Count; ++i) RequestFollower(*actRow, shop.GetSpawnPoint(), shop.SpawnEulerAngles(), true);
  }
  AwardHireExp(shopItmId);
}

// Skips the stock and money checks of BuyFollower, yet still counts the offer as bought when a
// level with a blocks manager exists. It requests a single follower and does not read row->Count.
void PlayerEntity::BuyFollowerFreeByAds(int shopItmId, const engine::Vector3& pos, const engine::Vector3& eulerAngles) {
  const EmployeesShopTable* row = ShopRow(shopItmId);
  const CharacterTable* actRow = row ? ActRow(row->ActType) : nullptr;
  if (!actRow) return;
  if (LevelEntity::Instance && LevelEntity::Instance->BlocksManager()) {
    LevelEntity::Instance->BlocksManager()->BuyShopItem(shopItmId);
  }
  if (shopItmId == kAIPlayerShopItem) {
    // A free worker works like a bought one: the level hires him where the dialog says.
    if (LevelEntity::Instance) LevelEntity::Instance->AddAIPlayer(actRow, pos, eulerAngles, {}, false);
  } else {
    RequestFollower(*actRow, pos, eulerAngles, true);
  }
  ExperienceAward::FromViewport(kFreeHireExpViewport, kHireExpDots, GF::UserData->GetHirePeopleExp());
}

void PlayerEntity::CreateFollowerFromMiniGame(const engine::Vector3& pos, const engine::Vector3& eulerAngles,
                                              std::string_view followerName) {
  // Any name other than exactly "Participant" gives a HomelessBeggar.
  ActType kind = followerName == "Participant" ? ActType::Participant : ActType::HomelessBeggar;
  if (const CharacterTable* actRow = ActRow(static_cast<int>(kind))) RequestFollower(*actRow, pos, eulerAngles, false);
}

// Reserves a place and starts the loading in one go. The show params keep the address of actRow,
// so pass a row of the data table and not a local copy.
void PlayerEntity::RequestFollower(const CharacterTable& actRow, const engine::Vector3& pos,
                                   const engine::Vector3& eulerAngles, bool playSoundFx) {
  int followId = -1;
  engine::Vector3 fromPlayer{0}, offset{0};
  // Asks for the place one past the present count: with four followers the new one is placed as
  // the fifth.
  CalculateFollowData(FollowerCount() + 1, followId, fromPlayer, offset);
  ParamMap params{ShowParams::Position(pos), ShowParams::Rotation(eulerAngles),
                  ShowParams::LocalScale(engine::Vector3(1)), ShowParams::ActData(&actRow)};
  loadingFollowerList_.push_back(
      EntityExtension::ShowEntity<FollowerEntity>(actRow.SkinPfb, Const::EntityGroup::Item, std::move(params)));
  // The cache takes a quaternion where the show params take the angles; both are made from the
  // same pos and eulerAngles so that they describe the same start.
  AppendFollowerCacheData(static_cast<ActType>(actRow.Id), pos, engine::Euler(eulerAngles), fromPlayer, offset,
                          followId, false, playSoundFx, 0);
}

}  // namespace game
