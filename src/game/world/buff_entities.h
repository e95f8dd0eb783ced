#pragma once
// The three kinds of buff pickup, told apart by what taking them does: a timed buff for every
// room of a type (GameBonusBuffEntity), fuller cars at every stop (BusStopBuffEntity), both run
// by the blocks manager, and the piggy bank, which pays a share of the block's best room payout
// at once (PiggyBankBuffEntity). The buff table's EntityLogic column names the kind.

#include <string_view>

#include "game/world/buff_entity_base.h"

namespace game {

class GameBonusBuffEntity : public BuffEntityBase {
 public:
  static constexpr std::string_view kTypeName = "GameBonusBuffEntity";

 protected:
  void ApplyBuff() override;
};

class BusStopBuffEntity : public BuffEntityBase {
 public:
  static constexpr std::string_view kTypeName = "BusStopBuffEntity";

 protected:
  void ApplyBuff() override;
};

class PiggyBankBuffEntity : public BuffEntityBase {
 public:
  static constexpr std::string_view kTypeName = "PiggyBankBuffEntity";

  // The money it pays: its row's Amount percent of the best payout of one elimination among the
  // block's bought rooms, rounded up; 0 without such a room.
  int bonusNum = 0;
  static int BonusFor(int amountPercent, int bestRoomPayout);

  void OnShow(const framework::UserData& userData) override;

 protected:
  void ApplyBuff() override;
};

}  // namespace game
