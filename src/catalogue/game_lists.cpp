// Recent and favourite games as numbered DWORD values of key "Game"; the select-game page.
#include "catalogue/game_lists.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "records/settings.h"

namespace solvenna {

namespace {

constexpr char kGameKey[] = "Game";
constexpr char kSelectPatienceKey[] = "SelectPatience";
constexpr char kLastTabValue[] = "LastTab";
constexpr int kPageCount = 4;

// Numbering starts at 0, and Recent0 is the newest game.
std::string RecentValue(int index) { return "Recent" + std::to_string(index); }
std::string FavoriteValue(int index) { return "Favorite" + std::to_string(index); }

// A stored id, kNoGame when missing or outside the catalogue.
GameId ReadId(const Registry* registry, const std::string& value) {
  const auto stored = ReadDword(registry, kGameKey, value);
  if (!stored) return kNoGame;
  const auto id = static_cast<GameId>(*stored);
  // A damaged or outdated id reads just like a missing one, so callers have one case to handle.
  return IsValidGameId(id) ? id : kNoGame;
}

bool WriteId(Registry* registry, const std::string& value, GameId id) {
  return WriteDword(registry, kGameKey, value, static_cast<std::uint32_t>(id));
}

}  // namespace

void AddRecentGame(Registry* registry, GameId id) {
  // Starting the newest game again leaves the list as it is.
  if (registry == nullptr || !IsValidGameId(id) || id == GetRecentGame(registry, 0)) return;
  Registry::Batch batch(registry);
  GameId list[kRecentGameCount] = {id};
  // All old entries are read before the first write, since the writes reuse the same slots. With
  // four slots, adding 9 to 7, 3, 5, 2 gives 9, 7, 3, 5 and drops 2.
  for (int i = 1; i < kRecentGameCount; ++i) list[i] = GetRecentGame(registry, i - 1);
  for (int i = 0; i < kRecentGameCount; ++i) {
    if (list[i] != kNoGame) WriteId(registry, RecentValue(i), list[i]);
  }
}

GameId GetRecentGame(const Registry* registry, int index) {
  if (index < 0 || index >= kRecentGameCount) return kNoGame;
  return ReadId(registry, RecentValue(index));
}

std::vector<GameId> ReadFavorites(const Registry* registry) {
  std::vector<GameId> favorites;
  for (int i = 0; i < kMaxFavorites; ++i) {
    const GameId id = ReadId(registry, FavoriteValue(i));
    // The list ends at the first missing, invalid or repeated entry, so stored values 5, 9, 5, 2
    // read as 5, 9.
    if (id == kNoGame || std::find(favorites.begin(), favorites.end(), id) != favorites.end()) {
      break;
    }
    favorites.push_back(id);
  }
  return favorites;
}

GameId GetFavorite(const Registry* registry, int index) {
  const std::vector<GameId> favorites = ReadFavorites(registry);
  if (index < 0 || index >= static_cast<int>(favorites.size())) return kNoGame;
  return favorites[static_cast<std::size_t>(index)];
}

bool AddFavorite(Registry* registry, GameId id) {
  if (registry == nullptr || !IsValidGameId(id)) return false;
  const std::vector<GameId> favorites = ReadFavorites(registry);
  if (std::find(favorites.begin(), favorites.end(), id) != favorites.end()) return false;
  // The list has no gaps, so its length is also the number of the next slot.
  return WriteId(registry, FavoriteValue(static_cast<int>(favorites.size())), id);
}

bool RemoveFavorite(Registry* registry, GameId id) {
  if (registry == nullptr) return false;
  std::vector<GameId> favorites = ReadFavorites(registry);
  const auto it = std::find(favorites.begin(), favorites.end(), id);
  if (it == favorites.end()) return false;
  // Taken before the erase, so it is the old last slot. Removing 8 from 4, 8, 15 rewrites slots 0
  // and 1 as 4, 15 and deletes slot 2.
  const int last = static_cast<int>(favorites.size()) - 1;
  favorites.erase(it);
  Registry::Batch batch(registry);
  for (int i = 0; i < last; ++i) {
    WriteId(registry, FavoriteValue(i), favorites[static_cast<std::size_t>(i)]);
  }
  const bool removed = registry->DeleteValue(SettingsKeyPath(kGameKey), FavoriteValue(last));
  // Commit stands first so that it runs even when the delete failed.
  return batch.Commit() && removed;
}

int ReadLastTab(const Registry* registry) {
  const auto stored = ReadDword(registry, kSelectPatienceKey, kLastTabValue);
  // Compared while still unsigned, so a huge stored number cannot turn into a negative page.
  if (!stored || *stored >= static_cast<std::uint32_t>(kPageCount)) return 0;
  return static_cast<int>(*stored);
}

// Stored unchecked, as ReadLastTab does the range check: -1 is stored as 4294967295 and reads back
// as page 0.
void WriteLastTab(Registry* registry, int page) {
  WriteDword(registry, kSelectPatienceKey, kLastTabValue, static_cast<std::uint32_t>(page));
}

}  // namespace solvenna
