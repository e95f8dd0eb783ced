#pragma once
// JsonRead: typed reads of one object of saved JSON (a level record's entry, a player record, a
// follower record). Each read names a key and what it must hold (a whole number in a range, a
// finite vector within a bound, a text); a value that is there but does not fit is told to the
// owner's complaint hook with what was found and what is used instead, and the caller gets the
// fallback; a count beyond what its object holds is cut to that. An absent key is no
// fault: older records lack newer keys. JSON null stands for "nothing saved" as a whole object,
// but as a value it is what the library writes for a NaN, so it is a fault there.
//
// It never throws and never changes the JSON. It does not know where the JSON came from nor
// what a fault costs beyond telling it: the level keeps the record aside (LevelEntity).

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace game {

class JsonRead {
 public:
  // One problem, ready to read: "\"MoneyStack\" holds \"lots\", not a whole number in [0, 90];
  // using 0".
  using Complaint = std::function<void(const std::string& problem)>;

  // `object` may be null or JSON null (nothing saved): every read gives its fallback quietly.
  // Any other JSON that is not an object is told once, here. `path` prefixes the keys named in
  // problems ("Followers[2].").
  JsonRead(const nlohmann::json* object, Complaint complain, std::string path = {});

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The value under `key`, or null when there is none.
  const nlohmann::json* Find(std::string_view key) const;
  // The object itself, or null when there is none to read.
  const nlohmann::json* object() const { return object_; }

  // A whole number in [lo, hi]; anything else gives nothing.
  std::optional<int> Int(std::string_view key, int lo, int hi) const;
  int Int(std::string_view key, int lo, int hi, int fallback) const { return Int(key, lo, hi).value_or(fallback); }
  // A count of things its object holds at most `most` of: a whole number, below 0 read as 0 and
  // above `most` as `most` (the excess told); anything else gives nothing.
  std::optional<int> Count(std::string_view key, int most) const;
  std::optional<bool> Bool(std::string_view key) const;
  std::optional<std::string> String(std::string_view key) const;
  // Three finite numbers, [x, y, z] or {"x", "y", "z"}, none beyond ±bound.
  std::optional<engine::Vector3> Vector3(std::string_view key, float bound) const;
  // A rotation as the engine writes it (or Euler degrees), of finite numbers, normalised.
  std::optional<engine::Quaternion> Rotation(std::string_view key) const;
  // The JSON written as text under `key` (the player record keeps its parts so).
  std::optional<nlohmann::json> JsonInText(std::string_view key) const;

  // Tells a problem the caller found itself about the value under `key`.
  void Complain(std::string_view key, std::string_view problem) const;
  // A reader over `value` (one element of a list under `key`, say), its keys named under
  // `prefix` and its problems told to the same hook.
  JsonRead Nested(const nlohmann::json* value, std::string prefix) const;

  // Whether every component is a finite number: what a record may hold.
  static bool IsFinite(const engine::Vector3& v);

 private:
  void Fault(std::string_view key, const nlohmann::json& found, std::string_view expected,
             std::string_view instead) const;

  const nlohmann::json* object_ = nullptr;
  Complaint complain_;
  std::string path_;
};

}  // namespace game
