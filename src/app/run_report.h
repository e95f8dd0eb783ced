#pragma once
// RunReport: the one JSON object a run writes with --report, so tests and balance tools can read
// what a player would see at the end of the run. Fields are only ever added, never renamed.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What an autoplay run did on one map: the items bought there (at its last showing), the game
// seconds of its first arrival in the run, and the money earned on it.
struct MapReport {
  int unlocked = 0;
  double first_arrival = 0;
  long long earned = 0;
};

struct RunReport {
  int frames = 0;
  double game_seconds = 0;
  std::string procedure;
  int level = 0;
  int level_id = 0;
  int money = 0;
  int gems = 0;
  int exp_level = 0;
  std::vector<std::string> forms_open;
  std::vector<std::string> unlocked;  // object names of the level's bought items
  std::vector<std::string> locked;
  std::map<std::string, int> followers;  // the player's queue by act type name
  // Bought facilities' upgrade levels above the first: object name → upgrade line id → level.
  std::map<std::string, std::map<std::string, int>> upgrades;
  std::map<std::string, int> ai_workers;  // the level's workers by act type name, top guards too
  // Followers the workers took from bus stops and handed to dorms and game rooms.
  std::map<std::string, int> worker_deliveries;
  // Participants eliminated by the shown level's rooms, by game mode letter ("A" … "F").
  std::map<std::string, int> eliminations;
  std::map<std::string, int> analytics_events;
  // What the player wears from the shops: "vehicle", "outfit", "hat" and "pet" → item id, only
  // the slots that hold something.
  std::map<std::string, int> worn;
  std::vector<std::string> errors;
  std::optional<int> draw_calls;
  // On a level with a guide: the step it stands at, or "done"; and the game seconds at which it
  // was finished during this run (absent when it was done before the run or is not yet).
  std::optional<nlohmann::json> guide_step;
  std::optional<double> guide_done_at;  // of the last frame, only when the run drew frames
  // Autoplay runs only: object name → game seconds when it was bought, money collected, and the
  // game seconds at which a room first held a participant (absent when none did).
  std::optional<std::map<std::string, double>> unlock_times;
  std::optional<long long> earned;
  std::optional<double> first_room_entry;
  // Autoplay runs only: the buff pickups taken while the level was last shown, by kind (the
  // pickup's asset name, "CarCapacity", "RevenueA" ...).
  std::optional<std::map<std::string, int>> buffs_taken;
  // Autoplay runs only: per map played in the run, by its level-table id.
  std::optional<std::map<int, MapReport>> maps;

  nlohmann::json ToJson() const;
  // False (with an error line) when the file cannot be written.
  bool Write(const std::filesystem::path& path) const;
};

}  // namespace app
