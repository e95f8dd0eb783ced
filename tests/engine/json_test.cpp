/*
 * Exercises two layers of JSON support. The bindings turn engine vectors, quaternions, colours and
 * enums into library values and back, and throw on a wrong shape. Above them, ToJson and FromJson
 * take a struct through its Reflect method, which hands a visitor the name and a reference of its
 * fields, so one method serves both writing and reading. For bad input FromJson returns false,
 * reports the record and the place, and keeps the old value; the tests check this through an
 * ErrorCapture and the record itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/asset_test_folder.h"
#include "engine/json_bindings.h"
#include "engine/json_fields.h"

using namespace engine;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The numbers leave gaps, so a value's number cannot be mistaken for its position: Recruiter is
// fourth but must be written as 7, and Ads is negative.
enum class ActType { Ads = -1, None = 0, HomelessCharacter = 1, Recruiter = 7 };

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, which is why that namespace
// closes above and opens again below. The numbers repeat those of ActType by hand, so a change to
// one needs the same change in the other.
template <>
struct engine::EnumNames<ActType> {
  static constexpr EnumEntry entries[] = {{"Ads", -1}, {"None", 0}, {"HomelessCharacter", 1}, {"Recruiter", 7}};
};

namespace {

TEST(JsonBindings, EngineTypesAreWrittenAsNamedComponents) {
  EXPECT_EQ(json(Vector2(1, 2)).dump(), R"({"x":1.0,"y":2.0})");
  EXPECT_EQ(json(Vector3(1, 2, 3)).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
  // Plain json sorts its keys, which would put "w" before "x" and "a" before "b"; ordered_json
  // keeps the order of insertion, so the expected text can list the components in their usual
  // order.
  EXPECT_EQ(ordered_json(Vector4(1, 2, 3, 4)).dump(), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
  EXPECT_EQ(json(Vector2Int(7, 3)).dump(), R"({"x":7,"y":3})");
  // The constructor takes w first, so (1, 0, 0, 0) is the identity, while the text lists w last.
  EXPECT_EQ(ordered_json(Quaternion(1, 0, 0, 0)).dump(), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
  EXPECT_EQ(ordered_json(Color(1, 0.5f, 0, 1)).dump(), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
  // The library's own enum support writes numbers, as saved records hold them.
  EXPECT_EQ(json(ActType::Recruiter).dump(), "7");
  EXPECT_EQ(json::parse("-1").get<ActType>(), ActType::Ads);
}

TEST(JsonBindings, FloatsAreWrittenAsTheirShortestText) {
  // Widening 0.1f to double and printing that would give 0.10000000149011612; the short text has
  // to be chosen from the float, and must still read back as the same float.
  EXPECT_EQ(json(Vector2(0.1f, -6.96f)).dump(), R"({"x":0.1,"y":-6.96})");
  EXPECT_EQ(static_cast<float>(JsonNumber(0.1f)), 0.1f);
}

// Compared exactly, without a tolerance: the shortest text of a float still identifies that float,
// so nothing may be lost on the way.
TEST(JsonBindings, EngineTypesRoundTrip) {
  Vector3 v(0.06f, 8.62f, -6.96f);
  EXPECT_EQ(json(v).get<Vector3>(), v);
  Vector3Int cells(6, 5, 3);
  EXPECT_EQ(json(cells).get<Vector3Int>(), cells);
  Quaternion q = Euler(32.401f, 83.125f, 0);
  EXPECT_EQ(json(q).get<Quaternion>(), q);
  Color c(0.2f, 0.4f, 0.6f, 0.8f);
  EXPECT_EQ(json(c).get<Color>(), c);
  EXPECT_EQ(ordered_json(c).get<Color>(), c);
}

TEST(JsonBindings, GetOfTheWrongShapeThrowsTheLibrarysTypeError) {
  EXPECT_THROW(json::parse("[1, 2]").get<Vector3>(), json::type_error);
  // One component of the wrong type is enough to throw, even when the others are good.
  EXPECT_THROW(json::parse(R"({"x": 1, "y": "2"})").get<Vector2>(), json::type_error);
  EXPECT_THROW(json::parse(R"("red")").get<Color>(), json::type_error);
}

// The follower record of the level's saved state: fields in declaration order, vectors and
// quaternions as objects, enums as their numbers.
struct FollowerRecord {
  ActType actType = ActType::None;
  Vector3 position{0};
  Quaternion rotation = kIdentity;
  Vector3 queueOffset{0};
  int followIdx = 0;
  Vector3 offsetFromPlayer{0};
  Vector3 moveDirection{0};
  bool startFollow = false;
  int colorType = 0;

  // The strings become the JSON keys and the order of the calls becomes the order of the output,
  // so renaming or moving a line changes the saved text.
  void Reflect(FieldVisitor& v) {
    v.Field("actType", actType);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("queueOffset", queueOffset);
    v.Field("followIdx", followIdx);
    v.Field("offsetFromPlayer", offsetFromPlayer);
    v.Field("moveDirection", moveDirection);
    v.Field("startFollow", startFollow);
    v.Field("colorType", colorType);
  }
};

TEST(JsonFields, ARecordIsWrittenInDeclarationOrder) {
  FollowerRecord record;
  record.actType = ActType::Recruiter;
  record.position = {1.5f, 0, -2};
  record.followIdx = 3;
  record.startFollow = true;
  record.colorType = 5;
  // Fields left at their defaults are written too, so the text holds the whole record and not just
  // what was changed.
  EXPECT_EQ(ToJson(record).dump(),
            R"({"actType":7,"position":{"x":1.5,"y":0.0,"z":-2.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
            R"("queueOffset":{"x":0.0,"y":0.0,"z":0.0},"followIdx":3,"offsetFromPlayer":{"x":0.0,"y":0.0,"z":0.0},)"
            R"("moveDirection":{"x":0.0,"y":0.0,"z":0.0},"startFollow":true,"colorType":5})");
}

struct Level {
  int Price = 0;
  int ValueA = 0;
  int ValueB = 0;
  void Reflect(FieldVisitor& v) {
    v.Field("Price", Price);
    v.Field("ValueA", ValueA);
    v.Field("ValueB", ValueB);
  }
  // Needed to compare whole upgrade tables with EXPECT_EQ, since map and vector equality falls
  // back on that of their elements.
  friend bool operator==(const Level&, const Level&) = default;
};

// Combines the shapes a reflected field can take here: a map with integer keys to lists of
// structs, a map with text keys, lists of structs and of enums, and engine types.
struct Facility {
  std::string name;
  std::map<int, std::vector<Level>> upgradeShopTable;
  std::map<std::string, int> curUpgradeLevels;
  std::vector<FollowerRecord> followers;
  std::vector<ActType> fillFollowerTypes;
  Color fullRichTextColor = Color(1, 0, 0);
  Vector2Int cellRowCol{7, 3};

  void Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("upgradeShopTable", upgradeShopTable);
    v.Field("curUpgradeLevels", curUpgradeLevels);
    v.Field("followers", followers);
    v.Field("fillFollowerTypes", fillFollowerTypes);
    v.Field("fullRichTextColor", fullRichTextColor);
    v.Field("cellRowCol", cellRowCol);
  }
};

TEST(JsonFields, AReflectedStructRoundTrips) {
  Facility original;
  original.name = "Dorm_2";
  // Key 4 holds two levels, the second with Price 150, ValueA 8 and ValueB 1; key 10 holds one.
  original.upgradeShopTable = {{4, {{0, 4, 0}, {150, 8, 1}}}, {10, {{20, 1, 2}}}};
  original.curUpgradeLevels = {{"4", 1}, {"10", 0}};
  FollowerRecord follower;
  follower.actType = ActType::Recruiter;
  follower.rotation = Euler(0, 45, 0);
  follower.moveDirection = {0.1f, 0, 0.9f};
  original.followers = {follower, FollowerRecord{}};
  original.fillFollowerTypes = {ActType::HomelessCharacter, ActType::Ads};
  original.fullRichTextColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
  original.cellRowCol = {2, 4};

  // Through text, as the settings store keeps it.
  json text = json::parse(ToJson(original).dump());
  Facility copy;
  // The parsed json has its keys sorted, so reading has to find fields by name and not by the
  // order Reflect visits them.
  ASSERT_TRUE(FromJson(text, copy));
  EXPECT_EQ(copy.name, original.name);
  EXPECT_EQ(copy.upgradeShopTable, original.upgradeShopTable);
  EXPECT_EQ(copy.curUpgradeLevels, original.curUpgradeLevels);
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(copy.followers.size(), 2u);
  EXPECT_EQ(copy.followers[0].actType, ActType::Recruiter);
  EXPECT_EQ(copy.followers[0].rotation, follower.rotation);
  EXPECT_EQ(copy.followers[0].moveDirection, follower.moveDirection);
  EXPECT_EQ(copy.fillFollowerTypes, original.fillFollowerTypes);
  EXPECT_EQ(copy.fullRichTextColor, original.fullRichTextColor);
  EXPECT_EQ(copy.cellRowCol, original.cellRowCol);
  // Integer map keys are written as their decimal text.
  EXPECT_TRUE(text["upgradeShopTable"].contains("10"));
}

TEST(JsonFields, ValuesBeyondTheirTypeAreErrorsNamingTheFieldAndKeepTheValue) {
  struct Case {
    const char* text;
    const char* field;
  };
  // An int ends at 2147483647 and a float near 3.4e38. The cases pass those limits with a number
  // in exponent form, with whole numbers on both sides, and inside a vector given as an array or
  // as an object.
  const Case cases[] = {
      {R"({"followIdx": 3e9})", "/followIdx"},
      {R"({"followIdx": 10000000000})", "/followIdx"},
      {R"({"colorType": -3000000000})", "/colorType"},
      {R"({"position": [1e39, 0, 0]})", "/position"},
      {R"({"offsetFromPlayer": {"x": 0, "y": -1e300, "z": 0}})", "/offsetFromPlayer"},
  };
  for (const Case& c : cases) {
    arena_test::ErrorCapture errors;
    FollowerRecord record;
    // None of these equals the field's default, so a failed read that reset a field would show up
    // as well as one that stored a clipped number.
    record.followIdx = 4;
    record.colorType = 2;
    record.position = Vector3(1, 2, 3);
    record.offsetFromPlayer = Vector3(5);
    EXPECT_FALSE(FromJson(json::parse(c.text), record, "LV_1")) << c.text;
    EXPECT_TRUE(errors.Has({"LV_1", c.field})) << c.text << "\n" << errors.All();
    EXPECT_EQ(record.followIdx, 4) << c.text;
    EXPECT_EQ(record.colorType, 2) << c.text;
    EXPECT_EQ(record.position, Vector3(1, 2, 3)) << c.text;
    EXPECT_EQ(record.offsetFromPlayer, Vector3(5)) << c.text;
  }
}

TEST(JsonFields, AQuotedValueIsShortenedBetweenLettersNotInsideOne) {
  arena_test::ErrorCapture errors;
  FollowerRecord record;
  // Three bytes a letter: a cut by bytes alone lands inside one.
  EXPECT_FALSE(
      FromJson(json::parse(R"({"followIdx": "x推荐推荐推荐推荐推荐推荐推荐推荐推荐推荐推荐推荐"})"), record, "LV_1"));
  ASSERT_EQ(errors.lines().size(), 1u);
  // dump throws on text that is not valid UTF-8, which makes it the check that no letter was cut
  // in half. The leading "x" shifts the three-byte letters off multiples of three.
  EXPECT_NO_THROW(json(errors.lines()[0]).dump()) << "the line is valid UTF-8";
  EXPECT_NE(errors.lines()[0].find("..."), std::string::npos);
}

TEST(JsonFields, ARecordThatIsNoObjectFailsCleanly) {
  arena_test::ErrorCapture errors;
  FollowerRecord record;
  record.followIdx = 4;
  EXPECT_FALSE(FromJson(json::parse("[1, 2]"), record, "LV_1"));
  EXPECT_EQ(record.followIdx, 4);
  EXPECT_TRUE(errors.Has({"LV_1", "expected an object"})) << errors.All();
}

}  // namespace
