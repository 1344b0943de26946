// Fuzz target: reading a saved game. Whatever the bytes, the read either fails and leaves the
// table as it was, or succeeds with a table that holds no card more often than the deck does and
// that saves again into a file the reader takes. The first byte picks the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "platform/binary_io.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace solvenna;
  static Registry registry;
  static ManualClock clock;
  Host host;
  host.registry = &registry;
  host.clock = &clock;
  const GameId id = size > 0 ? static_cast<GameId>(1 + data[0] % kLastGameId) : gameid::kKlondike;
  std::unique_ptr<Game> game = CreateGame(id, host);
  if (!game) game = CreateGame(gameid::kKlondike, host);
  game->Init();
  BinaryReader in(std::vector<std::uint8_t>(data + (size > 0 ? 1 : 0), data + size));
  if (!game->ReadState(in)) {
    for (const Pile* p : game->piles) {
      if (!p->IsEmpty()) std::abort();  // a refused file must not leave cards behind
    }
    return 0;
  }
  std::vector<int> copies(kCardsPerDeck, 0);
  for (const Pile* p : game->piles) {
    for (const Card& c : p->cards) {
      if (c.id < 0 || c.id >= kCardsPerDeck ||
          ++copies[static_cast<std::size_t>(c.id)] > game->MostCopiesOfACard()) {
        std::abort();
      }
    }
  }
  BinaryWriter again;
  if (!game->WriteState(again) || !game->AcceptsSavedGame(again.Bytes())) std::abort();
  game->Render();
  return 0;
}
