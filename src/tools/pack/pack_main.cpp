// arena_pack: builds what the hot-update server serves from a content folder.
//   arena_pack [--assets DIR] [--encrypt] [--key KEY] [--version N] OUT_DIR
// --encrypt codes each package's head with the game's XOR step and the key (the shipped
// resource key unless --key names the deployment's).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "framework/resource_packer.h"
#include "game/data/const.h"
#include "game/util/xor_cipher.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kPackError = 1;

int Usage() {
  std::fprintf(stderr, "usage: arena_pack [--assets DIR] [--encrypt] [--key KEY] [--version N] OUT_DIR\n");
  return kUsageError;
}

std::string Encode(std::string bytes, const std::string& key) {
  std::vector<unsigned char> in(bytes.begin(), bytes.end());
  auto coded = game::XorCipher::Xor(in, key);
  return coded ? std::string(coded->begin(), coded->end()) : bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = ARENA_DEFAULT_ASSETS;
  std::string key(game::Const::SHIPPED_RES_KEY);
  bool encrypt = false;
  std::optional<int> version;
  std::optional<std::string> out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--assets" && hasValue) {
      assets = argv[++i];
    } else if (arg == "--key" && hasValue) {
      key = argv[++i];
    } else if (arg == "--version" && hasValue) {
      try {
        version = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (arg == "--encrypt") {
      encrypt = true;
    } else if (!arg.starts_with("--") && !out) {
      out = arg;
    } else {
      return Usage();
    }
  }
  if (!out || (encrypt && key.empty())) return Usage();
  framework::ResourcePacker::Encode encode = [&](std::string bytes) {
    return encrypt ? Encode(std::move(bytes), key) : bytes;
  };
  std::string error;
  if (!framework::ResourcePacker::Pack(assets, *out, encode, version, error)) {
    std::fprintf(stderr, "arena_pack: %s\n", error.c_str());
    return kPackError;
  }
  std::printf("Packed '%s' into '%s'%s.\n", assets.c_str(), out->c_str(), encrypt ? " (coded)" : "");
  return 0;
}
