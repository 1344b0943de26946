// The recently played and favourite games and the last page of the select-game dialog, kept in
// the settings store only: every call reads and writes them there.
#pragma once

#include <vector>

#include "records/game_catalogue.h"

namespace solvenna {

class Registry;

inline constexpr int kRecentGameCount = 10;
// Distinct catalogue ids, so a longer list can only come from a hand-edited store.
inline constexpr int kMaxFavorites = kGameCount;

// Puts `id` in front of the recent games unless it is already the most recent one; the oldest of
// ten falls off. A game further down stays there too. Ids outside the catalogue are ignored.
void AddRecentGame(Registry* registry, GameId id);
// The recent game at `index` (0 = played last); kNoGame when missing or not a catalogue id.
GameId GetRecentGame(const Registry* registry, int index);

// The favourites in the order they were added. Reading stops at the first missing or 0 value, at
// an id outside the catalogue, at a repeated id, and after kMaxFavorites entries.
std::vector<GameId> ReadFavorites(const Registry* registry);
// kNoGame when `index` lies beyond the favourites.
GameId GetFavorite(const Registry* registry, int index);
// False when `id` is not a catalogue id, is already a favourite, or could not be written.
bool AddFavorite(Registry* registry, GameId id);
// Closes the gap `id` leaves and deletes the value the list no longer reaches; false when `id` is
// not a favourite or that deletion failed.
bool RemoveFavorite(Registry* registry, GameId id);

// The page the select-game dialog showed last, 0..3 (anything else reads as 0).
int ReadLastTab(const Registry* registry);
void WriteLastTab(Registry* registry, int page);

}  // namespace solvenna
