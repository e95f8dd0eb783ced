/*
 * Loads small JSON prefabs written to a test folder and checks the object trees, field values,
 * references, overrides and error lines that come out. The fixture registers test components under
 * data names, points the world's assets at the folder and writes a dorm prefab, the building
 * nested in it and a level placing the dorm twice. Tests go from an address through the
 * instantiator to a tree in the world, then look up objects by path. Awake and OnDestroy calls are
 * counted in one shared global, so it has to be zeroed before a test relies on it. The last tests
 * use a component registry directly, without prefab files.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/asset_test_folder.h"
#include "engine/component_registry.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/named_enum.h"
#include "engine/prefab_instantiator.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

using namespace engine;

using engine_test::Cloth;

namespace {

// Hook counts of every test component, to tell "never woke" from "woke and was torn down".
struct Hooks {
  int awakes = 0;
  int destroys = 0;
};
// Shared by every test in the process. The fixture's constructor zeroes it, and the bad-data loop
// zeroes it again for each case so that counts can't leak from one case to the next.
Hooks hooks;

// A derived component that overrides Awake or OnDestroy must call this version, or it drops out of
// the counts.
struct Counted : Component {
  void Awake() override { ++hooks.awakes; }
  void OnDestroy() override { ++hooks.destroys; }
};

// Data refers to this class as "TriggerHelper", the name it is registered under, while the binding
// error for a missing component says "TriggerZone". Having the two names differ shows which one
// each message uses.
struct TriggerZone : Counted {
  Vector3 size{1, 1, 1};
  bool isTrigger = false;
  void Reflect(FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("isTrigger", isTrigger);
  }
};

// The default of 120 appears in no JSON here, so each source of the value can be told apart: 120
// from the class, 100 from the dorm's override, 90 from the level's.
struct Door : Counted {
  float openedAngle = 120;
  void Reflect(FieldVisitor& v) override { v.Field("openedAngle", openedAngle); }
};

// A plain value, not a component: its Reflect is non-virtual, and the visitor reaches it as an
// element of the vectors in Dorm's upgradeShopTable.
struct UpgradeData {
  int Price = 0;
  int ValueA = 0;
  void Reflect(FieldVisitor& v) {
    v.Field("Price", Price);
    v.Field("ValueA", ValueA);
  }
};

// Not registered under a name of its own, so data can't create one directly. It is still a valid
// reference type: a Ref<Unlockable> binds to a Dorm through the base class, as preUnlockItems does
// in the level.
struct Unlockable : Counted {
  int unlockNeedItemNum = 2;
  std::vector<Ref<Unlockable>> preUnlockItems;
  std::vector<Ref<TriggerZone>> unlockZoneTriggers;
  void Reflect(FieldVisitor& v) override {
    v.Field("unlockNeedItemNum", unlockNeedItemNum);
    v.Field("preUnlockItems", preUnlockItems);
    v.Field("unlockZoneTriggers", unlockZoneTriggers);
  }
};

struct Dorm : Unlockable {
  Cloth clothColorType = Cloth::Green;
  float fillFollowerInterval = 0.5f;
  Ref<TriggerZone> selectionZoneTrigger;
  Ref<TriggerZone> exitZoneTrigger;
  Ref<Transform> enterDoor;
  Ref<GameObject> buffSign;
  // JSON object keys are strings, so binding has to turn the key "4" into the int 4.
  std::map<int, std::vector<UpgradeData>> upgradeShopTable;

  // What the fields held when Awake ran.
  bool awakeSawZones = false;
  // 300 when the dorm's data was bound before Awake, 2 (the class default) if Awake ran too early.
  int awakeNeed = 0;

  void Reflect(FieldVisitor& v) override {
    // Base fields have to be visited too; without this call, "unlockNeedItemNum" in the dorm's
    // data would match no field and the load would fail as an unknown field.
    Unlockable::Reflect(v);
    v.Field("clothColorType", clothColorType);
    v.Field("fillFollowerInterval", fillFollowerInterval);
    v.Field("selectionZoneTrigger", selectionZoneTrigger);
    v.Field("exitZoneTrigger", exitZoneTrigger);
    v.Field("enterDoor", enterDoor);
    v.Field("buffSign", buffSign);
    v.Field("upgradeShopTable", upgradeShopTable);
  }
  void Awake() override {
    // Keeps the dorm in the awake count, which the base class maintains.
    Unlockable::Awake();
    // Needs both single references and both list entries bound. SelectionZone is inactive, so this
    // also shows that a reference to an inactive object is set by the time Awake runs.
    awakeSawZones = exitZoneTrigger && selectionZoneTrigger && unlockZoneTriggers.size() == 2;
    awakeNeed = unlockNeedItemNum;
  }
};

// Every form a reference path takes.
struct Pointers : Component {
  // Derives from Component rather than Counted, so it leaves the hook counts alone. Each field is
  // named after the path form the test gives it.
  Ref<GameObject> self, child, grandchild, dotted, parent, sibling, fromRoot, root;
  void Reflect(FieldVisitor& v) override {
    v.Field("self", self);
    v.Field("child", child);
    v.Field("grandchild", grandchild);
    v.Field("dotted", dotted);
    v.Field("parent", parent);
    v.Field("sibling", sibling);
    v.Field("fromRoot", fromRoot);
    v.Field("root", root);
  }
};

// References start with "@" and are read from the object holding the component, or from this
// file's root after "@/". An override key is an object path followed by a component type, so
// "EnterDoor/Door" means the Door on the child EnterDoor. SelectionZone sets no fields and is
// inactive, which makes it the case for defaults and for objects that don't wake.
constexpr const char* kDorm = R"({
  "name": "Dorm", "tag": "Facility", "layer": 3,
  "components": [{
    "type": "Dorm", "clothColorType": "Red", "unlockNeedItemNum": 300,
    "unlockZoneTriggers": ["@UnlockZone", "@SelectionZone"], "selectionZoneTrigger": "@SelectionZone",
    "exitZoneTrigger": "@ExitZone", "enterDoor": "@Building/EnterDoor", "buffSign": "@/Building/Sign",
    "upgradeShopTable": {"4": [{"Price": 0, "ValueA": 4}, {"Price": 150, "ValueA": 8}]}
  }],
  "children": [
    {"name": "UnlockZone", "position": [0, 0, -6],
     "components": [{"type": "TriggerHelper", "isTrigger": true, "size": [4, 1, 4]}]},
    {"name": "SelectionZone", "active": false, "components": [{"type": "TriggerHelper"}]},
    {"name": "ExitZone", "rotation": [0, 90, 0], "scale": 2, "components": [{"type": "TriggerHelper"}]},
    {"name": "Building", "prefab": "Props/DormBuilding",
     "overrides": {"EnterDoor/Door": {"openedAngle": 100}}}
  ]
})";

// The root has no name here, and the Door sets no openedAngle, so both come from elsewhere: the
// name from the placing node, the angle from an override or the class default.
constexpr const char* kDormBuilding = R"({
  "children": [
    {"name": "EnterDoor", "components": [{"type": "Door"}]},
    {"name": "Sign"}
  ]
})";

// Dorm_1 is placed without overrides as the control for Dorm_2. A key with no object path, such as
// "Dorm", addresses a component on the instance's root, and a key ending in "GameObject" addresses
// the object's own properties, such as active and tag. The building's keys reach through two
// levels of nesting.
constexpr const char* kLevel = R"({
  "name": "Level_1",
  "children": [
    {"name": "Dorm_1", "prefab": "Facilities/Dorm", "position": [12, 0, 4]},
    {"name": "Dorm_2", "prefab": "Facilities/Dorm", "position": [-12, 0, 4],
     "overrides": {
       "Dorm": {"unlockNeedItemNum": 600, "clothColorType": "Blue", "preUnlockItems": ["@/Dorm_1"]},
       "Building/EnterDoor/Door": {"openedAngle": 90},
       "Building/Sign/GameObject": {"active": false, "tag": "Hidden"}
     }}
  ]
})";

// An address is the file's path below the test folder, without ".json", after "Assets/MainGame/".
// A nested "prefab" value leaves out "Entity/" as well: "Props/DormBuilding" stands for
// Assets/MainGame/Entity/Props/DormBuilding.
constexpr const char* kDormAddress = "Assets/MainGame/Entity/Facilities/Dorm";
constexpr const char* kLevelAddress = "Assets/MainGame/Entity/Level/Level_1";

// Member order matters. The instantiator is built from the world and the registry, so it is
// declared after both; and since members are destroyed in reverse, the folder and the error
// capture outlive the world.
class PrefabTest : public ::testing::Test {
 protected:
  PrefabTest() {
    // The counts are global and still hold whatever the previous test left.
    hooks = {};
    world.assets().SetRoot(folder.root());
    registry.Register<TriggerZone>("TriggerHelper");
    registry.Register<Door>("Door");
    registry.Register<Dorm>("Dorm");
    registry.Register<Pointers>("Pointers");
    folder.Write("Entity/Facilities/Dorm.json", kDorm);
    folder.Write("Entity/Props/DormBuilding.json", kDormBuilding);
    folder.Write("Entity/Level/Level_1.json", kLevel);
  }

  // Uses EXPECT because gtest's ASSERT macros only work in functions returning void. The test
  // therefore goes on after a failure and may get null, so callers assert on the result before
  // using it.
  GameObject* Instantiate(const char* address) {
    GameObject* root = prefabs.Instantiate(address, world.activeScene());
    EXPECT_NE(root, nullptr) << errors.All();
    return root;
  }

  arena_test::ErrorCapture errors;
  arena_test::AssetTestFolder folder;
  World world;
  ComponentRegistry registry;
  PrefabInstantiator prefabs{world, registry};
};

// Covers node properties only: name, tag, layer, child order, position, active state, rotation and
// scale. Component fields are tested separately.
TEST_F(PrefabTest, BuildsTheTreeTheDataDescribes) {
  GameObject* dorm = Instantiate(kDormAddress);
  ASSERT_NE(dorm, nullptr);
  EXPECT_EQ(dorm->name(), "Dorm");
  EXPECT_EQ(dorm->tag(), "Facility");
  EXPECT_EQ(dorm->layer(), 3);
  ASSERT_EQ(dorm->childCount(), 4);
  EXPECT_EQ(dorm->GetChild(3)->name(), "Building");
  EXPECT_EQ(dorm->Find("UnlockZone")->transform().localPosition(), Vector3(0, 0, -6));
  EXPECT_FALSE(dorm->Find("SelectionZone")->activeSelf());
  Transform& exit = dorm->Find("ExitZone")->transform();
  // Compared as an angle with a tolerance, since a rotation that went through trigonometry need
  // not match bit for bit.
  EXPECT_LT(Angle(exit.localRotation(), Euler(0, 90, 0)), 0.01f);
  // The data gives the single number 2, which has to spread to all three axes.
  EXPECT_EQ(exit.localScale(), Vector3(2));
  // An unnamed prefab root is named after its file, then renamed by the node placing it.
  EXPECT_NE(dorm->Find("Building/EnterDoor"), nullptr);
  // The dorm's data has no "rect" key, so its root stays a plain object.
  EXPECT_EQ(dorm->rectTransform(), nullptr);
}

TEST_F(PrefabTest, BindsFieldsAndKeepsDefaultsForUnsetOnes) {
  GameObject* root = Instantiate(kDormAddress);
  ASSERT_NE(root, nullptr);
  Dorm* dorm = root->GetComponent<Dorm>();
  ASSERT_NE(dorm, nullptr);
  // The name comes from the registry entry used to create the component.
  EXPECT_EQ(dorm->TypeName(), "Dorm");
  EXPECT_EQ(dorm->unlockNeedItemNum, 300);
  EXPECT_EQ(dorm->clothColorType, Cloth::Red);
  // The data never sets this field, so the class default must survive binding. 0.5 is exact in
  // binary, which makes the plain comparison sound.
  EXPECT_EQ(dorm->fillFollowerInterval, 0.5f);
  ASSERT_EQ(dorm->upgradeShopTable.at(4).size(), 2u);
  EXPECT_EQ(dorm->upgradeShopTable.at(4)[1].Price, 150);
  TriggerZone* unlock = root->Find("UnlockZone")->GetComponent<TriggerZone>();
  EXPECT_EQ(unlock->size, Vector3(4, 1, 4));
  EXPECT_TRUE(unlock->isTrigger);
  TriggerZone* selection = root->Find("SelectionZone")->GetComponent<TriggerZone>();
  // SelectionZone's component names only its type, so size stays (1, 1, 1) and isTrigger stays
  // false.
  EXPECT_EQ(selection->size, Vector3(1));
  EXPECT_FALSE(selection->isTrigger);
}

TEST_F(PrefabTest, ReferencesBindToObjectsComponentsAndTransforms) {
  GameObject* root = Instantiate(kDormAddress);
  ASSERT_NE(root, nullptr);
  Dorm* dorm = root->GetComponent<Dorm>();
  TriggerZone* unlock = root->Find("UnlockZone")->GetComponent<TriggerZone>();
  TriggerZone* selection = root->Find("SelectionZone")->GetComponent<TriggerZone>();
  // The same kind of path yields different things depending on the field: a Ref to a component
  // finds that component on the named object, a Ref<Transform> its transform, and a
  // Ref<GameObject> the object itself.
  EXPECT_EQ(dorm->selectionZoneTrigger.get(), selection);
  EXPECT_EQ(dorm->exitZoneTrigger.get(), root->Find("ExitZone")->GetComponent<TriggerZone>());
  ASSERT_EQ(dorm->unlockZoneTriggers.size(), 2u);
  EXPECT_EQ(dorm->unlockZoneTriggers[0].get(), unlock);
  EXPECT_EQ(dorm->unlockZoneTriggers[1].get(), selection);
  // EnterDoor lives in the nested building, so the dorm's references can only be resolved once
  // that prefab has been put in place.
  EXPECT_EQ(dorm->enterDoor.get(), &root->Find("Building/EnterDoor")->transform());
  EXPECT_EQ(dorm->buffSign.get(), root->Find("Building/Sign"));
}

// The Pointers component sits two levels down, on A/Deep, so that paths from the holder and paths
// from the root lead to different objects. "@../C", for example, goes from Deep up to A and down
// to C, the object that "@/A/C" reaches from the top.
TEST_F(PrefabTest, ReferencePathsReadFromTheHoldingObject) {
  folder.Write("Entity/Paths.json", R"({"name": "Root", "children": [
    {"name": "A", "children": [
      {"name": "Deep", "components": [{"type": "Pointers", "self": "@", "child": "@Kid",
        "grandchild": "@Kid/Grandkid", "dotted": "@./Kid", "parent": "@..", "sibling": "@../C",
        "fromRoot": "@/A/C", "root": "@/"}],
       "children": [{"name": "Kid", "children": [{"name": "Grandkid"}]}]},
      {"name": "C"}]}]})");
  GameObject* root = Instantiate("Assets/MainGame/Entity/Paths");
  ASSERT_NE(root, nullptr);
  GameObject* deep = root->Find("A/Deep");
  auto* p = deep->GetComponent<Pointers>();
  struct Expected {
    const char* field;
    const Ref<GameObject>& ref;
    GameObject* target;
  } cases[] = {
      {"self", p->self, deep},
      {"child", p->child, deep->Find("Kid")},
      {"grandchild", p->grandchild, deep->Find("Kid/Grandkid")},
      {"dotted", p->dotted, deep->Find("Kid")},
      {"parent", p->parent, root->Find("A")},
      {"sibling", p->sibling, root->Find("A/C")},
      {"fromRoot", p->fromRoot, root->Find("A/C")},
      {"root", p->root, root},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.field);
    // Without this check, a mistyped lookup and an unbound reference would both be null and
    // compare equal.
    ASSERT_NE(c.target, nullptr);
    EXPECT_EQ(c.ref.get(), c.target);
  }
}

TEST_F(PrefabTest, AwakeSeesAFullyConfiguredTree) {
  // Build returns a detached tree that the caller owns, which gives the test a moment to look at
  // the counts before anything joins the world.
  std::unique_ptr<GameObject> built = prefabs.Build(kDormAddress);
  ASSERT_NE(built, nullptr) << errors.All();
  EXPECT_EQ(hooks.awakes, 0);  // asleep until attached
  // Ownership moves to the scene, and joining it is what wakes the active components.
  GameObject* root = world.activeScene().AddRoot(std::move(built));
  Dorm* dorm = root->GetComponent<Dorm>();
  EXPECT_TRUE(dorm->awakeSawZones);
  EXPECT_EQ(dorm->awakeNeed, 300);
  // The dorm, two active zones and the door; the inactive zone sleeps on.
  EXPECT_EQ(hooks.awakes, 4);
}

TEST_F(PrefabTest, NestedInstancesTakeTheirOverrides) {
  GameObject* level = Instantiate(kLevelAddress);
  ASSERT_NE(level, nullptr);
  GameObject* first = level->Find("Dorm_1");
  GameObject* second = level->Find("Dorm_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Position belongs to the node that places the prefab, so two instances of one file can stand in
  // different places.
  EXPECT_EQ(first->transform().localPosition(), Vector3(12, 0, 4));
  EXPECT_EQ(second->transform().localPosition(), Vector3(-12, 0, 4));

  Dorm* firstDorm = first->GetComponent<Dorm>();
  Dorm* secondDorm = second->GetComponent<Dorm>();
  EXPECT_EQ(firstDorm->unlockNeedItemNum, 300);
  EXPECT_EQ(firstDorm->clothColorType, Cloth::Red);
  EXPECT_EQ(secondDorm->unlockNeedItemNum, 600);
  EXPECT_EQ(secondDorm->clothColorType, Cloth::Blue);
  // Fields the override leaves alone keep the nested prefab's values.
  EXPECT_EQ(secondDorm->upgradeShopTable.at(4)[1].ValueA, 8);
  // "@/" is the root of the file the reference is written in: the level for its overrides, the
  // dorm for the dorm's own data.
  ASSERT_EQ(secondDorm->preUnlockItems.size(), 1u);
  // The path names the object Dorm_1; the field's type makes it bind to the Dorm component there,
  // through its base class Unlockable.
  EXPECT_EQ(secondDorm->preUnlockItems[0].get(), firstDorm);
  EXPECT_TRUE(firstDorm->preUnlockItems.empty());
  // Written as "@/Building/Sign" in the dorm's own file, so it must stop at this dorm and not look
  // for a Building under the level.
  EXPECT_EQ(secondDorm->buffSign.get(), second->Find("Building/Sign"));

  // The dorm's own override of its building applies to both; the level's wins for Dorm_2.
  EXPECT_EQ(first->Find("Building/EnterDoor")->GetComponent<Door>()->openedAngle, 100);
  // Overrides apply from the inside out: the default 120 becomes 100 in the dorm's file, then 90
  // in the level's, so the outermost file has the last word.
  EXPECT_EQ(second->Find("Building/EnterDoor")->GetComponent<Door>()->openedAngle, 90);
  EXPECT_TRUE(first->Find("Building/Sign")->activeSelf());
  EXPECT_FALSE(second->Find("Building/Sign")->activeSelf());
  EXPECT_EQ(second->Find("Building/Sign")->tag(), "Hidden");
}

TEST_F(PrefabTest, EveryInstanceIsIndependent) {
  GameObject* level = Instantiate(kLevelAddress);
  ASSERT_NE(level, nullptr);
  Dorm* firstDorm = level->Find("Dorm_1")->GetComponent<Dorm>();
  Dorm* secondDorm = level->Find("Dorm_2")->GetComponent<Dorm>();
  // Each instance's references stay inside it.
  EXPECT_TRUE(secondDorm->exitZoneTrigger->gameObject().IsChildOf(*level->Find("Dorm_2")));
  EXPECT_TRUE(firstDorm->exitZoneTrigger->gameObject().IsChildOf(*level->Find("Dorm_1")));

  GameObject* again = Instantiate(kDormAddress);
  GameObject* another = Instantiate(kDormAddress);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(another, nullptr);
  Dorm* a = again->GetComponent<Dorm>();
  Dorm* b = another->GetComponent<Dorm>();
  // Both dorms come from the same file, so changing one shows whether they share any table or
  // list. The other must still have the price 0 and its two triggers.
  a->upgradeShopTable[4][0].Price = 999;
  a->unlockZoneTriggers.clear();
  EXPECT_EQ(b->upgradeShopTable[4][0].Price, 0);
  EXPECT_EQ(b->unlockZoneTriggers.size(), 2u);
  EXPECT_TRUE(b->exitZoneTrigger->gameObject().IsChildOf(*another));
}

// A "rect" key makes the node a UI object, and an empty one is enough, as on the form's root. The
// address here lies under UI/ instead of Entity/.
TEST_F(PrefabTest, UiNodesGetARectTransform) {
  folder.Write("UI/Form.json", R"({"name": "Form", "rect": {}, "children": [
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                               "sizeDelta": [0, 300], "anchoredPosition": [0, -10]}}]})");
  GameObject* form = Instantiate("Assets/MainGame/UI/Form");
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->rectTransform(), nullptr);
  RectTransform* panel = form->Find("Panel")->rectTransform();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorMax(), Vector2(1, 0));
  EXPECT_EQ(panel->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(panel->sizeDelta(), Vector2(0, 300));
  EXPECT_EQ(panel->anchoredPosition(), Vector2(0, -10));
}

// "enabled" appears in neither component's Reflect, yet it is accepted both in an override and in
// a component's own data.
TEST_F(PrefabTest, DataCanSwitchAComponentOff) {
  folder.Write("Entity/Off.json", R"({"children": [
    {"name": "Door", "prefab": "Props/DormBuilding", "overrides": {"EnterDoor/Door": {"enabled": false}}},
    {"name": "Zone", "components": [{"type": "TriggerHelper", "enabled": false}]}]})");
  GameObject* root = Instantiate("Assets/MainGame/Entity/Off");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->Find("Door/EnterDoor")->GetComponent<Door>()->enabled());
  EXPECT_FALSE(root->Find("Zone")->GetComponent<TriggerZone>()->enabled());
}

// One broken prefab and the error it must cause. The prefab under test is Bad, and other files
// exist only to be nested in it.
struct BadCase {
  const char* label;
  // Empty for the missing asset, where nothing is written and the load must find no file.
  std::vector<std::pair<const char*, const char*>> files;  // below Entity/
  // Pieces rather than a whole line, so that wording between them can change. They must all occur
  // in the same line, which ties the message to its location.
  std::vector<const char*> logged;                         // pieces of one error line
};

// Most entries pin down where the fault lies as well as what it is. Locations are JSON pointers,
// in which a "/" inside a key is written "~1": the override key "Nope/Door" shows up as
// "/overrides/Nope~1Door". The cycle goes from Bad to Loop and back, and is reported in Loop, the
// file whose link closes it.
const BadCase kBadCases[] = {
    {"missing asset", {}, {"Assets/MainGame/Entity/Bad", "could not be loaded"}},
    {"malformed JSON", {{"Bad.json", R"({"name": "Bad", "children": [})"}}, {"Bad.json", "not valid JSON", "line 1"}},
    {"unknown component type",
     {{"Bad.json",
       R"({"children": [{"name": "Zone", "components": [{"type": "TriggerHelper"}, {"type": "TrigerHelper"}]}]})"}},
     {"Entity/Bad: /children/0/components/1/type: ", "unknown component type 'TrigerHelper'"}},
    {"unknown field",
     {{"Bad.json", R"({"components": [{"type": "Dorm", "unlockNeedItemNun": 5}]})"}},
     {"Entity/Bad: /components/0/unlockNeedItemNun: ", "Dorm has no field", "did you mean 'unlockNeedItemNum'"}},
    {"field of the wrong type",
     {{"Bad.json", R"({"components": [{"type": "Dorm", "unlockNeedItemNum": "many"}]})"}},
     {"Entity/Bad: /components/0/unlockNeedItemNum: ", "expected a whole number"}},
    {"reference to no object",
     {{"Bad.json", R"({"children": [{"name": "A"}, {"name": "B"},
        {"name": "C", "components": [{"type": "Dorm", "exitZoneTrigger": "@Nowhere"}]}]})"}},
     {"Entity/Bad: /children/2/components/0/exitZoneTrigger: ", "'@Nowhere' names no object"}},
    {"reference to an object without the component",
     {{"Bad.json",
       R"({"components": [{"type": "Dorm", "unlockZoneTriggers": ["@Plain"]}], "children": [{"name": "Plain"}]})"}},
     {"Entity/Bad: /components/0/unlockZoneTriggers/0: ", "has no TriggerZone"}},
    {"reference that is no path",
     {{"Bad.json", R"({"components": [{"type": "Dorm", "buffSign": "Plain"}]})"}},
     {"Entity/Bad: /components/0/buffSign: ", "expected a reference"}},
    {"nested prefab cycle",
     {{"Bad.json", R"({"children": [{"prefab": "Loop"}]})"}, {"Loop.json", R"({"children": [{"prefab": "Bad"}]})"}},
     {"Entity/Loop: /children/0/prefab: ", "prefab cycle", "Entity/Bad -> Assets/MainGame/Entity/Loop -> "}},
    {"missing nested prefab",
     {{"Bad.json", R"({"children": [{"name": "X", "prefab": "Props/Nothing"}]})"}},
     {"Entity/Bad: /children/0/prefab: ", "'Assets/MainGame/Entity/Props/Nothing' could not be loaded"}},
    {"override of a missing object",
     {{"Bad.json", R"({"children": [{"prefab": "Props/DormBuilding", "overrides": {"Nope/Door": {}}}]})"}},
     {"Entity/Bad: /children/0/overrides/Nope~1Door: ", "no object 'Nope'"}},
    {"override of a missing component",
     {{"Bad.json", R"({"children": [{"prefab": "Props/DormBuilding", "overrides": {"Sign/Door": {}}}]})"}},
     {"Entity/Bad: /children/0/overrides/Sign~1Door: ", "no Door component"}},
    {"unknown field in an override",
     {{"Bad.json",
       R"({"children": [{"prefab": "Props/DormBuilding", "overrides": {"EnterDoor/Door": {"openAngle": 1}}}]})"}},
     {"Entity/Bad: /children/0/overrides/EnterDoor~1Door/openAngle: ", "did you mean 'openedAngle'"}},
    {"override that changes a type",
     {{"Bad.json",
       R"({"children": [{"prefab": "Props/DormBuilding", "overrides": {"EnterDoor/Door": {"type": "Dorm"}}}]})"}},
     {"Entity/Bad: /children/0/overrides/EnterDoor~1Door/type: ", "cannot change"}},
    {"unknown node key",
     {{"Bad.json", R"({"children": [{"name": "A", "positon": [1, 2, 3]}]})"}},
     {"Entity/Bad: /children/0/positon: ", "a node has no key 'positon'"}},
    {"node property of the wrong type",
     {{"Bad.json", R"({"children": [{"name": "A", "position": "here"}]})"}},
     {"Entity/Bad: /children/0/position: ", "expected [x, y, z]"}},
    {"component without a type",
     {{"Bad.json", R"({"components": [{"size": [1, 1, 1]}]})"}},
     {"Entity/Bad: /components/0: ", "\"type\""}},
    {"rect on an object that is no UI object",
     {{"Bad.json", R"({"children": [{"prefab": "Props/DormBuilding", "rect": {"pivot": [0, 0]}}]})"}},
     {"Entity/Bad: /children/0/rect: ", "not a UI object"}},
};

TEST_F(PrefabTest, BadDataFailsTheLoadAndLeavesNothingBehind) {
  // Serves as the parent for one of the two Instantiate calls, and is the single root the scene
  // must still have afterwards.
  GameObject* holder = world.CreateGameObject("Holder");
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.label);
    for (auto& [file, text] : c.files) folder.Write(std::string("Entity/") + file, text);
    // Every case reuses the name Bad, so assets loaded for the previous case have to be dropped or
    // the old text could be tested again.
    world.assets().Clear();
    errors.Clear();
    hooks = {};

    // Both ways of placing a prefab, under an object and as a scene root, must refuse the data.
    EXPECT_EQ(prefabs.Instantiate("Assets/MainGame/Entity/Bad", *holder), nullptr);
    EXPECT_EQ(prefabs.Instantiate("Assets/MainGame/Entity/Bad", world.activeScene()), nullptr);
    // Gives anything deferred to the next frame a chance to show up in the counts below.
    world.Step(0.02f);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(world.activeScene().rootCount(), 1);
    EXPECT_EQ(hooks.awakes, 0);
    // A tree given up halfway never woke, so it must not get OnDestroy either.
    EXPECT_EQ(hooks.destroys, 0);
    std::vector<std::string_view> pieces(c.logged.begin(), c.logged.end());
    bool found = false;
    for (const std::string& line : errors.lines()) {
      bool all = true;
      // Starts from true and turns false at the first piece the line lacks, so a line counts only
      // when it holds them all.
      for (std::string_view piece : pieces) all = all && line.find(piece) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << errors.All();
    EXPECT_FALSE(prefabs.lastErrors().empty());
    // Removes the broken file before the next case. In the missing-asset case there is no file,
    // which remove_all accepts without an error.
    std::filesystem::remove_all(folder.root() / "Entity" / "Bad.json");
  }
}

TEST_F(PrefabTest, AFixedPrefabLoadsAfterAFailedOne) {
  folder.Write("Entity/Fixable.json", R"({"components": [{"type": "Dorm", "unlockNeedItemNum": "x"}]})");
  EXPECT_EQ(prefabs.Build("Assets/MainGame/Entity/Fixable"), nullptr);
  folder.Write("Entity/Fixable.json", R"({"components": [{"type": "Dorm", "unlockNeedItemNum": 8}]})");
  // Makes the next Build read the corrected text rather than an asset kept from the failed
  // attempt.
  world.assets().Clear();
  std::unique_ptr<GameObject> built = prefabs.Build("Assets/MainGame/Entity/Fixable");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetComponent<Dorm>()->unlockNeedItemNum, 8);
  // The error list describes the latest load only: the failure above must not linger after a
  // success.
  EXPECT_TRUE(prefabs.lastErrors().empty());
}

TEST(ComponentRegistryTest, CreatesByNameAndRemembersTheName) {
  arena_test::ErrorCapture errors;
  ComponentRegistry registry;
  registry.Register<Door>("Door");
  registry.Register<TriggerZone>("Door");  // a second class under a taken name is refused
  EXPECT_TRUE(errors.Has({"'Door' is already registered"})) << errors.All();
  ComponentRegistry::Created created = registry.Create("Door");
  ASSERT_NE(created.component, nullptr);
  // The first registration stays in force: the name still makes a Door, not the TriggerZone
  // offered later.
  EXPECT_NE(dynamic_cast<Door*>(created.component.get()), nullptr);
  EXPECT_EQ(created.component->TypeName(), "Door");
  // An unknown name yields an empty result instead of a crash, and the caller has to check for it.
  EXPECT_EQ(registry.Create("Nope").component, nullptr);
  EXPECT_EQ(registry.TypeNames(), std::vector<std::string>{"Door"});

  World world;
  GameObject* object = world.CreateGameObject("Thing");
  EXPECT_NE(registry.AddTo(*object, "Door"), nullptr);
  EXPECT_EQ(registry.AddTo(*object, "Nope"), nullptr);
  // Adding to an object can report more than Create: the message names the object, "Thing", along
  // with the unknown type.
  EXPECT_TRUE(errors.Has({"unknown component type 'Nope'", "Thing"})) << errors.All();
}

// The per-frame hooks travel with a component made by name, so the world runs its Update.
TEST(ComponentRegistryTest, ComponentsMadeByNameRunTheirFrameHooks) {
  struct Ticker : Component {
    void Update() override { ++updates; }
    int updates = 0;
  };
  ComponentRegistry registry;
  registry.Register<Ticker>("Ticker");
  World world;
  // The cast is valid because "Ticker" was registered for exactly this class in this registry.
  auto* ticker = static_cast<Ticker*>(registry.AddTo(*world.CreateGameObject("T"), "Ticker"));
  world.Step(0.02f);
  world.Step(0.02f);
  // Two steps must give two updates, so the component already runs in the first step after it was
  // added.
  EXPECT_EQ(ticker->updates, 2);
}

}  // namespace

namespace {

// Starts from an empty registry, so each name must come from RegisterEngineComponents. Components
// are created without a world or an owning object.
TEST(EngineComponentsTest, PhysicsComponentsAreCreatedByName) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  for (const char* name :
       {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController", "RigidBody", "Rope"}) {
    auto created = registry.Create(name);
    // Names the type in the failure message and carries on, so one run lists every type that is
    // missing.
    EXPECT_TRUE(created.component) << name;
  }
}

}  // namespace
