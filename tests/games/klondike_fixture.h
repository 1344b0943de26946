// A Klondike or Athena game on a fake host, with helpers that build positions and play them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/klondike.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"

namespace solvenna {

// Indices into KlondikeGame::piles.
namespace pileat {
constexpr int kFoundation = 0;
constexpr int kColumn = 4;
constexpr int kStock = 11;
constexpr int kWaste = 12;
}  // namespace pileat

// Measures every text as a fixed box and records where each one was drawn.
class BoxText final : public TextRenderer {
 public:
  void DrawText(Bitmap&, const Rect& rect, std::string_view text, Colour, int) override {
    drawn.emplace_back(std::string(text), rect);
  }
  Size Measure(std::string_view) override { return size; }

  Size size{100, 14};
  std::vector<std::pair<std::string, Rect>> drawn;
};

inline Card Up(int rank, int suit) { return Card::Of(rank, suit, false); }
inline Card Down(int rank, int suit) { return Card::Of(rank, suit, true); }
// Ace up to `count` cards of `suit`, face up.
std::vector<Card> FromAce(int suit, int count);

// One pile of a position: its index in the game's piles and its cards, bottom first.
struct Lay {
  int pile;
  std::vector<Card> cards;
};

// "12 40d": each card's id, "d" when face down, bottom first.
std::string Cards(const Pile& pile);

class KlondikeTest : public ::testing::Test {
 protected:
  static constexpr char kKey[] = "Klondike";

  void SetUp() override;
  void TearDown() override;

  Host MakeHost();
  // A game with the options now in the store, laid out on a 240 x 268 table.
  KlondikeGame& NewGame(GameId id = gameid::kKlondike);
  // NewGame, then deal `number` and play the deal to its end.
  KlondikeGame& Dealt(GameId id = gameid::kKlondike, int number = 1);
  // Replaces the whole table by `layout` (piles not named are emptied).
  void SetTable(const std::vector<Lay>& layout);
  void Store(std::string_view value, std::uint32_t data, std::string_view key = kKey);
  Pile& At(int index) { return *game->piles[static_cast<std::size_t>(index)]; }

  void Tap(int pile);
  // Lifts card `index` of `from` and drops it on `to`; false when the lift was refused.
  bool Drag(int from, int index, int to);
  void Undo();
  // Every pile as "index:[cards]".
  std::string Table() const;

  ManualClock clock{1'000'000};
  Registry registry;
  testing::SilentSink view;
  testing::FakeBoxes boxes;
  testing::FakeDialogRunner dialogs;
  TextRenderer* text = nullptr;
  std::unique_ptr<KlondikeGame> game;
};

}  // namespace solvenna
