/*
 * Checks how JSON data is bound onto C++ structs through their Reflect methods. Two tables drive
 * most of it: one pairs a snippet with a predicate on the filled struct, the other pairs a faulty
 * snippet with the path and message that must be logged. Both fill a fresh Everything per case, so
 * nothing bound by one case leaks into the next. The remaining tests cover kept defaults, reading
 * on past a bad value, object references without a prefab, and enum names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset_test_folder.h"
#include "engine/json_fields.h"
#include "engine/named_enum.h"

using namespace engine;
using nlohmann::json;

using engine_test::Cloth;

namespace {

enum class Numbered { A, B, C, D };  // no names: data writes numbers

// Used as a list element in several cases. The defaulted equality lets them compare whole vectors,
// and the zero defaults fix what an element with a missing key must look like.
struct Level {
  int Price = 0;
  int ValueA = 0;
  void Reflect(FieldVisitor& v) {
    v.Field("Price", Price);
    v.Field("ValueA", ValueA);
  }
  friend bool operator==(const Level&, const Level&) = default;
};

struct Inner {
  // Not zero, so a case can tell a default that was kept (1) from a member that was reset (0).
  int depth = 1;
  std::vector<Level> levels;
  void Reflect(FieldVisitor& v) {
    v.Field("depth", depth);
    v.Field("levels", levels);
  }
};

// One member of every kind a configurable class may bind, each with a telling default.
struct Everything {
  // A failed read must leave this untouched, and -1 makes that distinguishable from an int that
  // was set to 0.
  int count = -1;
  float speed = 15;
  bool flag = false;
  std::string text = "<size={0}>";
  Vector2 size{1, 1};
  Vector3 offset{0, 2, 0};
  Vector4 tint{0, 0, 0, 0};
  Vector2Int grid{7, 3};
  Vector3Int stack{6, 5, 3};
  Quaternion turn = kIdentity;
  Color color = Color::Black();
  // The cases bind Red and Blue, never this default, so a read that silently does nothing fails
  // them.
  Cloth cloth = Cloth::Green;
  Numbered plain = Numbered::A;
  // Two elements by default, so binding [5] can tell replacement ({5}) from appending ({1, 2, 5})
  // and from overwriting in place ({5, 2}).
  std::vector<int> numbers{1, 2};
  std::vector<bool> switches;
  std::vector<Vector3> points;
  std::vector<std::vector<int>> rows;
  // JSON object keys are always text, so a map with int keys needs each key converted on reading,
  // and a key such as "four" has to be rejected.
  std::map<int, std::vector<Level>> upgrades;
  std::unordered_map<std::string, int> named;
  std::map<Cloth, int> byCloth;
  Inner inner;

  // The strings are the keys looked up in the data, and they reappear in the logged paths. A key
  // with no matching Field call is reported as unknown, so a new member needs its line here before
  // a case can use it.
  void Reflect(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("flag", flag);
    v.Field("text", text);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("grid", grid);
    v.Field("stack", stack);
    v.Field("turn", turn);
    v.Field("color", color);
    v.Field("cloth", cloth);
    v.Field("plain", plain);
    v.Field("numbers", numbers);
    v.Field("switches", switches);
    v.Field("points", points);
    v.Field("rows", rows);
    v.Field("upgrades", upgrades);
    v.Field("named", named);
    v.Field("byCloth", byCloth);
    v.Field("inner", inner);
  }
};

bool Near(const Quaternion& a, const Quaternion& b) { return Angle(a, b) < 0.01f; }

struct BindCase {
  const char* label;
  const char* data;
  // The type is erased so that lambdas of different types, each with an auto& parameter, fit in
  // one plain array.
  std::function<bool(const Everything&)> holds;
};

// The predicates may use == on floats because values such as 2.5, 0.5 and 0.25 are exact in
// binary. Several kinds appear in more than one spelling (array, object, hex text, name, number),
// and each spelling must give the same result.
const BindCase kBindCases[] = {
    {"int", R"({"count": 7})", [](auto& e) { return e.count == 7; }},
    {"int written as a whole float", R"({"count": 3.0})", [](auto& e) { return e.count == 3; }},
    {"float", R"({"speed": 2.5})", [](auto& e) { return e.speed == 2.5f; }},
    {"float from an integer", R"({"speed": 4})", [](auto& e) { return e.speed == 4.0f; }},
    {"bool", R"({"flag": true})", [](auto& e) { return e.flag; }},
    {"string", R"({"text": "USD_{0}"})", [](auto& e) { return e.text == "USD_{0}"; }},
    {"Vector2 as array", R"({"size": [2, 3]})", [](auto& e) { return e.size == Vector2(2, 3); }},
    {"Vector2 as object", R"({"size": {"x": 2, "y": 3}})", [](auto& e) { return e.size == Vector2(2, 3); }},
    {"Vector3 as array", R"({"offset": [1, 2, 3]})", [](auto& e) { return e.offset == Vector3(1, 2, 3); }},
    {"Vector3 as object", R"({"offset": {"x": 1, "y": 2, "z": 3}})",
     [](auto& e) { return e.offset == Vector3(1, 2, 3); }},
    {"Vector4", R"({"tint": [1, 2, 3, 4]})", [](auto& e) { return e.tint == Vector4(1, 2, 3, 4); }},
    {"Vector2Int", R"({"grid": {"x": 8, "y": 3}})", [](auto& e) { return e.grid == Vector2Int(8, 3); }},
    {"Vector3Int", R"({"stack": [2, 2, 2]})", [](auto& e) { return e.stack == Vector3Int(2, 2, 2); }},
    {"quaternion object", R"({"turn": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}})",
     [](auto& e) { return Near(e.turn, Euler(0, 90, 0)); }},
    {"rotation as Euler array", R"({"turn": [0, 90, 0]})", [](auto& e) { return Near(e.turn, Euler(0, 90, 0)); }},
    {"rotation as Euler object", R"({"turn": {"x": 30, "y": 0, "z": 10}})",
     [](auto& e) { return Near(e.turn, Euler(30, 0, 10)); }},
    {"colour object", R"({"color": {"r": 1, "g": 0.5, "b": 0, "a": 0.25}})",
     [](auto& e) { return e.color == Color(1, 0.5f, 0, 0.25f); }},
    {"colour object without alpha", R"({"color": {"r": 1, "g": 0, "b": 0}})",
     [](auto& e) { return e.color == Color(1, 0, 0, 1); }},
    {"colour hex", R"({"color": "#FF0000"})", [](auto& e) { return e.color == Color(1, 0, 0, 1); }},
    {"colour hex with alpha", R"({"color": "#00ff0000"})", [](auto& e) { return e.color == Color(0, 1, 0, 0); }},
    {"enum by name", R"({"cloth": "Red"})", [](auto& e) { return e.cloth == Cloth::Red; }},
    {"enum by number", R"({"cloth": 1})", [](auto& e) { return e.cloth == Cloth::Blue; }},
    {"unnamed enum by number", R"({"plain": 3})", [](auto& e) { return e.plain == Numbered::D; }},
    {"list replaces the default", R"({"numbers": [5]})", [](auto& e) { return e.numbers == std::vector<int>{5}; }},
    {"empty list", R"({"numbers": []})", [](auto& e) { return e.numbers.empty(); }},
    {"list of bools", R"({"switches": [true, false, true]})",
     [](auto& e) {
       // std::vector<bool> hands out proxies instead of bool references, so generic list code that
       // binds a reference to an element would not work for it. That earns it a case of its own.
       return e.switches == std::vector<bool>{true, false, true};
     }},
    {"list of vectors", R"({"points": [[0.06, 8.62, -6.96], {"x": 1, "y": 2, "z": 3}]})",
     [](auto& e) {
       // The list mixes both spellings of a vector, so the form has to be decided per element and
       // not once per list.
       return e.points == std::vector<Vector3>{{0.06f, 8.62f, -6.96f}, {1, 2, 3}};
     }},
    {"list of lists", R"({"rows": [[1], [], [2, 3]]})",
     [](auto& e) {
       // The empty middle row must survive as an element. Dropping it would leave two rows and
       // move {2, 3} to index 1.
       return e.rows == std::vector<std::vector<int>>{{1}, {}, {2, 3}};
     }},
    {"map keyed by item id",
     R"({"upgrades": {"4": [{"Price": 0, "ValueA": 4}, {"Price": 150, "ValueA": 8}], "10": []}})",
     [](auto& e) {
       // The keys "4" and "10" arrive as the ints 4 and 10, and an empty list still creates its
       // entry. The at() calls throw if a key is missing, which the test framework reports as a
       // failure.
       return e.upgrades.size() == 2 && e.upgrades.at(4) == std::vector<Level>{{0, 4}, {150, 8}} &&
              e.upgrades.at(10).empty();
     }},
    {"map with text keys", R"({"named": {"a": 1, "4": 2}})",
     [](auto& e) {
       // The map's key type decides the conversion, not the look of the key: "4" stays text here.
       return e.named == std::unordered_map<std::string, int>{{"a", 1}, {"4", 2}};
     }},
    {"map with enum keys by name or number", R"({"byCloth": {"Red": 1, "1": 2}})",
     [](auto& e) {
       // Both key spellings work within one object: "Red" is matched by name, while "1" is read as
       // a number and gives Blue.
       return e.byCloth == std::map<Cloth, int>{{Cloth::Red, 1}, {Cloth::Blue, 2}};
     }},
    {"nested struct", R"({"inner": {"depth": 3, "levels": [{"Price": 9}]}})",
     [](auto& e) {
       // The data has no ValueA, so the element keeps its default 0 and equals {9, 0}.
       return e.inner.depth == 3 && e.inner.levels == std::vector<Level>{{9, 0}};
     }},
    {"nested struct keeps its unset defaults", R"({"inner": {"levels": []}})",
     [](auto& e) { return e.inner.depth == 1; }},
};

TEST(ReflectBinding, EveryFieldKindBindsFromData) {
  arena_test::ErrorCapture errors;
  for (const BindCase& c : kBindCases) {
    SCOPED_TRACE(c.label);
    Everything value;
    EXPECT_TRUE(FromJson(json::parse(c.data), value)) << errors.All();
    EXPECT_TRUE(c.holds(value));
  }
}

TEST(ReflectBinding, UnsetFieldsKeepTheClassDefaults) {
  Everything value;
  // Only count is given. The other fields are compared with a second, default-built object and not
  // with literals, so changing a default in the struct does not break this test.
  ASSERT_TRUE(FromJson(json::parse(R"({"count": 4})"), value));
  Everything defaults;
  EXPECT_EQ(value.count, 4);
  EXPECT_EQ(value.speed, defaults.speed);
  EXPECT_EQ(value.text, defaults.text);
  EXPECT_EQ(value.grid, defaults.grid);
  EXPECT_EQ(value.color, defaults.color);
  EXPECT_EQ(value.numbers, defaults.numbers);
  EXPECT_EQ(value.inner.depth, defaults.inner.depth);
}

struct ErrorCase {
  const char* label;
  const char* data;
  const char* pointer;  // where the log line says the fault is
  const char* message;
};

// A path names object keys as written and list elements by index from 0, so the second record
// under "4" gives /upgrades/4/1/Price. The colons around each expected path pin down both its
// ends: ": /count: " does not occur in a line about something deeper below count.
const ErrorCase kErrorCases[] = {
    {"text for an int", R"({"count": "seven"})", ": /count: ", "expected a whole number"},
    {"fraction for an int", R"({"count": 1.5})", ": /count: ", "expected a whole number"},
    {"number for a bool", R"({"flag": 1})", ": /flag: ", "expected true or false"},
    {"short vector", R"({"offset": [1, 2]})", ": /offset: ", "[x, y, z]"},
    {"vector with a stray key", R"({"size": {"x": 1, "q": 2}})", ": /size: ", "[x, y]"},
    {"bad hex colour", R"({"color": "#GG0000"})", ": /color: ", "#RRGGBB"},
    {"unknown enum name", R"({"cloth": "Purple"})", ": /cloth: ", "one of: Green, Blue, Red"},
    {"name for an unnamed enum", R"({"plain": "B"})", ": /plain: ", "numbers only"},
    {"object for a list", R"({"numbers": {"a": 1}})", ": /numbers: ", "expected a list"},
    {"bad element deep inside", R"({"upgrades": {"4": [{"Price": 1}, {"Price": "x"}]}})",
     ": /upgrades/4/1/Price: ", "expected a whole number"},
    {"key that is not a number", R"({"upgrades": {"four": []}})", ": /upgrades/four: ", "not a valid key"},
    {"unknown field in a nested struct", R"({"inner": {"dept": 2}})", ": /inner/dept: ", "did you mean 'depth'"},
    {"unknown top-level field", R"({"cuont": 1})", ": /cuont: ", "did you mean 'count'"},
    {"unknown field far from any", R"({"zzzzzzzz": 1})", ": /zzzzzzzz: ", "no field 'zzzzzzzz'"},
};

TEST(ReflectBinding, BadValuesAreLoggedWithTheirLocation) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.label);
    // Created anew for each case, so a line logged by an earlier case cannot satisfy a later
    // check.
    arena_test::ErrorCapture errors;
    Everything value;
    // The third argument labels the data in the log, and the check below looks for it together
    // with the path and message.
    EXPECT_FALSE(FromJson(json::parse(c.data), value, "Record"));
    EXPECT_TRUE(errors.Has({"Record", c.pointer, c.message})) << errors.All();
  }
}

TEST(ReflectBinding, ReadingIsBestEffortAroundABadValue) {
  arena_test::ErrorCapture errors;
  Everything value;
  EXPECT_FALSE(FromJson(json::parse(R"({"count": "x", "speed": 3, "numbers": [1, "two", 3]})"), value));
  EXPECT_EQ(value.count, -1);
  EXPECT_EQ(value.speed, 3.0f);
  // The bad element leaves a 0 in its place instead of being skipped, so the 3 keeps its index 2.
  EXPECT_EQ(value.numbers, (std::vector<int>{1, 0, 3}));
  // One line for count and one for the list element "two"; a fault is not reported a second time
  // by the list around it.
  EXPECT_EQ(errors.lines().size(), 2u);
}

// Without an object tree a reference cannot be bound, and saying so beats dropping it.
TEST(ReflectBinding, ReferencesOutsideAPrefabAreAnError) {
  struct Holder {
    Ref<GameObject> target;
    void Reflect(FieldVisitor& v) { v.Field("target", target); }
  } holder;
  arena_test::ErrorCapture errors;
  EXPECT_FALSE(FromJson(json::parse(R"({"target": "@Door"})"), holder));
  EXPECT_TRUE(errors.Has({"/target", "inside a prefab"})) << errors.All();
}

TEST(ReflectBinding, EnumNamesAreAvailableToGameCode) {
  EXPECT_EQ(EnumName(Cloth::Red), "Red");
  // The value 3 matches none of the three names Green, Blue and Red. The lookup answers with empty
  // text, as it does for any value of an enum without names, so callers must be ready for "".
  EXPECT_EQ(EnumName(static_cast<Cloth>(3)), "");
  EXPECT_EQ(EnumName(Numbered::B), "");
}

}  // namespace
