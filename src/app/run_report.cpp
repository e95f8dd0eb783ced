/*
 * Turns the figures of a run into one JSON object and writes it to a file. Plain fields are
 * present even when zero or empty, while optional ones appear only when set, so a reader can tell
 * an absent figure from a zero. Each write builds the object afresh from the current values.
 */
#include "app/run_report.h"

#include <fstream>

#include "engine/log.h"

namespace app {

nlohmann::json RunReport::ToJson() const {
  // The library makes this an object only because every entry is a pair starting with a string;
  // one entry of another shape would turn the whole into an array.
  nlohmann::json j = {{"frames", frames},
                      {"game_seconds", game_seconds},
                      {"procedure", procedure},
                      {"level", level},
                      {"level_id", level_id},
                      {"money", money},
                      {"gems", gems},
                      {"exp_level", exp_level},
                      {"forms_open", forms_open},
                      {"unlocked", unlocked},
                      {"locked", locked},
                      {"followers", followers},
                      {"upgrades", upgrades},
                      {"ai_workers", ai_workers},
                      {"worker_deliveries", worker_deliveries},
                      {"eliminations", eliminations},
                      {"analytics_events", analytics_events},
                      {"worn", worn},
                      {"errors", errors}};
  if (draw_calls) j["draw_calls"] = *draw_calls;
  if (unlock_times) j["unlock_times"] = *unlock_times;
  if (earned) j["earned"] = *earned;
  if (first_room_entry) j["first_room_entry"] = *first_room_entry;
  if (buffs_taken) j["buffs_taken"] = *buffs_taken;
  if (maps) {
    // Starting from an object keeps an empty set of maps as {} instead of null. JSON keys are
    // text, so id 12 becomes "12".
    nlohmann::json byMap = nlohmann::json::object();
    for (const auto& [id, map] : *maps) {
      byMap[std::to_string(id)] = {
          {"unlocked", map.unlocked}, {"first_arrival", map.first_arrival}, {"earned", map.earned}};
    }
    j["maps"] = std::move(byMap);
  }
  if (guide_step) j["guide_step"] = *guide_step;
  if (guide_done_at) j["guide_done_at"] = *guide_done_at;
  return j;
}

bool RunReport::Write(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::trunc);
  // Error lines quote content, cut by bytes; a letter split in two is replaced, not a reason to
  // lose the report.
  out << ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // This also covers a file that did not open, since writing to a failed stream does nothing and
  // leaves it failed.
  if (!out) {
    engine::Log::Error("Could not write the run report to '{0}'.", path.string());
    return false;
  }
  return true;
}

}  // namespace app
