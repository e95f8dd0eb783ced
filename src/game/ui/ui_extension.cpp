#include "game/ui/ui_extension.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/resource_manager.h"
#include "framework/ui_form.h"
#include "framework/ui_group.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/data/ui_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/money_effect_entity.h"
#include "game/ui/sound_extension.h"
#include "game/ui/ui_form_base.h"
#include "game/util/asset_path.h"
#include "game/util/entity_extension.h"

namespace game::UIExtension {

namespace {

const UITable* Row(UIViews viewId) {
  if (!GF::DataTable) return nullptr;
  auto* table = GF::DataTable->GetDataTable<UITable>();
  return table ? table->GetDataRow(static_cast<int>(viewId)) : nullptr;
}

template <class T>
void Default(ParamMap& parms, std::string_view key, T value) {
  if (!parms.contains(key)) parms.emplace(std::string(key), value);
}

int CurrentFormId(std::string_view group) {
  framework::UIGroup* uiGroup = GF::UI->GetUIGroup(group);
  framework::UIForm* form = uiGroup ? uiGroup->CurrentUIForm() : nullptr;
  return form ? form->serialId() : -1;
}

}  // namespace

std::string GetUIFormAssetName(UIViews viewId) {
  if (!GF::DataTable || !GF::DataTable->GetDataTable<UITable>()) {
    engine::Log::Warning("GetUIFormAssetName is empty.");
    return {};
  }
  const UITable* row = Row(viewId);
  return row ? AssetPath::GetUIFormPath(row->UIAssetName) : std::string();
}

int ShowUIForm(UIViews viewId, ParamMap parms) {
  const UITable* row = Row(viewId);
  if (!row) {
    engine::Log::Error("UI表不存在id:{0}", static_cast<int>(viewId));
    return -1;
  }
  std::string asset = AssetPath::GetUIFormPath(row->UIAssetName);
  if (GF::UI->IsLoadingUIForm(asset)) return -1;
  Default(parms, Const::UIParmKey::EscapeClose, row->EscapeClose);
  Default(parms, Const::UIParmKey::SortOrder, row->SortOrder);
  Default(parms, Const::UIParmKey::OpenAnimType, row->OpenAnimType);
  Default(parms, Const::UIParmKey::CloseAnimType, row->CloseAnimType);
  return GF::UI->OpenUIForm(asset, row->UIGroup, 0, row->PauseCoveredUI, std::move(parms));
}

void HideUIForm(int uiFormId) {
  if (framework::UIForm* form = GF::UI->GetUIForm(uiFormId)) {
    if (auto* logic = dynamic_cast<UIFormBase*>(form->logic())) {
      logic->CloseUIAnim();
    } else {
      GF::UI->CloseUIForm(uiFormId);
    }
  } else if (GF::UI->IsLoadingUIForm(uiFormId)) {
    GF::UI->CloseUIForm(uiFormId);
  }
}

void HideUIForm(const UIFormBase& form) { HideUIForm(form.serialId()); }

bool IsLoadingUIForm(UIViews viewId) {
  std::string asset = GetUIFormAssetName(viewId);
  return !asset.empty() && GF::UI->IsLoadingUIForm(asset);
}

bool HasUIForm(UIViews viewId) {
  std::string asset = GetUIFormAssetName(viewId);
  return !asset.empty() && GF::UI->HasUIForm(asset);
}

int GetTopUIFormId() {
  int dialog = CurrentFormId("Dialog");
  return dialog != -1 ? dialog : CurrentFormId("UIForm");
}

void ShowToast(const std::string& content, float duration) {
  if (content.empty()) return;
  ParamMap parms;
  parms["content"] = content;
  parms["duration"] = duration;
  ShowUIForm(UIViews::ToastTips, std::move(parms));
}

namespace {

// Loads the asset behind `name` and hands its kind to `onLoaded`; a missing asset is only
// a warning, since a form keeps showing what it had.
void LoadImageAsset(const std::string& name, std::function<void(const UIImageAsset&)> onLoaded) {
  if (!GF::Resource || !GF::Resource->HasAsset(name)) {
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

void LoadTexture(const std::string& spriteName,
                 std::function<void(std::shared_ptr<const UITexture>)> onSpriteLoaded) {
  LoadImageAsset(spriteName, [onSpriteLoaded = std::move(onSpriteLoaded)](const UIImageAsset& asset) {
    if (!onSpriteLoaded) return;
    const auto* texture = std::get_if<std::shared_ptr<const UITexture>>(&asset);
    onSpriteLoaded(texture ? *texture : nullptr);
  });
}

namespace {

constexpr float kScatterRadius = 3;
constexpr float kSecondsPerUnit = 0.05f;
constexpr float kScatterPause = 0.25f;

float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
}

// Bursts one coin out to a random point around the centre, lets it hang there a moment, then
// flies it in a straight line to the target.
void FlyCoin(MoneyEffectEntity& coin, const engine::Vector3& centerPos, const engine::Vector3& fly2Pos,
             std::function<void()> onArrived) {
  engine::World& world = coin.world();
  engine::Vector2 r = world.random().insideUnitCircle();
  engine::Vector3 scatter = centerPos + engine::Vector3(kScatterRadius * r.x, kScatterRadius * r.y, 0);
  engine::Transform& t = coin.transform();
  engine::TweenManager& tweens = world.tweens();
  tweens.Sequence()
      .Append(tweens.Move(t, scatter, kSecondsPerUnit * PlanarDistance(t.position(), scatter)))
      .AppendInterval(kScatterPause)
      .Append(tweens.Move(t, fly2Pos, kSecondsPerUnit * PlanarDistance(scatter, fly2Pos)).SetEase(engine::Ease::Linear))
      .SetTarget(coin)
      .OnComplete(std::move(onArrived));
}

}  // namespace

void ShowRewardEffect(const engine::Vector3& centerPos, const engine::Vector3& fly2Pos, float flyDelay,
                      UIAction onAnimComplete, int num) {
  if (engine::World* world = engine::World::Current()) {
    world->scheduler().DelayedCall(flyDelay, [] { SoundExtension::PlayEffect("add_money.wav"); }, nullptr, true);
  }
  std::string label = engine::Format("<sprite name=USD_{0}>", GF::UserData ? GF::UserData->GetMoneyStyleId() : 0);
  auto remaining = std::make_shared<int>(num);
  for (int i = 0; i < num; ++i) {
    EntityShowAction onShow = [=](framework::EntityLogic* logic) {
      auto* coin = dynamic_cast<MoneyEffectEntity*>(logic);
      if (!coin) return;
      coin->SetLabel(label);
      FlyCoin(*coin, centerPos, fly2Pos, [coin, remaining, onAnimComplete] {
        EntityExtension::HideEntitySafe(coin);
        if (--*remaining == 0 && onAnimComplete) onAnimComplete();
        SoundExtension::PlayEffect("Collect_Gem_2.wav");
        SoundExtension::PlayVibrate(Const::DefaultVibrateDuration);
      });
    };
    ParamMap params;
    params["position"] = centerPos;
    params["rotation"] = engine::Quaternion(1, 0, 0, 0);
    params["localScale"] = engine::Vector3(1);
    params["OnShow"] = std::move(onShow);
    EntityExtension::ShowEntity<MoneyEffectEntity>("Effect/EffectMoney", Const::EntityGroup::Effect, std::move(params));
  }
}

}  // namespace game::UIExtension
