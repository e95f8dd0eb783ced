#pragma once
// EntityExtension: every entity the game shows goes through here. It picks the entity id (1, 2,
// 3 ... within one run, so no saved data may keep one), turns a short asset name into its
// entity address and an entity group value into the group's name. It also shows the small
// effects that are entities themselves, all in the Effect group: particle effects, the floating
// texts over the world and the out-of-money text. Their tweens run on unscaled time, so they
// play out while the game is paused, and each floating text hides itself at its end.

#include <string>
#include <string_view>

#include "engine/inline_function.h"
#include "engine/math.h"
#include "game/data/const.h"
#include "game/data/show_params.h"

namespace framework {
class EntityLogic;
}

namespace game::EntityExtension {

int GenerateEntityId();
// Starts the ids again from 1 (a restarted framework is a new run).
void ResetEntityIds();

// Shows an entity whose logic is the class registered as `logicName`; returns its id at once,
// the entity arrives later with the entity-shown event.
int ShowEntity(std::string_view assetName, std::string_view logicName, Const::EntityGroup group, ParamMap params,
               int priority = 0);

// The same for a logic class that names itself (`static constexpr std::string_view kTypeName`).
template <class T>
int ShowEntity(std::string_view assetName, Const::EntityGroup group, ParamMap params, int priority = 0) {
  return ShowEntity(assetName, T::kTypeName, group, std::move(params), priority);
}

// Hides the entity when it is shown or still loading; otherwise nothing.
void HideEntitySafe(int entityId);
void HideEntitySafe(const framework::EntityLogic* logic);

// What WhenShown runs. A pop text's captures (its text, two points, a duration and a size) fit
// in place, so waiting for a show allocates nothing.
using ShownCallback = engine::InlineFunction<void(framework::EntityLogic&), 80>;

// Runs `onShown` once, in the frame the entity of that id is shown; a show that fails runs
// nothing. Shows cancelled before they complete fire no event, so their wait is kept.
void WhenShown(int entityId, ShownCallback onShown);

// The logic classes the effects are shown with.
inline constexpr std::string_view kParticleLogic = "ParticleEntity";
inline constexpr std::string_view kBillboardLogic = "BillboardEntity";

// The effect "Effect/<fxName>" at `position`, hiding itself after `lifeTime` seconds.
int ShowParticle(std::string_view fxName, const engine::Vector3& position, float lifeTime);
// The same, `scale` times its size.
int ShowParticleBigger(std::string_view fxName, const engine::Vector3& position, float scale, float lifeTime);
// A floating text ("Effect/MoneyText") that grows from nothing while rising from `startPos` to
// `endPos` in `duration` seconds at `fontSize`, then fades out in a quarter second and hides. A
// rise that would run into the HUD stops below it (pop_ceiling.h).
int ShowPopText(const engine::Vector3& startPos, const engine::Vector3& endPos, std::string content, float duration,
                float fontSize);
// The out-of-money text ("Effect/OutOfMoney") on the UI, over the point of the world the main
// camera shows at `worldPos`: it grows while rising `popDistance` in `duration` seconds, fades
// out in a quarter second and hides. The UI camera is the camera on the root object "UICamera";
// without one the text stands in the main camera's view on the same spot of the screen.
int PopScreenText(std::string text, const engine::Vector3& worldPos, float popDistance, float duration);

}  // namespace game::EntityExtension
