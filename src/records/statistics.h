// Win/loss statistics of one settings key: the stored record and the counting of a finished game.
#pragma once

#include <cstdint>
#include <string_view>

namespace solvenna {

class Registry;

struct StatsRecord {
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t longestWinStreak = 0;
  std::uint32_t longestLossStreak = 0;
  std::uint32_t current = 0;      // length of the run the last counted game belongs to
  std::uint32_t currentType = 0;  // 1 when the last counted game was won
  bool operator==(const StatsRecord&) const = default;
};

// Reads the record of `keyName` (the legacy root when the key is missing under the settings
// root); false and `record` untouched when neither exists. Missing values keep their fields.
bool ReadStats(const Registry* registry, StatsRecord& record, std::string_view keyName);
// Writes all six values under the settings root, in one save of the settings file.
bool WriteStats(Registry* registry, const StatsRecord& record, std::string_view keyName);
// Counts one finished game and writes the record back under the settings root.
bool RecordResult(Registry* registry, bool won, std::string_view keyName);

// won x 100 / (won + lost), rounded to nearest with an exact half going down; 0 when no game.
int PercentWon(std::uint32_t won, std::uint32_t lost);

}  // namespace solvenna
