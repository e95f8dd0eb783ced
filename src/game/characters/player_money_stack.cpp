// The pile of notes on the user's character's back: one note per `moneyStackRatio` of money,
// growing as money comes in and shrinking from the top as it is spent. Nothing of it is saved;
// every show rebuilds it from the money.

#include <algorithm>
#include <cstdlib>

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/money_stack_layout.h"
#include "game/characters/player_entity.h"
#include "game/data/event_types.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/util/transform_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/sample_entity.h"

namespace game {

namespace {

// Keeps a queue of note entity ids equal in length to a target worked out from the user's money.
// Init reads the settings and finds the attach node, show subscribes to money changes and fills
// the queue, and hide unsubscribes and empties it. In between, each money change runs the refresh,
// which pushes or pops the difference. The queue's length also decides where the next note lies,
// so notes are added and removed only at the back. When the mode flag is off, show, hide and
// refresh return at once.
constexpr std::string_view kAttachTag = "MoneyStackPoint";
constexpr float kGrowSeconds = 0.4f;

}  // namespace

void PlayerEntity::InitMoneyStack() {
  moneyStackQueue.clear();
  moneyStackAttachNode.reset();
  moneyStackModeOn = !IsAIPlayer() && GF::Config->GetBool("MoneyStackModeOn", false);
  if (!moneyStackModeOn) return;
  moneyStackRowCol = GF::Config->GetVector2Int("MoneyStackRowCol", moneyStackRowCol);
  moneyStackRatio = GF::Config->GetInt("MoneyStackRatio", moneyStackRatio);
  if (moneyStackRatio < 1 || moneyStackRowCol.x < 1 || moneyStackRowCol.y < 1) {
    engine::Log::Warning("Money stack ratio {0} / shape {1}x{2} is not usable; using 2 and 3x10.", moneyStackRatio,
                         moneyStackRowCol.x, moneyStackRowCol.y);
    moneyStackRatio = 2;
    moneyStackRowCol = {3, 10};
  }
  engine::Transform* node = TransformExtension::FindWithTag(transform(), kAttachTag);
  if (!node) {
    engine::Log::Warning("Character '{0}' has no child tagged {1}; it carries no money stack.", gameObject().name(),
                         kAttachTag);
    moneyStackModeOn = false;
    return;
  }
  moneyStackAttachNode = node;
  // The padding is authored for an unscaled node; the notes hang inside its scale.
  moneyStackPadding *= node->localScale();
}

void PlayerEntity::ShowMoneyStack() {
  if (!moneyStackModeOn) return;
  moneyStackQueue.clear();
  cashPfbName = GF::UserData->GetCashAssetName();
  moneyChanged_ =
      GF::Event->Subscribe<UserDataChangedEventArgs>([this](const void*, const UserDataChangedEventArgs& e) {
        if (e.Is(UserDataType::MONEY)) RefreshMoneyStack();
      });
  RefreshMoneyStack();
}

void PlayerEntity::HideMoneyStack() {
  if (!moneyStackModeOn) return;
  GF::Event->Unsubscribe(moneyChanged_);
  while (int id = PopMoneyStack()) {
    EntityExtension::HideEntitySafe(id);
  }
}

void PlayerEntity::RefreshMoneyStack() {
  if (!moneyStackModeOn) return;
  // The notes stand for the money, up to a few full piles: a rich player would otherwise carry
  // hundreds of thousands of entities and the game would stall showing them.
  const int pile = std::max(1, moneyStackRowCol.x * moneyStackRowCol.y);
  const int target = std::min(GF::UserData->MONEY() / moneyStackRatio, pile * kMoneyStackMaxPiles);
  const int shown = static_cast<int>(moneyStackQueue.size());
  const int n = std::abs(shown - target);
  for (int i = 0; i < n; ++i) {
    if (shown < target) {
      PushMoneyStack();
    } else {
      EntityExtension::HideEntitySafe(PopMoneyStack());
    }
  }
}

engine::Vector3 PlayerEntity::CalculateMoneyStackPosition() const {
  // The current size is the index of the next note, so this has to be asked before the new id is
  // queued.
  return MoneyStackLayout{moneyStackRowCol, moneyStackPadding}.Position(static_cast<int>(moneyStackQueue.size()));
}

void PlayerEntity::PushMoneyStack() {
  engine::Transform* node = moneyStackAttachNode.get();
  if (!node) return;
  const engine::Vector3 p = CalculateMoneyStackPosition();
  engine::Ref<engine::Transform> attachNode(node);
  const int owner = EntityId();
  EntityShowAction onShow = [attachNode, owner, p](framework::EntityLogic& note) {
    engine::Transform* at = attachNode.get();
    if (!at || !GF::Entity->AttachEntity(note.Id(), owner, *at)) return;
    engine::Transform& t = note.transform();
    engine::TweenManager& tweens = note.world().tweens();
    tweens.Kill(t);
    t.SetLocalScale(engine::Vector3(0));
    t.SetLocalPosition(p);
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    tweens.Scale(t, 1.0f, kGrowSeconds).SetEase(engine::Ease::InCubic);
  };
  ParamMap params{ShowParams::Position(node->TransformPoint(p)), ShowParams::Rotation(engine::Vector3(0)),
                  ShowParams::LocalScale(engine::Vector3(0)), ShowParams::OnShow(std::move(onShow))};
  moneyStackQueue.push_back(
      EntityExtension::ShowEntity<SampleEntity>(cashPfbName, Const::EntityGroup::Item, std::move(params)));
}

// Only takes the id off the queue; hiding the entity is left to the caller.
int PlayerEntity::PopMoneyStack() {
  if (moneyStackQueue.empty()) return 0;
  int id = moneyStackQueue.back();
  moneyStackQueue.pop_back();
  return id;
}

}  // namespace game
