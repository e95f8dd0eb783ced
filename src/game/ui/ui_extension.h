#pragma once
// UIExtension: how every part of the game opens and closes forms: by their UIViews id, through
// the UI table, with a parameter map that the form reads when it opens. It also shows toasts,
// loads images for forms and flies reward coins. Every call returns at once; forms, images and
// coins arrive on later frames. It keeps no state of its own.

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "game/data/enums.h"
#include "game/data/param_map.h"
#include "game/data/ui_actions.h"
#include "game/ui/ui_image_asset.h"

namespace game {
class UIFormBase;
}

namespace game::UIExtension {

// Opens the form of `viewId` in the row's group; the row's EscapeClose, SortOrder and animation
// kinds fill whatever `parms` leaves out. -1 when the id has no row or the form is still loading.
int ShowUIForm(UIViews viewId, ParamMap parms);
inline int ShowDialog(UIViews viewId, ParamMap parms = {}) { return ShowUIForm(viewId, std::move(parms)); }
// Runs the form's closing animation (which then closes it); a form still loading is cancelled.
void HideUIForm(int uiFormId);
void HideUIForm(const UIFormBase& form);
bool IsLoadingUIForm(UIViews viewId);
bool HasUIForm(UIViews viewId);
// The form's asset address, or "" when the id has no row.
std::string GetUIFormAssetName(UIViews viewId);
// The top form of the "Dialog" group, else of "UIForm"; -1 when neither has one. Toasts
// ("Tips") never count.
int GetTopUIFormId();
// Opens a toast with the text for `duration` seconds; nothing for an empty text.
void ShowToast(const std::string& content, float duration);

// Loads the image asset at that address for a UI image. A missing asset is a warning and the
// callback never runs; a texture arrives as a sprite of the whole texture; anything that is no
// image arrives as null.
void LoadSprite(const std::string& spriteName, std::function<void(std::shared_ptr<const UISprite>)> onSpriteLoaded);
// The same, handing over a texture (null for a sprite file or anything else).
void LoadTexture(const std::string& spriteName, std::function<void(std::shared_ptr<const UITexture>)> onSpriteLoaded);

// `num` coins burst from `centerPos` and fly to `fly2Pos`; each arrival clinks and vibrates and
// `onAnimComplete` runs once, after the last. The "add_money" sound plays after `flyDelay` real
// seconds. With `num` of 0 or less nothing flies and `onAnimComplete` never runs.
void ShowRewardEffect(const engine::Vector3& centerPos, const engine::Vector3& fly2Pos, float flyDelay,
                      UIAction onAnimComplete, int num);

}  // namespace game::UIExtension
