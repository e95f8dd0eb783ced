#pragma once
// ShopDialogBase: what the item shop and the pet shop dialogs share. The panel slides up from
// below the screen when the dialog opens and back down before it closes ("NO", the back key),
// which also hands the camera back from the kiosk. The list shows one tile per item for sale or
// owned, items still for sale first; a special item, when one is picked, stands in its own slot
// above the list, which then takes the lower half. A tap goes to the ShopCounter; what it came
// to is shown at once on the tiles, and a purchase that cannot be paid says so in a toast.
//
// The derived dialogs say which shelf is on show and when the special slot is picked anew.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/shops/shop_counter.h"
#include "game/ui/item_details.h"
#include "game/ui/ui_form_base.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class ShopDialogBase : public UIFormBase {
 public:
  static constexpr float kSlideSeconds = 0.6f;
  // The panel waits this far below its height under the screen.
  static constexpr float kHiddenMargin = 10;
  static constexpr std::string_view kNotEnoughMoney = "Not enough money";
  static constexpr std::string_view kNotEnoughGems = "Not enough gems";
  static constexpr std::string_view kNoAdReady = "Sponsor on the road~";
  static constexpr float kToastSeconds = 1.5f;
  static constexpr float kSpecialTileAnchorX = 0.8f;
  static constexpr const char* kCloseButtonId = "NO";

  // --- layout ---
  engine::Ref<engine::RectTransform> panelRect;
  engine::Ref<engine::RectTransform> shopContent;
  engine::Ref<engine::RectTransform> scrolItemRect;
  engine::Ref<engine::RectTransform> halfRect;
  engine::Ref<engine::RectTransform> fullRect;
  engine::Ref<engine::GameObject> specialItemShop;
  engine::Vector2 tileSize{200, 250};
  engine::Vector2 specialTileSize{200, 250};

  void OnOpen(const framework::UserData& userData) override;
  void OnClose(bool isShutdown, const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;
  void Reflect(engine::FieldVisitor& v) override;

  void OnItemClick(int id);
  void OnSpecialItemClick(int id);
  void RefreshShopView(bool refreshSpecialItem, bool scrollToTop);

  // The shown tiles in list order, and the special tile (null while the slot is empty).
  std::vector<ItemDetails*> Tiles() const;
  ItemDetails* SpecialTile() const;
  int curLevel() const { return curLevel_; }
  int maxLevel() const { return maxLevel_; }

 protected:
  virtual ShopKind Kind() const = 0;
  // The shelf on show now.
  virtual ShopShelf CurrentShelf() const = 0;
  // Whether this refresh may pick the special slot anew, and what it picked.
  virtual bool MayPickSpecial() const { return true; }
  virtual void NoteSpecialPicked(bool /*picked*/) {}
  virtual void NoteSpecialBought() {}
  virtual bool TabChangedSinceRefresh() const { return false; }
  virtual void NoteRefreshed() {}
  // Hides the list and the special slot (a locked tab shows its lock panel instead).
  void ShowList(bool show);
  void SlideIn();

 private:
  void Tap(int id, bool special);
  void Tell(ShopCounter::TapResult result);
  ItemDetails::Status StatusOf(const ShopShelf& shelf, const ShopOffer& offer) const;
  ItemDetails& TileAt(std::size_t index);
  void ShowSpecial(const ShopShelf& shelf, const ShopOffer* offer);
  void PlaceList(const engine::RectTransform* placement);
  void PutForSaleFirst(const ShopShelf& shelf, std::size_t count);
  void RefreshAffordable();
  void SlideOutAndClose();
  float HiddenY() const;

  std::vector<engine::Ref<ItemDetails>> tiles_;
  std::size_t shownTiles_ = 0;
  engine::Ref<ItemDetails> specialTile_;
  std::optional<int> specialId_;
  int curLevel_ = 1;
  int maxLevel_ = 1;
  bool closingSlide_ = false;
};

}  // namespace game
