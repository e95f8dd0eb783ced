/*
 * Checks the tables that give enum members their names, and how those names are used in JSON. One
 * group of tests walks the entries of an enum and maps values to names; the last one reads members
 * by name into a small record and writes them back as numbers. The expected counts are written
 * out, so adding a member to one of these enums means changing its number here.
 */
#include "game/util/enum_names.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/field_visitor.h"
#include "engine/json_fields.h"

using namespace game;

namespace {

// Every member named once, and every name maps back to its member.
template <class E>
void ExpectDistinctNames(std::size_t count) {
  // Sets drop duplicates, so a name or value listed twice makes its set smaller than the count
  // even when the number of entries is right.
  auto entries = engine::EnumEntries<E>();
  EXPECT_EQ(entries.size(), count);
  std::set<std::string_view> names;
  std::set<int> values;
  for (const engine::EnumEntry& entry : entries) {
    names.insert(entry.name);
    values.insert(entry.value);
    EXPECT_EQ(engine::EnumName(static_cast<E>(entry.value)), entry.name);
  }
  EXPECT_EQ(names.size(), count);
  EXPECT_EQ(values.size(), count);
}

TEST(EnumNamesTest, GroupNamesAreTheMemberNamesExactly) {
  EXPECT_EQ(engine::EnumName(Const::EntityGroup::UnRecycle), "UnRecycle");
  EXPECT_EQ(engine::EnumName(Const::EntityGroup::Effect), "Effect");
  EXPECT_EQ(engine::EnumName(Const::UIGroup::Dialog), "Dialog");
  EXPECT_EQ(engine::EnumName(Const::SoundGroup::Joystick), "Joystick");
  EXPECT_EQ(engine::EnumName(ADTriggerPoint::MiniGame_Runner), "MiniGame_Runner");
  EXPECT_EQ(engine::EnumName(ActType::Ads), "Ads");
}

TEST(EnumNamesTest, EveryNamedEnumNamesEachMemberOnce) {
  ExpectDistinctNames<Const::EntityGroup>(7);
  ExpectDistinctNames<Const::UIGroup>(3);
  ExpectDistinctNames<Const::SoundGroup>(4);
  ExpectDistinctNames<ActType>(11);
  ExpectDistinctNames<GameRoomType>(6);
  ExpectDistinctNames<CarColorType>(8);
  ExpectDistinctNames<DormClothType>(6);
  ExpectDistinctNames<BuffOpt>(3);
  ExpectDistinctNames<ADTriggerPoint>(20);
  ExpectDistinctNames<ADEventPoint>(40);
}

TEST(EnumNamesTest, EventPointNamesAreOfferThenStep) {
  // The position in each array is cast to the enum, so both lists must keep the order of the enum
  // values. Offer 3 with step 1, for example, must be named StarterBonusTap; 10 offers × 4 steps
  // make the 40 event points counted above.
  const char* offers[] = {"Guard",    "Helper",   "Stop",      "StarterBonus", "IncomeBonus",
                          "SendFull", "TakeFull", "StoreItem", "Hire",         "PetStoreItem"};
  const char* steps[] = {"Pop", "Tap", "Play", "Success"};
  for (int offer = 0; offer < 10; ++offer) {
    for (int step = 0; step < 4; ++step) {
      auto point = MakeADEventPoint(static_cast<ADOffer>(offer), static_cast<ADOfferStep>(step));
      EXPECT_EQ(engine::EnumName(point), std::string(offers[offer]) + steps[step]);
    }
  }
}

struct Authored {
  // Both defaults are Green, so Red and Pink in the test can only have come from the data.
  DormClothType clothColorType = DormClothType::Green;
  CarColorType carColor = CarColorType::Green;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("clothColorType", clothColorType);
    v.Field("carColor", carColor);
  }
};

TEST(EnumNamesTest, DataMayNameMembersAndRecordsWriteNumbers) {
  Authored authored;
  ASSERT_TRUE(engine::FromJson(nlohmann::json{{"clothColorType", "Red"}, {"carColor", "Pink"}}, authored));
  EXPECT_EQ(authored.clothColorType, DormClothType::Red);
  EXPECT_EQ(authored.carColor, CarColorType::Pink);
  // Numbers are what gets written, so renumbering Red (5) or Pink (6) would change the meaning of
  // records already stored.
  EXPECT_EQ(engine::ToJson(authored).dump(), R"({"clothColorType":5,"carColor":6})");
}

}  // namespace
