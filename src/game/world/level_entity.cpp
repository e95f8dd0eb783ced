#include "game/world/level_entity.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/characters/follower_cache_data.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/data/level_table.h"
#include "game/data/show_params.h"
#include "game/input/camera_follower.h"
#include "game/progress/user_data_component.h"
#include "game/world/change_level_area.h"
#include "game/world/character_spawn_point.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_logic_base.h"
#include "game/world/guide_manager.h"
#include "game/world/manager_base.h"
#include "game/world/player_zone_payer.h"

namespace game {

namespace {

constexpr const char* kPlayerKey = "Player";
constexpr const char* kMoneyKey = "Money";
constexpr const char* kSkinColorsKey = "SkinColors";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr int kLastSkinColor = static_cast<int>(CarColorType::Yellow);
// Saved places, angles and queue offsets lie well within this of the origin; a value beyond it
// is damage, and taking it would throw the character out of the world.
constexpr float kWorldBound = 100000;

}  // namespace

std::string LevelEntity::RecordKey(int levelId) { return "LV_" + std::to_string(levelId); }

bool LevelEntity::FirstGuideFinished() { return GuideManager::IsGuideDone(1); }

bool LevelEntity::IsDoingGuideStep() const { return guide_ && guide_->IsDoingSteps(); }

void LevelEntity::OnInit(const framework::UserData&) {
  Instance = this;
  blocksManager_ = gameObject().GetComponent<GameBlocksManager>();
  gameManagers_ = gameObject().GetComponentsInChildren<ManagerBase>(false);
  guide_ = gameObject().GetComponentInChildren<GuideManager>(false);
  NumberLevelObjects();
}

void LevelEntity::NumberLevelObjects() {
  // Depth-first, parents before children, components in their order: the asset's object order
  // is the record's key order, so reordering level objects moves saved state.
  int id = 0;
  // Ids start at 1. With three objects the last is 3; insert one before it and it becomes 4, while
  // the state saved under "3" goes to its new neighbour.
  for (GameLogicBase* logic : gameObject().GetComponentsInChildren<GameLogicBase>(true)) logic->SetId(++id);
}

void LevelEntity::OnShow(const framework::UserData& userData) {
  Instance = this;
  const ParamMap* params = userData.As<ParamMap>();
  ParamMap none;
  const ParamMap& p = params ? *params : none;
  LvData = p.Get(Params::LevelData);
  ReadRecord();
  // Shown again from the pool, the level's objects have started already and still hold their
  // last showing; they take their state from this record instead.
  if (shownBefore_) ReloadLevelObjects();
  shownBefore_ = true;

  if (auto* v = p.Find(ShowParams::Position)) transform().SetPosition(*v);
  if (auto* v = p.Find(ShowParams::Rotation)) transform().SetEulerAngles(*v);
  if (auto* v = p.Find(ShowParams::LocalScale)) transform().SetLocalScale(*v);

  playerEvents_ = GF::Event->Subscribe<PlayerEventArgs>([this](const void* sender, const PlayerEventArgs& e) {
    if (e.Is(PlayerEventType::OnUnlocked)) ScanAIMap();
    if (e.Is(PlayerEventType::BuyAIPlayer)) OnBuyAIPlayer(sender, e);
    if ((e.Is(PlayerEventType::OnUnlocked) || e.Is(PlayerEventType::ExitGame)) && IsStart) {
      RecordLevelData();
    } else if (e.Is(PlayerEventType::ExitGame)) {
      KeepRecordMoney();
    }
  });
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [this](const void*, const framework::ShowEntitySuccessEventArgs& e) {
        if (e.entity) OnEntityShown(e.entity->id());
      });
  // A character that cannot be shown must not keep the loading view up for ever; the entity
  // manager has said why.
  entityFailed_ = GF::Event->Subscribe<framework::ShowEntityFailureEventArgs>(
      [this](const void*, const framework::ShowEntityFailureEventArgs& e) {
        if (std::erase(loadTaskList_, e.entityId) > 0 && loadTaskList_.empty()) MarkReady();
      });
  mOnLevelAllReady_ = p.Get(Params::LevelReadyCallback);
  IsAllReady = false;
  IsStart = false;
  InitLevel();
}

void LevelEntity::ReloadLevelObjects() {
  for (GameLogicBase* logic : gameObject().GetComponentsInChildren<GameLogicBase>(true)) logic->ReloadFromRecord();
}

void LevelEntity::ReadRecord() {
  recordLvJsonData_ = nlohmann::json();
  recordText_.clear();
  recordKeptAside_ = false;
  followerSkinColors_.clear();
  if (!LvData) return;
  std::string key = RecordKey(LvData->Id);
  std::string text = GF::Setting->GetString(key);
  engine::Log::Info("Load Level:{0}", text);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    // A damaged record must not cost the player the level: keep it aside for inspection and
    // start the level from its defaults. Gems and progress live in their own settings.
    std::string aside = key + kDamagedSuffix;
    GF::Setting->SetString(aside, text);
    GF::Setting->RemoveSetting(key);
    engine::Log::Error("Level record '{0}' is not valid JSON; kept it as '{1}' and started the level afresh.", key,
                       aside);
    return;
  }
  recordLvJsonData_ = std::move(record);
  recordText_ = std::move(text);
  ReadSkinColors();
}

void LevelEntity::ReadSkinColors() {
  // The entry is a text, so it is read as a value of the whole record.
  JsonRead entry(&recordLvJsonData_, [this](const std::string& problem) { ReportUnreadable(kSkinColorsKey, problem); });
  std::optional<nlohmann::json> map = entry.JsonInText(kSkinColorsKey);
  if (!map) return;
  JsonRead colors = entry.Nested(&*map, engine::Format("{0}.", kSkinColorsKey));
  if (!colors.object()) return;
  for (auto& [id, color] : colors.object()->items()) {
    int entityId = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), entityId);
    if (error != std::errc() || end != id.data() + id.size()) {
      colors.Complain(id, "is not an entity number; left out");
      continue;
    }
    if (std::optional<int> value = colors.Int(id, 0, kLastSkinColor)) followerSkinColors_[entityId] = *value;
  }
}

JsonRead LevelEntity::EntryReader(std::string_view key) {
  std::string entry(key);
  return JsonRead(GetItemJsonData(key),
                  [this, entry](const std::string& problem) { ReportUnreadable(entry, problem); });
}

void LevelEntity::ReportUnreadable(std::string_view entry, const std::string& problem) {
  std::string key = LvData ? RecordKey(LvData->Id) : std::string("LV_?");
  std::string aside = key + kDamagedSuffix;
  // The record as read, once per showing: the next save writes what the level holds now.
  if (!recordKeptAside_) GF::Setting->SetString(aside, recordText_);
  recordKeptAside_ = true;
  engine::Log::Error("Level record '{0}', entry '{1}': {2}; kept the record as '{3}'.", key, entry, problem, aside);
}

void LevelEntity::InitLevel() {
  loadTaskList_.clear();
  playerEntityId = 0;
  player_.reset();
  SpawnCharacters();
  SpawnSavedAIPlayers();
  GF::UserData->SetMONEY(RecordMoney());
  // Nothing to wait for: the level is ready as it stands.
  if (loadTaskList_.empty()) MarkReady();
}

void LevelEntity::SpawnCharacters() {
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  for (CharacterSpawnPoint* marker : gameObject().GetComponentsInChildren<CharacterSpawnPoint>(true)) {
    if (marker->isChildEntity) continue;
    const CharacterTable* row = table ? table->GetDataRow(static_cast<int>(marker->characterType)) : nullptr;
    if (!row) {
      engine::Log::Error("CharacterTable, Has not Id:{0}", static_cast<int>(marker->characterType));
      continue;
    }
    engine::Transform& t = marker->transform();
    ParamMap params{ShowParams::Position(t.position()), ShowParams::Rotation(t.eulerAngles()),
                    ShowParams::LocalScale(t.localScale()), ShowParams::DefaultAnim(marker->defaultAnimType),
                    ShowParams::ActData(row)};
    if (marker->characterType == ActType::Master && playerEntityId == 0) {
      params.Set(PlayerEntity::Params::Followers, SavedFollowers());
    }
    int id = EntityExtension::ShowEntity(row->SkinPfb, row->EntityLogic, Const::EntityGroup::Player, std::move(params));
    if (marker->characterType == ActType::Master) playerEntityId = id;
    loadTaskList_.push_back(id);
  }
}

std::vector<FollowerCacheData> LevelEntity::SavedFollowers() {
  JsonRead player = EntryReader(kPlayerKey);
  return ReadFollowers(player);
}

std::vector<FollowerCacheData> LevelEntity::ReadFollowers(const JsonRead& saved) {
  std::vector<FollowerCacheData> followers;
  std::optional<nlohmann::json> list = saved.JsonInText("Followers");
  if (!list) return followers;
  if (!list->is_array()) {
    saved.Complain("Followers", "is not a list of followers; none are restored");
    return followers;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    JsonRead record = saved.Nested(&(*list)[i], engine::Format("Followers[{0}].", i));
    if (std::optional<FollowerCacheData> slot = FollowerCacheData::Read(record, kWorldBound)) {
      followers.push_back(*slot);
    }
  }
  return followers;
}

void LevelEntity::SetPlayer(engine::Transform* player) {
  player_ = player;
  // Done before the camera gets its target, so that it is handed a character already standing in
  // the saved place.
  RestorePlayerPlace();
  // The camera follows the user's character from the moment the level shows it.
  if (player && CameraFollower::Instance) CameraFollower::Instance->SetFollowTarget(*player);
  if (PlayerEntity* entity = this->player()) {
    auto* payer = entity->gameObject().GetComponent<PlayerZonePayer>();
    // Added only when absent, so a character object that already carries a payer is bound again
    // instead of getting a second one.
    if (!payer) payer = entity->gameObject().AddComponent<PlayerZonePayer>();
    payer->Bind(*entity);
    // Covers a character shown after StartGame, which found no player to give control to; in the
    // usual order StartGame does it.
    if (IsStart) entity->SetCtrlable(true);
  }
}

PlayerEntity* LevelEntity::player() const {
  engine::Transform* t = player_.get();
  return t ? t->gameObject().GetComponent<PlayerEntity>() : nullptr;
}

void LevelEntity::RestorePlayerPlace() {
  engine::Transform* player = player_.get();
  if (!player) return;
  JsonRead saved = EntryReader(kPlayerKey);
  if (auto position = ReadPlace(saved, "position")) player->SetPosition(*position);
  if (auto rotation = ReadPlace(saved, "rotation")) player->SetEulerAngles(*rotation);
  PlaceAtArrivalPoint(*player);
}

// A map reached through a level-change area puts the player at the area's point for where he
// came from, whether or not the map was played before: a first arrival has no saved place and
// would otherwise start at the marker, far from the area he walked through.
void LevelEntity::PlaceAtArrivalPoint(engine::Transform& player) {
  const int type = GF::Setting->GetInt(Const::UserData::USER_SPAWN_POINT_TYPE, ChangeLevelArea::kArriveAnywhere);
  if (type == ChangeLevelArea::kArriveAnywhere) return;
  std::vector<ChangeLevelArea*> areas = ArrivalAreas();
  // A level without an area keeps the type for the next level that has one.
  if (areas.empty()) return;
  GF::Setting->SetInt(Const::UserData::USER_SPAWN_POINT_TYPE, ChangeLevelArea::kArriveAnywhere);
  // The way forward and the way back may be areas of their own; the first with the point wins.
  for (const ChangeLevelArea* area : areas) {
    if (const engine::Transform* point = area->ArrivalPoint(type)) {
      player.SetPosition(point->position());
      player.SetRotation(point->rotation());
      return;
    }
  }
}

std::vector<ChangeLevelArea*> LevelEntity::ArrivalAreas() const {
  std::vector<ChangeLevelArea*> areas = gameObject().GetComponentsInChildren<ChangeLevelArea>(true);
  std::erase_if(areas,
                [](const ChangeLevelArea* area) { return !area->gameObject().CompareTag(ChangeLevelArea::kTag); });
  return areas;
}

std::optional<engine::Vector3> LevelEntity::ReadPlace(const JsonRead& saved, const char* key) {
  std::optional<nlohmann::json> text = saved.JsonInText(key);
  if (!text) return std::nullopt;
  // The place is JSON kept as text; wrapped under its key it is read as any saved vector is.
  nlohmann::json wrapped = {{key, std::move(*text)}};
  return saved.Nested(&wrapped, "").Vector3(key, kWorldBound);
}

nlohmann::json LevelEntity::PlayerRecord() const {
  if (PlayerEntity* entity = player()) return entity->RecordPlayerJsonData();
  engine::Transform* player = player_.get();
  if (!player) return nullptr;
  return PlayerEntity::PlaceRecord(player->position(), player->eulerAngles());
}

void LevelEntity::OnUpdate(float, float) {
  if (!IsStart || !IsAllReady) return;
  for (ManagerBase* manager : gameManagers_) manager->Updater();
}

void LevelEntity::OnEntityShown(int entityId) {
  if (entityId == playerEntityId && playerEntityId != 0) {
    // The player is set before the list is checked below, so the ready callback finds the
    // character already placed and bound.
    if (const framework::Entity* shown = GF::Entity->GetEntity(entityId)) SetPlayer(&shown->gameObject().transform());
  }
  // Later shows find the list empty and run the ready callback again; its owner tolerates that.
  std::erase(loadTaskList_, entityId);
  if (loadTaskList_.empty()) MarkReady();
}

void LevelEntity::MarkReady() {
  // Set before the callback runs, so code called from it already sees a ready level.
  IsAllReady = true;
  if (mOnLevelAllReady_) mOnLevelAllReady_();
}

void LevelEntity::OnHide(bool isShutdown, const framework::UserData&) {
  // The menu leaves a level it showed for another: what came in meanwhile stays with it.
  if (!isShutdown && !IsStart) KeepRecordMoney();
  GF::Event->Unsubscribe(playerEvents_);
  GF::Event->Unsubscribe(entityShown_);
  GF::Event->Unsubscribe(entityFailed_);
  IsStart = false;
  if (Instance == this) Instance = nullptr;
}

void LevelEntity::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelEntity::StartGame() {
  IsStart = true;
  PlayerEntity* entity = player();
  if (entity) entity->SetCtrlable(true);
  for (ManagerBase* manager : gameManagers_) manager->OnStartGame();
  // The HUD just opened over this map: it hears what the player here leads.
  if (entity) entity->NotifyFollowerCountChanged();
  ScanAIMap();
}

// The pointer leads into recordLvJsonData_ and is valid until ReadRecord replaces it, so callers
// should not keep it. Saving does not refresh that object: values stay as they were at load.
const nlohmann::json* LevelEntity::GetItemJsonData(std::string_view key) const {
  if (!recordLvJsonData_.is_object()) return nullptr;
  auto it = recordLvJsonData_.find(std::string(key));
  if (it == recordLvJsonData_.end()) return nullptr;
  engine::Log::Info("Item-{0}-Json:{1}", std::string(key), it->dump());
  return &*it;
}

int LevelEntity::LoadFollowerSkin(int entityId) const {
  auto it = followerSkinColors_.find(entityId);
  // Followers without a recorded colour get skin 1.
  return it == followerSkinColors_.end() ? 1 : it->second;
}

void LevelEntity::RecordLevelData() {
  if (!LvData) return;
  nlohmann::json record = nlohmann::json::object();
  if (blocksManager_) {
    nlohmann::json blocks = blocksManager_->RecordJsonData();
    for (auto& [key, value] : blocks.items()) record[key] = value;
  }
  for (ManagerBase* manager : gameManagers_) {
    if (manager == blocksManager_) continue;
    record[std::to_string(manager->Id())] = manager->RecordJsonData();
    nlohmann::json children = manager->GetChildrenItemsJsonData();
    for (auto& [key, value] : children.items()) record[key] = value;
  }
  if (nlohmann::json player = PlayerRecord(); !player.is_null()) record[kPlayerKey] = std::move(player);
  if (nlohmann::json workers = AIPlayersRecord(); !workers.is_null()) record[kAIPlayersKey] = std::move(workers);
  record[kMoneyKey] = GF::UserData->MONEY();
  nlohmann::json colors = nlohmann::json::object();
  for (auto [id, color] : followerSkinColors_) colors[std::to_string(id)] = color;
  record[kSkinColorsKey] = colors.dump();
  std::string text = record.dump();
  GF::Setting->SetString(RecordKey(LvData->Id), text);
  GF::Setting->Save();
  engine::Log::Info("Save Level:{0}", text);
}

int LevelEntity::RecordMoney() {
  const int start = LvData ? LvData->InitMoney : 0;
  JsonRead record(&recordLvJsonData_, [this](const std::string& problem) { ReportUnreadable(kMoneyKey, problem); });
  const nlohmann::json* money = record.Find(kMoneyKey);
  if (!money) return start;
  // Whole amounts take the setter's clamps, as every stored amount does.
  if (money->is_number_unsigned()) {
    return static_cast<int>(std::min<std::uint64_t>(money->get<std::uint64_t>(), INT_MAX));
  }
  if (money->is_number_integer()) {
    return static_cast<int>(std::clamp<std::int64_t>(money->get<std::int64_t>(), 0, INT_MAX));
  }
  return record.Int(kMoneyKey, 0, INT_MAX, start);
}

void LevelEntity::KeepRecordMoney() {
  if (!LvData || !GF::Setting || !GF::UserData) return;
  const std::string key = RecordKey(LvData->Id);
  const std::string text = GF::Setting->GetString(key);
  const int money = GF::UserData->MONEY();
  nlohmann::json record = nlohmann::json::object();
  if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
    record = nlohmann::json::parse(text, nullptr, false);
    // Only this level's reading puts a record aside; a record it could not read is gone by now.
    if (!record.is_object()) return;
    auto saved = record.find("Money");
    if (saved != record.end() && saved->is_number_integer() && *saved == money) return;
  } else if (money == LvData->InitMoney) {
    return;
  }
  record["Money"] = money;
  GF::Setting->SetString(key, record.dump());
}

}  // namespace game
