#include "game/world/facility_doors.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "level_world_fixture.h"

namespace level_world_test {
namespace {

class FacilityDoorsTest : public LevelWorldTest {
 protected:
  FacilityDoorsTest() {
    owner = Player({0, 0, 0});
    entrance = &owner->gameObject().CreateChild("EnterDoor")->transform();
    exit = &owner->gameObject().CreateChild("ExitDoor")->transform();
  }

  float Angle(const engine::Transform& door) const { return game::FacilityDoors::Angle(&door); }

  StandIn* owner = nullptr;
  engine::Transform* entrance = nullptr;
  engine::Transform* exit = nullptr;
};

TEST_F(FacilityDoorsTest, AnglesReadBackSignedAndWithoutADoorAsShut) {
  // Euler angles come back between 0 and 360, so 240 has to be turned into 240 - 360 = -120.
  entrance->SetLocalEulerAngles({0, -120, 0});
  EXPECT_NEAR(Angle(*entrance), -120, 1e-3f) << "read back as 240";
  entrance->SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(Angle(*entrance), 90, 1e-3f);
  EXPECT_EQ(game::FacilityDoors::Angle(nullptr), 0);
}

// A whole turn takes 1.2 s, so opening to 120 takes 0.4 s; the exit door follows 0.5 s later
// and takes as long as the entrance, though its own way is only half as long.
TEST_F(FacilityDoorsTest, BothDoorsTurnInTheTimeTheEntranceNeedsTheExitLater) {
  // Starting at -60 leaves the exit door 60 degrees to go, 0.2 s at the entrance's speed; that it
  // takes 0.4 s shows the shared duration.
  exit->SetLocalEulerAngles({0, -60, 0});
  game::FacilityDoors::Turn(*owner, entrance, exit, -120, 1.2f, 0.5f);
  Run(0.34f);
  EXPECT_GT(Angle(*entrance), -119.5f) << "still turning";
  Run(0.1f);
  EXPECT_NEAR(Angle(*entrance), -120, 1e-3f);
  EXPECT_NEAR(Angle(*exit), -60, 1e-3f) << "the exit waits";
  Run(0.3f);
  EXPECT_GT(Angle(*exit), -119.5f) << "0.26 s into its turn, more than its own way would take";
  // About 0.94 s in total, past the exit's end at 0.5 + 0.4 = 0.9 s.
  Run(0.2f);
  EXPECT_NEAR(Angle(*exit), -120, 1e-3f);
  game::FacilityDoors::Turn(*owner, entrance, nullptr, 0, 1.2f);
  Run(0.42f);
  EXPECT_NEAR(Angle(*entrance), 0, 1e-3f) << "shut again in the same 0.4 s";
}

TEST_F(FacilityDoorsTest, TheDoorsCloseAfterTheDelayUnlessSomeoneIsStillPassing) {
  struct Case {
    bool passing;
    int closes;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    int closes = 0;
    // The callbacks hold references to this round's variables, so the runs below go past the delay
    // before the round ends.
    game::FacilityDoors::CloseUnlessPassing(
        *owner, [&] { return c.passing; }, [&] { ++closes; });
    Run(game::FacilityDoors::kCloseDelay - 0.1f);
    EXPECT_EQ(closes, 0) << "passing " << c.passing;
    Run(0.2f);
    EXPECT_EQ(closes, c.closes) << "passing " << c.passing;
  }
}

}  // namespace
}  // namespace level_world_test
