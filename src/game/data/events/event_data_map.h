#pragma once
// EventDataMap: the text-keyed dictionary some events carry as their data (ClaimMoney's
// "ShowFX", "SpawnPoint", "StartNum"). Values are of the types each event names; a listener
// reads them with std::any_cast and treats a missing or mistyped key as absent.

#include <any>
#include <functional>
#include <map>
#include <string>

namespace game {

using EventDataMap = std::map<std::string, std::any, std::less<>>;

}  // namespace game
