/*
 * Builds each address by putting the name into a fixed pattern, without looking at the name. Data
 * tables and configs gain ".txt"; languages, entities, forms and scenes gain ".json"; a name
 * passed to one of these with its own extension would end with two.
 */
#include "game/util/asset_path.h"

#include "engine/format.h"

namespace game::AssetPath {

std::string GetDataTablePath(std::string_view name) {
  return engine::Format("Assets/MainGame/DataTable/{0}.txt", name);
}

std::string GetConfigPath(std::string_view name) { return engine::Format("Assets/MainGame/Config/{0}.txt", name); }

std::string GetLanguagePath(std::string_view name) { return engine::Format("Assets/MainGame/Language/{0}.json", name); }

std::string GetSoundPath(std::string_view name) { return engine::Format("Assets/MainGame/Audio/{0}", name); }

std::string GetTexturePath(std::string_view name) { return engine::Format("Assets/MainGame/Textures/{0}", name); }

std::string GetSpritesPath(std::string_view name) { return engine::Format("Assets/MainGame/Sprites/{0}", name); }

// Goes through WriteEntityPath so the entity pattern stands in one place and both forms give the
// same address.
std::string GetEntityPath(std::string_view name) {
  std::string path;
  WriteEntityPath(path, name);
  return path;
}

void WriteEntityPath(std::string& out, std::string_view name) {
  engine::FormatInto(out, "Assets/MainGame/Entity/{0}.json", name);
}

std::string GetUIFormPath(std::string_view name) { return engine::Format("Assets/MainGame/UI/UIForms/{0}.json", name); }

std::string GetScenePath(std::string_view name) { return engine::Format("Assets/MainGame/Scene/{0}.json", name); }

}  // namespace game::AssetPath
