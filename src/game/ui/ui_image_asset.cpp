/*
 * Tells from an asset's bytes whether they hold a texture or a sprite. The bytes are tried as a
 * PNG first and as JSON second; each reader answers null for bytes it does not take, so bytes that
 * fit neither end as the empty variant.
 */
#include "game/ui/ui_image_asset.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_bindings.h"

namespace game {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// PNG stores numbers high byte first: 00 00 02 00 gives 512. The unsigned cast keeps a byte of
// 0x80 or more from being sign-extended. The caller must have checked that four bytes follow `at`.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

// The size sits in the IHDR chunk, which a PNG must start with.
std::shared_ptr<const UITexture> ReadPng(std::string_view name, std::string_view bytes) {
  // 24 bytes are the 8 of the signature, then chunk length, chunk type, width and height at 4
  // each. The size test comes first because substr throws when it starts past the end.
  if (bytes.size() < 24 || !bytes.starts_with(kPngSignature) || bytes.substr(12, 4) != "IHDR") return nullptr;
  auto texture = std::make_shared<UITexture>();
  texture->name = std::string(name);
  texture->width = static_cast<int>(BigEndian32(bytes, 16));
  texture->height = static_cast<int>(BigEndian32(bytes, 20));
  return texture;
}

// Far beyond any texture a phone draws, and small enough that a rect's far edge is an int.
constexpr float kLargestCoordinate = 65536;

bool ReadNumbers(const nlohmann::json& json, float* out, std::size_t count) {
  if (!json.is_array() || json.size() != count) return false;
  for (std::size_t k = 0; k < count; ++k) {
    if (!engine::ParseJson(json[k], out[k]) || std::fabs(out[k]) > kLargestCoordinate) return false;
  }
  return true;
}

std::shared_ptr<const UISprite> ReadSprite(std::string_view name, std::string_view bytes) {
  // With exceptions off, broken JSON comes back as a discarded value, which is no object and fails
  // the next test.
  nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (!json.is_object() || !json.contains("rect")) return nullptr;
  float rect[4];
  if (!ReadNumbers(json["rect"], rect, 4)) return nullptr;
  auto sprite = std::make_shared<UISprite>();
  sprite->name = std::string(name);
  sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
  float pivot[2];
  // A bad pivot does not reject the sprite; it keeps the centre pivot.
  if (json.contains("pivot") && ReadNumbers(json["pivot"], pivot, 2)) sprite->pivot = {pivot[0], pivot[1]};
  if (json.contains("texture") && json["texture"].is_string()) {
    auto texture = std::make_shared<UITexture>();
    texture->name = json["texture"].get<std::string>();
    // The sprite file gives only the texture's name, so the size is taken from the rect's far
    // edges: [10, 20, 30, 40] gives 40 x 60.
    texture->width = static_cast<int>(rect[0] + rect[2]);
    texture->height = static_cast<int>(rect[1] + rect[3]);
    sprite->texture = texture;
  }
  return sprite;
}

}  // namespace

UIImageAsset ReadUIImageAsset(std::string_view name, std::string_view bytes) {
  if (auto texture = ReadPng(name, bytes)) return texture;
  if (auto sprite = ReadSprite(name, bytes)) return sprite;
  return {};
}

std::shared_ptr<const UISprite> SpriteOfTexture(const std::shared_ptr<const UITexture>& texture) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<UISprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

}  // namespace game
