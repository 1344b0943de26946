// A small patience game and fake host services that the framework tests play through.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "support/fake_host.h"

namespace solvenna {

// Kind codes of the test game's piles; foundations and columns add their index.
namespace testkind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace testkind

// A stock that deals three cards at a time to a waste, four foundations built up in suit from the
// Ace (foundation i takes suit i), four columns built down in alternating colours (an empty column
// takes anything), and a transit pile. The deal is a triangle of 1..4 cards, tops turned up.
class TestGame : public StatsGame {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kFoundations = 4;
  static constexpr int kDrawCount = 3;

  explicit TestGame(const Host& host, GameId id = gameid::kBakersDosen);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* transitPile, Pile* from, Pile* to) override;
  void AutoMoves() override;
  void OnPileTapped(Pile* pile, int index) override;
  void DrawOverlay(Bitmap& target) override;

  Pile stock;
  WastePile waste;
  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile transitPile;

  int taps = 0;          // OnPileTapped calls
  int overlayDraws = 0;  // DrawOverlay calls, i.e. renders of the table
};

using testing::FakeBoxes;
using testing::FakeHelp;

// Records everything the game tells its view.
class FakeSink : public MessageSink {
 public:
  void Post(const Message& message) override { posted.push_back(message); }
  void Send(const Message& message) override { sent.push_back(message); }
  void Invalidate() override { ++invalidations; }

  // The text of the last title sent, empty when none was.
  std::string LastTitle() const;
  // lParam of every Undo button notice posted, oldest first.
  std::vector<std::int64_t> UndoNotices() const;

  std::vector<Message> posted;
  std::vector<Message> sent;
  int invalidations = 0;
};

// The host services of one test: an in-memory settings store and a clock the test sets.
struct TestEnv {
  Host MakeHost() {
    Host host;
    host.clock = &clock;
    host.registry = &registry;
    host.view = &view;
    host.boxes = &boxes;
    host.help = &help;
    return host;
  }

  ManualClock clock{5'000'000};
  Registry registry;
  FakeSink view;
  FakeBoxes boxes;
  FakeHelp help;
};

// A card face up or face down by rank and suit.
inline Card Up(int rank, int suit) { return Card::Of(rank, suit, false); }
inline Card Down(int rank, int suit) { return Card::Of(rank, suit, true); }

// Replaces the cards of `pile` (bottom first).
void Put(Pile& pile, std::vector<Card> cards);
// "12 40d": each card's id, followed by "d" when face down, bottom first.
std::string Cards(const Pile& pile);
// Every pile of the game as "index:[cards]", for comparing whole tables.
std::string Describe(const Game& game);

// Every test starts with the normal-resolution card size, its own clock as the process clock,
// the built-in table look and an initialised TestGame on a fresh host.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new initialised game on the same host.
  std::unique_ptr<TestGame> NewGame(GameId id = gameid::kBakersDosen);

  // A point on card `index` of `pile` (on the pile's corner when it is empty).
  static Point At(const Pile& pile, int index, int dx = 10, int dy = 3);
  // Presses on card `index` of `from`, lifts it past the threshold, moves the lifted cards so their
  // corner lies at `corner` and releases. Nothing is played beyond the tick that places them.
  void DragTo(Pile& from, int index, Point corner);
  // The place where the next card of `pile` would lie.
  static Point NextCardCorner(const Pile& pile);

  TestEnv env;
  std::unique_ptr<TestGame> game;
};

}  // namespace solvenna
