#pragma once
// ItemDetails: one tile of a shop dialog — the item's picture on a white card, its name, and
// one status along the bottom: the price in money, in gems, an ad to watch, free, owned, or
// worn (the card turns green). The tile is built in code under the dialog's list and named
// after its item's id; its button calls back with that id. Showing the same state again
// changes nothing, so a settled list is not laid out anew.
//
// It decides nothing: the dialog tells it what the item costs and whether it is owned or worn.

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct ShopOffer;

class ItemDetails : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ItemDetails";
  // What the bottom of the tile says (the layout's status images).
  enum class Status { Owned, Money, Ad, Gems, Worn, Free };

  // A tile as the last child of `parent`, `size` big, calling `onClick` with its item's id.
  static ItemDetails* Build(engine::GameObject& parent, const engine::Vector2& size);
  // The id of the tile's button while it shows item `itemId`: "ITEM_<id>".
  static std::string ButtonId(int itemId) { return "ITEM_" + std::to_string(itemId); }

  void Show(const ShopOffer& offer, Status status, int moneyStyle);
  // Money tiles read dimmer, and their price red, while the player cannot pay.
  void SetAffordable(bool affordable);

  int itemId() const { return itemId_; }
  Status status() const { return status_; }
  bool affordable() const { return affordable_; }
  engine::ui::Button* btn() const { return btn_.get(); }

  bool isSpecialItem = false;
  std::function<void(int)> onClick;

 private:
  void Paint();

  engine::Ref<engine::ui::Image> backgroundImg_, icon_, statusBack_, statusIcon_;
  engine::Ref<engine::ui::Text> nameTxt_, amountTxt_;
  engine::Ref<engine::ui::Button> btn_;
  int itemId_ = -1;
  Status status_ = Status::Free;
  bool affordable_ = true;
  bool shown_ = false;
};

}  // namespace game
