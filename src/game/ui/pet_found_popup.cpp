/*
 * Builds a hidden card in Awake, then runs a cycle: Update counts whole seconds down,
 * ShowPetFoundPanel grows the card and schedules its removal, and HidePetFoundPanel shrinks it,
 * gives the gem and restarts the countdown. While showing_ is set, Update counts nothing, so a new
 * gift cannot start during the current one. The delayed steps hold a Ref to the popup and check it
 * before use.
 */
#include "game/ui/pet_found_popup.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/data/pet_table.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_shelf.h"
#include "game/ui/code_built_ui.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/localization_extension.h"

namespace game {

namespace {

namespace ui = CodeBuiltUi;

// Also the key for the localized text, so the leading space that separates it from the pet's name
// is part of the key.
constexpr std::string_view kPetFoundText = " found a gem for you";
constexpr std::string_view kPetGemMark = " <size=32><sprite name=Gem></size>";
const engine::Vector2 kPetCardSize{500, 120};

}  // namespace

void PetFoundPopup::Reflect(engine::FieldVisitor& v) {
  v.Field("petFound_intervalTime", petFound_intervalTime);
  v.Field("petFoundPanel_showTime", petFoundPanel_showTime);
}

void PetFoundPopup::Awake() {
  engine::GameObject* card = ui::Box(gameObject(), "PetFoundPanel", {0.5f, 0.5f}, kPetCardSize);
  ui::Paint(*card, "RoundedCard", {1, 1, 1, 1})->type = engine::ui::Image::Type::Sliced;
  engine::GameObject* circle = ui::Box(*card, "Circle", {0, 0.5f}, {104, 104}, {62, 0});
  ui::Paint(*circle, "Circle", {1, 0.84f, 0.31f, 1});
  petIcon_ = ui::Paint(*ui::Box(*circle, "PetIcon", {0.5f, 0.5f}, {88, 88}), "", {1, 1, 1, 1});
  engine::GameObject* bar = ui::Band(*card, "Bar", {0.25f, 0}, {1, 1});
  text_ = ui::Label(*ui::Band(*bar, "Text", {0, 0}, {1, 1}), "", 28, {0.27f, 0.3f, 0.36f, 1});
  card->SetActive(false);
  panel_ = card;
  BeginPetFoundTimer();
}

void PetFoundPopup::BeginPetFoundTimer() {
  tempPetTime_ = petFound_intervalTime;
  // Drops the part of a second already gathered, so the new interval is a full one.
  secondClock_ = 0;
}

int PetFoundPopup::SelectedPet() { return ShopShelf(ShelfKeys::Pets(), {}).Selected(); }

void PetFoundPopup::Update() {
  if (showing_) return;
  secondClock_ += world().time().deltaTime;
  // A long frame can hold several seconds: 2.5 seconds on an empty clock count twice and leave
  // 0.5. The loop ends early once the card shows.
  while (secondClock_ >= 1 && !showing_) {
    // Taken off before the pet is checked, so seconds without a pet are used up instead of piling
    // up, and the continue below cannot loop forever.
    secondClock_ -= 1;
    if (SelectedPet() == ShopShelf::kNone) continue;
    if (--tempPetTime_ <= 0) ShowPetFoundPanel();
  }
}

void PetFoundPopup::ShowPetFoundPanel() {
  auto* table = GF::DataTable->GetDataTable<PetTable>();
  const PetTable* row = table ? table->GetDataRow(SelectedPet()) : nullptr;
  engine::GameObject* card = panel_.get();
  // Without a table row or a card, a full interval passes before the next try; otherwise the spent
  // countdown would try again every second.
  if (!row || !card) {
    BeginPetFoundTimer();
    return;
  }
  showing_ = true;
  text_->SetText(LocalizationExtension::GetLocalString(row->Name) +
                 LocalizationExtension::GetLocalString(kPetFoundText) + std::string(kPetGemMark));
  petIcon_->sprite = row->ItemIcon;
  card->SetActive(true);
  card->transform().SetLocalScale(engine::Vector3(kHiddenScale));
  world().tweens().Scale(card->transform(), kShownScale, kScaleSeconds).SetTarget(card->transform());
  engine::Ref<PetFoundPopup> self(this);
  // The wait starts together with the growth, so by default it is 0.6 seconds of growing plus 2 at
  // full size, 2.6 in all.
  world().scheduler().DelayedCall(
      kScaleSeconds + petFoundPanel_showTime,
      [self] {
        if (self) self->HidePetFoundPanel();
      },
      this);
}

void PetFoundPopup::HidePetFoundPanel() {
  engine::GameObject* card = panel_.get();
  if (!card) return;
  engine::Ref<PetFoundPopup> self(this);
  world()
      .tweens()
      .Scale(card->transform(), kHiddenScale, kScaleSeconds)
      .SetTarget(card->transform())
      .OnComplete([self] {
        if (!self) return;
        if (self->panel_) self->panel_->SetActive(false);
        if (GameUIForm* hud = GameUIForm::Instance; hud && self->text_) {
          hud->AddDiamond(1, 1, self->text_->transform().position(), 0.25f, nullptr, 0.25f, 0.5f, false);
        } else {
          // Without the counter to fly to, the gem is given at once rather than lost.
          GF::UserData->AddDIAMOND(1);
        }
        self->showing_ = false;
        self->BeginPetFoundTimer();
      });
}

}  // namespace game
