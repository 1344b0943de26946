// Reading, writing and counting statistics records.
#include "records/statistics.h"

#include <cmath>
#include <string>

#include "platform/registry.h"
#include "records/settings.h"

namespace solvenna {

namespace {
// Keeps win/loss records in the registry and counts finished games into them. One table pairs each
// stored value name with its StatsRecord member, and ReadStats and WriteStats both loop over it,
// so they agree on names. RecordResult reads a record, updates it in memory and writes it back,
// which carries a record found under the legacy root over to the settings root.
struct Field {
  const char* name;
  std::uint32_t StatsRecord::*member;
};
constexpr Field kFields[] = {
    {"Wins", &StatsRecord::wins},
    {"Loses", &StatsRecord::losses},
    {"StrikeWins", &StatsRecord::longestWinStreak},
    {"StrikeLoses", &StatsRecord::longestLossStreak},
    {"Current", &StatsRecord::current},
    {"CurrentType", &StatsRecord::currentType},
};
}  // namespace

bool ReadStats(const Registry* registry, StatsRecord& record, std::string_view keyName) {
  if (registry == nullptr) return false;
  std::string key = SettingsKeyPath(keyName);
  // The fallback is per key, not per value: once the key exists here, a value missing from it is
  // not sought under the legacy root.
  if (!registry->KeyExists(key)) {
    key = LegacyKeyPath(keyName);
    if (!registry->KeyExists(key)) return false;
  }
  for (const Field& f : kFields) {
    if (auto v = registry->GetDword(key, f.name)) record.*f.member = *v;
  }
  return true;
}

bool WriteStats(Registry* registry, const StatsRecord& record, std::string_view keyName) {
  if (registry == nullptr) return false;
  const std::string key = SettingsKeyPath(keyName);
  // The six values tell one story: they reach the file together or not at all.
  Registry::Batch batch(registry);
  for (const Field& f : kFields) registry->SetDword(key, f.name, record.*f.member);
  return batch.Commit();
}

bool RecordResult(Registry* registry, bool won, std::string_view keyName) {
  StatsRecord r;
  ReadStats(registry, r, keyName);
  const std::uint32_t wantedType = won ? 1u : 0u;
  if (won) {
    ++r.wins;
  } else {
    ++r.losses;
  }
  // After three wins in a row, a fourth win gives 4 and a loss gives 1.
  r.current = (r.currentType == wantedType && r.current != 0) ? r.current + 1 : 1;
  if (won && r.current > r.longestWinStreak) r.longestWinStreak = r.current;
  if (!won && r.current > r.longestLossStreak) r.longestLossStreak = r.current;
  r.currentType = wantedType;
  return WriteStats(registry, r, keyName);
}

int PercentWon(std::uint32_t won, std::uint32_t lost) {
  // Adding as doubles keeps two large counts from wrapping around.
  const double total = static_cast<double>(won) + static_cast<double>(lost);
  if (total == 0.0) return 0;
  const double p = static_cast<double>(won) * 100.0 / total;
  const double whole = std::floor(p);
  // 1 won and 7 lost is 12.5 and gives 12; 2 won and 1 lost is 66.67 and gives 67.
  return static_cast<int>(whole) + (p - whole > 0.5 ? 1 : 0);
}

}  // namespace solvenna
