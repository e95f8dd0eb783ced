/*
 * Fills a reflected object from JSON: the target's Reflect calls one visitor method per field,
 * which finds its value through Enter, converts it and ends with Leave. Top-level names are looked
 * up in the sources, names inside a struct in the innermost frame, and list or map elements arrive
 * unnamed through element_. path_ follows the descent so that errors can say where they are.
 * Matched keys are counted along the way, and only when a count falls short does a second
 * reflection pass collect the field names to report the unknown keys.
 */
#include "engine/json_field_reader.h"

#include <algorithm>
#include <cctype>

#include "engine/format.h"
#include "engine/json_bindings.h"

namespace engine {

using nlohmann::json;

namespace {

// Collects the names a class reflects, to tell a typo from a field.
class FieldNames final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  // Only the name is kept. Lists, maps and structs are not entered, so the result covers one
  // level, the one whose keys are being checked.
  void Field(std::string_view name, int&) override { Add(name); }
  void Field(std::string_view name, float&) override { Add(name); }
  void Field(std::string_view name, bool&) override { Add(name); }
  void Field(std::string_view name, std::string&) override { Add(name); }
  void Field(std::string_view name, Vector2&) override { Add(name); }
  void Field(std::string_view name, Vector3&) override { Add(name); }
  void Field(std::string_view name, Vector4&) override { Add(name); }
  void Field(std::string_view name, Vector2Int&) override { Add(name); }
  void Field(std::string_view name, Vector3Int&) override { Add(name); }
  void Field(std::string_view name, Quaternion&) override { Add(name); }
  void Field(std::string_view name, Color&) override { Add(name); }
  void VisitEnum(std::string_view name, int&, std::span<const EnumEntry>) override { Add(name); }
  void VisitList(std::string_view name, ListAccess&) override { Add(name); }
  void VisitMap(std::string_view name, MapAccess&) override { Add(name); }
  void VisitStruct(std::string_view name, StructAccess&) override { Add(name); }
  void VisitReference(std::string_view name, const RefField&) override { Add(name); }

  bool Contains(std::string_view name) const { return std::find(names_.begin(), names_.end(), name) != names_.end(); }

  // The field a typo most likely meant, or empty when none is close.
  std::string_view Nearest(std::string_view typo) const {
    std::string_view best;
    // Starting at 3 with a strict comparison admits only distances of 0 to 2; on a tie the field
    // reflected first wins.
    std::size_t bestDistance = 3;
    for (std::string_view name : names_) {
      std::size_t d = Distance(typo, name);
      if (d < bestDistance) {
        best = name;
        bestDistance = d;
      }
    }
    return best;
  }

 private:
  void Add(std::string_view name) { names_.push_back(name); }

  // Edit distance ignoring case: "unlockneeditemnum" is one slip from "unlockNeedItemNum".
  static std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the Levenshtein table is updated in place: after pass i, row[j] is the distance
    // between the first i letters of a and the first j of b. For "ab" and "b" the row goes from 0
    // 1 to 1 1 to 2 1, so the distance is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        // Saved before it is overwritten, since the next column needs the old value as its
        // diagonal.
        std::size_t above = row[j];
        bool same =
            std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[b.size()];
  }

  std::vector<std::string_view> names_;
};

// A short rendering of a JSON value for messages.
std::string Describe(const json& j) {
  std::string text = j.dump();
  // 37 bytes plus the three dots keep the shortened text within 40.
  if (text.size() > 40) {
    // Cut before a letter, not inside one: the line stays valid UTF-8.
    std::size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return Format("{0} {1}", j.type_name(), text);
}

}  // namespace

// The spans are kept, not copied, so the sources and reserved keys must outlive the reader.
JsonFieldReader::JsonFieldReader(std::span<const DataSource> sources, std::span<const std::string_view> reservedKeys,
                                 LoadErrors& errors, std::vector<PendingReference>* references, GameObject* origin)
    : sources_(sources), reserved_(reservedKeys), errors_(errors), references_(references), origin_(origin) {
  sourceKeys_.reserve(sources.size());
  for (const DataSource& source : sources) {
    std::size_t keys = source.object->size();
    // Counts the keys that fields can take: {"type", "speed", "name"} with "type" reserved gives
    // 2. A reserved key listed twice would be subtracted twice.
    for (std::string_view reserved : reserved_) keys -= source.object->contains(reserved) ? 1 : 0;
    sourceKeys_.push_back(keys);
  }
  sourceMatched_.assign(sources.size(), 0);
}

// The match counters are set only in the constructor, so a reader serves a single Read.
void JsonFieldReader::Read(StructAccess& target, std::string_view typeName) {
  target.Reflect(*this);
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    // Equal counts mean every key was taken, which spares the second reflection. This relies on a
    // class reflecting each name only once per level.
    if (sourceMatched_[i] == sourceKeys_[i]) continue;
    // Error takes the asset and base pointer from source_, which still refers to the last field
    // read.
    source_ = &sources_[i];
    ReportUnknownKeys(*sources_[i].object, reserved_, target, typeName);
  }
}

bool JsonFieldReader::IsReserved(std::string_view key, std::span<const std::string_view> reserved) const {
  return std::find(reserved.begin(), reserved.end(), key) != reserved.end();
}

// A null result means the data does not name the field. Nothing was put on the path then, so
// callers return without calling Leave.
const json* JsonFieldReader::Enter(std::string_view name) {
  if (name.empty()) return element_;  // an element: the container put its index on the path
  const json* found = nullptr;
  if (!frames_.empty()) {
    Frame& frame = frames_.back();
    // Every key is already taken, so no further field can match.
    if (frame.matched == frame.keys) return nullptr;
    auto it = frame.object->find(name);
    if (it == frame.object->end()) return nullptr;
    ++frame.matched;
    found = &*it;
  } else {
    // Reserved keys are left out of sourceKeys_, so a field with the same name must not match one
    // and upset the count.
    if (IsReserved(name, reserved_)) return nullptr;
    // Runs from the last source to the first, so the first hit wins. It goes on after the hit
    // because the overridden keys must be counted too, or they would be reported as unknown.
    // Structs are not merged: with {"a": {"x": 1, "y": 2}} and then {"a": {"x": 5}}, y is not read
    // at all.
    for (std::size_t i = sources_.size(); i-- > 0;) {
      if (sourceMatched_[i] == sourceKeys_[i]) continue;
      const json& object = *sources_[i].object;
      auto it = object.find(name);
      if (it == object.end()) continue;
      ++sourceMatched_[i];
      if (!found) {
        found = &*it;
        source_ = &sources_[i];
      }
    }
    if (!found) return nullptr;
  }
  path_.push_back({name, 0, false});
  return found;
}

void JsonFieldReader::Leave(std::string_view name) {
  // Mirrors Enter, which adds no segment for an unnamed element.
  if (!name.empty()) path_.pop_back();
}

std::string JsonFieldReader::Location() const {
  // A source at "/a" with the path "points", index 2 gives "/a/points/2". Before any source is
  // chosen the base is empty.
  std::string location(source_ ? source_->pointer : std::string_view());
  for (const Segment& segment : path_) {
    if (segment.isIndex) {
      AppendPointer(location, segment.index);
    } else {
      AppendPointer(location, segment.key);
    }
  }
  return location;
}

void JsonFieldReader::Error(std::string_view message) {
  errors_.Add(source_ ? source_->asset : std::string_view(), Location(), message);
}

template <class T>
void JsonFieldReader::ReadPlain(std::string_view name, T& value) {
  const json* j = Enter(name);
  if (!j) return;
  // A failed parse leaves value as it was. The error must come before Leave, while the path still
  // ends in this field.
  if (!ParseJson(*j, value)) Error(Format("expected {0}, found {1}", JsonForm(value), Describe(*j)));
  Leave(name);
}

void JsonFieldReader::Field(std::string_view name, int& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, float& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, bool& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, std::string& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Vector2& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Vector3& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Vector4& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Vector2Int& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Vector3Int& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Quaternion& value) { ReadPlain(name, value); }
void JsonFieldReader::Field(std::string_view name, Color& value) { ReadPlain(name, value); }

// Names must match exactly, case included. A whole number is stored without checking that it is
// among the names.
void JsonFieldReader::VisitEnum(std::string_view name, int& value, std::span<const EnumEntry> names) {
  const json* j = Enter(name);
  if (!j) return;
  if (j->is_string()) {
    const std::string& text = j->get_ref<const std::string&>();
    auto entry = std::find_if(names.begin(), names.end(), [&](const EnumEntry& e) { return e.name == text; });
    if (entry != names.end()) {
      value = entry->value;
    } else {
      std::string known;
      for (const EnumEntry& e : names) known += (known.empty() ? "" : ", ") + std::string(e.name);
      Error(names.empty() ? Format("'{0}' is no value of this enum, which takes numbers only", text)
                          : Format("'{0}' is no value of this enum (one of: {1})", text, known));
    }
  } else if (!ParseJson(*j, value)) {
    Error(Format("expected an enum name or a whole number, found {0}", Describe(*j)));
  }
  Leave(name);
}

void JsonFieldReader::VisitList(std::string_view name, ListAccess& list) {
  const json* j = Enter(name);
  if (!j) return;
  if (j->is_array()) {
    // Reached only for an array, so a value of the wrong shape leaves the current list alone.
    list.Reset(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      path_.push_back({{}, i, true});
      // Set again for each element, because an element that is itself a list or map overwrites
      // element_.
      element_ = &(*j)[i];
      list.VisitElement(*this, i);
      path_.pop_back();
    }
  } else {
    Error(Format("expected a list [...], found {0}", Describe(*j)));
  }
  Leave(name);
}

void JsonFieldReader::VisitMap(std::string_view name, MapAccess& map) {
  const json* j = Enter(name);
  if (!j) return;
  if (j->is_object()) {
    map.Clear();
    for (auto it = j->begin(); it != j->end(); ++it) {
      path_.push_back({it.key(), 0, false});
      element_ = &it.value();
      // A refused key is reported while it is still on the path, and the remaining entries are
      // read as usual.
      if (!map.VisitEntry(*this, it.key())) Error(Format("'{0}' is not a valid key for this map", it.key()));
      path_.pop_back();
    }
  } else {
    Error(Format("expected a map {\"key\": value, ...}, found {0}", Describe(*j)));
  }
  Leave(name);
}

void JsonFieldReader::VisitStruct(std::string_view name, StructAccess& value) {
  const json* j = Enter(name);
  if (!j) return;
  if (j->is_object()) {
    // Until the frame is popped, named fields are looked up in this object instead of the sources.
    frames_.push_back({j, j->size()});
    value.Reflect(*this);
    // Fetched after Reflect, since nested structs may grow frames_ and move its entries, and the
    // matched count is final only now.
    Frame frame = frames_.back();
    frames_.pop_back();
    // Reserved keys apply to the top level only; in here "type" is a key like any other.
    if (frame.matched != frame.keys) ReportUnknownKeys(*j, {}, value, {});
  } else {
    Error(Format("expected an object {...}, found {0}", Describe(*j)));
  }
  Leave(name);
}

void JsonFieldReader::VisitReference(std::string_view name, const RefField& ref) {
  const json* j = Enter(name);
  if (!j) return;
  if (j->is_null()) {
    ref.Clear();
  } else if (!j->is_string() || !j->get_ref<const std::string&>().starts_with('@')) {
    Error(Format("expected a reference \"@path\" or null, found {0}", Describe(*j)));
  } else if (!references_) {
    Error("references can only be bound inside a prefab");
  } else {
    std::string_view path = j->get_ref<const std::string&>();
    // "@/Door" is queued as "/Door", still a view into the JSON string. The location is built now
    // because path_ will have changed by the time the reference is bound. source_ is set, since
    // Enter chose a source for the enclosing top-level field.
    references_->push_back({ref, path.substr(1), origin_, source_->fileRoot, source_->asset, Location()});
  }
  Leave(name);
}

void JsonFieldReader::ReportUnknownKeys(const json& object, std::span<const std::string_view> reserved,
                                        StructAccess& target, std::string_view typeName) {
  FieldNames names;
  // Runs the target's Reflect again, so it must show the same field names on each call.
  target.Reflect(names);
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (IsReserved(key, reserved) || names.Contains(key)) continue;
    std::string message = typeName.empty() ? Format("there is no field '{0}' here", key)
                                           : Format("{0} has no field '{1}'", typeName, key);
    if (std::string_view near = names.Nearest(key); !near.empty()) message += Format(" (did you mean '{0}'?)", near);
    // Puts the unknown key on the path so the error points at it and not at the object around it.
    path_.push_back({key, 0, false});
    Error(message);
    path_.pop_back();
  }
}

}  // namespace engine
