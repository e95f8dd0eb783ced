#pragma once
// ParamMap: the bag of values handed to an entity when it is shown ("position", "rotation",
// "ActData", "OnShow" ...) and to a form when it opens ("OnHide", "EscapeClose" ...). Values go in
// and come out only through a ParamKey<T>, the parameter's name together with its one type, and
// the sender and the receiver share that key; a sender that puts in a value of another type does
// not compile. A missing key leaves whatever it would set untouched. The map knows no names of
// its own: the entity keys are in show_params.h, the form keys in Const::UIParmKey, and every
// entity or form keeps the keys only it reads. Values the size of a callback or smaller stay in
// the map's own nodes, and the nodes are recycled, so the maps made for every show of a busy
// level allocate nothing once warm.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/inline_any.h"
#include "engine/recycling_allocator.h"

namespace game {

// Room for a std::function or a std::string in place.
using ParamValue = engine::InlineAny<32>;

class ParamEntry;

template <class T>
class ParamKey {
 public:
  using Value = T;

  explicit constexpr ParamKey(std::string_view name) : name_(name) {}

  constexpr std::string_view name() const { return name_; }
  // One entry of a map being built: ParamMap{ShowParams::Position(p), ShowParams::ActData(row)}.
  ParamEntry operator()(std::type_identity_t<T> value) const;

 private:
  std::string_view name_;
};

// A name and a value of its key's type; made only by a ParamKey.
class ParamEntry {
 private:
  template <class T>
  friend class ParamKey;
  friend class ParamMap;

  ParamEntry(std::string_view name, ParamValue value) : name_(name), value_(std::move(value)) {}

  std::string_view name_;
  ParamValue value_;
};

template <class T>
ParamEntry ParamKey<T>::operator()(std::type_identity_t<T> value) const {
  return ParamEntry(name_, ParamValue(std::move(value)));
}

class ParamMap {
 public:
  ParamMap() = default;
  // A name given twice keeps its first value.
  ParamMap(std::initializer_list<ParamEntry> entries) {
    for (const ParamEntry& entry : entries) values_.try_emplace(std::string(entry.name_), entry.value_);
  }

  template <class T>
  void Set(const ParamKey<T>& key, std::type_identity_t<T> value) {
    values_.insert_or_assign(std::string(key.name()), ParamValue(std::move(value)));
  }
  // Sets the value only where the caller has not.
  template <class T>
  void SetDefault(const ParamKey<T>& key, std::type_identity_t<T> value) {
    values_.try_emplace(std::string(key.name()), ParamValue(std::move(value)));
  }

  // The value under `key`, or null when it is absent. A value of another type under the key's
  // name (a key of the same name from another family, such as a form's "OnShow" handed to an
  // entity) is logged with the name and counts as absent.
  template <class T>
  const T* Find(const ParamKey<T>& key) const {
    auto it = values_.find(key.name());
    if (it == values_.end()) return nullptr;
    const T* value = it->second.template As<T>();
    if (!value) LogTypeMismatch(key.name());
    return value;
  }
  template <class T>
  T Get(const ParamKey<T>& key, std::type_identity_t<T> fallback = T{}) const {
    const T* value = Find(key);
    return value ? *value : fallback;
  }
  template <class T>
  bool Contains(const ParamKey<T>& key) const {
    return values_.contains(key.name());
  }

  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  static void LogTypeMismatch(std::string_view name);

  std::map<std::string, ParamValue, std::less<>, engine::RecyclingAllocator<std::pair<const std::string, ParamValue>>>
      values_;
};

}  // namespace game
