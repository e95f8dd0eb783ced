#pragma once
// GameLoadResourceAgentHelper: reads the resource cache's package files for the resource
// manager. Plain packages are read from their files; with Const::IsEncrypt on, the whole file
// is read through GF::WebRequestLoad and its head decoded with the XOR step and
// Const::RES_KEY. A file that can not be read, or is too short to be coded, is reported as an
// error, so the manager never waits for a read that will not come.

#include "framework/load_resource_agent_helper.h"

namespace game {

class GameLoadResourceAgentHelper final : public framework::LoadResourceAgentHelper {
 public:
  void ReadPackageFile(const std::filesystem::path& file) override;

 private:
  bool HandlersValid() const;
};

}  // namespace game
