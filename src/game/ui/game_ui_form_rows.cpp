// The rows of the HUD's two panels: the facility upgrade rows with their prices, free-for-ad
// offer and gem upgrade, and the employee hire rows.

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_shiny.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/settings_store.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/follower_shop.h"
#include "game/data/employees_shop_table.h"
#include "game/data/events/player_event_args.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/top_bar.h"
#include "game/ui/ui_extension.h"
#include "game/util/asset_path.h"
#include "game/util/valuer.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/sound_extension.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

namespace {

constexpr engine::Vector2 kRowSize{264, 385};
// The taller size makes room for the gem button, which FillUpgradeRow shows beside the free offer;
// a row with a price or at its top level uses the shorter one.
constexpr engine::Vector2 kRowSizeWithGems{264, 447};
constexpr int kMillisecondsPerMinute = 60000;
constexpr const char* kFreeLabel = "<size=32><sprite name=AD></size><size=30>Free</size>";

// The shine that marks the free offer: a narrow, bright streak every half second.
constexpr float kShineWidth = 0.15f;
constexpr float kShineBrightness = 0.5f;
constexpr float kShineInterval = 0.5f;

// Gives null, with a warning in the log, when the layout lacks the part, so callers check the
// result and the rest of the row is still filled.
engine::GameObject* Child(engine::GameObject& row, std::string_view path) {
  engine::GameObject* found = row.Find(path);
  if (!found) engine::Log::Warning("The HUD row '{0}' has no '{1}'.", row.name(), path);
  return found;
}

void Show(engine::GameObject& row, std::string_view path, bool shown) {
  if (engine::GameObject* child = Child(row, path)) child->SetActive(shown);
}

void Label(engine::GameObject& row, std::string_view path, const std::string& text) {
  engine::GameObject* child = Child(row, path);
  auto* label = child ? child->GetComponent<engine::ui::Text>() : nullptr;
  // Rows are refilled on money changes, so the text is compared first and an unchanged label costs
  // no SetText call.
  if (label && label->text != text) label->SetText(text);
}

engine::ui::Button* ButtonAt(engine::GameObject& row, std::string_view path) {
  // An empty path means the row itself, which carries a button of its own.
  engine::GameObject* child = path.empty() ? &row : Child(row, path);
  return child ? child->GetComponent<engine::ui::Button>() : nullptr;
}

// A button that does exactly `action` when clicked, with the interface click.
void OnlyListener(engine::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  // A row is filled many times over its life. Without this removal each refill would add one more
  // listener, and a single click would run the action several times. An empty action leaves the
  // button with no listener.
  button->onClick.RemoveAllListeners();
  if (!action) return;
  button->onClick.AddListener([action = std::move(action)] {
    SoundExtension::PlayEffect(UIFormBase::kClickSound);
    action();
  });
}

void SetRowSize(engine::GameObject& row, engine::Vector2 size) {
  if (engine::RectTransform* rect = row.rectTransform(); rect && rect->sizeDelta() != size) rect->SetSizeDelta(size);
}

// The row objects of a panel's container for `count` items; rows beyond them are hidden.
std::vector<engine::GameObject*> Rows(engine::RectTransform& content, int count, std::string_view panel) {
  // No row is created here: the container's existing children are used in order, so entry i
  // belongs to item i. With 5 items and 3 children, three rows come back and the warning is
  // logged; with 2 items and 3 children, the third is hidden.
  std::vector<engine::GameObject*> rows;
  int have = content.childCount();
  if (count > have) {
    engine::Log::Warning("The {0} has {1} rows for {2} items; the rest are not shown.", panel, have, count);
  }
  for (int i = 0; i < have; ++i) {
    engine::GameObject& row = content.GetChild(i)->gameObject();
    bool used = i < count;
    row.SetActive(used);
    if (used) rows.push_back(&row);
  }
  return rows;
}

// isRatio tells which of ratio and amount fills the description; the other one keeps its 0.
struct RowFigures {
  std::string titleValue;
  float ratio = 0;
  int amount = 0;
  bool isRatio = false;
};

// What the title shows and what the description is filled with, by the kind of facility and
// of upgrade.
RowFigures Figures(const UpgradeShopTable& r, const UpgradeData& cur, const UpgradeData* next) {
  RowFigures f;
  // Without a next level the current one stands in for it, so the amount comes out as 0 and the
  // ratio as 1, or as 0 when ValueA is 0.
  const UpgradeData& up = next ? *next : cur;
  // The current value is divided by the next because ValueA is a duration where this is used:
  // going from 3000 to 2000 gives 1.5, the factor by which the rate per minute grows. The casts
  // keep the fraction.
  auto ratio = [&] { return up.ValueA == 0 ? 0.0f : static_cast<float>(cur.ValueA) / static_cast<float>(up.ValueA); };
  if (r.ShopType == UpgradeShopType::Dorm && r.ItemOPType == UpgradeOpType::SecondValue) {
    // ValueA counts milliseconds, so 15000 shows as 4 per minute. Integer division drops any
    // remainder, and a ValueA of 0 shows 0 instead of dividing by it.
    f.titleValue = std::to_string(cur.ValueA == 0 ? 0 : kMillisecondsPerMinute / cur.ValueA);
    f.ratio = ratio();
    f.isRatio = true;
  } else if (r.ShopType == UpgradeShopType::MoneyStatue && r.ItemOPType == UpgradeOpType::SecondValue) {
    // The same rate per minute, but kept to one decimal: a ValueA of 8000 shows 7.5, where integer
    // division would show 7.
    f.titleValue = engine::Format(
        "{0:F1}", cur.ValueA == 0 ? 0.0f : static_cast<float>(kMillisecondsPerMinute) / static_cast<float>(cur.ValueA));
    f.ratio = ratio();
    f.isRatio = true;
  } else if (r.ShopType == UpgradeShopType::MoneyStatue && r.ItemOPType == UpgradeOpType::StatueTableSize) {
    // The title is the product of both values, a ValueB below 1 counting as 1. With ValueA going
    // from 4 to 6 and a current ValueB of 3, the title shows 12 and the amount is 3 * 2 = 6.
    f.titleValue = std::to_string(cur.ValueA * std::max(1, cur.ValueB));
    f.amount = std::max(1, cur.ValueB) * (up.ValueA - cur.ValueA);
  } else if (r.ShopType == UpgradeShopType::GameRoom && r.ItemOPType == UpgradeOpType::Capacity) {
    // For this pair the figure is held in ValueB, so the default branch, which reads ValueA, would
    // show the wrong number.
    f.titleValue = std::to_string(cur.ValueB);
    f.amount = up.ValueB - cur.ValueB;
  } else {
    f.titleValue = std::to_string(cur.ValueA);
    f.amount = up.ValueA - cur.ValueA;
  }
  return f;
}

}  // namespace

// Returns true when at least one filled row shows the free offer. Without a current item or a
// container nothing is changed and the answer is false.
bool GameUIForm::RefreshUpgradeView(bool afterAdUpgrade) {
  bool hasAdBt = false;
  UpgradableUnlockable* item = curUpgradableItem.get();
  engine::RectTransform* content = upgradeContent.get();
  if (!item || !content) return hasAdBt;
  std::vector<engine::GameObject*> rows =
      Rows(*content, static_cast<int>(item->UpgradeShopRows.size()), "upgrade panel");
  for (std::size_t i = 0; i < rows.size(); ++i) FillUpgradeRow(*rows[i], static_cast<int>(i), afterAdUpgrade, hasAdBt);
  return hasAdBt;
}

// Looks for the upgrade whose ad key equals the one OnClickUpgradeShopItem stored at the last
// press, and asks the item to offer its next level for an ad. If no displayed row matches, nothing
// happens.
void GameUIForm::OfferAdOnPressedRow() {
  UpgradableUnlockable* item = curUpgradableItem.get();
  engine::RectTransform* content = upgradeContent.get();
  if (!item || !content) return;
  // Limited to the upgrades that have a row object, so one the panel has no room for gets no
  // offer.
  const std::size_t shown = std::min(item->UpgradeShopRows.size(), static_cast<std::size_t>(content->childCount()));
  for (std::size_t i = 0; i < shown; ++i) {
    const int id = item->UpgradeShopRows[i]->Id;
    if (item->UpgradeByAdKey(id) == lastUpgradeItemKey) {
      item->OfferNextLevelForAd(id);
      return;
    }
  }
}

// The caller must have checked curUpgradableItem and pass an index within UpgradeShopRows, as
// RefreshUpgradeView does. hasAdBt is set to true by a row with the offer and is not reset by the
// others, so it adds up over the whole panel.
void GameUIForm::FillUpgradeRow(engine::GameObject& row, int index, bool afterAdUpgrade, bool& hasAdBt) {
  UpgradableUnlockable& item = *curUpgradableItem;
  const UpgradeShopTable& r = *item.UpgradeShopRows[static_cast<std::size_t>(index)];
  const int id = r.Id;
  const UpgradeData* cur = item.GetCurLevelRow(id);
  const UpgradeData* next = item.GetNextLevelRow(id);
  if (!cur) return;
  const bool isMax = item.IsMaxLevel(id);

  engine::ui::Button* rowButton = ButtonAt(row, "");
  // By default a press anywhere on the row asks for the upgrade. The free offer further down takes
  // this listener away again, so it has to be restored on each fill.
  OnlyListener(rowButton, [this, id] { OnClickUpgradeShopItem(id); });
  if (rowButton) rowButton->SetEnabled(!isMax);

  RowFigures figures = Figures(r, *cur, next);
  Label(row, "Title", engine::Format("{0}: {1}", r.ItemTitle, figures.titleValue));

  engine::ui::Button* moneyBtn = ButtonAt(row, "Bottom/MoneyBtn");
  engine::GameObject* diamondBtnObject = Child(row, "Bottom/DiamondBtn");
  // The money button starts each fill disabled and is enabled by the free offer alone, so a row
  // whose offer has ended goes back to taking clicks through its own button.
  if (moneyBtn) moneyBtn->SetEnabled(false);
  auto* shiny = moneyBtn ? moneyBtn->gameObject().GetComponent<engine::ui::UIShiny>() : nullptr;
  if (shiny) {
    shiny->width = kShineWidth;
    shiny->brightness = kShineBrightness;
    shiny->interval = kShineInterval;
  }

  // A missing next level is shown like the top level, since there is no price to read. This also
  // lets the other branch use next without a check.
  if (isMax || !next) {
    // The row object is reused and may still show another state, so each of the three states sets
    // the label, money bar, grey image, gem button, shine and size anew.
    Label(row, "Bottom/MoneyBtn/Label", "MAX");
    Show(row, "Bottom/MoneyBtn/Label", true);
    Show(row, "Bottom/MoneyBtn/MoneyBar", false);
    Show(row, "Bottom/MoneyBtn/GreyImg", false);
    Label(row, "Bottom/Description", "MAX LEVEL");
    if (diamondBtnObject) diamondBtnObject->SetActive(false);
    if (shiny) shiny->SetEnabled(false);
    SetRowSize(row, kRowSize);
  } else {
    const int price = item.GetUpgradePrice(next->Price);
    const int money = GF::UserData->MONEY();
    // The offer needs a player short of money, the stored flag under this upgrade's ad key, and a
    // rewarded ad that is ready. With afterAdUpgrade set, the ad need not be ready. At a price of
    // 100, a player with 100 sees the price and one with 99 may see the offer.
    const bool showAd = money < price && GF::Setting->GetBool(item.UpgradeByAdKey(id)) &&
                        (afterAdUpgrade || HudAds::IsRewardedAdReady());
    if (shiny) shiny->SetEnabled(showAd);
    if (showAd) {
      Label(row, "Bottom/MoneyBtn/Label", kFreeLabel);
      Show(row, "Bottom/MoneyBtn/Label", true);
      if (engine::GameObject* label = Child(row, "Bottom/MoneyBtn/Label"); label && label->childCount() > 0) {
        if (engine::RectTransform* first = label->GetChild(0)->rectTransform()) first->SetAnchoredPosition({0, -4});
      }
      Show(row, "Bottom/MoneyBtn/MoneyBar", false);
      hasAdBt = true;
      if (diamondBtnObject) {
        diamondBtnObject->SetActive(true);
        Show(row, "Bottom/DiamondBtn/GreyImg", false);
        engine::ui::Button* gems = diamondBtnObject->GetComponent<engine::ui::Button>();
        // The gem button can be pressed whatever the balance is; UpgradeByDiamond checks the gems
        // when it is clicked.
        if (gems) gems->interactable = true;
        OnlyListener(gems, [this, id] { UpgradeByDiamond(id); });
      }
      SetRowSize(row, kRowSizeWithGems);
      // While the offer shows, the upgrade is asked for through the money or gem button, so a
      // press elsewhere on the row must not start it as well.
      OnlyListener(rowButton, {});
      if (moneyBtn) {
        moneyBtn->SetEnabled(true);
        moneyBtn->interactable = true;
        OnlyListener(moneyBtn, [this, id] { OnClickUpgradeShopItem(id); });
      }
      Show(row, "Bottom/MoneyBtn/GreyImg", false);
    } else {
      Show(row, "Bottom/MoneyBtn/Label", false);
      Show(row, "Bottom/MoneyBtn/MoneyBar", true);
      Label(row, "Bottom/MoneyBtn/MoneyBar/Label", Valuer::ToCoins(price));
      Label(row, "Bottom/MoneyBtn/MoneyBar/Icon", TopBar::CashIcon());
      // Having exactly the price is enough. When it is not met, the row's button is disabled too,
      // because it is the one that takes the click in this state.
      const bool affordable = money >= price;
      if (rowButton) rowButton->SetEnabled(affordable);
      if (moneyBtn) moneyBtn->interactable = affordable;
      Show(row, "Bottom/MoneyBtn/GreyImg", !affordable);
      if (diamondBtnObject) diamondBtnObject->SetActive(false);
      SetRowSize(row, kRowSize);
    }
    Label(
        row, "Bottom/Description",
        figures.isRatio ? engine::Format(r.Description, figures.ratio) : engine::Format(r.Description, figures.amount));
  }

  // A row keeps its icon while it shows the same line: money changes refresh every row.
  engine::GameObject* icon = Child(row, "Icon");
  // The remembered name belongs to the row object, not to the upgrade, so a row reused for a line
  // with another icon loads the new one.
  std::string& shownIcon = rowIcons_[row.GetInstanceID()];
  if (icon && shownIcon != r.ItemIcon) {
    // Noted before the load ends, so a refresh in the meantime does not request the same sprite
    // again.
    shownIcon = r.ItemIcon;
    engine::Ref<engine::ui::Image> image(icon->GetComponent<engine::ui::Image>());
    UIExtension::LoadSprite(AssetPath::GetSpritesPath(r.ItemIcon), [image](std::shared_ptr<const UISprite> sprite) {
      // The image may be gone by the time the sprite arrives. A null sprite, which LoadSprite
      // hands over for an asset that is neither sprite nor texture, leaves the old picture in
      // place.
      if (!image || !sprite) return;
      image->sprite = sprite->texture ? sprite->texture->name : sprite->name;
    });
  }
}

void GameUIForm::OnClickUpgradeShopItem(int id) {
  if (UpgradableUnlockable* item = curUpgradableItem.get()) {
    // Stored before the event is fired, so that OfferAdOnPressedRow can already find the pressed
    // row when handlers react.
    lastUpgradeItemKey = item->UpgradeByAdKey(id);
    GF::Event->Fire(item, PlayerEventArgs::Fill(PlayerEventType::UpgradeItem, id));
  }
}

void GameUIForm::UpgradeByDiamond(int id) {
  UpgradableUnlockable* item = curUpgradableItem.get();
  int gems = GF::UserData->DIAMOND();
  // Both checks come before the payment, so a missing item or too few gems costs the player
  // nothing. The gems are deducted before the event goes out.
  if (!item || gems < kDiamondUpgradePrice) return;
  GF::UserData->SetDIAMOND(gems - kDiamondUpgradePrice);
  GF::Event->Fire(item, PlayerEventArgs::Fill(PlayerEventType::UpgradeByDiamond, id));
}

void GameUIForm::RefreshShopView() {
  engine::RectTransform* content = shopContent.get();
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  if (!targetShop || !content || !blocks) return;
  const auto* table = GF::DataTable->GetDataTable<EmployeesShopTable>();
  const std::vector<int> ids = blocks->HirePanelOffers();
  const FollowerShop* seller = FollowerShop::FromSender(targetShop);
  std::vector<engine::GameObject*> rows = Rows(*content, static_cast<int>(ids.size()), "hire panel");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject& row = *rows[i];
    const int id = ids[i];
    // A missing table row blanks the title and leaves the icon as it was; price and availability
    // come from the blocks manager and are still filled in.
    const EmployeesShopTable* shopRow = table ? table->GetDataRow(id) : nullptr;
    engine::ui::Button* button = ButtonAt(row, "");
    OnlyListener(button, [this, id] { OnClickShopItem(id); });
    const bool available = blocks->GetShopItemAmount(id) > 0;
    if (button) button->interactable = available;
    Label(row, "Title", shopRow ? shopRow->Title : std::string());
    if (engine::GameObject* toggle = Child(row, "Toggle")) {
      if (auto* on = toggle->GetComponent<engine::ui::Toggle>()) on->SetIsOn(available);
    }
    // The "MAX" label and the price bar take turns: the label shows once no amount is left to
    // hire.
    Show(row, "Toggle/Label", !available);
    Show(row, "Toggle/MoneyBar", available);
    if (available) {
      const int listed = blocks->GetItemPrice(id);
      // A follower shop derives its own price from the listed one; when the sender is no such
      // shop, the listed price is shown.
      const int price = seller ? seller->GetItemPrice(listed) : listed;
      Label(row, "Toggle/MoneyBar/Label", Valuer::ToCoins(price));
      Label(row, "Toggle/MoneyBar/Icon", TopBar::CashIcon());
    } else {
      Label(row, "Toggle/Label", "MAX");
    }
    if (shopRow) {
      Label(row, "Icon", engine::Format("<sprite name={0}>", engine::EnumName(static_cast<ActType>(shopRow->ActType))));
    }
  }
}

void GameUIForm::OnClickShopItem(int id) {
  // No money is taken here: the event carries the hire's id, with the shop as its sender.
  if (targetShop) GF::Event->Fire(targetShop, PlayerEventArgs::Fill(PlayerEventType::BuyFollower, id));
}

}  // namespace game
