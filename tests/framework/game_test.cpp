// Tests of the game base: title, hit testing, the deal, the end of a game and its statistics,
// options, overlays, the rules page and the game clock.
#include "framework/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/end_game_display.h"
#include "framework/moves.h"
#include "framework/table_look.h"
#include "model/deck.h"
#include "platform/temp_dir.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "test_game.h"

namespace solvenna {
namespace {

using GameTest = FrameworkTest;

// ---------------------------------------------------------------------------------------------
// Identity

TEST_F(GameTest, TitleShowsTwelveCharactersOfTheNameAndTheDealNumber) {
  struct Case {
    GameId id;
    int number;
    const char* title;
  };
  const Case cases[] = {
      {gameid::kBakersDosen, -1, "Bakers Dosen"},         // exactly 12: whole, no number yet
      {gameid::kBakersDosen, 0, "Bakers Dosen (0)"},      // deal 0 is a number like any other
      {gameid::kScorpionTail, 7, "Scorpion Tai.. (7)"},   // 13 characters
      {gameid::kRussianSolitaire, -1, "Russian Soli.."},  // 17 characters
  };
  for (const Case& c : cases) {
    auto g = NewGame(c.id);
    // The number is set directly, without a deal, so the row tests the title text alone; -1 stands
    // for no number and drops the brackets.
    g->gameNumber = c.number;
    EXPECT_EQ(g->TitleText(), c.title) << c.id;
  }
}

TEST_F(GameTest, DealSendsTheTitleWithTheNumberUsed) {
  struct Case {
    int number;
    std::int64_t clockMs;
    int seed;
  };
  // A number of -1 takes the seed from the clock, modulo one million: 2,592,123,456 gives 123456
  // and 3,000,000 gives 0. The first of these clock values is beyond a signed 32-bit integer, so
  // the remainder must be taken at full width.
  const Case cases[] = {
      {0, 0, 0},
      {1000005, 0, 1000005},        // large numbers are used unchanged
      {-1, 2'592'123'456, 123456},  // a random deal after 30 days of uptime: still 0..999999
      {-1, 999'999, 999999},
      {-1, 3'000'000, 0},
  };
  for (const Case& c : cases) {
    env.clock.Set(c.clockMs);
    EXPECT_EQ(game->Deal(c.number), c.seed) << c.number;
    EXPECT_EQ(game->gameNumber, c.seed);
    EXPECT_EQ(env.view.LastTitle(), "Bakers Dosen (" + std::to_string(c.seed) + ")");
    // All rows share one game, so the deal is played out before the next row starts another.
    game->FlushMoves();
  }
}

TEST_F(GameTest, HitPilePrefersTheLastAddedPileAndNeverHitsTheTransitPile) {
  // Foundation 1 laid over foundation 0, the transit pile over both.
  game->foundations[1].x = game->foundations[0].x;
  game->transit->x = game->foundations[0].x;
  game->transit->y = game->foundations[0].y;
  // The transit pile gets a card so that it really has something under the tested point and is
  // passed over for what it is, not for being empty.
  Put(*game->transit, {Up(4, 0)});
  const Point p = At(game->foundations[0], 0);
  EXPECT_EQ(game->HitPile(p.x, p.y), &game->foundations[1]);

  // Without its hit test flag foundation 1 is skipped, and the search goes on to the pile beneath
  // it instead of giving up.
  game->foundations[1].flags &= ~pileflag::kHitTest;
  EXPECT_EQ(game->HitPile(p.x, p.y), &game->foundations[0]);
  EXPECT_EQ(game->HitPile(235, 265), nullptr);
}

TEST_F(GameTest, LayoutLiftsOnlyKeepInsidePilesThatReachBelowTheClientArea) {
  game->SetClientSize(240, 268);
  for (FannedPile* column : {&game->columns[0], &game->columns[1]}) {
    Put(*column, std::vector<Card>(20, Up(3, 1)));  // 41 + 19 * 10 = 231 high, bottom 291
  }
  // Both columns are equally tall and only this one carries the flag, so the other shows that
  // height alone moves nothing. The bottom at 291 is 23 below the client height of 268; with a
  // margin of 5 the column goes from y 60 to 32.
  game->columns[0].flags |= pileflag::kKeepInside;
  game->Layout();
  EXPECT_EQ(game->columns[0].y, 60 + (268 - 291) - 5);
  EXPECT_EQ(game->columns[0].x, 5);
  EXPECT_EQ(game->columns[1].y, 60);
}

// ---------------------------------------------------------------------------------------------
// Deal

TEST_F(GameTest, DealIsReproducibleAndLeavesNothingToUndo) {
  // Automatic moves could carry aces off the columns after the deal and spoil the counts checked
  // below.
  game->autocomplete = false;
  game->Deal(17);
  EXPECT_TRUE(game->inProgress);
  game->FlushMoves();
  for (int i = 0; i < TestGame::kColumns; ++i) {
    const FannedPile& c = game->columns[i];
    ASSERT_EQ(c.Count(), i + 1);
    EXPECT_TRUE(c.TopCard()->IsFaceUp());
    for (int k = 0; k < i; ++k) EXPECT_TRUE(c.CardAt(k)->IsFaceDown());
  }
  EXPECT_EQ(game->stock.Count(), 52 - 10);
  const std::string dealt = Describe(*game);

  auto again = NewGame();
  again->Deal(17);
  again->FlushMoves();
  EXPECT_EQ(Describe(*again), dealt);

  EXPECT_TRUE(game->undo.IsEmpty());
  // Undo on an empty history must leave the cards alone, and the last notice to the view still
  // reports zero steps.
  game->Undo();
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), dealt);
  EXPECT_EQ(env.view.UndoNotices().back(), 0);
}

TEST_F(GameTest, TheClockStartsWhenTheDealAnimationEnds) {
  game->Deal(3);
  // While the deal still flies the clock stands.
  for (int i = 0; i < 5; ++i) {
    env.clock.Advance(30'000);
    game->OnTimer();
  }
  // This guards the next check: a count of zero seconds after 150 seconds of clock time proves
  // something only if the deal is still in flight.
  EXPECT_TRUE(game->HasPendingMoves());
  EXPECT_EQ(game->ElapsedSeconds(), 0);
  while (game->HasPendingMoves()) game->OnTimer();
  // Seconds are cut off, not rounded, and count from the end of the deal: 7,400 ms reads as 7.
  env.clock.Advance(7'400);
  game->OnTimer();
  EXPECT_EQ(game->ElapsedSeconds(), 7);
}

TEST_F(GameTest, ElapsedSecondsWithoutARunningClockAreTheSavedSeconds) {
  game->savedSeconds = 42;
  // A start of -1 marks a clock that is not running, so the whole day set on the next line must
  // add nothing to the 42 saved seconds.
  game->clockStart = -1;
  env.clock.Set(86'400'000);
  game->OnTimer();
  EXPECT_EQ(game->ElapsedSeconds(), 42);
}

// ---------------------------------------------------------------------------------------------
// End of game

StatsRecord StoredStats(const Registry& registry) {
  // Reads the record back from the registry, so the tests see what was stored and not the game's
  // own session counters. The name is fixed, so it serves only games kept under that name.
  StatsRecord record;
  ReadStats(&registry, record, "Bakers Dosen");
  return record;
}

TEST_F(GameTest, EndGameCountsALossUnlessUncounted) {
  struct Case {
    bool uncounted;
    std::uint32_t losses;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    // Each case gets its own registry; otherwise the loss stored by the first case would still be
    // there when the second expects none.
    TestEnv fresh;
    auto g = std::make_unique<TestGame>(fresh.MakeHost());
    g->Init();
    g->Deal(8);
    g->FlushMoves();
    // A tap on the stock makes one player move, so that the history has something for EndGame to
    // clear.
    g->OnPileTapped(&g->stock, g->stock.Count() - 1);
    g->FlushMoves();
    ASSERT_FALSE(g->undo.IsEmpty());

    g->EndGame(c.uncounted);
    EXPECT_FALSE(g->inProgress);
    EXPECT_TRUE(g->undo.IsEmpty());
    EXPECT_EQ(g->sessionLosses, static_cast<int>(c.losses));
    EXPECT_EQ(g->sessionWins, 0);
    EXPECT_EQ(StoredStats(fresh.registry).losses, c.losses) << c.uncounted;
    EXPECT_EQ(StoredStats(fresh.registry).wins, 0u);

    // A game that is over is not counted again.
    g->EndGame(false);
    EXPECT_EQ(StoredStats(fresh.registry).losses, c.losses);
  }
}

TEST_F(GameTest, AGameWonByAutomaticMovesIsReportedOnceAfterTheLastCard) {
  for (int s = 0; s < TestGame::kFoundations; ++s) {
    std::vector<Card> built;
    // The loop stops before the king, so each foundation holds twelve cards and lacks just one.
    for (int r = kAce; r < kKing; ++r) built.push_back(Up(r, s));
    Put(game->foundations[s], built);
  }
  // The last king of suit 0 lies face down under nothing: it turns up once exposed.
  Put(game->columns[0], {Down(kKing, 0)});
  for (int s = 1; s < 4; ++s) Put(game->columns[s], {Up(kKing, s)});
  // The cards were put down by hand and no deal ran, so the game has to be marked as running for
  // its end to count.
  game->inProgress = true;

  // The player puts one king up; the rest goes by itself.
  DragTo(game->columns[1], 0, NextCardCorner(game->foundations[1]));
  const Move* display = nullptr;
  // The loop runs well past the win on purpose: the later ticks are the ones that would report the
  // game a second time.
  for (int tick = 0; tick < 200; ++tick) {
    game->OnTimer();
    if (!game->IsShowingResult()) {
      EXPECT_EQ(StoredStats(env.registry).wins, 0u)
          << "reported before the last card, tick " << tick;
      continue;
    }
    if (display == nullptr) {
      // The address of the first display is kept, so a display replaced by a new one on a later
      // tick is noticed, not just a second one queued behind it.
      display = game->pending.front().get();
      for (const Pile& f : game->foundations) EXPECT_EQ(f.Count(), kRanks);
    }
    EXPECT_EQ(game->pending.size(), 1u);
    EXPECT_EQ(game->pending.front().get(), display);
  }
  ASSERT_NE(display, nullptr);
  // The cast relies on the assertion above: display is set only on a tick when the game was
  // showing its result.
  EXPECT_TRUE(static_cast<const EndGameDisplay*>(display)->won);
  EXPECT_EQ(StoredStats(env.registry), (StatsRecord{1, 0, 1, 0, 1, 1}));
  EXPECT_EQ(game->sessionWins, 1);
  EXPECT_FALSE(game->inProgress);
}

// A game that never has a move left for the player.
class DeadEndGame : public TestGame {
 public:
  using TestGame::TestGame;
  // The answer is no from the very first tick, so the moment at which the loss is stored depends
  // only on when the game asks.
  bool HasMovesLeft() override { return false; }
};

TEST_F(GameTest, ADeadEndIsDeclaredOnlyAfterTheAutomaticMovesHavePlayed) {
  DeadEndGame g(env.MakeHost());
  g.Init();
  Put(g.stock, {Down(9, 3)});
  Put(g.columns[0], {Down(4, 1), Down(5, 1)});
  Put(g.columns[1], {Up(0, 2)});
  g.inProgress = true;
  // This move is in flight at the first tick and keeps the queue busy. Behind it wait two
  // automatic steps: turning up the top of column 0 and sending the ace in column 1 home.
  auto turn = std::make_unique<CardMove>();
  turn->Init(&g.stock, &g.waste, g.transit, 3);
  turn->SetLeaveFace(face::kUp);
  g.QueueMove(std::move(turn));

  for (int tick = 0; tick < 50; ++tick) {
    g.OnTimer();
    // Ticks before the loss is stored are skipped; from then on each tick checks that both
    // automatic steps are complete.
    if (StoredStats(env.registry).losses == 0) continue;
    // Counted only once the top card has turned up and the ace has gone home.
    EXPECT_TRUE(g.columns[0].TopCard()->IsFaceUp()) << tick;
    EXPECT_TRUE(g.columns[1].IsEmpty()) << tick;
  }
  EXPECT_EQ(StoredStats(env.registry).losses, 1u);
  ASSERT_TRUE(g.IsShowingResult());
  EXPECT_FALSE(static_cast<const EndGameDisplay*>(g.pending.front().get())->won);
}

TEST_F(GameTest, TimerTicksDoNotRedrawTheTableWhileTheResultDisplayWaits) {
  game->ShowResult(true);
  // The count is taken after the display is up, so drawing done by ShowResult itself does not
  // matter.
  const int draws = game->overlayDraws;
  for (int i = 0; i < 20; ++i) game->OnTimer();
  EXPECT_EQ(game->overlayDraws, draws);
  EXPECT_TRUE(game->IsShowingResult());

  // A press ends the display and draws the table again.
  game->OnStylusDown(235, 265);
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_GT(game->overlayDraws, draws);
}

// ---------------------------------------------------------------------------------------------
// Options

TEST(EndDisplayPlace, CoversNoCardAndPrefersTheCentre) {
  struct Case {
    const char* what;
    Size size;
    std::vector<Rect> cards;
    std::vector<Rect> outlines;
    Rect place;
  };
  const Size table{240, 268};
  // Rectangles read left, top, right, bottom. The centred place is half of what is left over: (240
  // - 100) / 2 = 70 and (268 - 40) / 2 = 114. For the band at 100 to 170, moving up to 60 takes 54
  // pixels and moving down to 170 takes 56, so above wins. With the outline from 80 to 200, only
  // 20 pixels are free above it, too few for a height of 40, so the display goes below. In the
  // least covered case x starts at 120, where one card lies beneath instead of two.
  const std::vector<Case> cases = {
      {"an empty table: centred", {100, 40}, {}, {}, {70, 114, 170, 154}},
      {"a band of cards across the middle: just above it, the nearer side",
       {100, 40},
       {{0, 100, 240, 170}},
       {},
       {70, 60, 170, 100}},
      {"columns over the centre's left: in the gap, as near the centre as it can",
       {60, 40},
       {{0, 0, 110, 268}, {190, 0, 240, 268}},
       {},
       {110, 114, 170, 154}},
      {"an outline in the middle is passed by while there is room",
       {100, 40},
       {{0, 0, 240, 60}},
       {{60, 80, 180, 200}},
       {70, 200, 170, 240}},
      {"cards everywhere else: over the outline rather than a card",
       {100, 40},
       {{0, 0, 240, 134}},
       {{0, 134, 240, 268}},
       {70, 134, 170, 174}},
      {"no free place: the least covered one",
       {100, 40},
       {{0, 0, 240, 268}, {0, 0, 120, 268}},
       {},
       {120, 114, 220, 154}},
      {"larger than the table: centred over it", {300, 300}, {}, {}, {-30, -16, 270, 284}},
  };
  for (const Case& c : cases) {
    const Rect r = PlaceEndDisplay(c.size, table, c.cards, c.outlines);
    EXPECT_EQ(r, c.place) << c.what << ": got " << r.left << "," << r.top << "," << r.right << ","
                          << r.bottom;
  }
}

TEST_F(GameTest, LoadOptionsTakesOnlyAStoredOneAsOn) {
  struct Case {
    std::optional<std::uint32_t> stored;  // in both values
    bool autocomplete;
    bool kingsOnly;
  };
  // The two options have opposite defaults, so the missing row can tell a default from a stored
  // value. The row with 2 shows that a nonzero value is not enough: only exactly 1 switches an
  // option on.
  const Case cases[] = {
      {std::nullopt, true, false},  // missing values keep the defaults
      {1, true, true},
      {0, false, false},
      {2, false, false},
  };
  for (const Case& c : cases) {
    TestEnv fresh;
    if (c.stored) {
      fresh.registry.SetDword(SettingsKeyPath("Bakers Dosen"), "Autocomplete", *c.stored);
      fresh.registry.SetDword(SettingsKeyPath("Bakers Dosen"), "KingsOnly", *c.stored);
    }
    TestGame g(fresh.MakeHost());
    g.LoadOptions();
    // The 99 only labels the missing case in a failure message.
    EXPECT_EQ(g.autocomplete, c.autocomplete) << c.stored.value_or(99);
    EXPECT_EQ(g.kingsOnly, c.kingsOnly) << c.stored.value_or(99);
  }
}

TEST_F(GameTest, SavedOptionsAreReadBackByTheNextGame) {
  // Both options are set against their defaults, so a next game that read nothing would fail here.
  game->autocomplete = false;
  game->kingsOnly = true;
  game->SaveOptions();
  EXPECT_EQ(env.registry.GetDword(SettingsKeyPath("Bakers Dosen"), "Autocomplete"), 0u);
  EXPECT_EQ(env.registry.GetDword(SettingsKeyPath("Bakers Dosen"), "KingsOnly"), 1u);

  auto next = NewGame();
  next->LoadOptions();
  EXPECT_FALSE(next->autocomplete);
  EXPECT_TRUE(next->kingsOnly);
}

// ---------------------------------------------------------------------------------------------
// Overlays

TEST_F(GameTest, WithoutAConfirmBoxPictureTheQuestionIsAskedInAMessageBox) {
  for (const bool yes : {true, false}) {
    // The game and its view are shared by both answers, so messages from the first round must go
    // before the second is counted.
    env.view.posted.clear();
    env.boxes.answer = yes;
    env.boxes.asked = 0;
    game->ShowConfirm(gameid::kBakersDosen, 31);
    EXPECT_EQ(env.boxes.asked, 1);
    EXPECT_FALSE(game->IsConfirmOpen());
    int deals = 0;
    for (const Message& m : env.view.posted) {
      // Other messages may be posted as well; only the request to start a deal counts, and it
      // carries the game in wParam and the deal number in lParam.
      if (m.id != msg::kStartDeal) continue;
      ++deals;
      EXPECT_EQ(m.wParam, gameid::kBakersDosen);
      EXPECT_EQ(m.lParam, 31);
    }
    EXPECT_EQ(deals, yes ? 1 : 0);
  }
}

// A look with a popup menu that remembers the presses it was given.
class MenuLook : public TableLook {
 public:
  bool HasMenu() const override { return true; }
  void MenuPressed(int, int, const Size&, MessageSink&) override { ++presses; }
  int presses = 0;
};

TEST_F(GameTest, AMenuOpensOnlyWhenTheLookCanDrawItAndThenTakesThePresses) {
  // The look in place at this point has no menu, so the request is dropped and commands are not
  // blocked by a menu nobody can see.
  game->ToggleMenu(1);
  EXPECT_FALSE(game->IsMenuOpen());
  game->ToggleMenu(3);
  EXPECT_FALSE(game->IsMenuOpen());

  MenuLook look;
  InstallTableLook(&look);
  Put(game->columns[0], {Up(5, 2)});
  game->ToggleMenu(3);
  ASSERT_TRUE(game->IsMenuOpen());
  EXPECT_FALSE(game->CanAcceptCommand());
  // The press lands on a face-up card and moves 20 pixels, which could otherwise pass for a drag
  // or a tap; the menu must take it before the piles do.
  const Point p = At(game->columns[0], 0, 10, 20);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 20, p.y);
  game->OnStylusUp(p.x + 20, p.y);
  EXPECT_EQ(look.presses, 1);
  EXPECT_FALSE(game->IsDragging());
  EXPECT_EQ(game->taps, 0);
  // The card is written as suit times 13 plus rank: 2 * 13 + 5 = 31.
  EXPECT_EQ(Cards(game->columns[0]), "31");

  // The menu was opened with 3, yet a toggle with 2 closes it rather than switching to another
  // one.
  game->ToggleMenu(2);
  EXPECT_FALSE(game->IsMenuOpen());
  EXPECT_TRUE(game->CanAcceptCommand());
}

// ---------------------------------------------------------------------------------------------
// Rules page

TEST_F(GameTest, RulesOpenAtTheGamesAnchorOnlyWhenTheRulesFileExists) {
  TempDir help;
  // The setting names a folder that exists but is still empty, so the first attempt fails for want
  // of the file, and the help viewer must not be started.
  env.registry.SetString(SettingsKeyPath(kDirKey), "Help", help.Path().string());
  EXPECT_FALSE(game->OpenRules(gameid::kBakersDosen));
  EXPECT_EQ(env.help.opened, 0);

  // The unnamed stream is destroyed at the end of this statement, which closes the file before the
  // next line looks for it.
  std::ofstream(help.Path() / "SolitaireRules.htm") << "<html></html>";
  EXPECT_TRUE(game->OpenRules(gameid::kBakersDosen));
  EXPECT_EQ(env.help.file, (help.Path() / "SolitaireRules.htm").string());
  EXPECT_EQ(env.help.anchor, "bakersdosen");
}

}  // namespace
}  // namespace solvenna

namespace solvenna {
namespace {

// A deal laid without moves: the player's first move is already the history's first step.
class LaidAtOnceGame final : public TestGame {
 public:
  using TestGame::TestGame;
  // Lays the deck straight into the stock and queues no moves itself. Shuffle returns the seed it
  // used, and that value, not the requested number, goes to BeginDeal and back to the caller.
  int Deal(int number) override {
    for (Pile* p : piles) p->Clear();
    CreateDeck(&stock, decks);
    stock.SetFaceRange(1, 0, -1);
    const int seed = stock.Shuffle(number);
    BeginDeal(seed);
    return seed;
  }
};

TEST_F(GameTest, AfterADealWithoutMovesThePlayersFirstMoveCanBeUndone) {
  Host host = env.MakeHost();
  LaidAtOnceGame laid(host);
  laid.Init();
  // With automatic moves off, only the tap can change the waste or the history counted at the end.
  laid.autocomplete = false;
  laid.Deal(5);
  // This is checked with no flush in between: a game still taken to be dealing could treat the
  // player's first move as part of the deal and keep it out of the history.
  EXPECT_FALSE(laid.IsDealing());
  laid.OnPileTapped(&laid.stock, laid.stock.Count() - 1);
  laid.FlushMoves();
  EXPECT_EQ(laid.waste.Count(), TestGame::kDrawCount);
  // The tap moves kDrawCount cards but is a single step to undo.
  EXPECT_EQ(laid.undo.Count(), 1);
}

}  // namespace
}  // namespace solvenna
