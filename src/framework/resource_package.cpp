/*
 * Writes a map of assets as one flat byte string and reads it back. Build emits the header, the
 * entries in address order and zero padding; Parse walks the same layout through a Reader, whose
 * position moves past each field it hands out, and gives up at the first field that does not fit.
 */
#include "framework/resource_package.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace framework::ResourcePackage {

namespace {

constexpr std::string_view kMagic = "ARPK";
constexpr std::uint32_t kFormat = 1;

void PutNumber(std::string& out, std::uint32_t n) {
  // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Number() {
    // at_ never passes the end, so the subtraction can not wrap, whereas at_ plus a large length
    // could.
    if (bytes_.size() - at_ < 4) return std::nullopt;
    std::uint32_t n = 0;
    // Without the unsigned char cast a byte of 0xFF could sign-extend and set the higher bits.
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return n;
  }
  std::optional<std::string_view> Bytes(std::size_t n) {
    if (bytes_.size() - at_ < n) return std::nullopt;
    std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }
  std::string_view Rest() const { return bytes_.substr(at_); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool SafeAddress(std::string_view address) {
  // Normalising first exposes hidden steps upwards: "a/../../b" becomes "../b" and is refused,
  // while "a/../b" becomes "b" and passes.
  std::filesystem::path path = std::filesystem::path(address).lexically_normal();
  return !address.empty() && !path.is_absolute() && !path.empty() && *path.begin() != "..";
}

std::optional<Assets> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string Build(const Assets& assets) {
  std::string out(kMagic);
  PutNumber(out, kFormat);
  PutNumber(out, static_cast<std::uint32_t>(assets.size()));
  for (const auto& [address, bytes] : assets) {
    PutNumber(out, static_cast<std::uint32_t>(address.size()));
    out += address;
    PutNumber(out, static_cast<std::uint32_t>(bytes->size()));
    out += *bytes;
  }
  // An empty map gives 12 header bytes and 244 of padding.
  if (out.size() < kMinimumSize) out.resize(kMinimumSize, '\0');
  return out;
}

std::optional<Assets> Parse(std::string_view bytes, std::string* error) {
  Reader in(bytes);
  std::optional<std::string_view> magic = in.Bytes(kMagic.size());
  std::optional<std::uint32_t> format = in.Number();
  std::optional<std::uint32_t> count = in.Number();
  if (magic != kMagic || format != kFormat || !count) return Fail(error, "not a resource package");
  Assets assets;
  // The count reserves no memory, so an inflated one simply fails at the first entry that is not
  // there.
  for (std::uint32_t i = 0; i < *count; ++i) {
    std::optional<std::uint32_t> nameLength = in.Number();
    std::optional<std::string_view> name = nameLength ? in.Bytes(*nameLength) : std::nullopt;
    std::optional<std::uint32_t> dataLength = name ? in.Number() : std::nullopt;
    std::optional<std::string_view> data = dataLength ? in.Bytes(*dataLength) : std::nullopt;
    // Each field is read only if the one before it was, so testing the last covers all four.
    if (!data) return Fail(error, "entry " + std::to_string(i) + " runs past the end");
    if (!SafeAddress(*name)) return Fail(error, "the address '" + std::string(*name) + "' leaves the content folder");
    // Name and data are views into the input and are copied here; a repeated address keeps its
    // first entry.
    assets.emplace(std::string(*name), std::make_shared<const std::string>(*data));
  }
  std::string_view rest = in.Rest();
  if (std::any_of(rest.begin(), rest.end(), [](char c) { return c != '\0'; })) {
    return Fail(error, "bytes follow the last entry");
  }
  return assets;
}

}  // namespace framework::ResourcePackage
