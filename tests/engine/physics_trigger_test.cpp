/*
 * Drives a world frame by frame and checks which trigger callbacks arrive, on which objects and in
 * what order. Recorder components turn callbacks into text lines in a shared log; Frame runs one
 * fixed step and hands over the lines of that step, so a test reads as moves followed by expected
 * lines. The first half covers ordinary movement, scaling, layers and moving bodies. The second
 * half covers pairs that end because a side is disabled or destroyed, callbacks that change the
 * world while events are being reported, and a world that shuts down with a pair still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "object event other" for every trigger callback it gets.
struct Recorder : Component {
  // The log belongs to the test and is only pointed to. The tag tells apart two recorders on the
  // same object.
  Recorder(Lines* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  // The line starts with the object that hears the event and ends with the one it met: "zone enter
  // walker".
  void Note(const char* event, Collider& other) {
    log_->push_back(gameObject().name() + tag_ + " " + event + " " + other.gameObject().name());
  }
  Lines* log_;
  std::string tag_;
};

class TriggerTest : public ::testing::Test {
 protected:
  // The recorder goes on the zone too, so one overlap normally gives two lines, one from each
  // side.
  GameObject* Zone(const std::string& name, const Vector3& position, const Vector3& size = Vector3(2, 2, 2)) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>(size)->SetIsTrigger(true);
    go->AddComponent<Recorder>(&log);
    return go;
  }
  // A character standing on the ground: its capsule spans y 0..2.
  GameObject* Walker(const std::string& name, const Vector3& position) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<CharacterController>(0.5f, 2.0f)->SetCenter({0, 1, 0});
    go->AddComponent<Recorder>(&log);
    return go;
  }
  // Swapping empties the log as it is read, so the next call returns only what happened since this
  // one.
  Lines Frame() {
    world.Step(0.02f);  // one fixed step per frame
    Lines out;
    out.swap(log);
    return out;
  }

  World world;
  Lines log;
};

// The zone spans x from -1 to 1 and the walker's radius is 0.5. At -1.2 its edge is at -0.7,
// inside; at 1.6 its edge is at 1.1, outside. The frame of the exit brings no stay, and the frame
// after it brings nothing.
TEST_F(TriggerTest, EnterStayExitAsABodyWalksThrough) {
  Zone("zone", {0, 1, 0});
  GameObject* walker = Walker("walker", {-3, 0, 0});
  EXPECT_EQ(Frame(), Lines{});
  walker->transform().SetPosition({-1.2f, 0, 0});  // the capsule's edge just inside the box
  EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone"}));
  EXPECT_EQ(Frame(), (Lines{"zone stay walker", "walker stay zone"}));
  walker->transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"zone stay walker", "walker stay zone"}));
  walker->transform().SetPosition({1.6f, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"zone exit walker", "walker exit zone"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerTest, StayIsReportedOncePerFixedStepNotPerFrame) {
  Zone("zone", {0, 1, 0});
  Walker("walker", {0, 0, 0});
  world.Step(0.02f);
  log.clear();
  // Five steps with one stay on each side make 10 lines; the enter from the first step was cleared
  // above.
  world.Step(0.1f);  // five fixed steps
  EXPECT_EQ(log.size(), 10u);
  // 0.01 and then 0.005 leave 0.015 seconds waiting, still less than one fixed step of 0.02.
  world.Step(0.01f);  // half a step: none
  world.Step(0.005f);
  EXPECT_EQ(log.size(), 10u);
}

// None of the three objects has a rigid body or a character controller. The two zones plainly
// overlap, from -0.5 to 1 along x, and still nothing is reported.
TEST_F(TriggerTest, StillCollidersWithoutABodyNeverTrigger) {
  Zone("zone", {0, 1, 0});
  GameObject* crate = world.CreateGameObject("crate");
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Recorder>(&log);
  GameObject* other = Zone("other", {0.5f, 1, 0});
  (void)other;
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerTest, EveryComponentOnBothObjectsHearsIt) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  zone->AddComponent<Recorder>(&log, "#2");
  GameObject* walker = Walker("walker", {0, 0, 0});
  walker->AddComponent<Recorder>(&log, "#2");
  // The zone's components hear it first, then the walker's, in each case in the order they were
  // added.
  EXPECT_EQ(Frame(), (Lines{"zone enter walker", "zone#2 enter walker", "walker enter zone", "walker#2 enter zone"}));
}

TEST_F(TriggerTest, ABodyCrossingIntoTheNextZoneLeavesTheFirstBeforeEntering) {
  Zone("a", {0, 1, 0});
  Zone("b", {4, 1, 0});
  GameObject* walker = Walker("walker", {0, 0, 0});
  Frame();
  // One jump ends one overlap and starts another in the same step; the exits must all come before
  // the enters.
  walker->transform().SetPosition({4, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"a exit walker", "walker exit a", "b enter walker", "walker enter b"}));
}

TEST_F(TriggerTest, AMovingZoneSweepsOverAStandingBody) {
  GameObject* zone = Zone("zone", {-5, 1, 0});
  Walker("walker", {0, 0, 0});
  EXPECT_EQ(Frame(), Lines{});
  zone->transform().SetPosition({0.5f, 1, 0});
  // Only the first line is compared here; it belongs to the zone.
  EXPECT_EQ(Frame().front(), "zone enter walker");
  zone->transform().SetPosition({5, 1, 0});
  EXPECT_EQ(Frame().front(), "zone exit walker");
}

// The zone is a child 1 wide, so it reaches x = 0.5 at first, 2.5 when the parent is scaled by 5
// and 0.25 when it is scaled by 0.5. The walker's near edge is at 2.5 - 0.5 = 2, so only the large
// scale touches it. Neither object is moved: the change of scale alone must cause the enter and
// the exit.
TEST_F(TriggerTest, ZonesFollowTheirParentsScaleAndRotation) {
  GameObject* pad = world.CreateGameObject("pad");
  GameObject* zone = Zone("zone", {0, 1, 0}, Vector3(1, 1, 1));
  zone->SetParent(pad);
  Walker("walker", {2.5f, 0, 0});
  EXPECT_EQ(Frame(), Lines{});
  pad->transform().SetLocalScale({5, 1, 5});  // the zone now reaches x = 2.5 + the walker's radius
  EXPECT_EQ(Frame().front(), "zone enter walker");
  pad->transform().SetLocalScale({0.5f, 1, 0.5f});
  EXPECT_EQ(Frame().front(), "zone exit walker");
}

TEST_F(TriggerTest, ARotatedZoneTriggersOnlyInsideItsOwnBox) {
  // A long thin zone turned 45 degrees: its world box covers (3, 3), the zone itself does not.
  GameObject* zone = Zone("zone", {0, 1, 0}, Vector3(12, 2, 0.5f));
  zone->transform().SetEulerAngles({0, 45, 0});
  GameObject* walker = Walker("walker", {3, 0, 3});
  EXPECT_EQ(Frame(), Lines{});
  // The zone's long axis runs through (3, -3), which is 4.24 from its centre and within its half
  // length of 6. The earlier spot, (3, 3), lies 4.24 off to the side of a zone 0.5 thick.
  walker->transform().SetPosition({3, 0, -3});
  EXPECT_EQ(Frame().front(), "zone enter walker");
}

// The sphere is on a child while the rigid body is on the parent, so the collider must find its
// body up the hierarchy to count as moving. The part carries no recorder, which is why only the
// zone's lines appear.
TEST_F(TriggerTest, RigidBodiesAndTheirChildCollidersAreMovingBodies) {
  Zone("zone", {0, 1, 0});
  GameObject* bundle = world.CreateGameObject("bundle");
  bundle->transform().SetPosition({0, 1, 0});
  auto* body = bundle->AddComponent<RigidBody>();
  body->SetIsKinematic(true);
  GameObject* part = bundle->CreateChild("part");
  part->AddComponent<SphereCollider>(0.3f);
  EXPECT_EQ(Frame(), Lines{"zone enter part"});
  // With the body off, zone and part are two colliders without a body. Such a pair does not
  // trigger, so it ends although nothing has moved.
  body->SetEnabled(false);  // the part is a plain standing collider again
  EXPECT_EQ(Frame(), Lines{"zone exit part"});
}

TEST_F(TriggerTest, ATriggerOnABodyMeetsSolidColliders) {
  GameObject* gate = world.CreateGameObject("gate");
  gate->transform().SetPosition({0, 1, 0});
  gate->AddComponent<BoxCollider>(Vector3(4, 2, 0.2f));
  gate->AddComponent<Recorder>(&log);
  GameObject* runner = Walker("runner", {0, 0, -3});
  GameObject* sensor = runner->CreateChild("sensor");
  sensor->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
  sensor->transform().SetLocalPosition({0, 1, 0});
  sensor->AddComponent<Recorder>(&log);
  // The sensor sits inside its own runner's capsule, and that must not be reported: both belong to
  // the same object tree.
  EXPECT_EQ(Frame(), Lines{});
  // The sensor now reaches z = -0.8 + 1 = 0.2 and meets the gate, which spans -0.1 to 0.1. The
  // runner's own capsule stops at -0.3. The events go to the gate and the sensor; the runner's
  // recorder writes nothing.
  runner->transform().SetPosition({0, 0, -0.8f});
  EXPECT_EQ(Frame(), (Lines{"gate enter sensor", "sensor enter gate"}));
}

TEST_F(TriggerTest, TwoBodiesTriggerWhenOneOfThemIsATrigger) {
  GameObject* a = Walker("a", {0, 0, 0});
  GameObject* b = Walker("b", {0.8f, 0, 0});
  // At 0.8 apart, with radii of 0.5, the two capsules do overlap, so the silence is not due to
  // distance.
  EXPECT_EQ(Frame(), Lines{});  // two solid controllers: nothing to report
  b->GetComponent<CharacterController>()->SetEnabled(false);
  b->AddComponent<SphereCollider>(0.6f)->SetIsTrigger(true);
  b->GetComponent<CharacterController>()->SetEnabled(true);
  EXPECT_EQ(Frame(), (Lines{"b enter a", "a enter b"}));
  (void)a;
}

TEST_F(TriggerTest, IgnoredLayersDoNotTrigger) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  GameObject* walker = Walker("walker", {0, 0, 0});
  zone->SetLayer(8);
  walker->SetLayer(9);
  world.physics().IgnoreLayerCollision(8, 9);
  EXPECT_EQ(Frame(), Lines{});
  // Passing false lets the two layers meet again. The overlap was there all along, so the next
  // step reports it as an enter on both sides.
  world.physics().IgnoreLayerCollision(8, 9, false);
  EXPECT_EQ(Frame().size(), 2u);
}

// --- leaving the world ---

enum class Side { Zone, Walker };
// The first four take effect before the next step; the last strikes after the step of the same
// frame has been reported.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider, DestroyLateInTheFrame };

struct RemovalCase {
  const char* name;
  Side side;
  Removal removal;
  Lines expected;  // the frame in which the side goes
};

// Destroys its object in LateUpdate, after the frame's fixed step.
struct LateDestroyer : Component {
  // Both kinds of removal run with this component attached; it stays idle until the late case arms
  // it.
  bool armed = false;
  void LateUpdate() override {
    if (armed) world().Destroy(&gameObject());
  }
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so the tests below share Zone, Walker and Frame.
// TestWithParam would bring in a second ::testing::Test base.
class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

// Removes one side of a settled overlap in the way the row says and expects the exit in that same
// frame, silence in the next, and no pair left behind.
TEST_P(TriggerRemovalTest, ExitsOnceAndNeverTouchesTheGoneSideAgain) {
  const RemovalCase& c = GetParam();
  GameObject* zone = Zone("zone", {0, 1, 0});
  GameObject* walker = Walker("walker", {0, 0, 0});
  GameObject* gone = c.side == Side::Zone ? zone : walker;
  auto* late = gone->AddComponent<LateDestroyer>();
  // Two frames take the pair past its enter and into stay, so the removal meets a running overlap.
  Frame();
  Frame();
  switch (c.removal) {
    case Removal::DisableCollider:
      // Asking for the base class finds the zone's box and the walker's character controller
      // alike.
      gone->GetComponent<Collider>()->SetEnabled(false);
      break;
    case Removal::DeactivateObject:
      gone->SetActive(false);
      break;
    case Removal::DestroyObject:
      world.Destroy(gone);
      break;
    case Removal::DestroyCollider:
      world.Destroy(gone->GetComponent<Collider>());
      break;
    case Removal::DestroyLateInTheFrame:
      late->armed = true;
      break;
  }
  EXPECT_EQ(Frame(), c.expected);
  EXPECT_EQ(Frame(), Lines{});
  // A pair that stayed on the list would still refer to the collider that is gone.
  EXPECT_EQ(world.physics().activeTriggerPairCount(), 0);
}

// A disabled collider, an inactive object or a destroyed collider leaves an object that can still
// listen, so both sides hear the exit. A destroyed object hears nothing more, and only the
// survivor's line is expected. When the destruction comes in LateUpdate, the step has already
// reported its stay, so both stay lines come first and the survivor's exit follows in the same
// frame.
INSTANTIATE_TEST_SUITE_P(
    Removals, TriggerRemovalTest,
    ::testing::Values(
        RemovalCase{"ZoneDisabled", Side::Zone, Removal::DisableCollider, {"zone exit walker", "walker exit zone"}},
        RemovalCase{"WalkerDisabled", Side::Walker, Removal::DisableCollider, {"zone exit walker", "walker exit zone"}},
        RemovalCase{"ZoneDeactivated", Side::Zone, Removal::DeactivateObject, {"zone exit walker", "walker exit zone"}},
        RemovalCase{
            "WalkerDeactivated", Side::Walker, Removal::DeactivateObject, {"zone exit walker", "walker exit zone"}},
        RemovalCase{"ZoneDestroyed", Side::Zone, Removal::DestroyObject, {"walker exit zone"}},
        RemovalCase{"WalkerDestroyed", Side::Walker, Removal::DestroyObject, {"zone exit walker"}},
        RemovalCase{
            "ZoneColliderDestroyed", Side::Zone, Removal::DestroyCollider, {"zone exit walker", "walker exit zone"}},
        RemovalCase{"ZoneDestroyedAfterTheStep",
                    Side::Zone,
                    Removal::DestroyLateInTheFrame,
                    {"zone stay walker", "walker stay zone", "walker exit zone"}},
        RemovalCase{"WalkerDestroyedAfterTheStep",
                    Side::Walker,
                    Removal::DestroyLateInTheFrame,
                    {"zone stay walker", "walker stay zone", "zone exit walker"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, AReenabledZoneEntersAgain) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  Walker("walker", {0, 0, 0});
  Frame();
  zone->SetActive(false);
  zone->SetActive(true);  // back before the step: the old overlap still ends
  // Switching off and on within one frame is not smoothed over into a stay. The old pair gets its
  // exit and the new one its enter, in that order and in a single step.
  EXPECT_EQ(Frame(), (Lines{"zone exit walker", "walker exit zone", "zone enter walker", "walker enter zone"}));
}

// --- callbacks that change the world while a step is reported ---

struct SelfDestructOnEnter : Component {
  void OnTriggerEnter(Collider&) override { world().Destroy(&gameObject()); }
};

TEST_F(TriggerTest, AZoneThatDestroysItselfOnEnterStillGivesTheBodyItsExit) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  // Added after the zone's recorder, so the line "zone enter walker" is written before the zone is
  // destroyed.
  zone->AddComponent<SelfDestructOnEnter>();
  Ref<GameObject> zoneRef(zone);
  Walker("walker", {0, 0, 0});
  Walker("walker2", {0.5f, 0, 0.5f});
  // The first enter destroys the zone: the second walker's enter, still queued, is dropped, and
  // the first walker leaves when the zone is released at the end of the frame.
  EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone", "walker exit zone"}));
  // The reference reads as empty once the object has been released, which shows that the zone is
  // gone by the end of the frame.
  EXPECT_FALSE(zoneRef);
  EXPECT_EQ(Frame(), Lines{});
}

// Switches the other side's collider off when told about it.
struct DisableOtherOnEnter : Component {
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, AnEnterThatSwitchesTheOtherSideOffIsFollowedByItsExit) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  zone->AddComponent<DisableOtherOnEnter>();
  Walker("walker", {0, 0, 0});
  Walker("late", {0.3f, 0, 0});
  // The walker's enter is reported once even though it is switched off during that very report.
  // Its exit then comes in the next step, with no stay in between. Lines are counted rather than
  // compared as a whole, because the second walker adds lines of its own.
  Lines first = Frame();
  EXPECT_EQ(std::count(first.begin(), first.end(), "zone enter walker"), 1);
  Lines second = Frame();
  EXPECT_EQ(std::count(second.begin(), second.end(), "zone exit walker"), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), "zone stay walker"), 0);
}

// Spawns a second zone over the body while an enter is being reported.
struct SpawnZoneOnEnter : Component {
  Lines* log;
  // Lets only the first enter spawn a zone; a second walker or a later enter adds no more.
  bool done = false;
  explicit SpawnZoneOnEnter(Lines* l) : log(l) {}
  void OnTriggerEnter(Collider&) override {
    if (done) return;
    done = true;
    GameObject* spawned = world().CreateGameObject("spawned");
    spawned->transform().SetPosition(transform().position());
    spawned->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetIsTrigger(true);
    // Writes to the same log as the fixture's recorders, so the new zone's lines show up in Frame.
    spawned->AddComponent<Recorder>(log);
  }
};

TEST_F(TriggerTest, ZonesCreatedByACallbackJoinFromTheNextStep) {
  GameObject* zone = Zone("zone", {0, 1, 0});
  zone->AddComponent<SpawnZoneOnEnter>(&log);
  Walker("walker", {0, 0, 0});
  Lines first = Frame();
  // The new zone covers the walker from the moment it is made, but the overlaps of this step were
  // settled before the callback ran. Its enter belongs to the next step.
  EXPECT_EQ(std::count(first.begin(), first.end(), "spawned enter walker"), 0);
  Lines second = Frame();
  EXPECT_EQ(std::count(second.begin(), second.end(), "spawned enter walker"), 1);
}

}  // namespace

namespace {

// Leaves a zone behind when it goes, as an effect spawned on death would.
struct SpawnZoneOnDestroy : Component {
  // Runs while its object is being destroyed, and so also during the shutdown of the world, where
  // it adds a new trigger collider.
  void OnDestroy() override {
    GameObject* left = world().CreateGameObject("left behind");
    left->AddComponent<BoxCollider>()->SetIsTrigger(true);
  }
};

// A world shutting down frees what its last hooks created without running their hooks; the
// physics world must let such colliders go quietly.
TEST(TriggerShutdownTest, CollidersCreatedWhileTheWorldShutsDownAreFreedCleanly) {
  // Held by pointer so that the test itself decides when the world is destroyed.
  auto world = std::make_unique<World>();
  world->CreateGameObject("dying")->AddComponent<SpawnZoneOnDestroy>();
  GameObject* zone = world->CreateGameObject("zone");
  zone->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetIsTrigger(true);
  GameObject* walker = world->CreateGameObject("walker");
  walker->AddComponent<CharacterController>(0.5f, 2.0f);
  world->Step(0.02f);
  // Makes sure that a live overlap exists at shutdown; the pair has to be dropped along with its
  // colliders.
  EXPECT_EQ(world->physics().activeTriggerPairCount(), 1);
  // There is nothing to compare afterwards: the test passes if the destruction runs through
  // without a crash, including the collider that the hook creates on the way.
  world.reset();
}

}  // namespace
