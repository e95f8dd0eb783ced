/*
 * XORs the head of a copy with the repeating key; the input and the bytes past the head stay as
 * they are.
 */
#include "game/util/xor_cipher.h"

namespace game::XorCipher {

std::optional<std::vector<unsigned char>> Xor(const std::vector<unsigned char>& bytes, std::string_view key) {
  if (bytes.size() < kCodedBytes || key.empty()) return std::nullopt;
  std::vector<unsigned char> out = bytes;
  for (std::size_t i = 0; i < kCodedBytes; ++i) {
    out[i] ^= static_cast<unsigned char>(key[i % key.size()]);
  }
  return out;
}

}  // namespace game::XorCipher
