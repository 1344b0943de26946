// Tests of the shared options dialog and the statistics dialog, played through the fake dialog.
#include "framework/options_dialog.h"
#include "framework/stats_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "platform/temp_dir.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"

namespace solvenna {
namespace {

using solvenna::testing::FakeDialog;
using solvenna::testing::FakeDialogRunner;

constexpr char kKey[] = "Freecell";  // the settings key of the game below

// The smallest game the dialogs can be opened on: it is never won and deals nothing, so the
// options and counters change only where a test or a dialog changes them.
class TableGame final : public StatsGame {
 public:
  explicit TableGame(const Host& host) : StatsGame(host, gameid::kFreecell) {}
  bool IsWon() override { return false; }
  int Deal(int) override { return 0; }
};

// A game on a table of its own: an in-memory store and a scripted player.
struct Table {
  // The game's host points at the store, the boxes and the runner, so they are declared before the
  // game and outlive it.
  Registry registry;
  FakeDialogRunner runner;
  testing::FakeBoxes boxes;
  TableGame game{Host{.registry = &registry, .boxes = &boxes, .dialogs = &runner}};
};

// --- Shared options dialog -------------------------------------------------------------------

TEST(AutocompleteOptionsTest, OkStoresAndSavesTheBoxAnyOtherCloseChangesNothing) {
  struct Case {
    const char* name;
    bool option;
    bool toggle;
    bool pressOk;
    bool expected;
  };
  // Read a row as option before, box toggled, Ok pressed, option after. In the last row the box is
  // toggled from on to off, but the dialog ends without Ok, so the option must still be on.
  const Case cases[] = {
      {"turned off", true, true, true, false},
      {"turned on", false, true, true, true},
      {"kept", true, false, true, true},
      {"toggled, then closed", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.game.autocomplete = c.option;
    // A second option that this dialog's script never touches: finding it in the store after Ok
    // shows that the game's options are saved together, not just the box.
    t.game.kingsOnly = true;
    // Stays empty if the script never runs, so the comparison with the option below also proves
    // that the dialog was opened.
    std::optional<bool> opened;
    t.runner.SetScript([&](FakeDialog& d) {
      opened = d.IsChecked(optid::kAutocomplete);
      if (c.toggle) d.Click(optid::kAutocomplete);
      if (c.pressOk) {
        EXPECT_TRUE(d.Click(dlgid::kOk));
      }
    });

    // The result is false for Ok as well as for the other close, so a caller cannot tell from it
    // whether the option changed; the checks below look at the game and the store instead.
    EXPECT_FALSE(ShowAutocompleteOptions(t.game));
    EXPECT_EQ(t.runner.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_EQ(opened, c.option);
    EXPECT_EQ(t.game.autocomplete, c.expected);
    EXPECT_EQ(t.game.bufferWidth, t.game.ClientWidth()) << "the table was not redrawn";
    if (c.pressOk) {
      EXPECT_EQ(ReadDword(&t.registry, kKey, "Autocomplete"), c.expected ? 1u : 0u);
      EXPECT_EQ(ReadDword(&t.registry, kKey, "KingsOnly"), 1u);
    } else {
      // Without Ok not even the game's settings key may come into being, which is stronger than
      // finding the old values in it.
      EXPECT_FALSE(t.registry.KeyExists(SettingsKeyPath(kKey)));
    }
  }
}

TEST(OptionsDialogsTest, EveryGamesOkSavesItsOptionsInOneWriteAndAnUnchangedOkInNone) {
  SetCardGeometryForWidth(240);
  TempDir dir;
  FakeDialogRunner runner([](FakeDialog& d) { EXPECT_TRUE(d.Click(dlgid::kOk)); });
  int dialogs = 0;
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    SCOPED_TRACE(GetGameName(id));
    // Each game gets a file of its own, so the write count starts afresh and covers this game's
    // two dialogs alone.
    Registry registry(dir.Path() / ("registry" + std::to_string(id) + ".json"));
    const std::unique_ptr<Game> game =
        CreateGame(id, Host{.registry = &registry, .dialogs = &runner});
    if (!game || !game->hasOptions) continue;
    ++dialogs;
    game->ShowOptions();
    // One write however many options the game has: the values must reach the file as a batch. The
    // second Ok below finds them all equal to what is stored and must leave the count at 1.
    EXPECT_EQ(registry.FileWrites(), 1u);
    game->ShowOptions();
    EXPECT_EQ(registry.FileWrites(), 1u) << "nothing changed";
  }
  // Guards against a loop that skips nearly every game and so passes without having tested much.
  EXPECT_GT(dialogs, 50);
}

// --- Statistics dialog -----------------------------------------------------------------------

using Fields = std::map<int, std::string>;

constexpr int kFieldIds[] = {
    statsid::kSessionPercent, statsid::kSessionWon,  statsid::kSessionLost,
    statsid::kTotalPercent,   statsid::kTotalWon,    statsid::kTotalLost,
    statsid::kLongestWon,     statsid::kLongestLost, statsid::kCurrent,
};

// Takes the text of all nine fields at once, so that a test compares whole maps and an unexpected
// change in any field shows up.
Fields ReadFields(const FakeDialog& d) {
  Fields fields;
  for (int id : kFieldIds) fields[id] = d.GetText(id);
  return fields;
}

// The expected fields when eight of them share one text; the current run is given apart because it
// carries a word as well, as in "0 loss".
Fields AllFields(const std::string& text, const std::string& current) {
  Fields fields;
  for (int id : kFieldIds) fields[id] = text;
  fields[statsid::kCurrent] = current;
  return fields;
}

// Opens the dialog, reads the fields, presses `button` (0: none) and reads them again.
struct StatsRun {
  // Starts as true so that a test expecting false knows the value came from the dialog.
  bool result = true;
  Fields opened;
  Fields afterButton;
  bool endedByButton = false;
};
// The script runs inside RunStatsDialog, while `run` is still alive, and fills it by reference.
// With button 0 the script returns after the first reading, so `afterButton` stays empty and
// `endedByButton` false.
StatsRun RunStats(Table& t, int button = 0) {
  StatsRun run;
  t.runner.SetScript([&](FakeDialog& d) {
    run.opened = ReadFields(d);
    if (button == 0) return;
    EXPECT_TRUE(d.Click(button));
    run.afterButton = ReadFields(d);
    run.endedByButton = d.Ended();
  });
  run.result = RunStatsDialog(t.game);
  EXPECT_EQ(t.runner.lastResource, StatsDialog::kResourceId);
  return run;
}

TEST(StatsDialogTest, TemplateHoldsEveryFieldAndButton) {
  Table t;
  StatsDialog model(t.game, kKey);
  const DialogTemplate& page = model.Template();
  EXPECT_EQ(page.title, t.game.GetName() + " statistics") << "the title names the game";
  for (int id : kFieldIds) EXPECT_NE(page.Find(id), nullptr) << id;
  for (auto [id, text] : {std::pair{statsid::kClear, "Clear"}, std::pair{dlgid::kOk, "Ok"}}) {
    const ControlTemplate* button = page.Find(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->cls, ControlClass::kButton);
    EXPECT_EQ(button->text, text);
  }
}

TEST(StatsDialogTest, NeverPlayedGameShowsEveryFieldEmptyEvenWithSessionCounts) {
  Table t;
  // Session counts of 2 and 1 would show as 67 percent if a record were stored; without one, the
  // session fields stay empty too.
  t.game.sessionWins = 2;
  t.game.sessionLosses = 1;
  const StatsRun run = RunStats(t);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.opened, AllFields("", ""));
}

TEST(StatsDialogTest, ShowsSessionCountersAndTheStoredRecord) {
  Table t;
  // The record is in the order won, lost, longest won run, longest lost run, current run, and type
  // of the current run, where 1 means won. Hence the "3 won" below; 5 of 8 is 62.5 percent, shown
  // as 62, and the session's 2 of 3 is 66.7, shown as 67.
  WriteStats(&t.registry, StatsRecord{5, 3, 4, 2, 3, 1}, kKey);
  t.game.sessionWins = 2;
  t.game.sessionLosses = 1;
  const Fields expected = {
      {statsid::kSessionPercent, "67"}, {statsid::kSessionWon, "2"},  {statsid::kSessionLost, "1"},
      {statsid::kTotalPercent, "62"},   {statsid::kTotalWon, "5"},    {statsid::kTotalLost, "3"},
      {statsid::kLongestWon, "4"},      {statsid::kLongestLost, "2"}, {statsid::kCurrent, "3 won"},
  };
  EXPECT_EQ(RunStats(t).opened, expected);
}

TEST(StatsDialogTest, PercentagesRoundToNearestWithAnExactHalfDown) {
  struct Case {
    std::uint32_t won;
    std::uint32_t lost;
    const char* shown;
  };
  // The exact halves are 1 of 8, 12.5 shown as 12, and 5 of 8, 62.5 shown as 62. With no games at
  // all the percentage is 0, not a division by zero.
  const Case cases[] = {
      {1, 2, "33"}, {2, 1, "67"}, {1, 1, "50"}, {1, 7, "12"}, {5, 3, "62"}, {0, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.won) + " won, " + std::to_string(c.lost) + " lost");
    Table t;
    // Even the record of zeros is written, and a stored record counts as played: its fields show
    // "0" where a missing record would leave them empty.
    WriteStats(&t.registry, StatsRecord{c.won, c.lost}, kKey);
    t.game.sessionWins = static_cast<std::int32_t>(c.won);
    t.game.sessionLosses = static_cast<std::int32_t>(c.lost);
    const Fields opened = RunStats(t).opened;
    EXPECT_EQ(opened.at(statsid::kSessionPercent), c.shown);
    EXPECT_EQ(opened.at(statsid::kTotalPercent), c.shown);
  }
}

TEST(StatsDialogTest, RecordOnlyUnderTheLegacyRootIsShown) {
  Table t;
  // Only four values are stored and nothing under the settings root. The longest runs are missing
  // and must read as 0, while 4 won of 5 gives 80 percent.
  const std::string legacy = LegacyKeyPath(kKey);
  t.registry.SetDword(legacy, "Wins", 4);
  t.registry.SetDword(legacy, "Loses", 1);
  t.registry.SetDword(legacy, "Current", 2);
  t.registry.SetDword(legacy, "CurrentType", 1);
  const Fields expected = {
      {statsid::kSessionPercent, "0"}, {statsid::kSessionWon, "0"},  {statsid::kSessionLost, "0"},
      {statsid::kTotalPercent, "80"},  {statsid::kTotalWon, "4"},    {statsid::kTotalLost, "1"},
      {statsid::kLongestWon, "0"},     {statsid::kLongestLost, "0"}, {statsid::kCurrent, "2 won"},
  };
  EXPECT_EQ(RunStats(t).opened, expected);
}

TEST(StatsDialogTest, ClearZeroesRecordAndSessionAndShowsZerosWhileStayingOpen) {
  struct Case {
    const char* name;
    bool legacy;  // the record lives only under the legacy root
  };
  for (const Case& c : {Case{"settings root", false}, Case{"legacy root", true}}) {
    SCOPED_TRACE(c.name);
    Table t;
    // The place the old record is put; the checks after Clear read the settings root in both
    // cases.
    const std::string key = c.legacy ? LegacyKeyPath(kKey) : SettingsKeyPath(kKey);
    t.registry.SetDword(key, "Wins", 5);
    t.registry.SetDword(key, "Current", 3);
    t.registry.SetDword(key, "CurrentType", 1);
    t.game.sessionWins = 2;
    t.game.sessionLosses = 1;

    const StatsRun run = RunStats(t, statsid::kClear);
    EXPECT_EQ(t.boxes.asked, 1) << "Clear asks first";
    EXPECT_EQ(t.boxes.lastQuestion, "Clear the statistics of Freecell?");
    EXPECT_FALSE(run.result);
    EXPECT_FALSE(run.endedByButton);
    // A cleared record has a current run of type 0, which is worded as a loss, so an empty run
    // reads "0 loss".
    EXPECT_EQ(run.afterButton, AllFields("0", "0 loss"));
    EXPECT_EQ(t.game.sessionWins, 0);
    EXPECT_EQ(t.game.sessionLosses, 0);
    // Filled with ones so that the zeros compared below must have been read from the store.
    StatsRecord stored{1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(ReadStats(&t.registry, stored, kKey));
    EXPECT_EQ(stored, StatsRecord{});
    // Clear writes its zeros under the settings root even when the record came from the legacy
    // one. They then hide the legacy values, which stay in place.
    EXPECT_EQ(t.registry.GetDword(SettingsKeyPath(kKey), "CurrentType"), 0u);
    if (c.legacy) {
      EXPECT_EQ(t.registry.GetDword(key, "Wins"), 5u) << "the legacy record is kept";
    }
  }
}

TEST(StatsDialogTest, ClearAnsweredNoKeepsEverything) {
  Table t;
  WriteStats(&t.registry, StatsRecord{5, 3, 4, 2, 3, 1}, kKey);
  t.game.sessionWins = 2;
  // The player answers No, so pressing Clear must leave the fields, the session counter and the
  // stored record as they were.
  t.boxes.answer = false;
  const StatsRun run = RunStats(t, statsid::kClear);
  EXPECT_EQ(t.boxes.asked, 1);
  EXPECT_EQ(run.afterButton, run.opened);
  EXPECT_EQ(t.game.sessionWins, 2);
  StatsRecord stored;
  ASSERT_TRUE(ReadStats(&t.registry, stored, kKey));
  EXPECT_EQ(stored, (StatsRecord{5, 3, 4, 2, 3, 1}));
}

}  // namespace
}  // namespace solvenna
