/*
 * Reads and sets named floats, and hashes and compares everything but the colour. Equal shading
 * gives equal hashes, but equal hashes still need SameShading to confirm the match.
 */
#include "engine/material.h"

#include <functional>

namespace engine {

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  // The map's std::less<> lets find take a string_view, so a string is built only for a new name.
  auto it = floats.find(name);
  if (it == floats.end()) {
    floats.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

namespace {
void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
}  // namespace

std::size_t Material::ShadingHash() const {
  std::size_t seed = unlit ? 1 : 2;
  if (!texture.empty()) Mix(seed, std::hash<std::string>{}(texture));
  // Mixing depends on order; the map iterates by name, so insertion order does not affect the
  // hash.
  for (auto& [name, value] : floats) {
    Mix(seed, std::hash<std::string>{}(name));
    Mix(seed, std::hash<float>{}(value));
  }
  return seed;
}

bool Material::SameShading(const Material& other) const {
  return unlit == other.unlit && texture == other.texture && floats == other.floats;
}

void Material::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("texture", texture);
  v.Field("unlit", unlit);
  v.Field("floats", floats);
}

}  // namespace engine
