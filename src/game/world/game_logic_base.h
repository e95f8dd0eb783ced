#pragma once
// GameLogicBase: the base of every authored level object with game logic (blocks manager,
// blocks, unlockable and upgradable facilities). It carries the object's numeric id in the
// level's saved record, the block that owns it, a uniform set of life-cycle hooks, and the
// decorative characters standing on its spawn points. It does not assign ids (the level entity
// numbers its objects) and does not write the record (the level assembles it).

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/util/json_read.h"

namespace game {

class CharacterSpawnPoint;
class GameBlock;

class GameLogicBase : public engine::Component {
 public:
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  GameBlock* ParentBlock() const { return parentBlock_; }
  void SetBlock(GameBlock* block) { parentBlock_ = block; }

  // The instance id of the object's trigger zone, which the tutorial may restrict the player to.
  virtual int TriggerInstanceId() const = 0;
  // The object's part of the level record; null when it has nothing to keep.
  virtual nlohmann::json RecordJsonData() const = 0;
  virtual void OnAwake() {}
  virtual void OnStart() { childEntities.clear(); }
  // A pooled level shown again does not start its objects again: the level calls this instead,
  // and each object forgets its last showing and takes its state from the record now read.
  virtual void ReloadFromRecord() { childEntities.clear(); }
  virtual void OnUpdate() {}
  virtual void SaveUpgradeGuardId(int /*actId*/) {}
  // The level's saved entry for this object's id, or null.
  virtual const nlohmann::json* GetItemJsonData() const;
  // A typed reader over that entry; what it cannot read is reported by the level
  // (LevelEntity::EntryReader). Without a level it reads nothing.
  JsonRead RecordReader() const;

  void SpawnCharacters();
  void HideAllCharacters();

  void Awake() override { OnAwake(); }
  void Start() override { OnStart(); }
  void Update() override { OnUpdate(); }
  void Reflect(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<CharacterSpawnPoint>> actSpawnPoints;
  bool fixSapwnPointYToZero = true;
  std::vector<int> childEntities;

 private:
  int id_ = 0;
  GameBlock* parentBlock_ = nullptr;
};

}  // namespace game
