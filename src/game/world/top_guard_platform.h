#pragma once
// TopGuardPlatform: the home of the top guard, a helper hired for a while by a rewarded ad.
// The platform shows itself once the level's trip counter reaches its `xUnlockTimes`, with
// its guard standing on it and a sign offering the ad; stepping onto it offers the top guard
// hire dialog. Once paid, the guard walks onto the field and works as an AI worker for
// `keepTime` seconds, then comes home, delivers nothing more and offers the dialog again.
//
// It is never bought or locked by payment. The dialog and the ad are the UI's; the guard's
// work is AIPlayerEntity's. The guard is not saved: after a restart he stands parked again.

#include <string_view>

#include "engine/object.h"
#include "game/data/param_map.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

class AIPlayerEntity;

// Which panel the top guard hire dialog shows.
enum class TopGuardHireFrom : int { StartHire = 0, BackAIEnable = 1, BackAIDisable = 2 };

class TopGuardPlatform : public UpgradableUnlockable {
 public:
  static constexpr std::string_view kTypeName = "TopGuardPlatform";
  // The character row of the top guard.
  static constexpr int kTopGuardActId = 6;
  // The top guard hire dialog is opened with these.
  struct DialogParams {
    static constexpr ParamKey<TopGuardPlatform*> Platform{"TopGuardPlatform"};
    static constexpr ParamKey<float> KeepTime{"keepTime"};
    static constexpr ParamKey<int> From{"from"};
  };

  engine::Ref<TriggerHelper> enterTrigger;
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> entryPoint;
  bool isInUse = false;
  engine::Ref<engine::GameObject> platformObj;
  engine::Ref<AIPlayerEntity> aiPlayer;
  engine::Ref<engine::GameObject> adsSprite;
  float keepTime = 150;
  float moveSpeed = 15;
  int followerCapacity = 5;

  // Hidden below the trip count it waits for; shown, free and with its guard from then on.
  void CheckXUnlock(int times) override;
  // The rewarded ad paid for `workSeconds` of the guard's time.
  void UseTopGuard(float workSeconds);
  // The guard came home with his time used up.
  void HideTopGuard();
  void CreateTopGuard();
  void ShowTopGuardHireDialog();
  // Where the guard steps onto the field and comes back to.
  engine::Vector3 EntryPosition() const;

  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // Payment neither shows nor hides the platform.
  void OnUnlockTarget() override {}
  void OnLockTarget() override {}

 private:
  void OnEnter(engine::Collider& other);
  void OpenDialog(TopGuardHireFrom from);
  void SetPlatformShown(bool shown);
  void SetAdSign(bool shown);
  void ForgetHiddenGuard();

  int guardEntityId_ = 0;
  bool shown_ = false;
};

}  // namespace game
