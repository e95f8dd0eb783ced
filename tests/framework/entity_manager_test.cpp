/*
 * Takes an EntityManager through shows, hides, attachments and pooling, and reads the results from
 * its queries, from events and from a journal of logic callbacks. ShowEntity() only queues a
 * request; Frame() builds or reuses an instance, runs its logic and delivers the events that fill
 * the fixture's vectors. Hiding puts the instance in its group's pool, where a later show of the
 * same asset and logic class finds it. Journal() adds up over a test, so tests clear it before the
 * step whose callbacks they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/entity_events.h"
#include "framework_test_world.h"

using namespace framework;
using namespace framework_test;
using engine::LogLevel;
using engine::Vector3;

namespace {

class EntityManagerTest : public FrameworkTest {
 protected:
  EntityManagerTest() {
    Prefab("Entity/Car", R"({"name": "Car", "children": [{"name": "Seat", "position": [0, 1, 0]}]})");
    Prefab("Entity/Coin", R"({"name": "Coin"})");
    // Groups have to exist before a show names them, or it fails. Cars and coins get separate
    // ones, which lets tests see an attached coin return to its own group.
    entities().AddEntityGroup("Car");
    entities().AddEntityGroup("Effect");
    Listen<ShowEntitySuccessEventArgs>([this](const ShowEntitySuccessEventArgs& e) {
      // An event without an entity is recorded as -1 instead of being dereferenced.
      shown.push_back(e.entity ? e.entity->id() : -1);
      shownWith.push_back(Text(e.userData));
      shownLogic.push_back(e.logic.get());
    });
    Listen<ShowEntityFailureEventArgs>([this](const ShowEntityFailureEventArgs& e) {
      failures.push_back(e.entityId);
      failureMessages.push_back(e.errorMessage);
      failureAssets.push_back(e.entityAssetName + "|" + e.entityGroupName + "|" + Text(e.userData));
    });
    Listen<HideEntityCompleteEventArgs>([this](const HideEntityCompleteEventArgs& e) { hidden.push_back(e.entityId); });
  }

  EntityManager& entities() { return fw->entities(); }
  // Gives null for an id that is not shown and for another logic class. Tests use the result
  // unchecked, so they call it for shown JournalEntity ids, and keep the pointer if they hide the
  // entity afterwards.
  JournalEntity* Logic(int id) {
    Entity* entity = entities().GetEntity(id);
    return entity ? dynamic_cast<JournalEntity*>(entity->logic()) : nullptr;
  }
  void ShowCar(int id, std::string userData = {}) {
    entities().ShowEntity(id, "JournalEntity", Asset("Entity/Car"), "Car", 0, UserData(std::move(userData)));
  }
  void ShowCoin(int id) { entities().ShowEntity(id, "JournalEntity", Asset("Entity/Coin"), "Effect"); }
  // Dereferences both pointers, so the name must be one of the two groups added above.
  engine::GameObject& GroupRoot(const char* name) { return *entities().GetEntityGroup(name)->root(); }

  std::vector<int> shown;
  std::vector<std::string> shownWith;
  std::vector<EntityLogic*> shownLogic;
  std::vector<int> failures;
  std::vector<std::string> failureMessages;
  std::vector<std::string> failureAssets;
  std::vector<int> hidden;
};

TEST_F(EntityManagerTest, AShowCompletesOnALaterFrameWithItsEventAndUserData) {
  ShowCar(7, "level data");
  EXPECT_TRUE(entities().IsLoadingEntity(7));
  EXPECT_FALSE(entities().HasEntity(7));
  EXPECT_EQ(GroupRoot("Car").childCount(), 0) << "nothing is built before the update";

  Frame();
  EXPECT_FALSE(entities().IsLoadingEntity(7));
  Entity* entity = entities().GetEntity(7);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->id(), 7);
  EXPECT_EQ(entity->entityAssetName(), Asset("Entity/Car"));
  EXPECT_EQ(entity->entityGroup(), entities().GetEntityGroup("Car"));
  EXPECT_EQ(entity->gameObject().parent(), &GroupRoot("Car"));
  EXPECT_TRUE(entity->gameObject().activeInHierarchy());
  // A fresh instance gets OnInit before its first OnShow, and both receive the user data of the
  // request.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"7:OnInit(level data)", "7:OnShow(level data)"}));
  EXPECT_EQ(shown, std::vector<int>{7});
  EXPECT_EQ(shownWith, std::vector<std::string>{"level data"});
  EXPECT_EQ(shownLogic, std::vector<EntityLogic*>{entity->logic()});
  EXPECT_TRUE(entity->logic()->available());
}

TEST_F(EntityManagerTest, AHiddenInstanceIsShownAgainWithoutItsOldChildren) {
  ShowCar(1, "first");
  ShowCoin(2);
  Frame();
  ASSERT_TRUE(entities().AttachEntity(2, 1, "Seat"));
  // Both pointers are taken before the hide, because entity 1 can no longer be looked up
  // afterwards; the pooled instance itself stays alive.
  engine::GameObject* instance = &entities().GetEntity(1)->gameObject();
  JournalEntity* logic = Logic(1);

  ASSERT_TRUE(entities().HideEntity(1));
  EXPECT_FALSE(entities().HasEntity(2)) << "hiding a parent hides what is attached to it";
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(entities().GetEntityGroup("Car")->instancePool().Count(Asset("Entity/Car")), 1u);

  ShowCar(3, "second");
  Frame();
  Entity* again = entities().GetEntity(3);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(&again->gameObject(), instance) << "the pooled instance is reused";
  EXPECT_EQ(again->logic(), logic);
  EXPECT_EQ(logic->showCount, 2);
  EXPECT_EQ(logic->shownWith, "second");
  // A journal line starts with the id at the time of the call. OnInit stands under id 1 once and
  // under 3 not at all, though the same logic was shown as both.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "1:OnInit(first)"), 1);
  EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                          [](auto& l) { return l.find("OnInit") != l.npos && l[0] == '3'; }),
            0)
      << "OnInit runs once per instance";
  EXPECT_EQ(instance->Find("Seat")->childCount(), 0) << "the coin went back to its own group";
  EXPECT_EQ(entities().GetChildEntities(3).size(), 0u);
  EXPECT_EQ(entities().GetEntityGroup("Car")->instancePool().count(), 0u);
}

TEST_F(EntityManagerTest, APooledInstanceServesOnlyTheLogicClassItWasBuiltWith) {
  ShowCar(1);
  Frame();
  engine::GameObject* instance = &entities().GetEntity(1)->gameObject();
  entities().HideEntity(1);
  // Same asset and group but another logic class, so the waiting instance is passed over and a
  // second one is built.
  entities().ShowEntity(2, "OtherEntity", Asset("Entity/Car"), "Car");
  Frame();
  ASSERT_TRUE(entities().HasEntity(2));
  EXPECT_NE(&entities().GetEntity(2)->gameObject(), instance);
  EXPECT_NE(dynamic_cast<OtherEntity*>(entities().GetEntity(2)->logic()), nullptr);
}

TEST_F(EntityManagerTest, HidingAShowThatIsStillLoadingCancelsIt) {
  ShowCar(4);
  EXPECT_TRUE(entities().HideEntity(4));
  EXPECT_FALSE(entities().IsLoadingEntity(4));
  // Two frames leave room for a late completion. A cancelled show raises no success, failure or
  // hide event and runs no callback.
  Frame();
  Frame();
  EXPECT_FALSE(entities().HasEntity(4));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(hidden.empty());
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(GroupRoot("Car").childCount(), 0);

  ShowCar(4);
  Frame();
  EXPECT_TRUE(entities().HasEntity(4)) << "the id is free again";
}

TEST_F(EntityManagerTest, HideAllLoadingCancelsEveryPendingShowAndKeepsTheShownOnes) {
  ShowCar(1);
  Frame();
  ShowCar(2);
  ShowCoin(3);
  EXPECT_EQ(entities().GetAllLoadingEntityIds(), (std::vector<int>{2, 3}));
  // Ids 2 and 3 are dropped while still queued; entity 1 has left the loading list and is not
  // affected.
  entities().HideAllLoadingEntities();
  Frame();
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_TRUE(entities().HasEntity(1));
}

struct ShowFailure {
  const char* name;
  // 2 is free; 1 belongs to the car shown beforehand and so makes a clash.
  int entityId;
  const char* logicType;
  const char* asset;
  const char* group;
  const char* reason;
};

class EntityShowFailureTest : public EntityManagerTest, public ::testing::WithParamInterface<ShowFailure> {};

TEST_P(EntityShowFailureTest, FiresTheFailureWithALogLineAndLeavesNothingBehind) {
  const ShowFailure& c = GetParam();
  Prefab("Entity/Broken", R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})");
  content.Write("Entity/Garbled.json", "{ not json");
  // A bystander that must survive the failed show; it also holds id 1 for the IdAlreadyShown case.
  ShowCar(1);
  Frame();
  shown.clear();
  Journal().clear();
  const engine::GameObject* originalChild = GroupRoot("Car").GetChild(0);

  entities().ShowEntity(c.entityId, c.logicType, Asset(c.asset), c.group, 0, UserData(std::string("mine")));
  Frame();

  ASSERT_EQ(failures, std::vector<int>{c.entityId});
  EXPECT_EQ(failureAssets[0], Asset(c.asset) + "|" + c.group + "|mine");
  EXPECT_NE(failureMessages[0].find(c.reason), std::string::npos) << failureMessages[0];
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {Asset(c.asset), c.reason}));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(entities().IsLoadingEntity(c.entityId));
  EXPECT_EQ(entities().entityCount(), 1u);
  ASSERT_EQ(GroupRoot("Car").childCount(), 1) << "nothing built is left under the group";
  EXPECT_EQ(GroupRoot("Car").GetChild(0), originalChild);
  EXPECT_EQ(GroupRoot("Effect").childCount(), 0);
  // A half-built instance must be neither left in the scene nor pooled, where a later show would
  // pick it up.
  EXPECT_EQ(entities().GetEntityGroup("Car")->instancePool().count(), 0u);
  EXPECT_EQ(entities().GetEntity(1)->id(), 1) << "the entity already shown is untouched";
}

// NoSuchLogic is not registered, while PlainComponent is known but is no logic class.
// IdAlreadyShown asks for another asset and group than car 1 has, so an id in use is taken across
// groups.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntityShowFailureTest,
    ::testing::Values(
        ShowFailure{"MissingAsset", 2, "JournalEntity", "Entity/Nowhere", "Car", "the asset does not exist"},
        ShowFailure{"UnknownComponentInPrefab", 2, "JournalEntity", "Entity/Broken", "Car", "NoSuchComponent"},
        ShowFailure{"MalformedPrefab", 2, "JournalEntity", "Entity/Garbled", "Car", "could not be built"},
        ShowFailure{"UnknownLogicClass", 2, "NoSuchLogic", "Entity/Car", "Car", "'NoSuchLogic' is not registered"},
        ShowFailure{"NotALogicClass", 2, "PlainComponent", "Entity/Car", "Car", "not an entity logic class"},
        ShowFailure{"IdAlreadyShown", 1, "JournalEntity", "Entity/Coin", "Effect", "entity 1 is already shown"},
        ShowFailure{"UnknownGroup", 2, "JournalEntity", "Entity/Car", "Bikes", "group 'Bikes' does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityManagerTest, ASecondShowOfAnIdStillLoadingFailsAndTheFirstGoesOn) {
  ShowCar(5, "first");
  // The two requests share an id, so the user data tells which was served: first gets the success,
  // second the failure.
  ShowCar(5, "second");
  Frame();
  EXPECT_EQ(shown, std::vector<int>{5});
  EXPECT_EQ(shownWith, std::vector<std::string>{"first"});
  ASSERT_EQ(failures, std::vector<int>{5});
  EXPECT_NE(failureMessages[0].find("already being loaded"), std::string::npos);
}

TEST_F(EntityManagerTest, ShowsServedTogetherGoByPriorityThenByRequestOrder) {
  entities().ShowEntity(1, "JournalEntity", Asset("Entity/Coin"), "Effect", 0);
  entities().ShowEntity(2, "JournalEntity", Asset("Entity/Coin"), "Effect", 5);
  entities().ShowEntity(3, "JournalEntity", Asset("Entity/Coin"), "Effect", 0);
  entities().ShowEntity(4, "JournalEntity", Asset("Entity/Coin"), "Effect", 5);
  Frame();
  // Priority 5 goes first with 2 and 4, then priority 0 with 1 and 3; within a priority the
  // earlier request leads.
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(EntityManagerTest, ALogicThePrefabCarriesIsUsedWithItsConfiguredFields) {
  Prefab("Entity/Taxi", R"({"name": "Taxi", "components": [{"type": "JournalEntity", "label": "yellow"}]})");
  entities().ShowEntity(1, "JournalEntity", Asset("Entity/Taxi"), "Car");
  Frame();
  Entity* entity = entities().GetEntity(1);
  ASSERT_NE(entity, nullptr);
  // One component means the prefab's own logic was used and no second one added; yellow shows that
  // its configured fields were kept.
  EXPECT_EQ(entity->gameObject().GetComponents<JournalEntity>().size(), 1u);
  EXPECT_EQ(Logic(1)->label, "yellow");
}

TEST_F(EntityManagerTest, AnAttachedEntityFollowsItsParentUntilDetached) {
  ShowCar(1);
  ShowCoin(2);
  Frame();
  engine::GameObject& car = entities().GetEntity(1)->gameObject();
  engine::GameObject& coin = entities().GetEntity(2)->gameObject();
  coin.transform().SetPosition({5, 0, 0});
  Journal().clear();

  ASSERT_TRUE(entities().AttachEntity(2, 1, "Seat"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"2:OnAttachTo 1", "1:OnAttached 2 at Seat"}));
  EXPECT_EQ(coin.parent(), car.Find("Seat"));
  EXPECT_EQ(coin.transform().position(), Vector3(5, 0, 0)) << "attaching keeps the world pose";
  EXPECT_EQ(entities().GetParentEntity(2), entities().GetEntity(1));
  EXPECT_EQ(entities().GetChildEntities(1), std::vector<Entity*>{entities().GetEntity(2)});

  // Seat lies at (0, 1, 0) in the car, so keeping the coin at (5, 0, 0) gives it the local offset
  // (5, -1, 0). With the car at z 10 that makes (5, 0, 10).
  car.transform().SetPosition({0, 0, 10});
  EXPECT_EQ(coin.transform().position(), Vector3(5, 0, 10));

  Journal().clear();
  ASSERT_TRUE(entities().DetachEntity(2));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"2:OnDetachFrom 1", "1:OnDetached 2"}));
  EXPECT_EQ(coin.parent(), &GroupRoot("Effect"));
  EXPECT_EQ(coin.transform().position(), Vector3(5, 0, 10));
  EXPECT_EQ(entities().GetParentEntity(2), nullptr);
  EXPECT_FALSE(entities().DetachEntity(2)) << "nothing to detach any more";
}

TEST_F(EntityManagerTest, AttachingToANewParentDetachesFromTheOldOne) {
  ShowCar(1);
  ShowCar(2);
  ShowCoin(3);
  Frame();
  entities().AttachEntity(3, 1);
  Journal().clear();
  ASSERT_TRUE(entities().AttachEntity(3, 2, entities().GetEntity(2)->transform()));
  // The old parent hears of the detachment before the new link is made. The last entry says Car
  // because the transform passed is the root of car 2.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"3:OnDetachFrom 1", "1:OnDetached 3", "3:OnAttachTo 2",
                                                 "2:OnAttached 3 at Car"}));
  EXPECT_TRUE(entities().GetChildEntities(1).empty());
}

TEST_F(EntityManagerTest, AttachmentsThatCannotBeAreRefused) {
  ShowCar(1);
  ShowCar(2);
  Frame();
  ASSERT_TRUE(entities().AttachEntity(2, 1));
  Journal().clear();
  EXPECT_FALSE(entities().AttachEntity(1, 2)) << "a cycle";
  EXPECT_FALSE(entities().AttachEntity(1, 1)) << "itself";
  EXPECT_FALSE(entities().AttachEntity(2, 1, "NoSuchChild"));
  EXPECT_FALSE(entities().AttachEntity(9, 1));
  EXPECT_FALSE(entities().AttachEntity(1, 9));
  EXPECT_FALSE(entities().AttachEntity(1, 2, entities().GetEntity(1)->transform())) << "not the parent's transform";
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(entities().GetParentEntity(2), entities().GetEntity(1));
  // Each of the six refusals logs one warning, runs no callback and leaves entity 2 under entity
  // 1.
  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

TEST_F(EntityManagerTest, HidingAParentHidesItsChildrenFirst) {
  ShowCar(1);
  ShowCar(2);
  ShowCoin(3);
  Frame();
  entities().AttachEntity(2, 1);
  // Makes the chain 3 under 2 under 1, which is then taken apart from the deepest entity up.
  entities().AttachEntity(3, 2, "Seat");
  Journal().clear();

  ASSERT_TRUE(entities().HideEntity(1, UserData(std::string("bye"))));
  // Each child is detached and hidden before its parent's own OnHide, and the user data given for
  // entity 1 reaches them all.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"3:OnDetachFrom 2", "2:OnDetached 3", "3:OnHide(bye)", "2:OnDetachFrom 1",
                                      "1:OnDetached 2", "2:OnHide(bye)", "1:OnHide(bye)"}));
  EXPECT_EQ(entities().entityCount(), 0u);
  Frame();
  EXPECT_EQ(hidden, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(GroupRoot("Car").childCount(), 2) << "both cars wait in their own group's pool";
  EXPECT_EQ(GroupRoot("Effect").childCount(), 1);
}

TEST_F(EntityManagerTest, GroupsAndQueriesSeeOnlyShownEntities) {
  ShowCar(1);
  ShowCoin(2);
  ShowCar(3);
  Frame();
  EntityGroup* cars = entities().GetEntityGroup("Car");
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(cars->name(), "Car");
  EXPECT_EQ(cars->GetAllEntities(), (std::vector<Entity*>{entities().GetEntity(1), entities().GetEntity(3)}));
  EXPECT_EQ(entities().GetAllLoadedEntities().size(), 3u);
  EXPECT_EQ(entities().GetEntityGroup("Nope"), nullptr);
  EXPECT_EQ(entities().AddEntityGroup("Car"), nullptr) << "a group name is used once";

  Entity* first = entities().GetEntity(1);
  EXPECT_TRUE(entities().IsValidEntity(first));
  // Queries stop finding the entity at once, though its object stays in the pool and the old
  // pointer is still not null.
  entities().HideEntity(first);
  EXPECT_FALSE(entities().IsValidEntity(first)) << "a pooled instance is no valid entity";
  EXPECT_FALSE(cars->HasEntity(1));
  EXPECT_EQ(cars->entityCount(), 1u);
  EXPECT_FALSE(entities().HideEntity(1)) << "hiding twice";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"entity 1", "neither shown nor loading"}));

  entities().HideAllLoadedEntities();
  EXPECT_EQ(entities().entityCount(), 0u);
  EXPECT_TRUE(entities().GetAllLoadedEntities().empty());
}

TEST_F(EntityManagerTest, ShownEntitiesHearOnUpdateWithGameTime) {
  ShowCar(1);
  ShowCar(2);
  Frame();
  EXPECT_EQ(Logic(1)->updateCount, 1) << "an entity shown in an update is updated in it";
  fw->base().PauseGame();
  // The pause makes the scaled step 0, so OnUpdate still runs but hears an elapsed time of 0
  // instead of 0.25.
  Frame(0.25f);
  EXPECT_EQ(Logic(1)->updateCount, 2);
  EXPECT_EQ(Logic(1)->lastElapsed, 0.0f);
  fw->base().ResumeGame();
  // Fetched before the hide, after which Logic(2) would give null. Its count stays at 2, from the
  // first frame and the paused one.
  JournalEntity* second = Logic(2);
  entities().HideEntity(2);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(Logic(1)->lastElapsed, 0.25f);
  EXPECT_EQ(second->updateCount, 2) << "hidden entities are not updated";
}

TEST_F(EntityManagerTest, EntitiesUnderAnInactiveParentWaitForItToBeShownAgain) {
  ShowCar(1);
  Frame();
  ASSERT_EQ(Logic(1)->updateCount, 1);
  // The entities' container hidden, as the level is behind a mini-game.
  engine::Transform* container = Logic(1)->gameObject().transform().parent();
  ASSERT_NE(container, nullptr);
  // Entity 1 stays shown throughout; only its OnUpdate calls are held back, and the frames missed
  // are not made up for.
  container->gameObject().SetActive(false);
  Frame();
  Frame();
  EXPECT_EQ(Logic(1)->updateCount, 1);
  container->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(Logic(1)->updateCount, 2);
}

TEST_F(EntityManagerTest, ThePoolKeepsItsCapacityAndLetsIdleInstancesExpire) {
  InstancePool& pool = entities().GetEntityGroup("Car")->instancePool();
  pool.SetCapacity(1);
  pool.SetExpireTime(0.5f);
  ShowCar(1);
  ShowCar(2);
  Frame();
  // By the next frame the pool is back to its capacity of 1: instance 1, hidden longer, is dropped
  // and 2 stays.
  entities().HideEntity(1);
  entities().HideEntity(2);
  Frame();
  EXPECT_EQ(pool.count(), 1u);
  EXPECT_EQ(GroupRoot("Car").childCount(), 1) << "the instance hidden first made room";

  // The plain Frame() above counts for 0.1 s, so the wait is 0.4 s here, under the limit of 0.5,
  // and 0.7 s after the next frame, over it.
  Frame(0.3f);
  EXPECT_EQ(pool.count(), 1u) << "hidden 0.4 s ago";
  Frame(0.3f);
  EXPECT_EQ(pool.count(), 0u) << "hidden 0.7 s ago";
  EXPECT_EQ(GroupRoot("Car").childCount(), 0);
}

TEST_F(EntityManagerTest, AnEntityDestroyedByOtherCodeIsDroppedWithAnError) {
  ShowCar(1);
  ShowCoin(2);
  Frame();
  entities().AttachEntity(2, 1);
  // Destroys the car behind the manager's back. Lookups must notice it at once, and by the next
  // frame both entries are dropped, the coin's too because it hangs under the car.
  world.Destroy(&entities().GetEntity(1)->gameObject());
  EXPECT_FALSE(entities().HasEntity(1));
  Frame();
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Entity 1 was destroyed while shown"}));
  EXPECT_EQ(entities().entityCount(), 0u) << "the attached coin went with it";
  ShowCar(1);
  Frame();
  EXPECT_TRUE(entities().HasEntity(1));
}

}  // namespace
