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

const engine::Color kCard{1, 1, 1, 1};
const engine::Color kWornCard{0.86f, 0.97f, 0.87f, 1};
const engine::Color kIconBack{0.92f, 0.95f, 0.99f, 1};
const engine::Color kNameColor{0.27f, 0.3f, 0.36f, 1};
const engine::Color kBuyGreen{0.2f, 0.72f, 0.35f, 1};
const engine::Color kAdGold{0.96f, 0.72f, 0.0f, 1};
const engine::Color kGemPurple{0.49f, 0.34f, 0.76f, 1};
const engine::Color kOwnedGrey{0.6f, 0.64f, 0.68f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kShortRed{1, 0.8f, 0.8f, 1};
constexpr float kDimmed = 0.55f;

void SetLabel(engine::ui::Text* label, std::string value) {
  if (label && label->text != value) label->SetText(std::move(value));
}

void SetSprite(engine::ui::Image* image, std::string_view sprite) {
  if (image && image->sprite != sprite) image->sprite = std::string(sprite);
}

}  // namespace

ItemDetails* ItemDetails::Build(engine::GameObject& parent, const engine::Vector2& size) {
  engine::GameObject* tile = ui::Box(parent, "Tile", {0.5f, 0.5f}, size);
  auto* details = tile->AddComponent<ItemDetails>();
  details->backgroundImg_ = ui::Paint(*tile, "RoundedCard", kCard, true);
  details->backgroundImg_->type = engine::ui::Image::Type::Sliced;
  details->btn_ = tile->AddComponent<engine::ui::Button>();
  engine::Ref<ItemDetails> self(details);
  details->btn_->onClick.AddListener([self] {
    if (self && self->onClick) self->onClick(self->itemId_);
  });
  const float top = size.y * 0.36f;
  ui::Paint(*ui::Box(*tile, "IconBack", {0.5f, 1}, {size.x * 0.74f, size.x * 0.66f}, {0, -top}), "Circle", kIconBack);
  details->icon_ =
      ui::Paint(*ui::Box(*tile, "Icon", {0.5f, 1}, {size.x * 0.62f, size.x * 0.62f}, {0, -top}), "", kWhite);
  details->nameTxt_ =
      ui::Label(*ui::Box(*tile, "Name", {0.5f, 0}, {size.x - 16, 30}, {0, size.y * 0.33f}), "", 22, kNameColor);
  engine::GameObject* status = ui::Box(*tile, "Status", {0.5f, 0}, {size.x * 0.86f, 56}, {0, 38});
  details->statusBack_ = ui::Paint(*status, "RoundButton", kBuyGreen);
  details->statusBack_->type = engine::ui::Image::Type::Sliced;
  details->statusIcon_ = ui::Paint(*ui::Box(*status, "StatusIcon", {0, 0.5f}, {40, 40}, {30, 0}), "", kWhite);
  details->amountTxt_ = ui::Label(*ui::Band(*status, "Amount", {0.3f, 0}, {1, 1}), "", 26, kWhite);
  return details;
}

void ItemDetails::Show(const ShopOffer& offer, Status status, int moneyStyle) {
  if (shown_ && itemId_ == offer.id && status_ == status) return;
  shown_ = true;
  itemId_ = offer.id;
  status_ = status;
  gameObject().SetName(std::to_string(offer.id));
  if (btn_) btn_->id = ButtonId(offer.id);
  SetSprite(icon_.get(), offer.icon);
  SetLabel(nameTxt_.get(), LocalizationExtension::GetLocalString(offer.name));
  switch (status) {
    case Status::Money:
      SetSprite(statusIcon_.get(), "CashStack_" + std::to_string(moneyStyle));
      SetLabel(amountTxt_.get(), Valuer::ToCoins(offer.buyValue));
      break;
    case Status::Gems:
      SetSprite(statusIcon_.get(), "Gem");
      SetLabel(amountTxt_.get(), Valuer::ToCoins(offer.buyValue));
      break;
    case Status::Ad:
      SetSprite(statusIcon_.get(), "AD");
      SetLabel(amountTxt_.get(), "FREE");
      break;
    case Status::Free:
      SetSprite(statusIcon_.get(), "Star");
      SetLabel(amountTxt_.get(), "FREE");
      break;
    case Status::Owned:
      SetSprite(statusIcon_.get(), "");
      SetLabel(amountTxt_.get(), "OWNED");
      break;
    case Status::Worn:
      SetSprite(statusIcon_.get(), "Star");
      SetLabel(amountTxt_.get(), "WORN");
      break;
  }
  Paint();
}

void ItemDetails::SetAffordable(bool affordable) {
  if (affordable_ == affordable) return;
  affordable_ = affordable;
  Paint();
}

void ItemDetails::Paint() {
  const bool shortOfMoney = status_ == Status::Money && !affordable_;
  engine::Color back = kBuyGreen;
  if (status_ == Status::Ad) back = kAdGold;
  if (status_ == Status::Gems) back = kGemPurple;
  if (status_ == Status::Owned) back = kOwnedGrey;
  if (shortOfMoney) back = {back.r * kDimmed, back.g * kDimmed, back.b * kDimmed, 1};
  if (statusBack_) statusBack_->color = back;
  if (amountTxt_) amountTxt_->color = shortOfMoney ? kShortRed : kWhite;
  if (backgroundImg_) backgroundImg_->color = status_ == Status::Worn ? kWornCard : kCard;
  if (statusIcon_) statusIcon_->gameObject().SetActive(!statusIcon_->sprite.empty());
}

}  // namespace game
