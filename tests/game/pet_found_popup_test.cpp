// The pet's gift on the HUD: seconds count only while a pet is selected, the popup names the pet
// and shows its picture, and once it has gone a gem is the player's.

#include "game/ui/pet_found_popup.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/pet_table.h"
#include "game/progress/user_data_component.h"
#include "game_services.h"

namespace {

using game::GF;

class PetFoundPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GF::DataTable->CreateDataTable<game::PetTable>()->ParseText("\t1\tPuppy\t-\tPet_Dog\tPet/Dog\t1\t600\t0\t0\t0\n");
    engine::GameObject* hud = world.CreateGameObject("Hud", nullptr, true);
    popup = hud->AddComponent<game::PetFoundPopup>();
    popup->petFound_intervalTime = 10;
    world.Step(kDt);
    popup->BeginPetFoundTimer();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Step(kDt);
  }
  static void SelectPet(int id) { GF::Setting->SetInt("SHOP_PET_ITEM_SELECTED", id); }
  engine::GameObject* Card() const { return popup->gameObject().FindInChildren("PetFoundPanel"); }

  static constexpr float kDt = 0.1f;
  engine::World world;
  game_test::GameServices services{world};
  game::PetFoundPopup* popup = nullptr;
};

TEST_F(PetFoundPopupTest, WithoutAPetTheTimerStandsStill) {
  Run(30);
  EXPECT_EQ(popup->tempPetTime(), 10);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(GF::UserData->DIAMOND(), 0);
}

TEST_F(PetFoundPopupTest, TenSecondsWithAPetBringOneGemAndStartTheNextRound) {
  SelectPet(1);
  Run(4);
  SelectPet(-1);
  Run(20);  // the pet is put away: these seconds do not count
  EXPECT_EQ(popup->tempPetTime(), 6);
  SelectPet(1);
  Run(6.05f);
  ASSERT_TRUE(popup->IsShowing());
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->activeSelf());
  const auto* text = Card()->FindInChildren("Text")->GetComponent<engine::ui::Text>();
  EXPECT_NE(text->text.find("Puppy found a gem for you"), std::string::npos) << text->text;
  EXPECT_EQ(GF::UserData->DIAMOND(), 0) << "the gem comes when the popup goes";

  Run(4);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_FALSE(Card()->activeSelf());
  EXPECT_EQ(GF::UserData->DIAMOND(), 1);
  EXPECT_EQ(popup->tempPetTime(), 10);
}

}  // namespace
