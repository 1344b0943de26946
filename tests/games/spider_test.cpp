// Spider on a fake host: the row-deal message, the options and their dialog, statistics per suit
// count and their dialog, the opening deal's animation, the column adjustment and the saved game.
#include "games/spider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/stats_dialog.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/temp_dir.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"

namespace solvenna {
namespace {

using testing::FakeDialog;
namespace id = spiderid;

// Drives a Spider game with a hand-moved clock, a registry and fake message boxes and dialogs. The
// fixture owns these parts and lends them to the game through Host, so a test can change the
// stored values or the script and build another game over the same parts. Options are taken up by
// LoadOptions, which means that values have to be stored before NewGame. Dealt then deals and
// finishes the pending moves, so that piles can be inspected at once. Results are checked through
// registry keys that join the game name and a suit count.
class SpiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCardGeometryForWidth(240);
    // The default clock is global and points into this fixture, so TearDown has to unset it before
    // the member is destroyed.
    SetDefaultClock(&clock);
    InstallTableLook(nullptr);
  }
  void TearDown() override {
    // The game goes first, while the clock, registry, boxes and dialogs it was given still exist.
    game.reset();
    SetDefaultClock(nullptr);
  }

  // Replaces any earlier game and leaves the new one undealt. The client size and the options are
  // in place before Init runs.
  SpiderGame& NewGame(int width = 240, int height = 268) {
    Host host;
    host.clock = &clock;
    host.registry = &registry;
    host.view = &view;
    host.boxes = &boxes;
    host.dialogs = &dialogs;
    game = std::make_unique<SpiderGame>(host, gameid::kSpider);
    game->SetClientSize(width, height);
    game->LoadOptions();
    game->Init();
    return *game;
  }
  // Builds a default-sized game only when there is none, so a test that called NewGame with its
  // own size or stored options keeps that game and has it dealt again.
  SpiderGame& Dealt(int number = 1) {
    if (!game) NewGame();
    game->Deal(number);
    game->FlushMoves();
    return *game;
  }
  void Store(std::string_view value, std::uint32_t data, std::string_view key = "Spider") {
    WriteDword(&registry, key, value, data);
  }
  // Has no value when nothing is stored, which lets a test tell a missing entry from a stored 0.
  std::optional<std::uint32_t> Stored(std::string_view key, std::string_view value) const {
    return ReadDword(&registry, key, value);
  }
  // The result of the read is ignored: a key without a record gives a default one, so tests can
  // expect zero losses there.
  StatsRecord Record(std::string_view key) const {
    StatsRecord r;
    ReadStats(&registry, r, key);
    return r;
  }
  // Clears the columns and stock, then puts `cards` on column `index` (a won table when empty).
  void LayColumn(int index, std::vector<Card> cards) {
    for (Pile& p : game->columns) p.Clear();
    for (Pile& p : game->stock) p.Clear();
    game->columns[index].cards = std::move(cards);
    // The piles were edited directly, so the census has to be taken again before play goes on. The
    // foundations are not touched here.
    game->TakeCardCensus();
  }

  ManualClock clock{1'000'000};
  Registry registry;
  testing::SilentSink view;
  testing::FakeBoxes boxes;
  testing::FakeDialogRunner dialogs;
  std::unique_ptr<SpiderGame> game;
};

TEST_F(SpiderTest, AStockTapWithAnEmptyColumnSaysWhyAndDealsNothing) {
  Dealt();
  game->columns[7].Clear();
  game->TakeCardCensus();
  const std::size_t stock = game->stock[4].cards.size();
  game->OnPileTapped(&game->stock[0], 0);
  game->FlushMoves();
  EXPECT_EQ(boxes.captions, std::vector<std::string>{"Solvenna"});
  EXPECT_EQ(boxes.texts,
            std::vector<std::string>{"You are not allowed to deal a new row while there are any "
                                     "empty slots!"});
  EXPECT_EQ(game->stock[4].cards.size(), stock);
  EXPECT_TRUE(game->columns[7].IsEmpty());
  // Dealt has just started a new game, so a count of zero shows that the refused tap left nothing
  // to undo.
  EXPECT_EQ(game->undo.Count(), 0);
}

TEST_F(SpiderTest, LayoutPlacesTwoRowsOfColumnsAndTheOverlappingPilesAtTheBottom) {
  struct Case {
    int width, height;
    int column0x, column5x, bottomRowY, pilesY, stock0x;
  };
  // g = (W - 5cw - 5s) / 5; the bottom row sits g - 5s right of the top row.
  const Case cases[] = {
      {240, 268, 5, 20, 103, 222, 211},
      {480, 582, 10, 40, 230, 490, 421},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Has to precede NewGame, which lays out the piles from the card geometry in force.
    SetCardGeometryForWidth(c.width);
    NewGame(c.width, c.height);
    EXPECT_EQ(game->columns[0].x, c.column0x);
    // The top margin equals the left one, so the same expected number serves for x and y.
    EXPECT_EQ(game->columns[0].y, c.column0x);
    EXPECT_EQ(game->columns[5].x, c.column5x);
    EXPECT_EQ(game->columns[5].y, c.bottomRowY);
    EXPECT_EQ(game->stock[0].y, c.pilesY);
    EXPECT_EQ(game->stock[0].x, c.stock0x);
    // Stock pile 5 lies 5 x 10 pixels left of pile 0, at 161 when that is at 211. Foundation 7
    // lies 7 x 10 pixels right of the first column's edge, at 75. Doubling the width moves the
    // starting points but not these steps.
    EXPECT_EQ(game->stock[5].x, c.stock0x - 50) << "ten pixels apart at any scale";
    EXPECT_EQ(game->foundations[7].x, c.column0x + 70);
  }
}

TEST_F(SpiderTest, ABottomRowColumnMovesUpToStayOnTheTableAndBackDownWhenItShrinks) {
  Dealt();
  const int home = game->columns[5].y;
  // Three Kings of another suit, then King to 2 of suit 0: 15 cards, 41 + 14 x 9 = 167 pixels.
  std::vector<Card> tall(3, Card::Of(kKing, 1));
  for (int r = kKing; r >= 1; --r) tall.push_back(Card::Of(r, 0));
  LayColumn(5, tall);
  game->columns[6].cards = {Card::Of(0, 1)};  // an Ace of another suit completes nothing
  game->TakeCardCensus();
  ASSERT_TRUE(game->BeginDrag(&game->columns[6], 0, 0, 0));
  game->DropOn(&game->columns[5]);
  game->FlushMoves();
  ASSERT_EQ(game->columns[5].Count(), 16);
  // Sixteen cards take 41 + 15 x 9 = 176 pixels. From the home row at 103 they would end at 279,
  // past the table height of 268, so the column has to start at 92.
  EXPECT_EQ(game->columns[5].GetRect().bottom, 268);
  EXPECT_LT(game->columns[5].y, home);

  game->Undo();
  game->FlushMoves();
  // Back at 15 cards the column needs 167 pixels and would still end at 270 from its home row, so
  // it rests at 101, two pixels above home.
  EXPECT_EQ(game->columns[5].GetRect().bottom, 268) << "still as long as the table allows";
  // Index 6 is the Ten, after three odd Kings, King, Queen and Jack. Moving the run from there to
  // the empty column leaves six cards, 41 + 5 x 9 = 86 pixels, which fit from the home row again.
  ASSERT_TRUE(game->BeginDrag(&game->columns[5], 6, 0, 0));
  game->DropOn(&game->columns[0]);
  game->FlushMoves();
  EXPECT_EQ(game->columns[5].y, home);
}

TEST_F(SpiderTest, OptionsAreReadWithinTheirRanges) {
  struct Case {
    const char* name;
    std::map<std::string, std::uint32_t> stored;
    // The braces list suits, score system, show scores, animation level, timing and cumulative, in
    // that order.
    SpiderOptions expected;
  };
  // Bad values are not all treated alike. Three suits, score system 7 and flags of 2 give the
  // defaults, while the animation level is clamped to 0..7: 9 becomes 7, and 0xFFFFFFFF, which is
  // -1 as a signed number, becomes 0.
  const Case cases[] = {
      {"nothing stored", {}, {1, 0, true, 0, false, false}},
      {"all set",
       {{"Suits", 4},
        {"Score System", 1},
        {"Show Scores", 0},
        {"Animation Level", 5},
        {"Timing", 1},
        {"Cumulate scores", 1}},
       {4, 1, false, 5, true, true}},
      {"out of range",
       {{"Suits", 3},
        {"Score System", 7},
        {"Show Scores", 2},
        {"Animation Level", 9},
        {"Timing", 2},
        {"Cumulate scores", 2}},
       {1, 0, true, 7, false, false}},
      {"negative level", {{"Suits", 0}, {"Animation Level", 0xFFFFFFFFu}}, {1, 0, true, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each row, or a value stored by one row would still be there for a row that
    // leaves it out.
    registry = Registry();
    for (const auto& [name, v] : c.stored) Store(name, v);
    const SpiderOptions o = NewGame().Options();
    EXPECT_EQ(o.suits, c.expected.suits);
    EXPECT_EQ(o.scoreSystem, c.expected.scoreSystem);
    EXPECT_EQ(o.showScores, c.expected.showScores);
    EXPECT_EQ(o.animationLevel, c.expected.animationLevel);
    EXPECT_EQ(o.timing, c.expected.timing);
    EXPECT_EQ(o.cumulative, c.expected.cumulative);
    // Levels 0 to 6 keep animation on and 7 switches it off.
    EXPECT_EQ(game->animate, c.expected.animationLevel < 7);
  }
}

TEST_F(SpiderTest, TheOptionsDialogShowsTheOptionsAndOnlyDeckOrScoringChangesDealAgain) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    int slider;  // -1: left alone
    bool redeal;
    SpiderOptions saved;
  };
  const Case cases[] = {
      {"ok alone", {}, -1, false, {2, 0, true, 3, false, true}},
      {"show scores", {id::kShowScores}, -1, false, {2, 0, false, 3, false, true}},
      {"slider to fast", {}, 7, false, {2, 0, true, 7, false, true}},
      {"four suits", {id::kFourSuits}, -1, true, {4, 0, true, 3, false, true}},
      {"Tessane", {id::kTessane}, -1, true, {2, 1, true, 3, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry = Registry();
    // These three differ from the defaults, so the dialog can show them only if it was filled from
    // the loaded options.
    Store("Suits", 2);
    Store("Animation Level", 3);
    Store("Cumulate scores", 1);
    NewGame();
    bool opened = false;
    dialogs.SetScript([&](FakeDialog& d) {
      // The timing and cumulative boxes are hidden yet still hold their settings, which is why
      // both states are checked as well as their visibility.
      opened = d.IsChecked(id::kTwoSuits) && !d.IsChecked(id::kOneSuit) &&
               d.IsChecked(id::kStandard) && d.IsChecked(id::kShowScores) &&
               d.GetSlider(id::kAnimation) == 3 && d.IsChecked(id::kCumulative) &&
               !d.IsChecked(id::kTiming) && !d.IsShown(id::kTiming) && !d.IsShown(id::kCumulative);
      for (int click : c.clicks) d.Click(click);
      if (c.slider >= 0) d.SetSlider(id::kAnimation, 0, 7, c.slider);
      d.Click(dlgid::kOk);
    });
    EXPECT_EQ(game->ShowOptions(), c.redeal);
    EXPECT_TRUE(opened);
    EXPECT_EQ(dialogs.lastResource, SpiderOptionsDialog::kResourceId);
    EXPECT_EQ(Stored("Spider", "Suits"), static_cast<std::uint32_t>(c.saved.suits));
    EXPECT_EQ(Stored("Spider", "Score System"), static_cast<std::uint32_t>(c.saved.scoreSystem));
    EXPECT_EQ(Stored("Spider", "Show Scores"), c.saved.showScores ? 1u : 0u);
    EXPECT_EQ(Stored("Spider", "Animation Level"),
              static_cast<std::uint32_t>(c.saved.animationLevel));
    // No row can click the hidden box, so Ok has to write the loaded setting back unchanged.
    // Timing was not stored before and is now written as 0.
    EXPECT_EQ(Stored("Spider", "Cumulate scores"), 1u);
    EXPECT_EQ(Stored("Spider", "Timing"), 0u);
    EXPECT_EQ(game->animate, c.saved.animationLevel < 7);
  }

  // Closed without "Ok": nothing changes, nothing is written.
  registry = Registry();
  NewGame();
  dialogs.SetScript([](FakeDialog& d) { d.Click(id::kFourSuits); });
  EXPECT_FALSE(game->ShowOptions());
  EXPECT_EQ(game->suitCount, 1);
  // Even the default is absent: leaving the dialog without Ok writes no options at all.
  EXPECT_FALSE(Stored("Spider", "Suits").has_value());
}

TEST_F(SpiderTest, AGameIsCountedUnderTheSuitCountItWasDealtWith) {
  NewGame();
  Dealt();
  dialogs.SetScript([](FakeDialog& d) {
    d.Click(id::kTwoSuits);
    d.Click(dlgid::kOk);
  });
  // The running game was dealt with one suit, so the choice of two suits must not move its loss to
  // the other key.
  ASSERT_TRUE(game->ShowOptions());
  game->EndGame(false);  // the shell abandons the game, then deals anew
  EXPECT_EQ(Record("Spider\\1").losses, 1u);
  EXPECT_EQ(Record("Spider\\2").losses, 0u);
  EXPECT_EQ(game->GetSessionLosses(1), 1u);

  // Changed while no game is in progress: the next game belongs to the new suit count.
  dialogs.SetScript([](FakeDialog& d) {
    d.Click(id::kFourSuits);
    d.Click(dlgid::kOk);
  });
  ASSERT_TRUE(game->ShowOptions());
  Dealt();
  game->EndGame(false);
  EXPECT_EQ(Record("Spider\\4").losses, 1u);
  // Two suits were chosen but no game was dealt with them, so this record stays at zero
  // throughout.
  EXPECT_EQ(Record("Spider\\2").losses, 0u);
  EXPECT_EQ(Record("Spider\\1").losses, 1u);
  EXPECT_EQ(game->GetSessionLosses(4), 1u);
}

TEST_F(SpiderTest, AWinStoresTheScoreTheResultAndABetterBestScore) {
  struct Case {
    const char* name;
    int system;
    bool cumulative;
    std::uint32_t bestBefore;  // 0: none
    std::int32_t score;
    std::uint32_t bestAfter;
  };
  const Case cases[] = {
      {"first Standard best", 0, false, 0, 420, 420},
      {"higher Standard is better", 0, false, 430, 420, 430},
      {"a cumulative total is no best", 0, true, 0, 920, 0},
      {"first Tessane best", 1, false, 0, 300, 300},
      {"lower Tessane is better", 1, false, 250, 300, 250},
      {"lower Tessane beats it", 1, false, 350, 300, 300},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The registry is given a file of its own per row, so that file writes can be counted and no
    // row sees another's scores.
    registry = Registry(dir.Path() / (std::string(c.name) + ".json"));
    Store("Score System", static_cast<std::uint32_t>(c.system));
    Store("Cumulate scores", c.cumulative ? 1 : 0);
    const char* best = c.system == 0 ? "Best Scores" : "Tessane Best Scores";
    // Zero leaves the entry out instead of storing 0. This matters for Tessane, where lower is
    // better: a missing best read as 0 could not be beaten, and the first score of 300 would be
    // lost.
    if (c.bestBefore != 0) Store(best, c.bestBefore, "Spider\\1");
    NewGame();
    Dealt();
    LayColumn(0, {});
    // Set by hand after the table is emptied, so the row decides the score. Under Standard 420
    // does not replace 430; under Tessane 300 replaces 350 but not 250.
    game->score = c.score;
    // Counted just before the win, so that earlier writes do not matter and the difference is what
    // CheckGameOver wrote.
    const std::uint64_t writes = registry.FileWrites();
    game->CheckGameOver();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(registry.FileWrites(), writes + 1) << "the scores and the record in one write";
    EXPECT_EQ(Stored("Spider\\1", c.system == 0 ? "Scores" : "Tessane Scores"),
              static_cast<std::uint32_t>(c.score));
    // A missing entry reads as 0 here, which is what the cumulative row expects.
    EXPECT_EQ(Stored("Spider\\1", best).value_or(0), c.bestAfter);
    EXPECT_EQ(Record("Spider\\1").wins, 1u);
    EXPECT_EQ(game->GetSessionWins(1), 1u);
    EXPECT_EQ(game->GetSessionWins(2), 0u);
  }
}

TEST_F(SpiderTest, TheStatisticsDialogShowsEachSuitCountOnItsTabAndClearsOnlyThatOne) {
  NewGame();
  StatsRecord two{7, 3, 4, 2, 2, 1};
  WriteStats(&registry, two, "Spider\\2");
  Store("Best Scores", 612, "Spider\\2");
  Store("Tessane Best Scores", 180, "Spider\\2");
  // One win and one loss, with a losing run of one. The win below turns this into two wins and a
  // current run of "1 won".
  WriteStats(&registry, StatsRecord{1, 1, 1, 1, 1, 0}, "Spider\\1");
  Dealt();
  LayColumn(0, {});
  game->CheckGameOver();  // a session win under one suit

  std::map<int, std::string> first;
  std::map<int, std::string> second;
  std::map<int, std::string> cleared;
  const int fields[] = {id::kBestScores,       id::kTessaneBest,      statsid::kSessionPercent,
                        statsid::kSessionWon,  statsid::kSessionLost, statsid::kTotalPercent,
                        statsid::kTotalWon,    statsid::kTotalLost,   statsid::kLongestWon,
                        statsid::kLongestLost, statsid::kCurrent};
  // Copies all fields at one moment. Three snapshots in one run show the first tab, the second
  // tab, and the second tab after Clear.
  auto read = [&](FakeDialog& d, std::map<int, std::string>& into) {
    for (int f : fields) into[f] = d.GetText(f);
  };
  std::vector<std::string> tabs;
  int selected = -1;
  dialogs.SetScript([&](FakeDialog& d) {
    tabs = d.Tabs(id::kTabs);
    selected = d.SelectedTab(id::kTabs);
    read(d, first);
    // Tab 1 is "Two Suits", so the Clear that follows applies to that record.
    d.ChooseTab(id::kTabs, 1);
    read(d, second);
    d.Click(statsid::kClear);
    read(d, cleared);
    d.Click(dlgid::kOk);
  });
  EXPECT_FALSE(game->ShowStatistics());
  EXPECT_EQ(dialogs.lastResource, SpiderStatsDialog::kResourceId);
  EXPECT_EQ(tabs, (std::vector<std::string>{"One Suit", "Two Suits", "Four Suits"}));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(first[statsid::kSessionWon], "1");
  EXPECT_EQ(first[statsid::kSessionPercent], "100");
  EXPECT_EQ(first[statsid::kTotalWon], "2");
  EXPECT_EQ(first[statsid::kCurrent], "1 won");
  // No move was played after the deal, so the win is scored with the 500 points the game began
  // with.
  EXPECT_EQ(first[id::kBestScores], "500") << "set by the win";
  EXPECT_EQ(first[id::kTessaneBest], "0") << "no best score shows zero";
  // Seven wins in ten games make 70 percent. The session fields are zero because the win of this
  // session was under one suit, and session counts are kept per suit count.
  const std::map<int, std::string> expectedTwo = {
      {id::kBestScores, "612"},     {id::kTessaneBest, "180"},    {statsid::kSessionPercent, "0"},
      {statsid::kSessionWon, "0"},  {statsid::kSessionLost, "0"}, {statsid::kTotalPercent, "70"},
      {statsid::kTotalWon, "7"},    {statsid::kTotalLost, "3"},   {statsid::kLongestWon, "4"},
      {statsid::kLongestLost, "2"}, {statsid::kCurrent, "2 won"}};
  EXPECT_EQ(second, expectedTwo);
  EXPECT_EQ(cleared[statsid::kTotalWon], "0");
  EXPECT_EQ(cleared[statsid::kCurrent], "0 loss");
  EXPECT_EQ(cleared[id::kBestScores], "612") << "best scores stay";
  EXPECT_EQ(Record("Spider\\2"), StatsRecord{});
  EXPECT_EQ(Record("Spider\\1").wins, 2u) << "the other suit counts are left alone";
  EXPECT_EQ(game->GetSessionWins(1), 1u);
}

TEST_F(SpiderTest, TheOpeningDealPausesForFramesAsTheAnimationLevelSays) {
  struct Case {
    std::uint32_t level;
    int ticks;  // timer ticks until the last card has landed
  };
  // 54 cards of three ticks each; level 3 draws only odd columns of even passes; level 7 none.
  const Case cases[] = {{0, 162}, {1, 81}, {3, 46}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    registry = Registry();
    Store("Animation Level", c.level);
    NewGame();
    game->Deal(3);
    int ticks = 0;
    // The deal is done when only the flip of the column tops is left.
    while (game->pending.size() > 1 && ticks < 1000) {
      // Time has to move before the timer runs, since the clock stands still by itself. The cap of
      // 1000 ticks turns a stuck deal into a failed comparison instead of an endless loop.
      clock.Advance(30);
      game->OnTimer();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    game->FlushMoves();
    // The 54 cards do not divide evenly by ten columns: five full passes place 50, and the last
    // four make the first columns one card longer.
    EXPECT_EQ(game->columns[0].Count(), 6);
    EXPECT_EQ(game->columns[9].Count(), 5);
  }
}

TEST_F(SpiderTest, DialogControlsLieOnThePageWithoutOverlapping) {
  NewGame();
  const SpiderOptionsDialog options(SpiderOptions{});
  const SpiderStatsDialog statistics(*game);
  for (const DialogTemplate* page : {&options.Template(), &statistics.Template()}) {
    SCOPED_TRACE(page->resourceId);
    std::vector<Rect> placed;
    for (const ControlTemplate& c : page->controls) {
      // Templates give a position and a size, while Rect takes four edges, so right and bottom are
      // sums.
      const Rect r{c.x, c.y, c.x + c.width, c.y + c.height};
      EXPECT_FALSE(r.IsEmpty()) << c.text;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 160 && r.bottom <= 160) << c.text;
      // Group boxes surround other controls and would overlap them by design. They skip the
      // comparison but still have to lie within the 160 x 160 page.
      if (c.cls == ControlClass::kGroupBox) continue;
      for (const Rect& other : placed) EXPECT_TRUE(Intersect(r, other).IsEmpty()) << c.text;
      placed.push_back(r);
    }
  }
  EXPECT_EQ(options.Template().title, "Spider options");
}

// ---------------------------------------------------------------------------------------------
// Saved game

std::vector<std::uint8_t> Saved(Game& game) {
  BinaryWriter out;
  EXPECT_TRUE(game.WriteState(out));
  return out.Bytes();
}

// Overwrites the four-byte word that starts fromEnd bytes before the end, lowest byte first, so -1
// becomes four bytes of 0xFF. The offset has to be at least 4 and no more than the size, or the
// writes leave the vector.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t fromEnd, std::int32_t v) {
  const std::size_t at = bytes.size() - fromEnd;
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = (u >> (8 * i)) & 0xFF;
}

TEST_F(SpiderTest, ASavedGameKeepsItsScoringAndTheSuitCountItWasDealtWith) {
  Store("Suits", 2);
  Store("Score System", 1);
  Store("Cumulate scores", 1);
  NewGame();
  Dealt(40);
  game->score = 77;
  // Made non-zero on purpose: the 0 expected after loading shows that this value is not carried
  // over by the save.
  game->lastDestinationKind = spiderkind::kColumn + 3;
  const std::vector<std::uint8_t> bytes = Saved(*game);

  registry = Registry();  // options since changed back to the defaults
  NewGame();
  // Another deal under default options, so that number, suits, scoring and score all differ from
  // the saved ones and a match can come only from the bytes.
  Dealt(9);
  BinaryReader in(bytes);
  ASSERT_TRUE(game->ReadState(in));
  EXPECT_EQ(game->score, 77);
  EXPECT_EQ(game->suitCount, 2);
  EXPECT_EQ(game->scoreSystem, spiderscore::kTessane);
  EXPECT_TRUE(game->cumulative);
  EXPECT_EQ(game->lastDestinationKind, 0);
  EXPECT_EQ(game->gameNumber, 40);
  game->EndGame(false);
  EXPECT_EQ(Record("Spider\\2").losses, 1u);
  // The registry holds no options now, so the Tessane name and the two-suit key must both come
  // from the loaded game.
  EXPECT_EQ(Stored("Spider\\2", "Tessane Scores"), 77u);
}

TEST_F(SpiderTest, TrailersTheGameCannotWriteAreRefused) {
  struct Case {
    const char* name;
    std::size_t fromEnd;  // the word changed, in bytes from the end; 0: see `cut`
    std::int32_t value;
    std::size_t cut;  // bytes removed from the end
  };
  // Counted from the end, the save closes with four words: a reserved one at 16, the suit count at
  // 12, the cumulative flag at 8 and the score system at 4. Cutting four bytes removes the last
  // word, so the read runs short.
  const Case cases[] = {
      {"three suits", 12, 3, 0},       {"no suits", 12, 0, 0},       {"eight suits", 12, 8, 0},
      {"cumulative 2", 8, 2, 0},       {"score system 2", 4, 2, 0},  {"score system -1", 4, -1, 0},
      {"reserved word set", 16, 5, 0}, {"no score system", 0, 0, 4},
  };
  NewGame();
  Dealt();
  const std::vector<std::uint8_t> good = Saved(*game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    if (c.fromEnd != 0) PutWord(bytes, c.fromEnd, c.value);
    bytes.resize(bytes.size() - c.cut);
    // Deal 9 with a score of 12 differs from the saved deal 1, so the checks below show that a
    // refused load leaves the current game as it was, even though the bytes before the trailer are
    // valid.
    Dealt(9);
    game->score = 12;
    BinaryReader in(bytes);
    EXPECT_FALSE(game->ReadState(in));
    EXPECT_EQ(game->score, 12);
    EXPECT_EQ(game->suitCount, 1);
    EXPECT_EQ(game->gameNumber, 9);
  }
}

}  // namespace
}  // namespace solvenna
