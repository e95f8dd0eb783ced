#pragma once
// The XOR step of resource decoding: only a file's first 220 bytes are scrambled with the key
// (repeating from its first byte), which is enough to make a package unreadable while keeping
// decoding cheap. The step is its own inverse.

#include <optional>
#include <string_view>
#include <vector>

namespace game::XorCipher {

inline constexpr std::size_t kCodedBytes = 220;

// A decoded copy of `bytes`; nothing for an input shorter than the coded head or an empty key.
std::optional<std::vector<unsigned char>> Xor(const std::vector<unsigned char>& bytes, std::string_view key);

}  // namespace game::XorCipher
