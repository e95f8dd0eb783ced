/*
 * Builds the offers of an item category or of the pets from the data tables and works out which
 * are owned, worn, listed or shown as the special. The offers stay in memory in table order, while
 * owned ids, the selection and the rotation state are read from the settings on each call, so
 * copies of a shelf see the same progress. Listing splits the offers into normal and special;
 * picking takes a preferred special or turns the rotation, which writes its new state back. A
 * missing data table gives an empty shelf, but GF::Setting must be set before progress is read.
 */
#include "game/shops/shop_shelf.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/format.h"
#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/pet_table.h"
#include "game/data/shop_item_table.h"
#include "game/util/exit_time_text.h"

namespace game {

ShopOffer ShopOffer::FromItem(const ShopItemTable& row) {
  // The values are matched to the struct's fields by position, so the order must follow its
  // declaration. ItemModel is used twice: it also fills the place where a pet has its Name. Only a
  // SpecialItem of exactly 1 marks a special.
  return {row.Id,           row.CategoryID,
          row.ItemModel,    row.ItemIcon,
          row.ItemModel,    static_cast<BuyCondition>(row.BuyCondition),
          row.BuyValue,     row.ShowCondition,
          row.ShowValue,    row.SpecialItem == 1,
          row.FunctionValue};
}

ShopOffer ShopOffer::FromPet(const PetTable& row) {
  return {row.Id,
          0,
          row.Name,
          row.ItemIcon,
          row.ItemModel,
          static_cast<BuyCondition>(row.BuyCondition),
          row.BuyValue,
          row.ShowCondition,
          row.ShowValue,
          row.SpecialItem == 1,
          0};
}

bool ShopOffer::ShownOn(int gameLevel) const {
  // The show value matters only under kOnlyOnLevel; offers with another condition pass on every
  // level.
  return showCondition != ShopShelf::kOnlyOnLevel || showValue == gameLevel;
}

ShelfKeys ShelfKeys::ItemCategory(int cateId) {
  // These texts are the names under which progress is saved. Changing one makes purchases,
  // selections or rotation times stored earlier unreachable.
  return {engine::Format("SHOP_ITEM_BOUGHT_CATE_{0}", cateId), engine::Format("SHOP_ITEM_SELECTED_CATE_{0}", cateId),
          engine::Format("SHOP_SPECIAL_ITEM_LAST_SHOW_CATE_{0}", cateId),
          engine::Format("SpecialItem_Condition3_Cate_{0}_LastTime", cateId)};
}

ShelfKeys ShelfKeys::Pets() {
  return {"SHOP_PET_ITEM_BOUGHT", "SHOP_PET_ITEM_SELECTED", "SHOP_PET_SPECIAL_ITEM_LAST_SHOW",
          "Pet_SpecialItem_Condition3_LastTime"};
}

ShopShelf::ShopShelf(ShelfKeys keys, std::vector<ShopOffer> offers)
    : keys_(std::move(keys)), offers_(std::move(offers)) {}

ShopShelf ShopShelf::ItemCategory(int cateId) {
  std::vector<ShopOffer> offers;
  if (auto* table = GF::DataTable ? GF::DataTable->GetDataTable<ShopItemTable>() : nullptr) {
    for (const ShopItemTable& row : table->GetAllDataRows()) {
      if (row.CategoryID == cateId) offers.push_back(ShopOffer::FromItem(row));
    }
  }
  return ShopShelf(ShelfKeys::ItemCategory(cateId), std::move(offers));
}

ShopShelf ShopShelf::Pets() {
  std::vector<ShopOffer> offers;
  if (auto* table = GF::DataTable ? GF::DataTable->GetDataTable<PetTable>() : nullptr) {
    for (const PetTable& row : table->GetAllDataRows()) offers.push_back(ShopOffer::FromPet(row));
  }
  return ShopShelf(ShelfKeys::Pets(), std::move(offers));
}

const ShopOffer* ShopShelf::Find(int id) const {
  auto it = std::find_if(offers_.begin(), offers_.end(), [id](const ShopOffer& o) { return o.id == id; });
  // Points into offers_, so the result is valid only while this shelf lives; a copied shelf has
  // its own offers. The same holds for the pointers in the lists below.
  return it == offers_.end() ? nullptr : &*it;
}

std::vector<int> ShopShelf::Bought() const {
  std::vector<int> ids;
  // Kept as a local string because the views below point into it while the loop runs.
  const std::string text = GF::Setting->GetString(keys_.bought);
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view cell = rest.substr(0, comma);
    int id = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
    // Both tests are needed: from_chars stops at the first character it cannot use, so "12x" would
    // otherwise count as item 12.
    if (error == std::errc() && end == cell.data() + cell.size()) {
      ids.push_back(id);
    } else {
      engine::Log::Warning("'{0}' lists '{1}', which is no item id; it is left out.", keys_.bought, cell);
    }
    // "3,7" leaves "7" and then nothing, which ends the loop. A trailing comma adds no cell, while
    // "3,,7" has an empty one that is warned about and skipped.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return ids;
}

bool ShopShelf::IsOwned(int id) const {
  const std::vector<int> ids = Bought();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ShopShelf::AddBought(int id) const {
  if (IsOwned(id)) return;
  const std::string text = GF::Setting->GetString(keys_.bought);
  // Appends to the stored text rather than to the parsed ids, so cells that could not be read stay
  // in the setting. "3,7" with item 9 becomes "3,7,9".
  GF::Setting->SetString(keys_.bought, text.empty() ? std::to_string(id) : engine::Format("{0},{1}", text, id));
}

int ShopShelf::Selected() const { return GF::Setting->GetInt(keys_.selected, kNone); }

void ShopShelf::SaveSelected(int id) const { GF::Setting->SetInt(keys_.selected, id); }

std::optional<GameClock::TimePoint> ShopShelf::LastRotation() const {
  const std::string text = GF::Setting->GetString(keys_.lastTime);
  // No stored time means the rotation never ran; it is due, and nothing is wrong to warn about.
  if (text.empty()) return std::nullopt;
  std::optional<GameClock::TimePoint> at = ExitTimeText::Parse(text);
  if (!at) engine::Log::Warning("'{0}' holds '{1}', which is no time; the rotation is due.", keys_.lastTime, text);
  return at;
}

bool ShopShelf::IsRotationDue(GameClock::TimePoint now) const {
  std::optional<GameClock::TimePoint> last = LastRotation();
  // A time exactly one period old is already due.
  return !last || now - *last >= kRotationPeriod;
}

void ShopShelf::StampRotation(GameClock::TimePoint now) const {
  GF::Setting->SetString(keys_.lastTime, ExitTimeText::Format(now));
}

int ShopShelf::LastShown() const { return GF::Setting->GetInt(keys_.lastShow, kNone); }

std::vector<const ShopOffer*> ShopShelf::NormalList(int gameLevel) const {
  // Read once for the whole loop, as every call of Bought parses the stored text again.
  const std::vector<int> owned = Bought();
  std::vector<const ShopOffer*> list;
  for (const ShopOffer& o : offers_) {
    if (!o.ShownOn(gameLevel)) continue;
    const bool bought = std::find(owned.begin(), owned.end(), o.id) != owned.end();
    // The exact opposite of the tests in SpecialList, so each offer shown on this level is in one
    // list and never in both. A special moves here once it is bought; change the two conditions
    // together.
    if (!o.special || bought || o.showCondition == kListedAsNormal) list.push_back(&o);
  }
  return list;
}

std::vector<const ShopOffer*> ShopShelf::SpecialList(int gameLevel) const {
  const std::vector<int> owned = Bought();
  std::vector<const ShopOffer*> list;
  for (const ShopOffer& o : offers_) {
    if (!o.special || o.showCondition == kListedAsNormal || !o.ShownOn(gameLevel)) continue;
    if (std::find(owned.begin(), owned.end(), o.id) == owned.end()) list.push_back(&o);
  }
  return list;
}

const ShopOffer* ShopShelf::PickSpecial(int gameLevel, GameClock::TimePoint now) const {
  const std::vector<const ShopOffer*> specials = SpecialList(gameLevel);
  // The outer loop sets the priority: a kPreferredSpecial anywhere in the list wins over a
  // kSpecialOfLevel that stands before it. These picks return without touching the rotation's
  // stored id or time.
  for (int preferred : {kPreferredSpecial, kSpecialOfLevel}) {
    for (const ShopOffer* o : specials) {
      if (o->showCondition == preferred) return o;
    }
  }
  std::vector<const ShopOffer*> rotation;
  for (const ShopOffer* o : specials) {
    if (o->showCondition != kPreferredSpecial && o->showCondition != kSpecialOfLevel) rotation.push_back(o);
  }
  return Rotate(rotation, now);
}

const ShopOffer* ShopShelf::Rotate(const std::vector<const ShopOffer*>& rotation, GameClock::TimePoint now) const {
  const int last = LastShown();
  if (!IsRotationDue(now)) {
    // Between turns the last shown special stays. If it was bought or is not shown on this level,
    // there is no special until the next turn, rather than an early advance.
    auto kept = std::find_if(rotation.begin(), rotation.end(), [last](const ShopOffer* o) { return o->id == last; });
    return kept == rotation.end() ? nullptr : *kept;
  }
  // Leaves before the stamp, so the rotation stays due and the next special to become available
  // appears at once.
  if (rotation.empty()) return nullptr;
  // Compares ids instead of looking up the last position, so it still works when the last one has
  // left the list. With ids 4, 7 and 9, last 7 or 8 gives 9, and last 9 wraps round to 4. Taking
  // every special in turn needs the rows in ascending id order.
  auto next = std::find_if(rotation.begin(), rotation.end(), [last](const ShopOffer* o) { return o->id > last; });
  const ShopOffer* picked = next == rotation.end() ? rotation.front() : *next;
  // Only an advance is stamped: stamping every opening would hold the rotation still for a
  // player who opens the shop every day.
  GF::Setting->SetInt(keys_.lastShow, picked->id);
  StampRotation(now);
  return picked;
}

bool ShopShelf::HasWaitingSpecial(int gameLevel, GameClock::TimePoint now) const {
  // Only asks and stores nothing, so checking for a bubble does not use up the turn. Preferred and
  // level specials count too, although they do not rotate.
  return IsRotationDue(now) && !SpecialList(gameLevel).empty();
}

bool ShopShelf::ShouldShowShopBubble(int gameLevel, int maxLevel, GameClock::TimePoint now) {
  // While vehicles are locked the search starts one category later, so a vehicle the player cannot
  // get to raises no bubble.
  const int first = VehiclesLocked(maxLevel) ? kVehicleCategory + 1 : kVehicleCategory;
  for (int cateId = first; cateId <= kCategoryCount; ++cateId) {
    if (ItemCategory(cateId).HasWaitingSpecial(gameLevel, now)) return true;
  }
  return false;
}

bool ShopShelf::ShouldShowPetShopBubble(int gameLevel, GameClock::TimePoint now) {
  return Pets().HasWaitingSpecial(gameLevel, now);
}

}  // namespace game
