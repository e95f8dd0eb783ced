#pragma once
// The settings the runner mini-game and the mini-game switcher keep between them. They are
// stored data: never rename them.

#include <string_view>

namespace game::MiniGame_RunnerGame {

// The map to play next; the cycle starts at the first map.
inline constexpr std::string_view kLevelKey = "RunnerGame_Level";
inline constexpr int kLevelDefault = 3;
// The highest map started and finished, for the "First" analytics.
inline constexpr std::string_view kFirstStartKey = "RunnerGame_FirstStart_Level";
inline constexpr std::string_view kFirstFinishKey = "RunnerGame_FirstFinish_Level";
// Who the people brought back become ("Participant", or beggars when empty) and how many.
inline constexpr std::string_view kCreateFollowerKey = "RunnerGame_CreateFollower";
inline constexpr std::string_view kAddPeopleKey = "PREFS_MINIGAME_ADD_PEOPLE";
inline constexpr std::string_view kParticipantKind = "Participant";

}  // namespace game::MiniGame_RunnerGame
