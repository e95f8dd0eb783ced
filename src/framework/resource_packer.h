#pragma once
// ResourcePacker: turns a content folder into what the hot-update server serves. Each folder
// that holds files becomes one package named after its path ("DataTable", "Entity/Level"),
// packed, passed through the caller's coding step (the identity, or the game's XOR), and
// written compressed under "Android/" with its version list and the version document
// "version.txt" beside it. The output folder can be served by any static web server.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/version_info.h"
#include "framework/version_list.h"

namespace framework {

class ResourcePacker {
 public:
  using Encode = std::function<std::string(std::string packageBytes)>;

  // The folder of packages and the version list under the output folder, which the game's
  // update prefix names.
  static constexpr std::string_view kPlatformFolder = "Android";
  static constexpr std::string_view kVersionFileName = "version.txt";
  // The package of the files at the content root itself.
  static constexpr std::string_view kRootPackage = "Content";

  // The list of `contentRoot`'s packages, coded by `encode`; `version` is the list's resource
  // version, or, when absent, a number derived from the packages so that other content gets
  // another version.
  static VersionList BuildList(const std::filesystem::path& contentRoot, const Encode& encode,
                               std::optional<int> version, std::map<std::string, std::string>* storedPackages);
  // Writes the whole output; false with the reason in `error`.
  static bool Pack(const std::filesystem::path& contentRoot, const std::filesystem::path& outFolder,
                   const Encode& encode, std::optional<int> version, std::string& error);
};

}  // namespace framework
