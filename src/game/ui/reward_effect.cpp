// UIExtension's flying reward coins.

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/ui/money_effect_entity.h"
#include "game/ui/ui_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/sound_extension.h"

namespace game::UIExtension {

namespace {

constexpr float kScatterRadius = 3;
// Makes flight time follow distance, so coins cover 20 units a second on average whatever the leg:
// 10 units take 0.5 seconds.
constexpr float kSecondsPerUnit = 0.05f;
constexpr float kScatterPause = 0.25f;

// Leaves z out, so a difference in depth between the two points adds no flight time.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
}

// Bursts one coin out to a random point around the centre, lets it hang there a moment, then
// flies it in a straight line to the target.
void FlyCoin(MoneyEffectEntity& coin, const engine::Vector3& centerPos, const engine::Vector3& fly2Pos,
             std::function<void()> onArrived) {
  engine::World& world = coin.world();
  engine::Vector2 r = world.random().insideUnitCircle();
  // Scales the random point to the burst radius and keeps the centre's z: r of (0.5, -0.5) moves
  // the coin by (1.5, -1.5).
  engine::Vector3 scatter = centerPos + engine::Vector3(kScatterRadius * r.x, kScatterRadius * r.y, 0);
  engine::Transform& t = coin.transform();
  engine::TweenManager& tweens = world.tweens();
  // The second leg is timed from the scatter point, not from the coin's position, because the
  // whole sequence is built before the coin has moved.
  tweens.Sequence()
      .Append(tweens.Move(t, scatter, kSecondsPerUnit * PlanarDistance(t.position(), scatter)))
      .AppendInterval(kScatterPause)
      .Append(tweens.Move(t, fly2Pos, kSecondsPerUnit * PlanarDistance(scatter, fly2Pos)).SetEase(engine::Ease::Linear))
      .SetTarget(coin)
      .OnComplete(std::move(onArrived));
}

}  // namespace

// flyDelay holds back only the opening sound; the coins are requested at once. With num at 0 or
// less no coin is made and onAnimComplete is not called.
void ShowRewardEffect(const engine::Vector3& centerPos, const engine::Vector3& fly2Pos, float flyDelay,
                      UIAction onAnimComplete, int num) {
  if (engine::World* world = engine::World::Current()) {
    world->scheduler().DelayedCall(
        flyDelay, [] { SoundExtension::PlayEffect("add_money.wav"); }, nullptr, true);
  }
  std::string label = engine::Format("<sprite name=USD_{0}>", GF::UserData->GetMoneyStyleId());
  // Counts the coins still on their way and is shared by their arrival callbacks, which outlive
  // this call. With num at 30, the thirtieth arrival brings it to 0 and runs onAnimComplete once.
  auto remaining = std::make_shared<int>(num);
  for (int i = 0; i < num; ++i) {
    // Copies what it needs, since the action runs when the entity is shown, which may be after
    // this function has returned.
    EntityShowAction onShow = [=](framework::EntityLogic& logic) {
      auto* coin = dynamic_cast<MoneyEffectEntity*>(&logic);
      if (!coin) return;
      coin->SetLabel(label);
      FlyCoin(*coin, centerPos, fly2Pos, [coin, remaining, onAnimComplete] {
        EntityExtension::HideEntitySafe(coin);
        if (--*remaining == 0 && onAnimComplete) onAnimComplete();
        SoundExtension::PlayEffect("Collect_Gem_2.wav");
        SoundExtension::PlayVibrate(Const::DefaultVibrateDuration);
      });
    };
    ParamMap params{ShowParams::Position(centerPos), ShowParams::Rotation(engine::Vector3(0)),
                    ShowParams::LocalScale(engine::Vector3(1)), ShowParams::OnShow(std::move(onShow))};
    EntityExtension::ShowEntity<MoneyEffectEntity>("Effect/EffectMoney", Const::EntityGroup::Effect, std::move(params));
  }
}

}  // namespace game::UIExtension
