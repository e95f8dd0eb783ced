/*
 * Takes the player from one map to its neighbour when he walks into a border zone. The zone
 * handlers are hooked up a short while after the start; an accepted entry locks the player's
 * controls, records how he will arrive, and runs the trip, through the camera's switch if there is
 * one. The latch travelling_ ties the steps together: it is set on entry and refuses further
 * entries until the level is enabled again or the flow turns the trip down.
 */
#include "game/world/change_level_area.h"

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/world/level_entity.h"
#include "game/world/level_travel.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

void ChangeLevelArea::Reflect(engine::FieldVisitor& v) {
  v.Field("nextLevelTrigger", nextLevelTrigger);
  v.Field("preLevelTrigger", preLevelTrigger);
  v.Field("firstSpawnPoint", firstSpawnPoint);
  v.Field("returnSpawnPoint", returnSpawnPoint);
}

engine::Transform* ChangeLevelArea::ArrivalPoint(int spawnPointType) const {
  if (spawnPointType == kArriveFromPrevious) return firstSpawnPoint.get();
  if (spawnPointType == kArriveFromNext) return returnSpawnPoint.get();
  return nullptr;
}

void ChangeLevelArea::Start() {
  engine::Ref<ChangeLevelArea> self(this);
  // The handle is kept so that OnDestroy can cancel a wiring that has not run yet, and the
  // callback checks its reference before it touches the area.
  wiring_ = world().scheduler().DelayedCall(
      kWireDelaySeconds,
      [self] {
        if (self) self->Wire();
      },
      this, true);
}

// A pooled level shown again does not start again: the zone the player left through listens
// once more.
void ChangeLevelArea::OnEnable() {
  travelling_ = false;
  if (TriggerHelper* zone = nextLevelTrigger.get()) zone->SetTriggerEnable(true);
  if (TriggerHelper* zone = preLevelTrigger.get()) zone->SetTriggerEnable(true);
}

// The handlers capture a bare this, so they must not outlive the area; OnDestroy clears them for
// that reason.
void ChangeLevelArea::Wire() {
  if (TriggerHelper* zone = nextLevelTrigger.get()) {
    zone->onEnter = [this](TriggerHelper& z, engine::Collider& other) { OnZoneEnter(z, other, true); };
  }
  if (TriggerHelper* zone = preLevelTrigger.get()) {
    zone->onEnter = [this](TriggerHelper& z, engine::Collider& other) { OnZoneEnter(z, other, false); };
  }
}

void ChangeLevelArea::OnDestroy() {
  wiring_.Cancel();
  if (TriggerHelper* zone = nextLevelTrigger.get()) zone->onEnter = nullptr;
  if (TriggerHelper* zone = preLevelTrigger.get()) zone->onEnter = nullptr;
}

void ChangeLevelArea::OnZoneEnter(TriggerHelper& zone, engine::Collider& other, bool isNext) {
  if (travelling_ || !other.gameObject().CompareTag(Const::Tags::Player)) return;
  ZonePayer* payer = ZonePayer::Of(other);
  if (!payer || !payer->CanTrigger(zone.GetInstanceID())) return;
  // The latch is set before anything else changes, so touching the other zone while the picture is
  // still switching cannot start a second trip.
  travelling_ = true;
  zone.SetTriggerEnable(false);
  if (PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr) {
    player->SetCtrlable(false);
  }
  // The value is written from the point of view of the map being entered: going on to the next map
  // stores 1, since the player comes there from its previous one, and going back stores -1.
  GF::Setting->SetInt(Const::UserData::USER_SPAWN_POINT_TYPE, isNext ? kArriveFromPrevious : kArriveFromNext);
  GF::BuiltinView->SetJoystickEnable(false);
  engine::Ref<ChangeLevelArea> self(this);
  // The switcher is handed this callback and may run it later, so it holds a checked reference
  // instead of this.
  auto travel = [self, isNext] {
    if (self) self->Travel(isNext);
  };
  CameraSwitcher* switcher =
      CameraFollower::Instance ? CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>() : nullptr;
  if (switcher) {
    switcher->SwitchLevel(travel);
  } else {
    travel();
  }
}

// The player is left in front of the zone he went through, so the record this map writes as it
// is left brings him back there, not into the zone.
void ChangeLevelArea::Travel(bool isNext) {
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  // Leaving through the next zone uses the return point, the same place a player coming back from
  // the next map would arrive at.
  const engine::Transform* stand = isNext ? returnSpawnPoint.get() : firstSpawnPoint.get();
  if (player) {
    player->SetCtrlable(true);
    if (stand) {
      player->transform().SetPosition(stand->position());
      player->transform().SetRotation(stand->rotation());
    }
  }
  // After an accepted trip the latch stays set until OnEnable clears it; a refused one releases it
  // here.
  if (!LevelTravel::EnterNextLevel(isNext)) travelling_ = false;
}

}  // namespace game
