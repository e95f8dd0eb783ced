/*
 * Runs one place's refill cycle as a chain of delayed calls. Init or a later trigger starts
 * CheckLater; when that ends, CheckBornFollower starts a short wait, and LookAndSpawn repeats this
 * wait until the camera looks elsewhere, then creates the beggar. Entering the zone hands him to
 * the player and leaving it starts the chain again. isPointEmpty and followerId carry the state
 * between these steps, and OnEnable picks the chain up after the point was hidden.
 */
#include "game/world/outside_follower_point.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/show_params.h"
#include "game/input/camera_follower.h"
#include "game/world/beggar_entity.h"
#include "game/world/entity_extension.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {
constexpr int kBeggarClothType = 1;
}  // namespace

void OutsideFollowerPoint::Reflect(engine::FieldVisitor& v) {
  v.Field("zoneTrigger", zoneTrigger);
  v.Field("timeIntervel", timeIntervel);
}

void OutsideFollowerPoint::Init(ActType type, bool isInGame) {
  followerType = type;
  inited_ = true;
  if (TriggerHelper* zone = zoneTrigger.get()) {
    // The handlers hold a bare `this`, which is why OnDestroy takes them off the trigger again.
    zone->onEnter = [this](TriggerHelper&, engine::Collider& other) { OnZoneEnter(other); };
    zone->onExit = [this](TriggerHelper&, engine::Collider& other) { OnZoneExit(other); };
    zone->transform().SetLocalScale(engine::Vector3(kZoneScale));
  }
  // The look-again wait follows this one, so before play the first beggar comes after 1 + 0.5 =
  // 1.5 seconds at the earliest.
  CheckLater(isInGame ? timeIntervel : kFirstSpawnSeconds);
}

void OutsideFollowerPoint::OnEnable() {
  // Shown again from the pool: the menu hid every entity, the beggar among them, and a wait
  // that ran out while the level was hidden started nothing.
  if (!inited_) return;
  // This may already start a wait for the next beggar; the pending tests below then keep a second
  // one from starting beside it.
  ForgetVanishedBeggar();
  if (isPointEmpty && !checkLater_.IsPending() && !spawnWait_.IsPending()) CheckLater(timeIntervel);
}

void OutsideFollowerPoint::OnDestroy() {
  if (TriggerHelper* zone = zoneTrigger.get()) zone->onEnter = zone->onExit = nullptr;
}

void OutsideFollowerPoint::CheckLater(float seconds) {
  engine::Ref<OutsideFollowerPoint> self(this);
  checkLater_ = world().scheduler().DelayedCall(
      seconds,
      [self] {
        if (self) self->CheckBornFollower();
      },
      this, true);
}

bool OutsideFollowerPoint::ForgetVanishedBeggar() {
  // An entity still loading counts as present; otherwise a beggar just asked for would be given up
  // and a second one ordered.
  if (followerId == -1 || GF::Entity->HasEntity(followerId) || GF::Entity->IsLoadingEntity(followerId)) return false;
  followerId = -1;
  isPointEmpty = true;
  // A spawn wait left running could fill the point before the new interval is over.
  spawnWait_.Cancel();
  CheckLater(timeIntervel);
  return true;
}

void OutsideFollowerPoint::CheckBornFollower() {
  // When the beggar turns out to have vanished, the call has started a full interval itself, so
  // this round ends here.
  if (!gameObject().activeInHierarchy() || ForgetVanishedBeggar() || !isPointEmpty) return;
  WaitForSpawn(kLookAgainSeconds);
}

void OutsideFollowerPoint::WaitForSpawn(float seconds) {
  engine::Ref<OutsideFollowerPoint> self(this);
  spawnWait_ = world().scheduler().DelayedCall(
      seconds,
      [self] {
        if (self) self->LookAndSpawn();
      },
      this);
}

void OutsideFollowerPoint::LookAndSpawn() {
  if (!gameObject().activeInHierarchy()) return;
  if (IsVisibleInCamera()) {
    WaitForSpawn(kLookAgainSeconds);
    return;
  }
  CreateBeggar();
  isPointEmpty = false;
}

bool OutsideFollowerPoint::IsVisibleInCamera() const {
  // Only the point's own position is tested, not the beggar's extent. Depth must be positive
  // because a place behind the camera can also project into the 0 to 1 range; (0.5, 1.2, 10) is in
  // front but above the picture, so it is out of view.
  const engine::Camera* camera = CameraFollower::Instance ? CameraFollower::Instance->mainCam() : nullptr;
  if (!camera) return false;
  engine::World& w = camera->world();
  const engine::Vector3 viewport = camera->WorldToViewportPoint(transform().position(), w.input().screenSize);
  return viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

void OutsideFollowerPoint::CreateBeggar() {
  if (followerId != -1) return;
  const auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = table ? table->GetDataRow(kBeggarActId) : nullptr;
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", kBeggarActId);
    return;
  }
  const engine::Transform& at = transform();
  // He faces along the point's local right axis, so turning the point in the level turns him.
  const engine::Vector3 facing = engine::EulerAngles(engine::LookRotation(at.right()));
  ParamMap params{ShowParams::Position(at.position() + engine::Vector3(0, kSeatHeight, 0)),
                  ShowParams::Rotation(facing), ShowParams::ActData(row)};
  params.Set(FollowerEntity::Params::ClothType, kBeggarClothType);
  followerId = EntityExtension::ShowEntity(row->SkinPfb, row->EntityLogic, Const::EntityGroup::Item, std::move(params));
}

BeggarEntity* OutsideFollowerPoint::Beggar() const {
  if (followerId == -1) return nullptr;
  const framework::Entity* entity = GF::Entity->GetEntity(followerId);
  return entity ? dynamic_cast<BeggarEntity*>(entity->logic()) : nullptr;
}

void OutsideFollowerPoint::OnZoneEnter(engine::Collider& other) {
  if (isPointEmpty || !other.gameObject().CompareTag(Const::Tags::Player)) return;
  auto* player = other.gameObject().GetComponentInParent<PlayerEntity>();
  ZonePayer* payer = ZonePayer::Of(other);
  // A player without a payer component passes; one with it must be allowed to use this trigger.
  if (!player || (payer && !payer->CanTrigger(zoneTrigger ? zoneTrigger->GetInstanceID() : 0))) return;
  if (!player->CanAppendFollower(followerType)) return;
  BeggarEntity* beggar = Beggar();
  // No beggar here means he is still loading, and the point stays taken, or he is gone, and the
  // point is freed.
  if (!beggar) {
    ForgetVanishedBeggar();
    return;
  }
  beggar->ChangeToFollowerAnim();
  player->AppendExistFollower(*beggar);
  // He now belongs to the player's queue. Dropping the id keeps the point from following his
  // entity any longer; the next wait starts in OnZoneExit.
  isPointEmpty = true;
  followerId = -1;
}

void OutsideFollowerPoint::OnZoneExit(engine::Collider& other) {
  // A point whose beggar was not taken, for instance because the queue had no room, starts no
  // wait.
  if (!isPointEmpty || !other.gameObject().CompareTag(Const::Tags::Player)) return;
  CheckLater(timeIntervel);
}

}  // namespace game
