/*
 * Keeps a shop's list, special slot and sliding panel in step with a shelf that the derived dialog
 * supplies. The shelf is fetched again through CurrentShelf for each refresh, tap and price check,
 * so a change of tab takes effect without being stored here. A tap goes through Tap to the
 * counter, and a change it brings about leads back to RefreshShopView, which reuses the tiles it
 * has. Their order on screen is that of the content's children, not of tiles_. Once closingSlide_
 * is set, further taps and closes are ignored until the next opening.
 */
#include "game/ui/shop_dialog_base.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/ui/localization_extension.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/world/sound_extension.h"

namespace game {

void ShopDialogBase::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("panelRect", panelRect);
  v.Field("shopContent", shopContent);
  v.Field("scrolItemRect", scrolItemRect);
  v.Field("halfRect", halfRect);
  v.Field("fullRect", fullRect);
  v.Field("specialItemShop", specialItemShop);
  v.Field("tileSize", tileSize);
  v.Field("specialTileSize", specialTileSize);
}

void ShopDialogBase::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // The form may be opened again after a slide out, and with the flag still set it would take no
  // tap and never close.
  closingSlide_ = false;
  curLevel_ = GF::UserData->GAME_LEVEL();
  maxLevel_ = GF::UserData->GetMaxLevel();
  // The handler captures this, so the subscription must end with the opening. A change of money
  // only re-judges the prices; the tiles stay.
  KeepWhileOpen(GF::Event->Subscribe<UserDataChangedEventArgs>([this](const void*, const UserDataChangedEventArgs& e) {
    if (e.Is(UserDataType::MONEY)) RefreshAffordable();
  }));
}

void ShopDialogBase::OnClose(bool isShutdown, const framework::UserData& userData) {
  // A slide still running would go on moving the panel of a closed form.
  if (panelRect) world().tweens().Kill(*panelRect);
  UIFormBase::OnClose(isShutdown, userData);
}

// With a height of 1200 the hidden position is -10 - 1200 = -1210; the resting position is 0.
float ShopDialogBase::HiddenY() const { return panelRect ? -kHiddenMargin - panelRect->rect().height : 0; }

void ShopDialogBase::SlideIn() {
  engine::RectTransform* panel = panelRect.get();
  if (!panel) return;
  // Drops a slide out that may still be under way, so that two tweens don't pull at the same y.
  world().tweens().Kill(*panel);
  panel->SetAnchoredPosition({panel->anchoredPosition().x, HiddenY()});
  world()
      .tweens()
      .AnchorPosY(*panel, 0, kSlideSeconds)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true)
      .SetTarget(*panel);
}

void ShopDialogBase::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kNo) SlideOutAndClose();
}

void ShopDialogBase::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  SlideOutAndClose();
}

void ShopDialogBase::SlideOutAndClose() {
  if (closingSlide_) return;
  closingSlide_ = true;
  // The camera goes back as the slide starts, not when it ends. Either object may be missing, and
  // the panel closes all the same.
  if (CameraFollower::Instance) {
    if (auto* cameras = CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>()) cameras->FocusReset();
  }
  engine::RectTransform* panel = panelRect.get();
  if (!panel) {
    UIExtension::HideUIForm(serialId());
    return;
  }
  world().tweens().Kill(*panel);
  // The form can be destroyed during the 0.6 seconds of the slide; the Ref then tests empty and
  // nothing is hidden.
  engine::Ref<ShopDialogBase> self(this);
  world()
      .tweens()
      .AnchorPosY(*panel, HiddenY(), kSlideSeconds)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true)
      .SetTarget(*panel)
      .OnComplete([self] {
        if (self) UIExtension::HideUIForm(self->serialId());
      });
}

void ShopDialogBase::OnItemClick(int id) { Tap(id, false); }

void ShopDialogBase::OnSpecialItemClick(int id) { Tap(id, true); }

void ShopDialogBase::Tap(int id, bool special) {
  if (closingSlide_) return;
  SoundExtension::PlayEffect(kClickSound);
  engine::Ref<ShopDialogBase> self(this);
  // Used at once for a purchase and also handed to the counter. It holds a Ref, so a call that
  // comes after the dialog is gone does nothing.
  auto afterChange = [self, special] {
    if (!self) return;
    // Noted before the refresh, so the derived dialog's hooks already know of the purchase when
    // the refresh asks them.
    if (special) self->NoteSpecialBought();
    // A bought special leaves its slot empty until the shop opens again.
    self->RefreshShopView(!special, false);
  };
  ShopCounter counter(Kind(), CurrentShelf());
  const ShopCounter::TapResult result = counter.Tap(id, afterChange);
  switch (result) {
    case ShopCounter::TapResult::Bought:
      afterChange();
      return;
    case ShopCounter::TapResult::Worn:
    case ShopCounter::TapResult::TakenOff:
      // Nothing was bought, but another item may have lost its worn mark, so all the tiles are
      // shown anew.
      RefreshShopView(true, false);
      return;
    default:
      Tell(result);
  }
}

void ShopDialogBase::Tell(ShopCounter::TapResult result) {
  // Results without a message leave the key empty, and no toast appears.
  std::string_view key;
  if (result == ShopCounter::TapResult::TooLittleMoney) key = kNotEnoughMoney;
  if (result == ShopCounter::TapResult::TooFewGems) key = kNotEnoughGems;
  if (result == ShopCounter::TapResult::NoAdReady) key = kNoAdReady;
  if (!key.empty()) UIExtension::ShowToast(LocalizationExtension::GetLocalString(key), kToastSeconds);
}

ItemDetails::Status ShopDialogBase::StatusOf(const ShopShelf& shelf, const ShopOffer& offer) const {
  // Ownership comes before price: an owned item sold for gems shows as Owned or Worn, not as Gems.
  if (shelf.IsOwned(offer.id))
    return shelf.Selected() == offer.id ? ItemDetails::Status::Worn : ItemDetails::Status::Owned;
  switch (offer.buyCondition) {
    case BuyCondition::Money:
      return ItemDetails::Status::Money;
    case BuyCondition::Ad:
      return ItemDetails::Status::Ad;
    case BuyCondition::Gems:
      return ItemDetails::Status::Gems;
    default:
      return ItemDetails::Status::Free;
  }
}

ItemDetails& ShopDialogBase::TileAt(std::size_t index) {
  // Builds only what is lacking: with three tiles, index 3 adds one and index 2 adds none. Tiles
  // are built under shopContent, which the caller must have checked.
  while (tiles_.size() <= index) {
    ItemDetails* tile = ItemDetails::Build(shopContent->gameObject(), tileSize);
    engine::Ref<ShopDialogBase> self(this);
    tile->onClick = [self](int id) {
      if (self) self->OnItemClick(id);
    };
    tiles_.emplace_back(tile);
  }
  return *tiles_[index];
}

void ShopDialogBase::RefreshShopView(bool refreshSpecialItem, bool scrollToTop) {
  if (!shopContent) return;
  // Held in a local until the end, because special and list are pointers obtained from it.
  const ShopShelf shelf = CurrentShelf();
  const ShopOffer* special = nullptr;
  // When no pick is allowed, special stays null and the slot is emptied, not left as it was. The
  // hook hears of a pick only when one was tried, even if it found nothing.
  if (refreshSpecialItem && MayPickSpecial()) {
    special = shelf.PickSpecial(curLevel_, GameClock().UtcNow());
    NoteSpecialPicked(special != nullptr);
  }
  ShowSpecial(shelf, special);
  const std::vector<const ShopOffer*> list = shelf.NormalList(curLevel_);
  const int moneyStyle = GF::UserData->GetMoneyStyleId();
  for (std::size_t i = 0; i < list.size(); ++i) {
    ItemDetails& tile = TileAt(i);
    tile.gameObject().SetActive(true);
    tile.Show(*list[i], StatusOf(shelf, *list[i]), moneyStyle);
  }
  // With eight tiles and six offers the last two go. A tile may already have been destroyed, so
  // its Ref is tested first.
  while (tiles_.size() > list.size()) {
    if (tiles_.back()) world().Destroy(&tiles_.back()->gameObject());
    tiles_.pop_back();
  }
  // Has to be set before RefreshAffordable, which judges no tile beyond this count.
  shownTiles_ = list.size();
  PutForSaleFirst(shelf, list.size());
  RefreshAffordable();
  // The tab is asked about before NoteRefreshed, so the answer still refers to the refresh before
  // this one.
  if (scrollToTop || TabChangedSinceRefresh()) shopContent->SetAnchoredPosition({shopContent->anchoredPosition().x, 0});
  NoteRefreshed();
}

void ShopDialogBase::PutForSaleFirst(const ShopShelf& shelf, std::size_t count) {
  std::vector<ItemDetails*> order;
  // Two passes keep the shelf's order within each half: the first takes what is still for sale,
  // the second what is owned or free. Owned A, money B, free C and ad D come out as B, D, A, C.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < count; ++i) {
      ItemDetails* tile = tiles_[i].get();
      const ShopOffer* offer = shelf.Find(tile->itemId());
      const bool settled = shelf.IsOwned(tile->itemId()) || (offer && offer->buyCondition == BuyCondition::Free);
      if (settled == (pass == 1)) order.push_back(tile);
    }
  }
  engine::GameObject& content = shopContent->gameObject();
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Places are filled from the front, so a later move never disturbs an earlier one, and a tile
    // already in place is left alone.
    if (content.GetChild(static_cast<int>(i)) != &order[i]->gameObject()) {
      order[i]->gameObject().SetSiblingIndex(static_cast<int>(i));
    }
  }
}

void ShopDialogBase::ShowSpecial(const ShopShelf& shelf, const ShopOffer* offer) {
  // Comes before the slot is checked, so the list gets its full or half area even in a layout
  // without a slot.
  PlaceList(offer ? halfRect.get() : fullRect.get());
  engine::GameObject* slot = specialItemShop.get();
  if (!slot) return;
  slot->SetActive(offer != nullptr);
  if (!offer) {
    // The tile itself is kept for the next special; the empty id is what marks it as not on show.
    specialId_.reset();
    return;
  }
  if (!specialTile_) {
    specialTile_ = ItemDetails::Build(*slot, specialTileSize);
    specialTile_->isSpecialItem = true;
    // The offer's words stand on the slot's left, the tile on its right.
    if (engine::RectTransform* rt = specialTile_->gameObject().rectTransform()) {
      // Equal minimum and maximum anchors pin the tile to one point, 0.8 across the slot and
      // halfway up.
      rt->SetAnchorMin({kSpecialTileAnchorX, 0.5f});
      rt->SetAnchorMax({kSpecialTileAnchorX, 0.5f});
    }
    engine::Ref<ShopDialogBase> self(this);
    specialTile_->onClick = [self](int id) {
      if (self) self->OnSpecialItemClick(id);
    };
  }
  specialId_ = offer->id;
  specialTile_->Show(*offer, StatusOf(shelf, *offer), GF::UserData->GetMoneyStyleId());
}

void ShopDialogBase::PlaceList(const engine::RectTransform* placement) {
  engine::RectTransform* list = scrolItemRect.get();
  if (!list || !placement) return;
  // Each value is written only when it differs, so a refresh that changes no placement leaves the
  // list's rectangle untouched.
  if (list->anchorMin() != placement->anchorMin()) list->SetAnchorMin(placement->anchorMin());
  if (list->anchorMax() != placement->anchorMax()) list->SetAnchorMax(placement->anchorMax());
  if (list->sizeDelta() != placement->sizeDelta()) list->SetSizeDelta(placement->sizeDelta());
  if (list->anchoredPosition() != placement->anchoredPosition()) {
    list->SetAnchoredPosition(placement->anchoredPosition());
  }
}

void ShopDialogBase::RefreshAffordable() {
  const int money = GF::UserData->MONEY();
  const ShopShelf shelf = CurrentShelf();
  auto judge = [&](ItemDetails* tile) {
    const ShopOffer* offer = tile ? shelf.Find(tile->itemId()) : nullptr;
    // Only a money price can be out of reach here: at 500 with 450 in hand the tile is
    // unaffordable, while gem, ad and owned tiles always pass. A tile whose item is not on the
    // current shelf keeps its look.
    if (offer) tile->SetAffordable(tile->status() != ItemDetails::Status::Money || money >= offer->buyValue);
  };
  // A change of money can arrive before the first refresh, when the count is 0 and no tile is
  // judged.
  for (std::size_t i = 0; i < shownTiles_ && i < tiles_.size(); ++i) judge(tiles_[i].get());
  if (specialId_) judge(specialTile_.get());
}

void ShopDialogBase::ShowList(bool show) {
  if (scrolItemRect) scrolItemRect->gameObject().SetActive(show);
  // Showing the list does not bring the slot back; that is left to ShowSpecial at the next
  // refresh.
  if (!show && specialItemShop) specialItemShop->SetActive(false);
}

std::vector<ItemDetails*> ShopDialogBase::Tiles() const {
  std::vector<ItemDetails*> shown;
  if (!shopContent) return shown;
  engine::GameObject& content = shopContent->gameObject();
  // Walks the children because only they carry the order made by PutForSaleFirst; the check
  // against tiles_ leaves out a child that is no longer, or never was, one of the list's tiles.
  for (int i = 0; i < content.childCount(); ++i) {
    engine::GameObject* child = content.GetChild(i);
    auto* tile = child ? child->GetComponent<ItemDetails>() : nullptr;
    const bool listed = std::any_of(tiles_.begin(), tiles_.end(),
                                    [tile](const engine::Ref<ItemDetails>& t) { return tile && t.get() == tile; });
    if (listed) shown.push_back(tile);
  }
  return shown;
}

ItemDetails* ShopDialogBase::SpecialTile() const {
  // The id alone is not enough: ShowList can turn the slot off while specialId_ is still set.
  return specialId_ && specialItemShop && specialItemShop->activeSelf() ? specialTile_.get() : nullptr;
}

}  // namespace game
