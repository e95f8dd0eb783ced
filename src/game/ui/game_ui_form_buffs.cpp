// The HUD's buff slots: one under the other at the right edge, one per running buff, as many as
// the layout holds.

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/buff_data.h"

namespace game {

namespace {

constexpr int kSecondsPerMinute = 60;

// Gives null both when the slot has no child at the path and when that child lacks the component,
// so a slot may leave a part out and callers test before use.
template <class T>
T* Part(engine::Transform& slot, std::string_view path) {
  engine::Transform* part = slot.Find(path);
  return part ? part->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void GameUIForm::RefreshBuffItems(const std::vector<BuffData>& buffs) {
  engine::RectTransform* panel = buffPanel.get();
  if (!panel) return;
  if (buffs.size() > static_cast<std::size_t>(panel->childCount())) {
    engine::Log::Info("GameUIForm: {0} buffs run and the buff panel shows {1}.", buffs.size(), panel->childCount());
  }
  // FillBuffSlotTime never works out less than 0 seconds, so -1 matches nothing and the refresh at
  // the end writes the time of each visible slot anew.
  buffSlotSeconds_.assign(buffs.size(), -1);
  for (int i = 0; i < panel->childCount(); ++i) {
    engine::Transform& slot = *panel->GetChild(i);
    const bool shown = static_cast<std::size_t>(i) < buffs.size();
    slot.gameObject().SetActive(shown);
    if (!shown) continue;
    const BuffData& buff = buffs[static_cast<std::size_t>(i)];
    if (auto* icon = Part<engine::ui::Image>(slot, "Icon"); icon && buff.buffTable)
      icon->sprite = buff.buffTable->BuffIcon;
    if (auto* amount = Part<engine::ui::Text>(slot, "Text"); amount && buff.buffTable) {
      amount->SetText(engine::Format("X{0}", buff.buffTable->Amount));
    }
  }
  // Holds the full buff count, not the visible one, and is set before the call below: with 5 buffs
  // and 3 slots, storing 3 would make RefreshBuffItemsData see 3 against 5 and call back here
  // without end.
  shownBuffSlots_ = static_cast<int>(buffs.size());
  RefreshBuffItemsData(buffs);
}

// Only the number of buffs is compared, so a caller that swaps one buff for another must use
// RefreshBuffItems to get the new icon and amount.
void GameUIForm::RefreshBuffItemsData(const std::vector<BuffData>& buffs) {
  engine::RectTransform* panel = buffPanel.get();
  if (!panel) return;
  // A HUD opened while buffs ran, or a list changed behind its back, lays its slots out anew.
  if (shownBuffSlots_ != static_cast<int>(buffs.size())) {
    RefreshBuffItems(buffs);
    return;
  }
  const std::size_t slots = std::min(buffs.size(), static_cast<std::size_t>(panel->childCount()));
  for (std::size_t i = 0; i < slots; ++i) {
    engine::Transform& slot = *panel->GetChild(static_cast<int>(i));
    if (auto* slider = Part<engine::ui::Slider>(slot, "Slider")) slider->SetValue(buffs[i].RemainingShare());
    FillBuffSlotTime(slot, i, buffs[i]);
  }
}

void GameUIForm::FillBuffSlotTime(engine::Transform& slot, std::size_t index, const BuffData& buff) {
  // Rounded up so that the label reads 0:00 only when the time is up: 64.2 seconds left gives 65
  // and shows 1:05, and a negative duration shows 0:00.
  const int seconds = std::max(0, static_cast<int>(std::ceil(buff.duration)));
  // Refreshes within the same whole second leave the text alone.
  if (index >= buffSlotSeconds_.size() || buffSlotSeconds_[index] == seconds) return;
  buffSlotSeconds_[index] = seconds;
  if (auto* label = Part<engine::ui::Text>(slot, "Time")) {
    const int rest = seconds % kSecondsPerMinute;
    label->SetText(engine::Format("{0}:{1}{2}", seconds / kSecondsPerMinute, rest < 10 ? "0" : "", rest));
  }
}

bool GameUIForm::IsDialogLoading(UIViews viewId) const {
  // A view without an asset name counts as not loading.
  const std::string asset = UIExtension::GetUIFormAssetName(viewId);
  return !asset.empty() && GF::UI->IsLoadingUIForm(asset);
}

}  // namespace game
