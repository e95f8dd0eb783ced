#pragma once
// BuffEntityBase: a buff pickup standing on one of its block's spawn points, its icon bobbing
// and turning over a ring. The player walking in opens the buff dialog; the dialog takes the
// buff (UseBuff) or refuses it (DoNotUseBuff), and either way the pickup leaves the map, its
// spawn point free again. A pickup nobody touches leaves after its row's LifeTime; the clock
// stops while its dialog is open.
//
// It does not decide the price (the dialog does) nor when pickups appear (the block does); what a
// buff does when taken is each kind's ApplyBuff (buff_entities.h).

#include <string_view>

#include "engine/object.h"
#include "game/data/param_map.h"
#include "game/world/entity_base.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

struct BuffTable;
class GameBlock;

class BuffEntityBase : public EntityBase {
 public:
  // The show parameters of a pickup, as its block sends them.
  struct Params {
    static constexpr ParamKey<engine::Ref<GameBlock>> Block{"GameBlock"};
    static constexpr ParamKey<const BuffTable*> Row{"BuffData"};
    static constexpr ParamKey<engine::Ref<engine::Transform>> SpawnPoint{"SpawnPoint"};
    static constexpr ParamKey<engine::Ref<engine::Transform>> FocusPoint{"FocusPoint"};
    static constexpr ParamKey<bool> IsFirstFree{"isFirstFree"};
  };
  // Where the camera looks from, beside the focus point, when a buff with one is taken.
  static constexpr engine::Vector3 kFocusOffset{12, 27, -20};
  static constexpr engine::Vector3 kFocusAngles{45.216f, -30.964f, 0};
  static constexpr float kFocusSeconds = 0.75f;
  // The icon's bob: height in units, and turns per second.
  static constexpr float kBobHeight = 0.3f;
  static constexpr float kBobPerSecond = 0.8f;
  static constexpr float kSpinDegreesPerSecond = 90;

  engine::Ref<GameBlock> OwnerBlock;
  const BuffTable* BuffData = nullptr;
  engine::Ref<engine::Transform> attachSpawnPoint;
  bool buffDialogOpened = false;
  float cdTimer = 0;
  engine::Ref<engine::Transform> focusPoint;
  bool isFirstFree = false;

  bool InUse() const { return mInUse; }
  // Opens the buff dialog over the game; nothing while one is still on its way.
  void ShowBuffDialog(bool isFree);
  // The player took the buff, free, for an ad or for gems.
  void UseBuff();
  // The player closed the dialog without it.
  void DoNotUseBuff();

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  virtual void ApplyBuff() {}

 private:
  // Takes the pickup off the map once per show, however many answers ask for it.
  void RemoveBuff();
  void FocusCamera();
  void Bob(float elapseSeconds);

  bool mInUse = false;
  bool removed_ = false;
  float bobClock_ = 0;
  engine::Ref<engine::Transform> icon_;
  engine::Vector3 iconRest_{0};
};

}  // namespace game
