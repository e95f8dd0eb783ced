/*
 * Checks how cars share a closed road of 200 m: when one may spawn, how they keep apart, where
 * they halt and how passengers get off. A test builds the road and the stops first and then the
 * manager, because creating the manager puts the waiting stops into the scene and runs the first
 * frame. Stops begin locked, so a test that wants service unlocks them before it places or awaits
 * cars. Cars are either set on the road by hand at a chosen distance or come through the manager's
 * own queue. Time passes only through the frame helpers, in fixed steps of 1/50 s, so limits on
 * distance can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bus_stop_scene.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "game/characters/follower_entity.h"

namespace bus_stop_test {
namespace {

// A square road of 4 × 50 m; the stops stand beside its first side.
constexpr float kSide = 50;
constexpr float kLength = 4 * kSide;

class BusStopManagerTest : public BusStopScene {
 protected:
  // One stop with room for 4 and no cars of its own; cars are put on the road by hand.
  game::BusStop* OneStop(float x = 20) {
    engine::RoadPath* road = Road(kSide);
    game::BusStop* stop = Stop("Stop", {x, 0, 3}, {4});
    // The manager's first frame has run when this returns, so the stop already knows its manager
    // and its distance on the road.
    Manager(*road, {stop});
    return stop;
  }
};

TEST_F(BusStopManagerTest, StopsLearnWhereTheyStandOnTheRoad) {
  game::BusStop* stop = OneStop(20);
  EXPECT_EQ(stop->Manager, manager);
  EXPECT_NEAR(stop->Distance, 20, 0.05f);
  EXPECT_NEAR(stop->PositionOnPath.x, 20, 0.05f);
  EXPECT_NEAR(stop->PositionOnPath.z, 0, 0.05f);
  // Distances wrap in both directions: 205 becomes 5 and -5 becomes 195.
  EXPECT_NEAR(manager->GetLoopDistance(kLength + 5), 5, 1e-3f);
  EXPECT_NEAR(manager->GetLoopDistance(-5), kLength - 5, 1e-3f);
  EXPECT_EQ(manager->GetBusStopColor(stop->Id()), game::CarColorType::Blue);
  EXPECT_EQ(manager->GetBusStopColor(stop->Id() + 100), game::CarColorType::Blue) << "no stop has that id";
  EXPECT_TRUE(manager->RecordJsonData().is_null()) << "the manager keeps no record of its own";
}

// A car near the start of the road, on either side of the wrap, keeps new cars from spawning.
struct GateCase {
  float distance;
  bool spawnAllowed;
};

class SpawnGateTest : public BusStopManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SpawnGateTest, ACarNearTheStartOfTheRoadHoldsTheNextSpawn) {
  game::BusStop* stop = OneStop();
  Unlock(*stop);
  // The car has to belong to an open stop, since without one spawning is refused for another
  // reason and the distance would prove nothing.
  Car(stop->Id(), GetParam().distance);  // 4 long, 2 apart: the start is blocked within 6 m
  EXPECT_EQ(manager->CanSpawnCar(), GetParam().spawnAllowed) << "car at " << GetParam().distance;
}

// Both limits count as blocked. Past the start that is 6 m (half of each car plus the gap), so 6
// blocks and 6.1 does not. Before the end of the loop it is 4 m, so 196 blocks and 195.9 does not.
INSTANTIATE_TEST_SUITE_P(Distances, SpawnGateTest,
                         ::testing::Values(GateCase{0, false}, GateCase{6, false}, GateCase{6.1f, true},
                                           GateCase{100, true}, GateCase{kLength - 4.1f, true},
                                           GateCase{kLength - 4, false}, GateCase{kLength - 1, false}));

TEST_F(BusStopManagerTest, NothingSpawnsWithoutAnOpenStopOrWhileACarLoads) {
  game::BusStop* stop = OneStop();
  EXPECT_FALSE(manager->CanSpawnCar()) << "every stop is locked";
  Unlock(*stop);
  EXPECT_TRUE(manager->CanSpawnCar());
  // The road is still empty here, so the refusal comes from the loading list alone: a car counts
  // as in the way before it has a place on the road.
  manager->loadingCarList.push_back(99);
  EXPECT_FALSE(manager->CanSpawnCar());
}

// Whether a car at `self` may move with one other car (4 long) at `other`.
struct GapCase {
  const char* name;
  // Distances mark the middle of a car, which is why half a length is added for its front and
  // taken off for its rear.
  float self;
  float other;
  bool moves;
};

class KeepDistanceTest : public BusStopManagerTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(KeepDistanceTest, ACarWaitsWhenTheNextRearIsWithinItsFrontAndTheGap) {
  OneStop();
  game::CarEntity* car = Car(0, GetParam().self);
  Car(0, GetParam().other);
  // From 50 the reach ends at 54: a car at 55 has its rear at 53 and blocks, one at 56.1 has it at
  // 54.1 and does not. From 199 the reach wraps to 3, so a rear at 2 blocks and one at 4 is clear.
  // From 197 it runs to 201, and a car at 1 has its rear at -1, that is 199, which lies inside.
  EXPECT_EQ(manager->CanMove(*car), GetParam().moves) << GetParam().name;
  manager->enableCarCollision = false;
  EXPECT_TRUE(manager->CanMove(*car)) << "without collision cars never wait";
}

// Front reach is 4 / 2 + 2 = 4; the other car's rear is 2 behind its distance.
INSTANTIATE_TEST_SUITE_P(Gaps, KeepDistanceTest,
                         ::testing::Values(GapCase{"close ahead", 50, 55, false},
                                           GapCase{"just clear", 50, 56.1f, true}, GapCase{"behind", 50, 45, true},
                                           GapCase{"ahead across the wrap", kLength - 1, 4, false},
                                           GapCase{"clear across the wrap", kLength - 1, 6, true},
                                           GapCase{"rear wrapped behind the end", kLength - 3, 1, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // spaces of the readable case name are replaced.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(BusStopManagerTest, AFastCarNeverClosesOnASlowOneAlsoAcrossTheEndOfTheLoop) {
  OneStop(-1000);  // no stop on the road to halt at
  // The speeds are changed on copies, as the table's row is shared by the other cars. The cars
  // keep pointers to these copies, so they have to live as long as the frames run.
  game::CarTable fast = *carRow;
  fast.MoveSpeed = 30;
  game::CarTable slow = *carRow;
  slow.MoveSpeed = 10;
  game::CarEntity* behind = Car(0, kLength - 40);
  behind->carData = &fast;
  game::CarEntity* ahead = Car(0, kLength - 30);
  ahead->carData = &slow;
  float closest = 1e9f;
  bool wrapped = false;
  bool overtaken = false;
  Run(8, [&] {
    // A car's distance can pass the loop's length for a frame, and its rear can fall below 0 just
    // after the start, so both ends are wrapped before they are compared. At the beginning the
    // rear is at 168 and the front at 162, a gap of 6.
    float rear = manager->GetLoopDistance(ahead->Distance - ahead->CarSize.z * 0.5f);
    float front = manager->GetLoopDistance(behind->Distance + behind->CarSize.z * 0.5f);
    float gap = manager->GetLoopDistance(rear - front);
    closest = std::min(closest, gap);
    // A wrapped gap is never negative: a front 1 m past the rear gives 199, not -1. More than half
    // the loop therefore means that the fast car went through the slow one.
    overtaken = overtaken || gap > kLength / 2;
    wrapped = wrapped || ahead->Distance < 30;
  });
  EXPECT_TRUE(wrapped) << "both cars went round the end of the loop";
  EXPECT_FALSE(overtaken);
  // A car that is just clear still takes its whole step. At 30 m/s that is 0.6 m in a frame, so
  // the gap of 2 may shrink to 1.4 but no further.
  EXPECT_GE(closest, manager->carMinSpace - fast.MoveSpeed * kDt) << "within one frame's step of the gap";
  EXPECT_LT(closest, manager->carMinSpace + 1) << "the fast car caught up and waited";
}

TEST_F(BusStopManagerTest, AtTheEndOfTheLoopACarStartsAgainWithAFullLoadScaledByTheBuff) {
  game::BusStop* stop = OneStop(-1000);
  Unlock(*stop);
  game::CarEntity* car = Car(stop->Id(), kLength - 0.05f);
  // A load of 1 tells the two frames apart: the first carries the car over the end with the load
  // unchanged, and the second puts it back at the start and fills it. The buff is set after the
  // car got its first load, so 8 can only come from the refill.
  car->remainPeoples = 1;
  manager->SetCarCapacityMulti(2);
  Frame();
  EXPECT_GE(car->Distance, kLength);
  EXPECT_EQ(car->remainPeoples, 1) << "a car keeps its load until the loop is done";
  Frame();
  EXPECT_LT(car->Distance, 1) << "back at the start";
  EXPECT_EQ(car->remainPeoples, 8) << "4 passengers times the buff's 2";
  manager->SetCarCapacityMulti(0);
  EXPECT_EQ(manager->CarCapacityMulti(), 1) << "the multiplier is at least 1";
}

TEST_F(BusStopManagerTest, TheBuffSignShowsOnOpenStopsOnly) {
  engine::RoadPath* road = Road(kSide);
  game::BusStop* open = Stop("Open", {20, 0, 3}, {4});
  game::BusStop* closed = Stop("Closed", {30, 0, 3}, {4});
  for (game::BusStop* stop : {open, closed}) {
    // The scene's stops have no sign of their own. It starts hidden, so a visible one shows that
    // the manager switched it on.
    stop->buffSign = stop->gameObject().CreateChild("BuffSign");
    stop->buffSign->SetActive(false);
  }
  Manager(*road, {open, closed});
  Unlock(*open);
  manager->SetCarCapacityMulti(3);
  EXPECT_TRUE(open->buffSign->activeSelf());
  EXPECT_FALSE(closed->buffSign->activeSelf());
  manager->SetCarCapacityMulti(1);
  EXPECT_FALSE(open->buffSign->activeSelf());
}

// A stop that cannot take passengers when its car comes by is served on the next loop.
struct PassCase {
  const char* name;
  std::function<void(game::BusStop&)> block;
  std::function<void(game::BusStop&)> clear;
};

class PassByTest : public BusStopManagerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassByTest, TheCarDrivesOnAndStopsNextLoop) {
  game::BusStop* stop = OneStop(20);
  Unlock(*stop);
  GetParam().block(*stop);
  // The car starts 10 m before the stop, and the check at 30 comes 10 m beyond it, so it has
  // driven the whole stretch where it could have halted.
  game::CarEntity* car = Car(stop->Id(), 10);
  ASSERT_TRUE(RunUntil([&] { return car->Distance > 30; }, 5)) << GetParam().name;
  EXPECT_FALSE(car->Arrived()) << GetParam().name << ": passed by";
  GetParam().clear(*stop);
  ASSERT_TRUE(RunUntil([&] { return car->Arrived(); }, 30)) << GetParam().name << ": served next loop";
  EXPECT_NEAR(car->Distance, 20, 0.5f);
  EXPECT_EQ(car->curBusStop.get(), stop);
  EXPECT_TRUE(stop->IsBusy);
  float standing = car->Distance;
  Run(0.5f);
  EXPECT_EQ(car->Distance, standing) << "an arrived car stands";
}

// Each case undoes just what it did, so that nothing else can explain the halt on the next loop.
// The full stop gets four people for its four places, and the locked one gets a remaining price of
// 5 and then 0, which opens it.
INSTANTIATE_TEST_SUITE_P(
    Blocked, PassByTest,
    ::testing::Values(PassCase{"busy", [](game::BusStop& s) { s.IsBusy = true; },
                               [](game::BusStop& s) { s.IsBusy = false; }},
                      PassCase{"full",
                               [](game::BusStop& s) {
                                 for (int id = 1001; id <= 1004; ++id)
                                   s.AddPeople(id, game::ActType::HomelessCharacter);
                               },
                               [](game::BusStop& s) {
                                 for (auto& cell : s.followerCells) cell.Reset();
                               }},
                      PassCase{"locked", [](game::BusStop& s) { s.SetUnlockRemainCount(5, true, false, false); },
                               [](game::BusStop& s) { s.SetUnlockRemainCount(0, true, false, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusStopManagerTest, ACarOfAnotherStopDoesNotStopHere) {
  game::BusStop* stop = OneStop(20);
  Unlock(*stop);
  // The stop is open, free and empty, so the foreign id is the only reason for the car to drive
  // by.
  game::CarEntity* car = Car(stop->Id() + 7, 10);
  ASSERT_TRUE(RunUntil([&] { return car->Distance > 30; }, 5));
  EXPECT_FALSE(stop->IsBusy);
}

TEST_F(BusStopManagerTest, TheNearestStopWithSomeoneWaitingIsTheTaskFirstListedOnATie) {
  engine::RoadPath* road = Road(kSide);
  game::BusStop* west = Stop("West", {10, 0, 3}, {4});
  game::BusStop* east = Stop("East", {30, 0, 3}, {4});
  game::BusStop* locked = Stop("Locked", {21, 0, 3}, {4});
  Manager(*road, {west, east, locked});
  // Distance is measured to the floor zones, which lie 4 m further in z than their stops, at z =
  // 7. The locked stop's zone is only 1 m away, so it would win if locks were ignored.
  engine::Vector3 middle{20, 0, 7};  // both floor zones are 10 m away
  EXPECT_EQ(manager->GetNearestBusStopTask(middle), nullptr) << "nobody waits anywhere";
  Unlock(*west);
  Unlock(*east);
  EXPECT_EQ(manager->GetNearestBusStopTask(middle), nullptr) << "open but empty";
  // The second stop in the list gets the first person, which shows that someone waiting matters
  // more than the order. Only when both have people does the order decide.
  east->AddPeople(501, game::ActType::HomelessCharacter);
  EXPECT_EQ(manager->GetNearestBusStopTask(middle), east);
  west->AddPeople(502, game::ActType::HomelessCharacter);
  EXPECT_EQ(manager->GetNearestBusStopTask(middle), west) << "a tie goes to the first listed";
  EXPECT_EQ(manager->GetNearestBusStopTask({29, 0, 7}), east);
  // The person is written straight into the cell, so the lock alone rules this stop out. The point
  // is right on its zone, while east is 9 m away and west 11.
  locked->followerCells[0].EntityId = 503;
  EXPECT_EQ(manager->GetNearestBusStopTask({21, 0, 7}), east) << "a locked stop gives no task";
}

TEST_F(BusStopManagerTest, RaisingAStopsCarsFromOneToThreeQueuesTwoSpawnedOneAtATime) {
  engine::RoadPath* road = Road(kSide);
  game::BusStop* stop = Stop("Stop", {1.5f, 0, 3}, {4}, {1, 3});  // its cars start at the road's start
  Manager(*road, {stop});
  Unlock(*stop);
  EXPECT_EQ(stop->CarsCount, 1);
  ASSERT_TRUE(RunUntil([&] { return manager->carEntityList.size() == 1; }, 1)) << Problems();
  EXPECT_TRUE(manager->carSapwnCachePool.empty());

  stop->SetLevel(kCarsItem, 1);
  EXPECT_EQ(stop->CarsCount, 3);
  // Only the difference is queued, 3 wanted less 1 present. The manager's count covers the queue
  // too, so it reads 3 at once with a single car on the road.
  ASSERT_EQ(manager->carSapwnCachePool.size(), 2u);
  EXPECT_EQ(manager->carSapwnCachePool[0].busStopId, stop->Id());
  EXPECT_EQ(manager->GetCarsCount(), 3);

  // Each new car waits until the one before has cleared the start of the road.
  std::vector<float> leaderDistanceAtSpawn;
  // Loading cars are counted together with those on the road, so the sum rises once for each
  // spawn, when the car leaves the queue, and not again when it appears.
  std::size_t cars = manager->carEntityList.size() + manager->loadingCarList.size();
  Run(20, [&] {
    EXPECT_LE(manager->loadingCarList.size(), 1u);
    std::size_t now = manager->carEntityList.size() + manager->loadingCarList.size();
    if (now > cars) {
      float nearest = 1e9f;
      for (auto& car : manager->carEntityList) {
        // An entry may be empty, so it is checked before its distance is read.
        if (car) nearest = std::min(nearest, car->Distance);
      }
      leaderDistanceAtSpawn.push_back(nearest);
    }
    cars = now;
  });
  ASSERT_EQ(leaderDistanceAtSpawn.size(), 2u);
  // This is the same 6 m limit that the spawn gate keeps: 4 for the car's length and 2 for the
  // gap.
  for (float d : leaderDistanceAtSpawn) EXPECT_GT(d, 4 + manager->carMinSpace);
  EXPECT_EQ(manager->carEntityList.size(), 3u);

  stop->SetLevel(kCarsItem, 0);
  EXPECT_EQ(manager->GetCarsCount(), 1) << "fewer wanted cars leave the road";
}

TEST_F(BusStopManagerTest, APassengerWalksIntoTheStopAndTheCarLeavesWithTheRest) {
  engine::RoadPath* road = Road(kSide);
  game::BusStop* stop = Stop("Stop", {20, 0, 3}, {6});
  Manager(*road, {stop});
  Unlock(*stop);
  for (int id = 2001; id <= 2004; ++id) stop->AddPeople(id, game::ActType::HomelessCharacter);
  game::CarTable five = *carRow;
  five.Amount = 5;
  manager->PushCar(1, stop->Id(), 12);
  ASSERT_TRUE(RunUntil([&] { return !manager->carEntityList.empty(); }, 1)) << Problems();
  game::CarEntity* car = manager->carEntityList[0].get();
  // The row has to be swapped before the reset, which takes the new load from it. The reset also
  // sets the distance, so 12 is given again to keep the car 8 m before the stop.
  car->carData = &five;
  car->ResetPeoples(12);
  ASSERT_EQ(car->remainPeoples, 5);
  EXPECT_FALSE(car->gameObject().Find("Vehicles")->GetChild(0)->activeSelf());
  EXPECT_TRUE(car->gameObject().Find("Vehicles")->GetChild(1)->activeSelf()) << "the body of the stop's colour";

  ASSERT_TRUE(RunUntil([&] { return car->Arrived(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !car->Arrived(); }, 5));
  // Four of the six places were taken, so two of the five passengers get off and three ride on.
  // The car does not wait for places to come free.
  EXPECT_EQ(car->remainPeoples, 3) << "two got off into the last two places";
  EXPECT_TRUE(stop->FollowerCellsIsFull());
  EXPECT_FALSE(stop->IsBusy);
  // The four people fill cells 0 to 3, so index 5 holds the last passenger to get off. The cell
  // has the id already, before the entity is shown, and the lookup below relies on that.
  int passenger = stop->followerCells[5].EntityId;
  Frame();  // the last passenger's show completes
  framework::Entity* shown = fw->entities().GetEntity(passenger);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->gameObject().name(), "Homeless_Blue");
  ASSERT_TRUE(RunUntil([&] { return !stop->followerCells[5].Moving; }, 3)) << "the passenger settles in its cell";
  EXPECT_LT(engine::Distance(shown->transform().position(), stop->followerCells[5].CellPosition), 0.05f);
  float standing = car->Distance;
  Run(0.2f);
  EXPECT_GT(car->Distance, standing) << "the car drives on";
}

TEST_F(BusStopManagerTest, TheStopsRecordsAreGatheredUnderTheirIds) {
  engine::RoadPath* road = Road(kSide);
  game::BusStop* open = Stop("Open", {20, 0, 3}, {4, 6}, {1, 2});
  game::BusStop* untouched = Stop("Untouched", {30, 0, 3}, {4});
  Manager(*road, {open, untouched});
  // Fixed ids replace the ones the scene gave out, so the keys of the records are known. The
  // records use them as text, \"7\" and not 7.
  open->SetId(7);
  untouched->SetId(8);
  Unlock(*open);
  open->SetLevel(kLineItem, 1);
  nlohmann::json records = manager->GetChildrenItemsJsonData();
  ASSERT_TRUE(records.contains("7"));
  EXPECT_EQ(records["7"]["UnlockRemainNum"], 0);
  EXPECT_EQ(records["7"]["CurUpgradeLevels"][std::to_string(kLineItem)], 1);
  EXPECT_FALSE(records.contains("8")) << "nothing paid, nothing to keep";
}

}  // namespace
}  // namespace bus_stop_test
