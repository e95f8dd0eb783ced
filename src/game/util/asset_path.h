#pragma once
// Where each kind of asset lives in the game's asset tree: a short name ("Level/Level_1",
// "Effect/MoneyText") becomes the address the resource manager loads. Names may carry
// sub-folders; sound, texture and sprite names carry their own file extension. Nothing here
// checks that the asset exists.

#include <string>
#include <string_view>

namespace game::AssetPath {

std::string GetDataTablePath(std::string_view name);
std::string GetConfigPath(std::string_view name);
// `name` is the language's name ("English").
std::string GetLanguagePath(std::string_view name);
std::string GetSoundPath(std::string_view name);
std::string GetTexturePath(std::string_view name);
std::string GetSpritesPath(std::string_view name);
// Entity templates and UI forms are prefab files.
std::string GetEntityPath(std::string_view name);
// The same address written into `out`, for code that shows entities all the time.
void WriteEntityPath(std::string& out, std::string_view name);
std::string GetUIFormPath(std::string_view name);
std::string GetScenePath(std::string_view name);

}  // namespace game::AssetPath
