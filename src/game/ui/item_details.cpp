/*
 * Builds a shop tile out of nested boxes and keeps its look in step with the offer it shows. Build
 * creates the children and wires the button once. Show stores the item and status, fills in texts
 * and sprites and ends in Paint, which derives the colours from the stored status and the
 * affordable flag. SetAffordable feeds that same flag and repaints, so it works before or after
 * Show.
 */
#include "game/ui/item_details.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shops/shop_shelf.h"
#include "game/ui/code_built_ui.h"
#include "game/ui/localization_extension.h"
#include "game/util/valuer.h"

namespace game {

namespace {

namespace ui = CodeBuiltUi;

const engine::Color kTileCard{1, 1, 1, 1};
const engine::Color kTileWornCard{0.86f, 0.97f, 0.87f, 1};
const engine::Color kTileIconBack{0.92f, 0.95f, 0.99f, 1};
const engine::Color kTileNameColor{0.27f, 0.3f, 0.36f, 1};
const engine::Color kTileBuyGreen{0.2f, 0.72f, 0.35f, 1};
const engine::Color kTileAdGold{0.96f, 0.72f, 0.0f, 1};
const engine::Color kTileGemPurple{0.49f, 0.34f, 0.76f, 1};
const engine::Color kTileOwnedGrey{0.6f, 0.64f, 0.68f, 1};
const engine::Color kTileWhite{1, 1, 1, 1};
const engine::Color kTileShortRed{1, 0.8f, 0.8f, 1};
// Factor on red, green and blue, not alpha: the buy green 0.2, 0.72, 0.35 becomes 0.11, 0.396,
// 0.1925.
constexpr float kTileDimmed = 0.55f;

// Compares before setting, so an unchanged text does not reach SetText. A null label is skipped.
void SetTileLabel(engine::ui::Text* label, std::string value) {
  if (label && label->text != value) label->SetText(std::move(value));
}

// Copies the view into the image's own string, so callers may pass a temporary such as
// "CashStack_" plus a number.
void SetTileSprite(engine::ui::Image* image, std::string_view sprite) {
  if (image && image->sprite != sprite) image->sprite = std::string(sprite);
}

}  // namespace

ItemDetails* ItemDetails::Build(engine::GameObject& parent, const engine::Vector2& size) {
  engine::GameObject* tile = ui::Box(parent, "Tile", {0.5f, 0.5f}, size);
  auto* details = tile->AddComponent<ItemDetails>();
  details->backgroundImg_ = ui::Paint(*tile, "RoundedCard", kTileCard, true);
  details->backgroundImg_->type = engine::ui::Image::Type::Sliced;
  details->btn_ = tile->AddComponent<engine::ui::Button>();
  // The listener reads itemId_ and onClick at the moment of the click, so the owner may set
  // onClick after Build, and a reused tile reports its current item. An unset onClick is skipped.
  engine::Ref<ItemDetails> self(details);
  details->btn_->onClick.AddListener([self] {
    if (self && self->onClick) self->onClick(self->itemId_);
  });
  // The picture and its backing share this distance from the top edge, so they stay aligned: a
  // tile 200 high puts both at 72.
  const float top = size.y * 0.36f;
  ui::Paint(*ui::Box(*tile, "IconBack", {0.5f, 1}, {size.x * 0.74f, size.x * 0.66f}, {0, -top}), "Circle",
            kTileIconBack);
  details->icon_ =
      ui::Paint(*ui::Box(*tile, "Icon", {0.5f, 1}, {size.x * 0.62f, size.x * 0.62f}, {0, -top}), "", kTileWhite);
  details->nameTxt_ =
      ui::Label(*ui::Box(*tile, "Name", {0.5f, 0}, {size.x - 16, 30}, {0, size.y * 0.33f}), "", 22, kTileNameColor);
  engine::GameObject* status = ui::Box(*tile, "Status", {0.5f, 0}, {size.x * 0.86f, 56}, {0, 38});
  details->statusBack_ = ui::Paint(*status, "RoundButton", kTileBuyGreen);
  details->statusBack_->type = engine::ui::Image::Type::Sliced;
  details->statusIcon_ = ui::Paint(*ui::Box(*status, "StatusIcon", {0, 0.5f}, {40, 40}, {30, 0}), "", kTileWhite);
  details->amountTxt_ = ui::Label(*ui::Band(*status, "Amount", {0.3f, 0}, {1, 1}), "", 26, kTileWhite);
  return details;
}

void ItemDetails::Show(const ShopOffer& offer, Status status, int moneyStyle) {
  // shown_ lets the first call through. After that only the id and the status count: a new price
  // or moneyStyle alone does not redraw the tile.
  if (shown_ && itemId_ == offer.id && status_ == status) return;
  shown_ = true;
  itemId_ = offer.id;
  status_ = status;
  gameObject().SetName(std::to_string(offer.id));
  if (btn_) btn_->id = ButtonId(offer.id);
  SetTileSprite(icon_.get(), offer.icon);
  SetTileLabel(nameTxt_.get(), LocalizationExtension::GetLocalString(offer.name));
  switch (status) {
    case Status::Money:
      SetTileSprite(statusIcon_.get(), "CashStack_" + std::to_string(moneyStyle));
      SetTileLabel(amountTxt_.get(), Valuer::ToCoins(offer.buyValue));
      break;
    case Status::Gems:
      SetTileSprite(statusIcon_.get(), "Gem");
      SetTileLabel(amountTxt_.get(), Valuer::ToCoins(offer.buyValue));
      break;
    case Status::Ad:
      SetTileSprite(statusIcon_.get(), "AD");
      SetTileLabel(amountTxt_.get(), "FREE");
      break;
    case Status::Free:
      SetTileSprite(statusIcon_.get(), "Star");
      SetTileLabel(amountTxt_.get(), "FREE");
      break;
    case Status::Owned:
      // An empty sprite makes Paint hide the icon, which is why Paint has to run after this
      // switch.
      SetTileSprite(statusIcon_.get(), "");
      SetTileLabel(amountTxt_.get(), "OWNED");
      break;
    case Status::Worn:
      SetTileSprite(statusIcon_.get(), "Star");
      SetTileLabel(amountTxt_.get(), "WORN");
      break;
  }
  Paint();
}

// The flag is kept whatever the status, so a tile that later turns to Money is painted with the
// right dimming at once.
void ItemDetails::SetAffordable(bool affordable) {
  if (affordable_ == affordable) return;
  affordable_ = affordable;
  Paint();
}

void ItemDetails::Paint() {
  const bool shortOfMoney = status_ == Status::Money && !affordable_;
  // Money, Free and Worn keep this green; the other three statuses replace it below.
  engine::Color back = kTileBuyGreen;
  if (status_ == Status::Ad) back = kTileAdGold;
  if (status_ == Status::Gems) back = kTileGemPurple;
  if (status_ == Status::Owned) back = kTileOwnedGrey;
  if (shortOfMoney) back = {back.r * kTileDimmed, back.g * kTileDimmed, back.b * kTileDimmed, 1};
  if (statusBack_) statusBack_->color = back;
  if (amountTxt_) amountTxt_->color = shortOfMoney ? kTileShortRed : kTileWhite;
  if (backgroundImg_) backgroundImg_->color = status_ == Status::Worn ? kTileWornCard : kTileCard;
  if (statusIcon_) statusIcon_->gameObject().SetActive(!statusIcon_->sprite.empty());
}

}  // namespace game
