// Klondike and Athena options, their dialogs, the records of a finished game, the overlay.
#include "games/klondike.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/dialog.h"
#include "klondike_fixture.h"
#include "records/settings.h"

namespace solvenna {
namespace {

using scoresystem::kNone;
using scoresystem::kStandard;
using scoresystem::kVegas;
using testing::FakeDialog;
namespace id = klondikeid;

// The tests follow Klondike's settings from the registry through the game and its dialogs and
// back. An option or record is looked up under the game's own key first and then under this shared
// one, while changes go to the own key. Most tests loop over a table of cases, empty the registry
// for each, store values, create or deal a game, and compare fields, dialog contents and stored
// records. The order matters: values are stored before the game is created, and scores are set
// after the deal.
constexpr char kShared[] = "Solitair";

using Values = std::map<std::string, std::uint32_t>;

// ---------------------------------------------------------------------------------------------
// Reading the options

TEST_F(KlondikeTest, OptionsAreReadValueByValueWithTheSharedKeyBehind) {
  // The braces of `expected` list draw count, score system, timing, cumulate and autocomplete, in
  // that order.
  struct Case {
    const char* name;
    GameId game;
    Values own;     // under the game's key
    Values shared;  // under "Solitair"
    KlondikeOptions expected;
  };
  // The fallback works per value: in the third case the game's Draws 1 beats the shared 3, while
  // the score system still comes from the shared key. A value that is present but invalid does not
  // fall back: an own Draws of 0 gives the default 1 and not the shared 3. The switches are on for
  // exactly 1, so a Cumulate scores of 7 reads as off although its default is on.
  const Case cases[] = {
      {"nothing stored", gameid::kKlondike, {}, {}, {1, kNone, false, true, true}},
      {"all shared",
       gameid::kKlondike,
       {},
       {{"Draws", 3},
        {"Score system", 2},
        {"Timing", 1},
        {"Cumulate scores", 0},
        {"Autocomplete", 0}},
       {3, kVegas, true, false, false}},
      {"own values win, the rest is shared",
       gameid::kKlondike,
       {{"Draws", 1}, {"Best scores", 0}},
       {{"Draws", 3}, {"Score system", 1}},
       {1, kStandard, false, true, true}},
      {"out of range",
       gameid::kKlondike,
       {{"Draws", 2},
        {"Score system", 3},
        {"Timing", 2},
        {"Autocomplete", 2},
        {"Cumulate scores", 7}},
       {},
       {1, kNone, false, false, false}},
      {"no draws",
       gameid::kKlondike,
       {{"Draws", 0}},
       {{"Draws", 3}},
       {1, kNone, false, true, true}},
      {"Athena has a key of its own",
       gameid::kAthena,
       {{"Draws", 3}},
       {},
       {1, kNone, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so the address held by the host of the previous game stays valid.
    registry = Registry();
    for (const auto& [name, v] : c.own) Store(name, v);  // always under "Klondike"
    for (const auto& [name, v] : c.shared) Store(name, v, kShared);
    NewGame(c.game);
    EXPECT_EQ(game->drawCount, c.expected.drawCount);
    // The waste limit has to follow the loaded draw count.
    EXPECT_EQ(game->waste.maxVisible, c.expected.drawCount);
    EXPECT_EQ(game->scoreSystem, c.expected.scoreSystem);
    EXPECT_EQ(game->timing, c.expected.timing);
    EXPECT_EQ(game->cumulate, c.expected.cumulate);
    EXPECT_EQ(game->autocomplete, c.expected.autocomplete);
  }
}

// ---------------------------------------------------------------------------------------------
// Dialog 119

TEST_F(KlondikeTest, CumulativeScoresIsOnlyAvailableUnderVegas) {
  // Both runs start with cumulate on by default. Under Standard the box therefore opens disabled
  // but still checked, a state that the clicks below do not bring back.
  for (int system : {kStandard, kVegas}) {
    SCOPED_TRACE(system);
    Store("Score system", static_cast<std::uint32_t>(system));
    NewGame();
    std::vector<std::pair<bool, bool>> seen;  // enabled, checked
    auto look = [&seen](FakeDialog& d) {
      seen.emplace_back(d.IsEnabled(id::kCumulative), d.IsChecked(id::kCumulative));
    };
    dialogs.SetScript([&](FakeDialog& d) {
      look(d);
      // The id:: names are control numbers of the dialog; the plain kStandard and kVegas in this
      // test are score system values. Choosing None or Standard disables and clears the box,
      // choosing Vegas enables and checks it.
      for (int choice : {id::kNone, id::kVegas, id::kStandard, id::kVegas}) {
        d.Click(choice);
        look(d);
      }
    });
    // The script ends without Ok, so its clicks count for nothing.
    EXPECT_FALSE(game->ShowOptions());
    EXPECT_EQ(dialogs.lastResource, KlondikeOptionsDialog::kResourceId);
    const bool vegas = system == kVegas;
    // Five entries: the state on opening, then one after each of the four clicks.
    EXPECT_EQ(seen,
              (std::vector<std::pair<bool, bool>>{
                  {vegas, true}, {false, false}, {true, true}, {false, false}, {true, true}}));
  }
}

// The answer compares the options before and after the dialog, not the clicks. Going to Vegas and
// back leaves the score system as it was and asks for no deal, yet cumulate ends up off because
// choosing Standard cleared the box. Choosing Vegas alone checks it again, and the Autocomplete
// case leaves it on because no scoring button was clicked.
TEST_F(KlondikeTest, OptionsAskForANewDealOnlyWhenTheGameWouldChange) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    bool pressOk;
    bool newDeal;
    KlondikeOptions expected;
  };
  const KlondikeOptions before{1, kStandard, false, true, true};
  const Case cases[] = {
      {"autocomplete only", {id::kAutocomplete}, true, false, {1, kStandard, false, true, false}},
      {"draw three", {id::kDrawThree}, true, true, {3, kStandard, false, true, true}},
      {"timing", {id::kTiming}, true, true, {1, kStandard, true, true, true}},
      {"vegas", {id::kVegas}, true, true, {1, kVegas, false, true, true}},
      {"none", {id::kNone}, true, true, {1, kNone, false, false, true}},
      {"vegas and back",
       {id::kVegas, id::kStandard},
       true,
       false,
       {1, kStandard, false, false, true}},
      {"draw three, then closed", {id::kDrawThree}, false, false, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry = Registry();
    Store("Score system", kStandard);
    // The dialog is opened over a dealt game, as in play, and its options must reach that game at
    // once.
    Dealt();
    dialogs.SetScript([&](FakeDialog& d) {
      for (int click : c.clicks) {
        EXPECT_TRUE(d.Click(click));
      }
      if (c.pressOk) {
        EXPECT_TRUE(d.Click(dlgid::kOk));
      }
    });
    EXPECT_EQ(game->ShowOptions(), c.newDeal);
    const KlondikeOptions& e = c.expected;
    EXPECT_EQ(game->drawCount, e.drawCount);
    EXPECT_EQ(game->waste.maxVisible, e.drawCount);
    EXPECT_EQ(game->scoreSystem, e.scoreSystem);
    EXPECT_EQ(game->timing, e.timing);
    EXPECT_EQ(game->cumulate, e.cumulate);
    EXPECT_EQ(game->autocomplete, e.autocomplete);
    if (c.pressOk) {
      // Ok stores all five options, including those the script left alone.
      EXPECT_EQ(ReadDword(&registry, kKey, "Draws"), static_cast<std::uint32_t>(e.drawCount));
      EXPECT_EQ(ReadDword(&registry, kKey, "Score system"),
                static_cast<std::uint32_t>(e.scoreSystem));
      EXPECT_EQ(ReadDword(&registry, kKey, "Timing"), e.timing ? 1u : 0u);
      EXPECT_EQ(ReadDword(&registry, kKey, "Cumulate scores"), e.cumulate ? 1u : 0u);
      EXPECT_EQ(ReadDword(&registry, kKey, "Autocomplete"), e.autocomplete ? 1u : 0u);
    } else {
      // Nothing was stored for Draws beforehand, so its absence shows that neither loading the
      // options nor closing the dialog writes it.
      EXPECT_FALSE(ReadDword(&registry, kKey, "Draws").has_value());
    }
  }
}

TEST_F(KlondikeTest, OptionsAndStatisticsNeedADialogRunner) {
  NewGame();
  // This host has a registry but no dialog runner. Both calls must answer false without trying to
  // open anything.
  game = std::make_unique<KlondikeGame>(Host{.registry = &registry}, gameid::kKlondike);
  EXPECT_FALSE(game->ShowOptions());
  EXPECT_FALSE(game->ShowStatistics());
}

// ---------------------------------------------------------------------------------------------
// Dialog 120

TEST_F(KlondikeTest, RecordsShowSharedValuesAndClearOnlyTheirOwnInTheGameKey) {
  // Ties a clear button to the text field it resets and to the registry value behind it.
  struct Case {
    int button;
    int field;
    const char* value;
  };
  const Case cases[] = {
      {id::kClearScores, id::kBestScores, "Best scores"},
      {id::kClearTime, id::kBestTime, "Best time"},
      {id::kClearVegas, id::kVegasScores, "Vegas scores"},
      {id::kClearBestGame, id::kBestGame, "Best Vegas scores"},
  };
  const std::map<int, std::string> stored{{id::kBestScores, "40"},
                                          {id::kBestTime, "95"},
                                          {id::kVegasScores, "-30"},
                                          {id::kBestGame, "60"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    registry = Registry();
    Store("Best scores", 40, kShared);
    Store("Best time", 95, kShared);
    // The registry holds unsigned numbers, so -30 is stored as 4294967266. The dialog must read it
    // as signed to show "-30".
    Store("Vegas scores", static_cast<std::uint32_t>(-30), kShared);
    Store("Best Vegas scores", 60, kShared);
    NewGame();
    std::map<int, std::string> opened;
    std::map<int, std::string> cleared;
    auto read = [](const FakeDialog& d) {
      std::map<int, std::string> fields;
      for (int f : {id::kBestScores, id::kBestTime, id::kVegasScores, id::kBestGame}) {
        fields[f] = d.GetText(f);
      }
      return fields;
    };
    // A clear button works immediately: the field shows 0 while the dialog is open, and the script
    // presses no Ok.
    dialogs.SetScript([&](FakeDialog& d) {
      opened = read(d);
      EXPECT_TRUE(d.Click(c.button));
      EXPECT_FALSE(d.Ended());
      cleared = read(d);
    });
    EXPECT_FALSE(game->ShowStatistics());
    EXPECT_EQ(dialogs.lastResource, KlondikeStatsDialog::kResourceId);
    EXPECT_EQ(opened, stored);
    std::map<int, std::string> expected = stored;
    // The cleared field alone may change; the other three must still show the shared values.
    expected[c.field] = "0";
    EXPECT_EQ(cleared, expected);
    // Clearing stores a 0 under the game's key instead of deleting the value. A missing value
    // would let the shared record show through again.
    EXPECT_EQ(ReadDword(&registry, kKey, c.value), 0u);
    EXPECT_EQ(ReadDword(&registry, kShared, "Best time"), 95u) << "the shared key is left alone";

    // Opened again: the cleared value now comes from the game's key, the others still shared.
    dialogs.SetScript([&](FakeDialog& d) { opened = read(d); });
    game->ShowStatistics();
    EXPECT_EQ(opened, expected);
  }
}

TEST_F(KlondikeTest, DialogControlsLieOnThePageWithoutOverlapping) {
  // The options page is built from plain options, but the statistics page needs a game to read its
  // records from.
  const KlondikeOptionsDialog options(KlondikeOptions{});
  NewGame();
  const KlondikeStatsDialog records(*game, "Klondike");
  for (const DialogTemplate* page : {&options.Template(), &records.Template()}) {
    SCOPED_TRACE(page->resourceId);
    std::vector<Rect> placed;
    for (const ControlTemplate& c : page->controls) {
      // A template gives position and size, while Rect takes its right and bottom edges.
      const Rect r{c.x, c.y, c.x + c.width, c.y + c.height};
      EXPECT_FALSE(r.IsEmpty()) << c.text;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 160 && r.bottom <= 160) << c.text;
      // A group box frames other controls, so it must lie on the page but is left out of the
      // overlap check.
      if (c.cls == ControlClass::kGroupBox) continue;
      // Comparing with the controls already placed covers each pair once.
      for (const Rect& other : placed) EXPECT_TRUE(Intersect(r, other).IsEmpty()) << c.text;
      placed.push_back(r);
    }
  }
  EXPECT_EQ(records.Template().title, "Klondike statistics");
}

// ---------------------------------------------------------------------------------------------
// Records of a finished game

// One card from the win: every suit home but the King of suit 3, which lies on column 0.
std::vector<Lay> OneCardFromTheWin() {
  std::vector<Lay> table;
  for (int suit = 0; suit < 4; ++suit) {
    // Ranks count from 0, so kKing used as a card count stops one short and leaves suit 3 at its
    // Queen. The other suits get all kRanks cards.
    table.push_back({pileat::kFoundation + suit, FromAce(suit, suit == 3 ? kKing : kRanks)});
  }
  table.push_back({pileat::kColumn, {Up(kKing, 3)}});
  return table;
}

constexpr const char* kRecordValues[] = {"Best scores", "Best Vegas scores", "Best time",
                                         "Vegas scores"};

// A value not named in `expected` must be absent from the registry, so a record written by mistake
// fails the test as well as a wrong one.
void ExpectRecords(const Registry& registry, const Values& expected) {
  for (const char* name : kRecordValues) {
    const auto it = expected.find(name);
    const std::optional<std::uint32_t> want =
        it == expected.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
    EXPECT_EQ(ReadDword(&registry, "Klondike", name), want) << name;
  }
}

// A win is announced in the end display and not in a message box. A first record counts as beaten
// here, so an empty registry still yields "Best scores!" or "Best time!".
TEST_F(KlondikeTest, AWinRecordsWhatItBeatAndShowsItInTheEndDisplay) {
  struct Case {
    const char* name;
    int system;
    bool timed;
    Values stored;                     // under the game's key before the win
    int score;                         // just before the last card goes up
    int seconds;                       // played until then
    std::vector<std::string> records;  // shown in the end display
    Values after;
  };
  // The last card adds to the score before it is recorded: 90 becomes 100 under Standard, and 200
  // becomes 205 under Vegas. Times are better when lower, so 95 seconds beat 120 but not 80. Vegas
  // also files 205 as the running total, since none was stored before.
  const Case cases[] = {
      {"no scoring, untimed", kNone, false, {}, 0, 30, {}, {}},
      {"first Standard best",
       kStandard,
       false,
       {},
       90,
       30,
       {"Best scores!"},
       {{"Best scores", 100}}},
      {"Standard best not beaten",
       kStandard,
       false,
       {{"Best scores", 500}},
       90,
       30,
       {},
       {{"Best scores", 500}}},
      {"first best time", kNone, true, {}, 0, 95, {"Best time!"}, {{"Best time", 95}}},
      {"best time not beaten", kNone, true, {{"Best time", 80}}, 0, 95, {}, {{"Best time", 80}}},
      {"both records under Vegas",
       kVegas,
       true,
       {{"Best time", 120}, {"Best Vegas scores", 100}},
       200,
       95,
       {"Best time!", "Best scores!"},
       {{"Best time", 95}, {"Best Vegas scores", 205}, {"Vegas scores", 205}}},
  };
  BoxText lines;
  // Set before the games are dealt, because the host takes over the pointer when it is made.
  text = &lines;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry = Registry();
    boxes = testing::FakeBoxes();
    Store("Score system", static_cast<std::uint32_t>(c.system));
    Store("Timing", c.timed ? 1 : 0);
    for (const auto& [name, v] : c.stored) Store(name, v);
    Dealt();
    // The clock counts milliseconds. The timer call lets the game take in the time that has passed
    // before the table is replaced.
    clock.Advance(c.seconds * 1000);
    game->OnTimer();
    SetTable(OneCardFromTheWin());
    // Set after dealing, since a deal gives the score its starting value.
    game->score = c.score;
    // The last King flies home tick by tick, as on the screen.
    game->OnPileTapped(&At(pileat::kColumn), 0);
    // The card is tapped without the Tap helper, which would flush the moves and hide what happens
    // between ticks. The limit of 100 ticks keeps a game that does not finish from hanging the
    // test.
    for (int tick = 0; tick < 100 && game->HasPendingMoves() && !game->IsShowingResult(); ++tick) {
      EXPECT_TRUE(boxes.texts.empty()) << "nothing is announced while cards are moving";
      game->OnTimer();
    }
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(boxes.texts.empty()) << "a win opens no message box";
    // The order counts: the time record comes before the score record.
    EXPECT_EQ(game->EndRecords(), c.records);
    ASSERT_TRUE(game->IsShowingResult());
    // The first frame of the display carries the records, centred, one line each.
    game->OnTimer();
    // Forgets the text drawn during the deal and the flight, so that one painted frame is judged.
    lines.drawn.clear();
    Bitmap screen;
    game->Paint(screen);
    // Sorted from top to bottom, because the test cares about where the lines stand and not about
    // the order in which they were drawn.
    std::sort(lines.drawn.begin(), lines.drawn.end(),
              [](const auto& a, const auto& b) { return a.second.top < b.second.top; });
    std::vector<std::string> shown;
    for (const auto& [line, box] : lines.drawn) shown.push_back(line);
    EXPECT_EQ(shown, c.records);
    ExpectRecords(registry, c.after);
  }
}

// Unlike a win, a lost game opens a message box, and then just for a stored score it has beaten. A
// first Standard score of 10 is recorded without a word, while 10 over a stored 5 is announced.
TEST_F(KlondikeTest, ALostGameKeepsABetterScoreAndAnnouncesOnlyABeatenOne) {
  struct Case {
    const char* name;
    int system;
    bool counted;
    Values stored;
    int score;
    Values after;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"first Standard best", kStandard, true, {}, 10, {{"Best scores", 10}}, {}},
      {"beaten best",
       kStandard,
       true,
       {{"Best scores", 5}},
       10,
       {{"Best scores", 10}},
       {"Best scores!"}},
      {"best not beaten", kStandard, true, {{"Best scores", 20}}, 10, {{"Best scores", 20}}, {}},
      {"Vegas",
       kVegas,
       true,
       {{"Best Vegas scores", 3}},
       10,
       {{"Best Vegas scores", 10}, {"Vegas scores", 10}},
       {"Best scores!"}},
      {"no scoring", kNone, true, {}, 10, {}, {}},
      {"not counted", kStandard, false, {}, 10, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry = Registry();
    // Forgets the messages of the previous case.
    boxes = testing::FakeBoxes();
    Store("Score system", static_cast<std::uint32_t>(c.system));
    for (const auto& [name, v] : c.stored) Store(name, v);
    Dealt();
    game->score = c.score;
    // EndGame takes true for a game that is not counted, hence the negation. Such a game records
    // nothing, even with a score.
    game->EndGame(!c.counted);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(boxes.texts, c.messages);
    ExpectRecords(registry, c.after);
  }
}

// The options are already Vegas when the game ends, but its 30 points were earned under Standard.
// ExpectRecords also checks that no Vegas value was written, so the scoring of the deal must be
// kept apart from the chosen option.
TEST_F(KlondikeTest, AGameAbandonedForNewOptionsIsFiledUnderItsOwnScoring) {
  Store("Score system", kStandard);
  Dealt();
  game->score = 30;
  dialogs.SetScript([](FakeDialog& d) {
    d.Click(id::kVegas);
    d.Click(dlgid::kOk);
  });
  ASSERT_TRUE(game->ShowOptions());
  game->EndGame(false);  // the view abandons the game before it deals anew
  ExpectRecords(registry, {{"Best scores", 30}});
  game->Deal(2);
  // The new deal is scored under Vegas and starts at -52. Cumulate is on, but no earlier Vegas
  // total exists to be carried over.
  EXPECT_EQ(game->score, -52);
}

// ---------------------------------------------------------------------------------------------
// The overlay

TEST_F(KlondikeTest, TheOverlayShowsScoreAndTimeAlongTheBottom) {
  using Drawn = std::vector<std::pair<std::string, Rect>>;
  struct Case {
    const char* name;
    int system;
    bool timed;
    int score;
    Drawn drawn;
  };
  // A 100 x 14 text box on a 240 x 268 table.
  const Rect centre{70, 254, 170, 268};
  // The score is centred: (240 - 100) / 2 gives 70 to 170. Both lines end at the bottom edge, from
  // 268 - 14 = 254 down. The time starts 2 units from the left.
  const Rect left{2, 254, 102, 268};
  // The score appears when a score system is set and the time when timing is on, with the score
  // listed first. Under Vegas the dollar sign stands before the minus.
  const Case cases[] = {
      {"nothing to show", kNone, false, 0, {}},
      {"Standard", kStandard, false, 5, {{"Scores: 5", centre}}},
      {"Vegas", kVegas, false, -52, {{"Scores: $-52", centre}}},
      {"time", kNone, true, 0, {{"Time: 12", left}}},
      {"both", kVegas, true, 7, {{"Scores: $7", centre}, {"Time: 12", left}}},
  };
  BoxText renderer;
  // The second pass runs without a text renderer: the overlay texts must still be worked out
  // although nothing is drawn.
  for (bool withText : {true, false}) {
    text = withText ? &renderer : nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (withText ? "" : " without text"));
      registry = Registry();
      Store("Score system", static_cast<std::uint32_t>(c.system));
      Store("Timing", c.timed ? 1 : 0);
      Dealt();
      // 12,000 milliseconds give the "Time: 12" of the timed cases once the timer has run.
      clock.Advance(12'000);
      game->OnTimer();
      game->score = c.score;
      // Drops what was drawn during the deal, so the comparison sees this Render alone.
      renderer.drawn.clear();
      game->Render();
      std::vector<std::string> texts;
      for (const auto& d : c.drawn) texts.push_back(d.first);
      EXPECT_EQ(game->OverlayTexts(), texts);
      EXPECT_EQ(renderer.drawn, withText ? c.drawn : Drawn{});
    }
  }

  // `text` is still null from the last pass, so this part looks at the overlay texts alone. The
  // deal's moves are left pending on purpose, as FlushMoves would play them out.
  registry = Registry();
  Store("Timing", 1);
  NewGame();
  game->Deal(3);  // the clock starts only once the deal has been played
  game->Render();
  EXPECT_EQ(game->OverlayTexts(), std::vector<std::string>{"Time: 0"});
}

}  // namespace
}  // namespace solvenna
