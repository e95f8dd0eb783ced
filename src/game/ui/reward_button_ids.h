#pragma once
// RewardButtonIds: the button ids the reward dialogs share (offline bonus, cash top-up, capacity
// offer, buff pickup): the rewarded-ad offer, the gem offer and the refusal.
// Only names; each dialog decides what its buttons do.

#include <string_view>

namespace game::RewardButtonIds {

inline constexpr std::string_view kAd = "AD";
inline constexpr std::string_view kDiamond = "DIAMOND";
inline constexpr std::string_view kNo = "NO";

}  // namespace game::RewardButtonIds
