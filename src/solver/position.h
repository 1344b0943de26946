// Positions as the solver keeps them: one compact byte string per table, so that a search holds
// thousands of them, compares them at once and hashes them into its transposition table.
//
// The string holds every pile but the transit pile, in the game's pile order (its card count in
// two bytes, one byte per card: the id with 0x80 for face down, then the pile's kept flag bits
// and its empty marker), then the game's state words as its saved games write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvenna {

class Game;

namespace solver {

std::string EncodePosition(Game& game);
// Sets `position` on `game` (a search copy): its state words, then every pile. False when the
// string is not one of this game's positions; the game is then as it was.
bool RestorePosition(Game& game, std::string_view position);
std::uint64_t HashPosition(std::string_view position);

}  // namespace solver
}  // namespace solvenna
