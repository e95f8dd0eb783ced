/*
 * Steers a character from a stick and draws a chain of followers behind it. The queue lives in two
 * parallel lists: followerCacheDataList_ holds the slots with their place, leader and kind, and
 * followerList_ the shown entities, entity i walking to slot i. A restored follower gets its slot
 * at once but joins followerList_ only when its entity is reported shown. A controlled frame moves
 * the character, then the slots front to back, then the entities towards their slots. OnInit must
 * build the formation before followers are placed, and OnShow refills the queue from the slots
 * that RecordPlayerJsonData saved.
 */
#include "game/characters/player_entity.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/character_controller.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/json_bindings.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/virtual_joystick.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/sound_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/util/asset_path.h"
#include "game/util/enum_names.h"
#include "game/util/json_read.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

constexpr int kFeedbackVibrateMs = 50;

// The horizontal part of `to - from`, normalised (zero when the two stand on one spot).
engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 d = to - from;
  d.y = 0;
  return engine::Normalized(d);
}

}  // namespace

void PlayerEntity::OnInit(const framework::UserData& userData) {
  ActControllerBase::OnInit(userData);
  // The present member values serve as fallbacks, so a key absent from the config keeps the
  // default.
  firstRowCount = GF::Config->GetInt("FirstRowCount", firstRowCount);
  maxColCount = GF::Config->GetInt("MaxColCount", maxColCount);
  rowColSpace = GF::Config->GetVector2("RowColSpace", rowColSpace);
  followerMoveSmooth = GF::Config->GetFloat("FollowerMoveSmooth", followerMoveSmooth);
  followerRotateSmooth = GF::Config->GetFloat("FollowerRotateSmooth", followerRotateSmooth);
  idleDurationTriggerAd = GF::Config->GetFloat("IdleDurationAd", idleDurationTriggerAd);
  // A formation without a first row, or narrower at its widest than at its start, has no slot
  // for anyone: keep the queue usable with the shipped shape.
  if (firstRowCount < 1 || maxColCount < firstRowCount) {
    engine::Log::Warning("Follower formation FirstRowCount {0} / MaxColCount {1} is not usable; using 2 / 4.",
                         firstRowCount, maxColCount);
    firstRowCount = 2;
    maxColCount = 4;
  }
  formation_ = FollowerFormation(firstRowCount, maxColCount, rowColSpace);
  InitMoneyStack();
}

void PlayerEntity::Reflect(engine::FieldVisitor& v) {
  v.Field("followerCapacity", followerCapacity);
  v.Field("skateSpeed", skateSpeed);
  v.Field("moneyStackPadding", moneyStackPadding);
}

void PlayerEntity::OnShow(const framework::UserData& userData) {
  ActControllerBase::OnShow(userData);
  // Subscribed before InitFollowers requests any entity, since this handler is what moves a loaded
  // follower into the queue.
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [this](const void*, const framework::ShowEntitySuccessEventArgs& e) {
        if (e.entity) OnEntityShown(e.entity->id());
      });
  if (!IsAIPlayer()) {
    playerEvents_ = GF::Event->Subscribe<PlayerEventArgs>(
        [this](const void* sender, const PlayerEventArgs& e) { OnPlayerEvent(sender, e); });
  }
  GuideTriggerId = 0;
  interAdTriggerTimer = 0;
  gameObject().SetTag(std::string(IsAIPlayer() ? Const::Tags::AIPlayer : Const::Tags::Player));
  // OnHide does not empty these lists, so without this a second showing would start with the queue
  // of the last one. It has to come before InitFollowers, which appends.
  followerList_.clear();
  followerCacheDataList_.clear();
  loadingFollowerList_.clear();
  followerCounter_.clear();
  if (auto* saved = EntityParms().Find(Params::Followers)) InitFollowers(*saved);
  ShowMoneyStack();
  if (!IsAIPlayer()) {
    InitPlayerWithShopItem();
    InitPet();
  }
}

void PlayerEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
  HideMoneyStack();
  GF::Event->Unsubscribe(entityShown_);
  // AI workers never listen to the shops.
  if (playerEvents_) GF::Event->Unsubscribe(playerEvents_);
  if (!IsAIPlayer()) HidePet();
  ActControllerBase::OnHide(isShutdown, userData);
}

void PlayerEntity::SetCtrlable(bool value) {
  mCtrlable = value;
  if (!IsAIPlayer() && GF::BuiltinView) GF::BuiltinView->SetJoystickEnable(value);
}

int PlayerEntity::GetFollowerCount(ActType tp) const {
  auto it = followerCounter_.find(tp);
  return it == followerCounter_.end() ? 0 : it->second;
}

engine::Vector3 PlayerEntity::GuidePosition() const { return transform().position(); }

bool PlayerEntity::HasFollower(std::initializer_list<ActType> actTypes) const {
  return std::any_of(followerList_.begin(), followerList_.end(), [&](const engine::Ref<FollowerEntity>& f) {
    return f && std::find(actTypes.begin(), actTypes.end(), f->RoleType()) != actTypes.end();
  });
}

// With a capacity of 50, 30 homeless people and 20 beggars fill their shared limit, while
// participants still have 50 places. The counts rise when a slot is added, so followers still
// loading are included. Other kinds have no limit here.
bool PlayerEntity::CanAppendFollower(ActType tp) const {
  switch (tp) {
    case ActType::HomelessCharacter:
    case ActType::HomelessBeggar:
      return GetFollowerCount(ActType::HomelessCharacter) + GetFollowerCount(ActType::HomelessBeggar) <
             followerCapacity;
    case ActType::Participant:
      return GetFollowerCount(ActType::Participant) < followerCapacity;
    default:
      return true;
  }
}

bool PlayerEntity::CanTrigger(int triggerInstanceId) const {
  // The menu shows the level with the player where it was saved, maybe in a zone: nothing is
  // paid, collected or handed over until the level is played.
  const LevelEntity* level = LevelEntity::Instance;
  if (!level || !level->IsStart) return false;
  return GuideTriggerId == 0 || GuideTriggerId == triggerInstanceId;
}

// An emptied Ref comes out as null instead of being skipped, so that index i still means slot i;
// callers must test the pointers.
std::vector<FollowerEntity*> PlayerEntity::followerList() const {
  std::vector<FollowerEntity*> out;
  out.reserve(followerList_.size());
  for (const auto& f : followerList_) out.push_back(f.get());
  return out;
}

void PlayerEntity::CalculateFollowData(int followerIdx, int& followTargetIdx, engine::Vector3& offsetFromPlayer,
                                       engine::Vector3& offset) const {
  FollowerFormation::Placement p = formation_.Place(followerIdx, IsPlayerOnSkate);
  followTargetIdx = p.followTargetIdx;
  offsetFromPlayer = p.offsetFromPlayer;
  // The leader must already have a slot, because its offset is read below. Without one the
  // follower hangs off the character, and its offset is simply its place in the character's frame.
  if (followTargetIdx < 0 || followTargetIdx >= static_cast<int>(followerCacheDataList_.size())) {
    followTargetIdx = -1;
    offset = offsetFromPlayer;
    return;
  }
  const engine::Vector3& lead = followerCacheDataList_[followTargetIdx].offsetFromPlayer;
  // Measured from follower to leader, the reverse of the leaderless case, so FollowCacheUpdater
  // subtracts it. With the leader at (1, 0, -2) and this follower at (1, 0, -4) from the player,
  // the offset is (0, 0, 2).
  offset = {lead.x - offsetFromPlayer.x, lead.y, lead.z - offsetFromPlayer.z};
}

void PlayerEntity::SetFollowerCache_OffsetFromPlayer() {
  // Front to back, so that a leader ahead in the queue already has its new offset when a slot
  // behind it is worked out. Positions are left alone; the next FollowCacheUpdater derives them
  // from the new offsets.
  for (std::size_t i = 0; i < followerCacheDataList_.size(); ++i) {
    int followId = -1;
    engine::Vector3 fromPlayer{0}, offset{0};
    CalculateFollowData(static_cast<int>(i) + 1, followId, fromPlayer, offset);
    FollowerCacheData& slot = followerCacheDataList_[i];
    slot.offsetFromPlayer = fromPlayer;
    slot.queueOffset = offset;
    slot.followIdx = followId;
  }
}

void PlayerEntity::AppendExistFollower(FollowerEntity& follower) {
  int followId = -1;
  engine::Vector3 fromPlayer{0}, offset{0};
  // Placement numbers start at 1 while list indices start at 0: with four slots taken, this
  // follower is number 5 and gets index 4.
  CalculateFollowData(FollowerCount() + 1, followId, fromPlayer, offset);
  const engine::Transform& t = follower.transform();
  AppendFollowerCacheData(follower.RoleType(), t.position(), t.rotation(), fromPlayer, offset, followId, true, true,
                          follower.skinColorType);
  followerList_.emplace_back(&follower);
}

void PlayerEntity::AppendFollowerCacheData(ActType actTp, const engine::Vector3& pos, const engine::Quaternion& rot,
                                           const engine::Vector3& offsetFromPlayer, const engine::Vector3& offset,
                                           int followId, bool startFollow, bool playSoundFx, int color) {
  followerCacheDataList_.emplace_back(actTp, pos, rot, offsetFromPlayer, offset, followId, startFollow, color);
  if (playSoundFx && !IsAIPlayer()) PlayFeedback("Collect.mp3");
  ++followerCounter_[actTp];
  // Comes after the increment so that the event carries the new count.
  NotifyFollowerCountChanged();
}

FollowerEntity* PlayerEntity::PopFollower(ActType unlockItemType) {
  auto it = std::find_if(followerList_.begin(), followerList_.end(),
                         [&](const engine::Ref<FollowerEntity>& f) { return f && f->RoleType() == unlockItemType; });
  if (it == followerList_.end()) return nullptr;
  FollowerEntity* follower = it->get();
  // Those behind move up one place: taking B out of A, B, C, D sends C to slot 1 and D to slot 2,
  // and slot 3 goes. The refresh must follow the erase, as it works from the new length of
  // followerList_. Nothing here hides the popped entity; the caller receives it still standing in
  // the world.
  followerList_.erase(it);
  RefreshFollowerCacheList();
  if (!IsAIPlayer()) PlayFeedback("Consume.mp3");
  if (auto count = followerCounter_.find(unlockItemType); count != followerCounter_.end()) {
    --count->second;
    NotifyFollowerCountChanged();
  }
  // It may have been riding along behind a skate.
  if (!IsAIPlayer() && follower->ActData()) follower->SetMoveAnimType(follower->ActData()->WalkType);
  return follower;
}

FollowerEntity* PlayerEntity::PopFollower(std::initializer_list<ActType> actTypes) {
  for (ActType tp : actTypes) {
    if (FollowerEntity* follower = PopFollower(tp)) return follower;
  }
  return nullptr;
}

void PlayerEntity::RefreshFollowerCacheList() {
  // Loading followers keep their slots although they have no entity in the list yet: with 3 shown,
  // 2 loading and 6 slots, 5 slots stay.
  std::size_t keep = followerList_.size() + loadingFollowerList_.size();
  if (followerCacheDataList_.size() > keep) followerCacheDataList_.resize(keep);
  std::size_t relabel = std::min(followerCacheDataList_.size(), followerList_.size());
  for (std::size_t i = 0; i < relabel; ++i) {
    // Only the kind moves with the person. Position, offsets and leader belong to the place in the
    // formation, and the colour is taken from the entity when the queue is saved.
    if (followerList_[i]) followerCacheDataList_[i].actType = followerList_[i]->RoleType();
  }
}

void PlayerEntity::NotifyFollowerCountChanged() {
  if (IsAIPlayer()) return;
  GF::Event->Fire(this, UserDataChangedEventArgs::Fill(UserDataType::FOLLOWER_NUM_CHANGED, {}, followerCounter_));
}

void PlayerEntity::StopAllFollowerMovement() {
  for (auto& f : followerList_) {
    if (f) f->SetMove(0);
  }
}

void PlayerEntity::ControllerUpdate() {
  if (!mCtrlable) return;
  // The character moves first because the slots are computed from its transform. Without control
  // neither step runs, so the queue halts with it.
  PlayerControlerUpdate();
  FollowCacheUpdater();
}

StickInput PlayerEntity::ReadStick() const {
  // A source that was set wins over the rules below, for an AI worker too.
  if (stickSource_) return stickSource_();
  // Nothing steers an AI worker's body but its tasks.
  if (IsAIPlayer()) return {};
  const engine::ui::VirtualJoystick& joystick = GF::BuiltinView->Joystick();
  return {joystick.distance(), joystick.Horizontal(), joystick.Vertical()};
}

void PlayerEntity::PlayerControlerUpdate() {
  StickInput stick = ReadStick();
  float dt = deltaTime();
  // Blends towards 1 or 0 instead of jumping. CountIdleTime reads the result, so idling starts
  // once the blend has sunk to FLOAT_MIN, which may be some frames after the stick is released.
  SetMove(engine::Lerp(Move(), stick.distance > Const::FLOAT_MIN ? 1.0f : 0.0f, dt * ANIM_SMOOTH));
  CountIdleTime(dt);
  moveDir = {stick.horizontal, 0, stick.vertical};
  // moveDir keeps the stick's length, so the push sets the pace: 0.5 on one axis at speed 30 gives
  // 15. Only the heading used for turning is normalised.
  float speed = IsPlayerOnSkate ? skateSpeed : ActData()->MoveSpeed;
  if (actCtrl()) actCtrl()->SimpleMove(moveDir * speed);
  engine::Vector3 heading = engine::Normalized(moveDir);
  // A centred stick has no direction to look in, so the character keeps the way it faced.
  if (engine::Magnitude(heading) > Const::FLOAT_MIN) {
    transform().SetRotation(
        engine::Nlerp(transform().rotation(), engine::LookRotation(heading), dt * ActData()->RotateSpeed));
  }
}

engine::Quaternion PlayerEntity::GetFollowTargetRotation(int followIdx) const {
  if (followIdx < 0 || followIdx >= static_cast<int>(followerCacheDataList_.size())) return transform().rotation();
  return followerCacheDataList_[followIdx].rotation;
}

void PlayerEntity::FollowCacheUpdater() {
  float turn = deltaTime() * followerRotateSmooth;
  const engine::Transform& me = transform();
  // Order matters: a led slot reads its leader's position from this same pass. Visited the other
  // way round, a chain would trail by one more frame at every link.
  for (FollowerCacheData& slot : followerCacheDataList_) {
    if (!slot.startFollow) {
      engine::Vector3 target = me.TransformPoint(slot.queueOffset);
      engine::Vector3 d = FlatDirection(slot.position, target);
      // The position is taken over at once and only the rotation is blended, so the direction is
      // zero when the target has not moved horizontally since the last frame.
      slot.position = target;
      if (engine::Magnitude(d) <= Const::FLOAT_MIN) {
        // A slot settles on the first frame its target stood still.
        slot.startFollow = true;
        slot.rotation = GetFollowTargetRotation(slot.followIdx);
      } else {
        slot.rotation = engine::Nlerp(slot.rotation, engine::LookRotation(d), turn);
      }
    } else if (slot.followIdx < 0) {
      // Front slots are fixed to the character's frame and copy its rotation unblended; the
      // visible smoothing comes from StepFollower.
      slot.position = me.TransformPoint(slot.queueOffset);
      slot.rotation = me.rotation();
    } else {
      const FollowerCacheData& lead = followerCacheDataList_[slot.followIdx];
      // The offset turns with the leader. With offset (0, 0, 2) and a leader at (0, 0, 10) facing
      // +z the target is (0, 0, 8); if he faces +x it is (-2, 0, 10).
      engine::Vector3 target = lead.position - lead.rotation * slot.queueOffset;
      engine::Vector3 d = FlatDirection(slot.position, target);
      // When the target stays put there is no direction to turn to, and the slot keeps its last
      // rotation.
      if (engine::Magnitude(d) > Const::FLOAT_MIN)
        slot.rotation = engine::Nlerp(slot.rotation, engine::LookRotation(d), turn);
      slot.position = target;
    }
  }
  // While followers load there are more slots than entities; the spare slots move along with
  // nobody walking to them.
  std::size_t n = std::min(followerList_.size(), followerCacheDataList_.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (followerList_[i]) StepFollower(*followerList_[i], followerCacheDataList_[i]);
  }
}

void PlayerEntity::StepFollower(FollowerEntity& follower, const FollowerCacheData& slot) {
  follower.MoveStepFromPlayer(slot.position, slot.rotation, followerMoveSmooth, followerRotateSmooth);
}

void PlayerEntity::InitFollowers(const std::vector<FollowerCacheData>& saved) {
  auto* characters = GF::DataTable->GetDataTable<CharacterTable>();
  std::map<ActType, int> kept;
  for (const FollowerCacheData& slot : saved) {
    // No more of a kind than a queue takes: a damaged record must not show followers without end.
    if (++kept[slot.actType] > followerCapacity) {
      // Logs once per kind: at a capacity of 50 the 51st record reports the error, and the 52nd
      // onwards is dropped silently.
      if (kept[slot.actType] == followerCapacity + 1) {
        engine::Log::Error("Saved followers of act type {0} exceed the queue's {1}; the rest are not restored.",
                           static_cast<int>(slot.actType), followerCapacity);
      }
      continue;
    }
    // FollowerCount() is the index this slot is about to take, so the third slot, index 2, may
    // name leader 0 or 1, or -1 for the character.
    int followIdx = slot.followIdx;
    // One pass in queue order moves every leader before the slots it leads; a saved leader at or
    // behind its own slot would break that, so such a slot hangs off the character instead.
    if (followIdx >= FollowerCount()) {
      engine::Log::Warning("Saved follower slot {0} names leader {1}, which is not ahead of it; the player leads it.",
                           FollowerCount(), followIdx);
      followIdx = -1;
    }
    // Added without sound, since a restored follower is not joining just now. The saved offsets
    // are used as they are, not worked out again from the formation.
    AppendFollowerCacheData(slot.actType, slot.position, slot.rotation, slot.offsetFromPlayer, slot.queueOffset,
                            followIdx, slot.startFollow, false, slot.colorType);
    const CharacterTable* row = characters ? characters->GetDataRow(static_cast<int>(slot.actType)) : nullptr;
    if (!row) {
      // The slot stays, as for a follower that never finishes loading.
      engine::Log::Error("Saved follower of act type {0} has no character row; it is not shown.",
                         static_cast<int>(slot.actType));
      continue;
    }
    // HomelessCharacter has a separate asset per colour, picked by the colour's enum name; other
    // kinds, beggars included, take the skin from their table row.
    std::string asset = slot.actType == ActType::HomelessCharacter
                            ? engine::Format("HomelessMultiColour/Homeless_{0}",
                                             engine::EnumName(static_cast<CarColorType>(slot.colorType)))
                            : row->SkinPfb;
    ParamMap params{ShowParams::Position(slot.position), ShowParams::Rotation(engine::EulerAngles(slot.rotation)),
                    ShowParams::LocalScale(engine::Vector3(1)), FollowerEntity::Params::ClothType(slot.colorType),
                    ShowParams::ActData(row)};
    // ShowEntity gives back an id, which is kept so that OnEntityShown can tell this follower from
    // the other entities it hears about.
    loadingFollowerList_.push_back(
        EntityExtension::ShowEntity<FollowerEntity>(asset, Const::EntityGroup::Item, std::move(params)));
  }
}

void PlayerEntity::OnEntityShown(int entityId) {
  auto it = std::find(loadingFollowerList_.begin(), loadingFollowerList_.end(), entityId);
  if (it == loadingFollowerList_.end()) return;
  // The id goes even when the entity proves not to be a FollowerEntity, so it no longer holds a
  // slot in RefreshFollowerCacheList.
  loadingFollowerList_.erase(it);
  framework::Entity* entity = GF::Entity->GetEntity(entityId);
  auto* follower = entity ? dynamic_cast<FollowerEntity*>(entity->logic()) : nullptr;
  // Joins at the end, so restored followers stand in order of arrival.
  if (follower) followerList_.emplace_back(follower);
}

nlohmann::json PlayerEntity::RecordPlayerJsonData() const {
  nlohmann::json hired = nlohmann::json::array();
  // Advances only for followers that are saved: in a queue of participant, recruiter, participant,
  // guard, the recruiter is stored with slot 0 and the guard with slot 1.
  std::size_t slot = 0;
  for (const auto& f : followerList_) {
    if (!f || !SavesFollower(f->RoleType())) continue;
    if (slot >= followerCacheDataList_.size()) break;
    // The k hired followers take the geometry of the first k places, whose leaders all lie
    // among those k, so the restored queue hangs together.
    FollowerCacheData saved = followerCacheDataList_[slot++];
    saved.actType = f->RoleType();
    saved.colorType = f->skinColorType;
    hired.push_back(saved);
  }
  nlohmann::json record = PlaceRecord(transform().position(), transform().eulerAngles());
  // Stored as JSON text inside a string, so a reader has to parse it a second time. The key is
  // absent when nobody is saved.
  if (!hired.empty()) record["Followers"] = hired.dump();
  return record;
}

nlohmann::json PlayerEntity::PlaceRecord(const engine::Vector3& position, const engine::Vector3& eulerAngles) {
  nlohmann::json record = nlohmann::json::object();
  // One bad value leaves out both keys, so a position is not saved without its rotation. The
  // result is still an object, to which the caller can add the followers.
  if (!JsonRead::IsFinite(position) || !JsonRead::IsFinite(eulerAngles)) {
    engine::Log::Warning("The character's place is not finite; it is not saved.");
    return record;
  }
  record["position"] = nlohmann::json(position).dump();
  record["rotation"] = nlohmann::json(eulerAngles).dump();
  return record;
}

void PlayerEntity::CountIdleTime(float dt) {
  if (IsAIPlayer()) return;
  if (Move() > Const::FLOAT_MIN) {
    interAdTriggerTimer = 0;
    return;
  }
  // Runs only under control, so losing control pauses the count without resetting it.
  interAdTriggerTimer += dt;
  if (interAdTriggerTimer <= idleDurationTriggerAd) return;
  // Cleared before the call, so a character who stands on must idle the full span again, 30
  // seconds by default, before the next try.
  interAdTriggerTimer = 0;
  HudAds::TryTriggerInterAd(ADTriggerPoint::PlayerStayIdle);
}

// Does not test IsAIPlayer() itself; callers must, or the user would hear and feel the queues of
// AI workers.
void PlayerEntity::PlayFeedback(std::string_view sound) const {
  GF::Sound->PlaySound(AssetPath::GetSoundPath(sound), framework::SoundManager::kSoundGroup);
  SoundExtension::PlayVibrate(kFeedbackVibrateMs);
}

}  // namespace game
