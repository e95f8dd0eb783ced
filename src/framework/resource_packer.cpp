/*
 * Groups the files under a content folder by the folder that holds them and turns each group into
 * one coded, compressed file. BuildList works in memory: it builds, codes and compresses each
 * package and records the size and hash of both forms. Pack calls it, then writes the packages,
 * the version list and last the version document, so that each file is written after those it
 * refers to.
 */
#include "framework/resource_packer.h"

#include <fstream>
#include <map>
#include <sstream>

#include "framework/resource_compression.h"
#include "framework/resource_hash.h"
#include "framework/resource_package.h"

namespace framework {

namespace {

std::shared_ptr<const std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::make_shared<const std::string>(std::move(bytes).str());
}

bool WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
  // The error is not looked at: when the folder can not be made, the stream below fails to open
  // and the result is false.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Folder path → its files, by content address; sorted, so the same content packs the same bytes.
std::map<std::string, ResourcePackage::Assets> CollectPackages(const std::filesystem::path& root) {
  std::map<std::string, ResourcePackage::Assets> packages;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::path relative = entry.path().lexically_relative(root);
    std::string folder = relative.parent_path().generic_string();
    // A file at the root has no parent path. Asset names stay relative to the root, so 'a.txt' and
    // 'Content/a.txt' share the package "Content" without colliding.
    if (folder.empty()) folder = ResourcePacker::kRootPackage;
    packages[folder].emplace(relative.generic_string(), ReadWhole(entry.path()));
  }
  return packages;
}

}  // namespace

VersionList ResourcePacker::BuildList(const std::filesystem::path& contentRoot, const Encode& encode,
                                      std::optional<int> version, std::map<std::string, std::string>* storedPackages) {
  VersionList list;
  std::string identity;
  for (auto& [name, assets] : CollectPackages(contentRoot)) {
    std::string stored = encode(ResourcePackage::Build(assets));
    std::string zipped = ResourceCompression::Deflate(stored);
    ResourceInfo info{name, static_cast<int>(stored.size()), ResourceHash::HashCode(stored),
                      static_cast<int>(zipped.size()), ResourceHash::HashCode(zipped)};
    // Names and hashes of the coded bytes are joined in the map's sorted order, so the same
    // content under the same coding gives the same version.
    identity += name + ResourceHash::HashName(info.hashCode);
    list.resources.push_back(info);
    if (storedPackages) (*storedPackages)[name] = std::move(zipped);
  }
  // The mask clears the sign bit, so a derived version is not negative: a hash with all 32 bits
  // set becomes 2147483647. A version given by the caller is used unchanged.
  list.internalResourceVersion = version.value_or(ResourceHash::HashCode(identity) & 0x7FFFFFFF);
  return list;
}

bool ResourcePacker::Pack(const std::filesystem::path& contentRoot, const std::filesystem::path& outFolder,
                          const Encode& encode, std::optional<int> version, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(contentRoot, ec)) {
    error = "there is no content folder '" + contentRoot.string() + "'";
    return false;
  }
  std::map<std::string, std::string> zippedPackages;
  VersionList list = BuildList(contentRoot, encode, version, &zippedPackages);
  const std::filesystem::path platform = outFolder / kPlatformFolder;
  for (const ResourceInfo& resource : list.resources) {
    if (!WriteWhole(platform / VersionList::RemoteFileName(resource), zippedPackages[resource.name])) {
      error = "can not write the package '" + resource.name + "'";
      return false;
    }
  }
  std::string listText = list.ToText();
  std::string listZip = ResourceCompression::Deflate(listText);
  VersionInfo info{list.internalResourceVersion, static_cast<int>(listText.size()), ResourceHash::HashCode(listText),
                   static_cast<int>(listZip.size()), ResourceHash::HashCode(listZip)};
  // The || stops at the first failure, so the version document stays as it was when its list could
  // not be written.
  if (!WriteWhole(platform / VersionList::RemoteListName(info.VersionListHashCode), listZip) ||
      !WriteWhole(outFolder / kVersionFileName, info.ToText())) {
    error = "can not write the version list into '" + outFolder.string() + "'";
    return false;
  }
  return true;
}

}  // namespace framework
