#pragma once
// LevelEntity: the logic of one level map, shown by the menu procedure in the "Level" group. On
// every show it reads the level's saved record, places itself, restores the money saved with
// the level and tells the menu when everything it waits for has been shown; it starts when the
// HUD opens and writes its record back when it is left, on an unlock and on quit. There is one
// level at a time, LevelEntity::Instance.
//
// The level's objects (blocks, facilities, characters) hang under it. When the level is first
// built it numbers every level object depth-first; those numbers are the keys of their records,
// so the order of the level asset is its save format. This class owns the record's frame:
// reading, the money, the player's place and the skin colours. It spawns the characters standing on its markers
// and the level's AI workers (hired ones and those saved with the level).

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_allocator.h"
#include "engine/transform.h"
#include "framework/entity_logic.h"
#include "framework/event_pool.h"
#include "game/data/param_map.h"
#include "game/util/json_read.h"

namespace game {

class AIPlayerEntity;
class ChangeLevelArea;
class GameBlocksManager;
class GuideManager;
class PlayerEntity;
struct CharacterTable;
struct FollowerCacheData;
class ManagerBase;
struct LevelTable;
class PlayerEventArgs;

class LevelEntity : public framework::EntityLogic {
 public:
  static constexpr std::string_view kTypeName = "LevelEntity";
  static inline LevelEntity* Instance = nullptr;
  // Besides "position", "rotation" and "localScale": the level's row and what to run once
  // everything the level waits for has been shown.
  struct Params {
    static constexpr ParamKey<const LevelTable*> LevelData{"LevelData"};
    static constexpr ParamKey<std::function<void()>> LevelReadyCallback{"LevelReadyCallback"};
  };

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;
  void OnDestroy() override;

  void StartGame();
  void RecordLevelData();
  // The saved entry of `key` (an object's id as text), or null when nothing was saved under it.
  const nlohmann::json* GetItemJsonData(std::string_view key) const;
  const nlohmann::json* GetItemJsonData(int id) const { return GetItemJsonData(std::to_string(id)); }
  // A typed reader over the saved entry of `key`. A part it cannot read costs only that part:
  // one error line names the record, the entry and the value, the record as read is kept
  // under "LV_{0}.damaged" for inspection, and the reader hands out the part's default.
  JsonRead EntryReader(std::string_view key);
  // The level's tutorial guide, or null when the level has none.
  GuideManager* Guide() const { return guide_; }
  bool IsDoingGuideStep() const;

  int LoadFollowerSkin(int entityId) const;
  void SaveFollowerSkin(int entityId, int skinColor) { followerSkinColors_[entityId] = skinColor; }
  void HideFollowerSkin(int entityId) { followerSkinColors_.erase(entityId); }

  GameBlocksManager* BlocksManager() const { return blocksManager_; }

  // --- AI workers ---
  // Shows a worker of `row` at the given place; nothing without a row or a blocks manager.
  // The worker joins `aiPlayers` once shown. Returns the entity id, 0 when none was shown.
  int AddAIPlayer(const CharacterTable* row, const engine::Vector3& position, const engine::Vector3& rotation,
                  std::vector<FollowerCacheData> followers, bool isAdsTempAI);
  const std::vector<engine::Ref<AIPlayerEntity>>& aiPlayers() const { return aiPlayers_; }
  // Scans the path grid again after something was built.
  void ScanAIMap();
  const std::vector<ManagerBase*>& gameManagers() const { return gameManagers_; }
  // The character whose place is saved as "Player" and put back when the level is shown again;
  // normally the player entity shown from the level's Master marker.
  void SetPlayer(engine::Transform* player);
  PlayerEntity* player() const;
  int playerEntityId = 0;

  bool IsAllReady = false;
  bool IsStart = false;
  const LevelTable* LvData = nullptr;

  static std::string RecordKey(int levelId);
  // Whether the first level's guide is done: the upgrade panel, interstitials and the subway
  // wait for it.
  static bool FirstGuideFinished();

 private:
  void ReadRecord();
  void ReadSkinColors();
  void ReportUnreadable(std::string_view entry, const std::string& problem);
  void NumberLevelObjects();
  void ReloadLevelObjects();
  void InitLevel();
  // The money the record saved with the level, or the level's start money without one.
  int RecordMoney();
  // The money lives in the user data store while a level is shown and is saved with the level:
  // a level left unplayed (the menu shows another, or the game quits from the menu) puts the
  // money into its stored record, so that the next show restores what the player had.
  void KeepRecordMoney();
  void SpawnCharacters();
  void RestorePlayerPlace();
  void PlaceAtArrivalPoint(engine::Transform& player);
  // The level-change areas on objects tagged "Finish", in level order.
  std::vector<ChangeLevelArea*> ArrivalAreas() const;
  nlohmann::json PlayerRecord() const;
  // The hired followers of the saved "Player" entry, handed to the player when it is shown.
  std::vector<FollowerCacheData> SavedFollowers();
  // The "Followers" and places of a saved character entry (the player or a worker).
  static std::vector<FollowerCacheData> ReadFollowers(const JsonRead& saved);
  static std::optional<engine::Vector3> ReadPlace(const JsonRead& saved, const char* key);
  void OnEntityShown(int entityId);
  void MarkReady();
  void OnBuyAIPlayer(const void* sender, const PlayerEventArgs& e);
  // The record's entry of the regular workers.
  static constexpr const char* kAIPlayersKey = "AIPlayers";
  // The saved regular workers, each under its number; null when there are none to save.
  nlohmann::json AIPlayersRecord() const;
  void SpawnSavedAIPlayers();

  nlohmann::json recordLvJsonData_;
  std::string recordText_;
  bool recordKeptAside_ = false;
  // Every follower shown adds one and its hide drops it, so the nodes are recycled.
  std::map<int, int, std::less<>, engine::RecyclingAllocator<std::pair<const int, int>>> followerSkinColors_;
  std::vector<int> loadTaskList_;
  std::function<void()> mOnLevelAllReady_;
  framework::EventSubscription playerEvents_, entityShown_, entityFailed_;
  GameBlocksManager* blocksManager_ = nullptr;
  GuideManager* guide_ = nullptr;
  std::vector<ManagerBase*> gameManagers_;
  engine::Ref<engine::Transform> player_;
  std::vector<engine::Ref<AIPlayerEntity>> aiPlayers_;
  bool shownBefore_ = false;
};

}  // namespace game
