// The game factory: one plain table from GameId to the family class that plays it.
#pragma once

#include <memory>

#include "records/game_catalogue.h"

namespace solvenna {

class Game;
struct Host;

// A new game with its stored options loaded, or null for an unknown id or one whose family is not
// built yet. Nothing is laid out or dealt.
std::unique_ptr<Game> CreateGame(GameId id, const Host& host);
// The game as the factory row makes it, before its stored options are loaded (for tests of the
// options themselves).
std::unique_ptr<Game> CreateBareGame(GameId id, const Host& host);
// Whether CreateGame can make the game.
bool IsPlayable(GameId id);

}  // namespace solvenna
