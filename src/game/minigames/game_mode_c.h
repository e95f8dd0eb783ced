#pragma once
// GameModeC: the glass bridge. Participants climb a ladder onto the start platform, then jump
// forward row by row over a drop, each time onto the left or the right pane of the row at
// random. Every participant carries a secret row whose pane shatters under it (GlassQuad): it
// falls to its death and the room's VIPs pay. Nobody crosses: the breaking row is always on the
// bridge. Cell 0 climbs the left ladder and plays the left bridge, every other cell the right.
//
// It does not pay, open doors or let anyone in (the room does), and it does not decide how a
// pane breaks or mends (the pane does).

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/world/game_room_base.h"

namespace engine {
class Transform;
}

namespace game {

class GlassQuad;

class GameModeC : public GameRoomBase {
 public:
  static constexpr std::string_view kTypeName = "GameModeC";
  // The jump's "Move" and special animation.
  static constexpr float kJumpMove = 3;
  static constexpr float kJumpAnimType = 3;
  // A body falls through a broken pane at about this acceleration to the ground.
  static constexpr float kFallGravity = 20;

  // One participant on the bridges.
  struct ModeCPlayerInfo {
    int cellIdx = 0;  // the arena cell it came from; 0 or less plays the left bridge
    engine::Ref<FollowerEntity> follower;
    int entityId = 0;
    int curGlassIdx = 0;   // the row it jumps to next
    int deadGlassIdx = 0;  // the row whose pane breaks under it
    bool isJumping = false;
    float jumpInterval = 0;
    float waitingTime = 0;

    ModeCPlayerInfo(int cell, FollowerEntity& who, int curGlass, int deadGlass, float interval);
    bool Left() const { return cellIdx <= 0; }
  };

  // --- configuration ---
  std::vector<engine::Ref<engine::Transform>> leftLadderPoints;   // foot [0], top [1]
  std::vector<engine::Ref<engine::Transform>> rightLadderPoints;  // foot [0], top [1]
  std::vector<engine::Ref<GlassQuad>> glassQuadsA, glassQuadsB;   // the left bridge's columns
  std::vector<engine::Ref<GlassQuad>> glassQuadsC, glassQuadsD;   // the right bridge's columns
  float climpMoveSpeed = 4;
  engine::Vector2 playerJumpIntervalRange{1, 1.5f};
  engine::Vector2 playerJumpHeightRange{2, 3};
  float playerJumpAnimSpeed = 5;

  // --- state ---
  std::vector<ModeCPlayerInfo> playerList;

  // The most participants on the bridges at once; set by the capacity line's ValueB.
  int MaxPlayerCount() const { return maxPlayerCount_; }

  GameRoomType GameType() const override { return GameRoomType::C; }
  void AppendFollowerToArena(int freeIdx, FollowerEntity& follower) override;
  void ControllerUpdate() override;
  // A level shown again starts with nobody playing: the last showing's people are gone.
  void ReloadFromRecord() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void TakeOntoBridges();
  void Jump(ModeCPlayerInfo& info);
  void Land(int entityId, GlassQuad* pane);
  const std::vector<engine::Ref<GlassQuad>>& Column(bool left, bool first) const;
  int RowCount(bool left) const;

  int maxPlayerCount_ = 0;
  bool reportedNoPanes_ = false;
};

}  // namespace game
