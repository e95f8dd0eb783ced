/*
 * Reads one package file and reports it through three handlers, either straight from disk or, for
 * coded packages, through GF's web request and the XOR step.
 */
#include "game/boot/game_load_resource_agent_helper.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/util/xor_cipher.h"

namespace game {

// Tested before any reading starts, because the outcome of a read decides which handler is called.
bool GameLoadResourceAgentHelper::HandlersValid() const {
  if (onReadComplete && onReadProgress && onReadError) return true;
  engine::Log::Fatal("Load resource agent helper handler is invalid.");
  return false;
}

void GameLoadResourceAgentHelper::ReadPackageFile(const std::filesystem::path& file) {
  if (!HandlersValid()) return;
  if (!Const::IsEncrypt) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return onReadError(file, "the file can not be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string stored = std::move(bytes).str();
    onReadProgress(file, 1.0f);
    // The package is copied before stored is moved away; a plain file's stored and decoded bytes
    // are the same.
    std::string package = stored;
    onReadComplete(file, std::move(stored), std::move(package));
    return;
  }
  // The answer comes through a later event and the handlers capture this, so the helper must
  // outlive the request.
  GF::Instance->WebRequestLoad(
      file,
      [this, file](const std::string& stored) {
        auto decoded = XorCipher::Xor(std::vector<unsigned char>(stored.begin(), stored.end()), Const::RES_KEY);
        if (!decoded) return onReadError(file, "the file is too short to be a coded package, or there is no key");
        onReadProgress(file, 1.0f);
        onReadComplete(file, stored, std::string(decoded->begin(), decoded->end()));
      },
      [this, file](const std::string& reason) { onReadError(file, reason); });
}

}  // namespace game
