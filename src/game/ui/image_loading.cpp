// UIExtension's image loaders: an asset read through the resource manager, handed over as the
// kind of image the caller asked for.

#include <variant>

#include "engine/log.h"
#include "framework/resource_manager.h"
#include "game/boot/gf.h"
#include "game/ui/ui_extension.h"

namespace game::UIExtension {

namespace {

// Loads the asset behind `name` and hands its kind to `onLoaded`; a missing asset is only
// a warning, since a form keeps showing what it had.
void LoadImageAsset(const std::string& name, std::function<void(const UIImageAsset&)> onLoaded) {
  if (!GF::Resource->HasAsset(name)) {
    engine::Log::Warning("UIExtension.SetSprite()失败, 资源不存在:{0}", name);
    return;
  }
  GF::Resource->LoadAsset(
      name,
      [onLoaded = std::move(onLoaded)](const std::string& assetName, std::shared_ptr<const std::string> bytes,
                                       const framework::UserData&) {
        onLoaded(bytes ? ReadUIImageAsset(assetName, *bytes) : UIImageAsset{});
      },
      [](const std::string& assetName, const std::string& errorMessage, const framework::UserData&) {
        engine::Log::Warning("Can not load the image '{0}': {1}", assetName, errorMessage);
      });
}

}  // namespace

void LoadSprite(const std::string& spriteName, std::function<void(std::shared_ptr<const UISprite>)> onSpriteLoaded) {
  LoadImageAsset(spriteName, [onSpriteLoaded = std::move(onSpriteLoaded)](const UIImageAsset& asset) {
    if (!onSpriteLoaded) return;
    if (const auto* sprite = std::get_if<std::shared_ptr<const UISprite>>(&asset)) {
      onSpriteLoaded(*sprite);
    } else if (const auto* texture = std::get_if<std::shared_ptr<const UITexture>>(&asset)) {
      onSpriteLoaded(SpriteOfTexture(*texture));
    } else {
      onSpriteLoaded(nullptr);
    }
  });
}

void LoadTexture(const std::string& spriteName, std::function<void(std::shared_ptr<const UITexture>)> onSpriteLoaded) {
  LoadImageAsset(spriteName, [onSpriteLoaded = std::move(onSpriteLoaded)](const UIImageAsset& asset) {
    if (!onSpriteLoaded) return;
    const auto* texture = std::get_if<std::shared_ptr<const UITexture>>(&asset);
    onSpriteLoaded(texture ? *texture : nullptr);
  });
}

}  // namespace game::UIExtension
