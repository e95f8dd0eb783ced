#include "game/data/param_map.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "framework/log_capture.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/level_table.h"
#include "game/data/show_params.h"
#include "game/world/car_entity.h"

namespace {

using engine::Vector3;
using game::ParamMap;
namespace Show = game::ShowParams;
using Form = game::Const::UIParmKey;

// A sender cannot give a key a value of another type: the Euler "rotation" takes no quaternion,
// a character row is no level row, and a form's "OnShow" action is no entity's.
static_assert(std::is_invocable_v<decltype(Show::Rotation), Vector3>);
static_assert(!std::is_invocable_v<decltype(Show::Rotation), engine::Quaternion>);
static_assert(!std::is_invocable_v<decltype(Show::ActData), const game::LevelTable*>);
static_assert(!std::is_invocable_v<decltype(Show::OnShow), game::UIShowAction>);
static_assert(!std::is_invocable_v<decltype(Form::OnHide), std::string>);

TEST(ParamMapTest, EachKeyGivesBackTheValueItWasGiven) {
  game::CharacterTable row;
  int called = 0;
  ParamMap params{Show::Position(Vector3(1, 2, 3)), Show::ActData(&row), Show::LifeTime(0.5f),
                  Form::OnHide([&] { ++called; }), game::CarEntity::Params::ColorType(game::CarColorType::Red)};
  params.Set(Show::Layer, 4);

  ASSERT_NE(params.Find(Show::Position), nullptr);
  EXPECT_EQ(*params.Find(Show::Position), Vector3(1, 2, 3));
  EXPECT_EQ(params.Get(Show::ActData), &row) << "a row handed over as non-const comes back as the key's type";
  EXPECT_FLOAT_EQ(params.Get(Show::LifeTime), 0.5f);
  EXPECT_EQ(params.Get(Show::Layer), 4);
  EXPECT_EQ(params.Get(game::CarEntity::Params::ColorType), game::CarColorType::Red);
  params.Get(Form::OnHide)();
  EXPECT_EQ(called, 1);
}

TEST(ParamMapTest, AnAbsentKeyLeavesTheDefault) {
  LogCapture log;
  const ParamMap params{Show::Position(Vector3(1))};
  EXPECT_EQ(params.Find(Show::Rotation), nullptr);
  EXPECT_FALSE(params.Contains(Show::Rotation));
  EXPECT_EQ(params.Get(Show::DefaultAnim), 0);
  EXPECT_EQ(params.Get(game::CarEntity::Params::ColorType, game::CarColorType::Blue), game::CarColorType::Blue);
  EXPECT_TRUE(params.Get(Form::EscapeClose, true));
  EXPECT_FALSE(params.Get(Form::OnHide));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "leaving a key out is no fault";
}

TEST(ParamMapTest, SetReplacesAndSetDefaultOnlyFillsWhatTheCallerLeftOut) {
  ParamMap params{Form::SortOrder(7)};
  params.SetDefault(Form::SortOrder, 140);
  params.SetDefault(Form::OpenAnimType, 1);
  EXPECT_EQ(params.Get(Form::SortOrder), 7);
  EXPECT_EQ(params.Get(Form::OpenAnimType), 1);
  params.Set(Form::SortOrder, 9);
  EXPECT_EQ(params.Get(Form::SortOrder), 9);
}

// The one way to meet a value of the wrong type: a key of the same name from the other family,
// here a form's "OnShow" in an entity's parameters.
TEST(ParamMapTest, AValueOfAnotherKeysTypeUnderTheSameNameIsIgnoredAndNamed) {
  LogCapture log;
  const ParamMap params{Form::OnShow([](game::UIFormBase*) {})};
  EXPECT_EQ(params.Find(Show::OnShow), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"\"OnShow\""}));
}

}  // namespace
