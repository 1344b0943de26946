// The Canfield family on a fake host: the options dialog and the stored options, the statistics
// dialog with its two draw modes, and which mode an abandoned game is counted under.
#include "games/canfield.h"

#include "catalogue/game_factory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using testing::FakeDialog;
namespace id = canfieldid;

// The fixture keeps one registry and one dialog runner for a whole test and puts Canfield family
// games on top of them, so what one game stores the next can load. Tests set a dialog script, call
// ShowOptions or ShowStatistics, and then compare the game's fields with the registry. The draw
// mode ties the tests together: it sets how many waste cards show and under which statistics key,
// name plus 1 or 3, a result is filed.
class CanfieldTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCardGeometryForWidth(240); }

  CanfieldGame& NewGame(GameId gameId = gameid::kCanfield) {
    Host host;
    host.registry = &registry;
    host.dialogs = &dialogs;
    // The factory hands back a base class pointer, so the cast holds just for ids of the Canfield
    // family. release() passes the ownership on to `game`, and a game from an earlier call is
    // deleted there.
    game.reset(static_cast<CanfieldGame*>(CreateBareGame(gameId, host).release()));
    game->SetClientSize(240, 268);
    // The options are loaded before Init, so the game is set up with the stored draw count.
    game->LoadOptions();
    game->Init();
    return *game;
  }
  CanfieldGame& Dealt(GameId gameId = gameid::kCanfield) {
    // An existing game is dealt again as it is, and gameId then has no effect. This keeps options
    // a test has already changed.
    if (!game) NewGame(gameId);
    game->Deal(1);
    game->FlushMoves();
    return *game;
  }
  std::optional<std::uint32_t> Stored(std::string_view key, std::string_view value) const {
    return ReadDword(&registry, key, value);
  }
  StatsRecord Record(std::string_view key) const {
    StatsRecord r;
    ReadStats(&registry, r, key);
    return r;
  }

  // Members are destroyed in reverse order, so the game goes before the registry and the runner
  // its host points at.
  Registry registry;
  testing::FakeDialogRunner dialogs;
  std::unique_ptr<CanfieldGame> game;
};

TEST_F(CanfieldTest, TheOptionsDialogShowsTheOptionsAndADrawChangeAsksForANewDeal) {
  CanfieldGame& g = NewGame();
  dialogs.SetScript([](FakeDialog& d) {
    EXPECT_TRUE(d.IsChecked(id::kDrawThree));
    EXPECT_FALSE(d.IsChecked(id::kDrawOne));
    EXPECT_TRUE(d.IsEnabled(id::kDrawOne));
    EXPECT_TRUE(d.IsChecked(id::kAutocomplete));
    // The timing box is part of the dialog but hidden here. Ok still stores its value, which is
    // why Timing is expected as 0 below.
    EXPECT_FALSE(d.IsShown(id::kTiming));
    EXPECT_FALSE(d.IsChecked(id::kTiming));
    d.Click(id::kDrawOne);
    d.Click(dlgid::kOk);
  });
  EXPECT_TRUE(g.ShowOptions());
  EXPECT_EQ(dialogs.lastResource, CanfieldOptionsDialog::kResourceId);
  EXPECT_EQ(g.drawCount, 1);
  // The waste shows as many cards as are drawn at once, so its limit has to follow the draw count
  // from 3 to 1.
  EXPECT_EQ(g.waste.maxVisible, 1);
  EXPECT_EQ(Stored("Canfield", "Draws"), 1u);
  EXPECT_EQ(Stored("Canfield", "Timing"), 0u);
  EXPECT_EQ(Stored("Canfield", "Autocomplete"), 1u);

  // Autocomplete alone needs no new deal.
  dialogs.SetScript([](FakeDialog& d) {
    EXPECT_TRUE(d.IsChecked(id::kDrawOne));
    d.Click(id::kAutocomplete);
    d.Click(dlgid::kOk);
  });
  EXPECT_FALSE(g.ShowOptions());
  EXPECT_FALSE(g.autocomplete);
  EXPECT_EQ(Stored("Canfield", "Autocomplete"), 0u);

  // Closed without "Ok": nothing changes.
  dialogs.SetScript([](FakeDialog& d) { d.Click(id::kDrawThree); });
  EXPECT_FALSE(g.ShowOptions());
  EXPECT_EQ(g.drawCount, 1);

  // A second game on the same host. LoadOptions alone, without Init, must already set both the
  // draw count and the waste limit.
  CanfieldGame again(g.GetHost(), kCanfieldVariants[0]);
  again.LoadOptions();
  EXPECT_EQ(again.drawCount, 1);
  EXPECT_FALSE(again.autocomplete);
  EXPECT_EQ(again.waste.maxVisible, 1);
}

TEST_F(CanfieldTest, CanfieldRushOffersNoDrawChoice) {
  CanfieldGame& g = NewGame(gameid::kCanfieldRush);
  dialogs.SetScript([](FakeDialog& d) {
    EXPECT_TRUE(d.IsChecked(id::kDrawThree));
    EXPECT_FALSE(d.IsEnabled(id::kDrawOne));
    EXPECT_FALSE(d.IsEnabled(id::kDrawThree));
    // Click reports false for a disabled control, and the draw count stays at three.
    EXPECT_FALSE(d.Click(id::kDrawOne));
    d.Click(dlgid::kOk);
  });
  EXPECT_FALSE(g.ShowOptions());
  EXPECT_EQ(g.drawCount, 3);
}

TEST_F(CanfieldTest, StoredOptionsOutsideTheirRangeReadAsTheDefault) {
  struct Case {
    GameId game;
    std::uint32_t draws;
    int expected;
  };
  // Canfield accepts 1 and 3, and 0 falls back to 3, as does American Toad's 7. Canfield Rush
  // reads a stored 1 as 3 too, since it has no draw choice.
  const Case cases[] = {
      {gameid::kCanfield, 1, 1},     {gameid::kCanfield, 3, 3},     {gameid::kCanfield, 0, 3},
      {gameid::kAmericanToad, 7, 3}, {gameid::kCanfieldRush, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " draws " + std::to_string(c.draws));
    game.reset();
    const std::string name(GetGameName(c.game));
    WriteDword(&registry, name, "Draws", c.draws);
    WriteDword(&registry, name, "Timing", 1);
    WriteDword(&registry, name, "Autocomplete", 2);  // on only when exactly 1
    CanfieldGame& g = NewGame(c.game);
    EXPECT_EQ(g.drawCount, c.expected);
    EXPECT_EQ(g.waste.maxVisible, c.expected);
    // Before any deal the visible count already equals the limit.
    EXPECT_EQ(g.waste.visible, c.expected);
    EXPECT_TRUE(g.timing);
    EXPECT_FALSE(g.autocomplete);
  }
}

TEST_F(CanfieldTest, AnAbandonedGameCountsUnderTheDrawModeItWasDealtWith) {
  CanfieldGame& g = Dealt();
  dialogs.SetScript([](FakeDialog& d) {
    d.Click(id::kDrawOne);
    d.Click(dlgid::kOk);
  });
  // The dialog has switched the game to draw one, but the cards on the table were dealt under draw
  // three. The loss below must go to Canfield3, so the game has to remember the mode of its deal
  // apart from the current option.
  ASSERT_TRUE(g.ShowOptions());
  g.EndGame(false);  // what the shell does after a change that asks for a new deal
  EXPECT_EQ(Record("Canfield3").losses, 1u);
  // No value at all, rather than a zero: nothing has been written for draw one.
  EXPECT_FALSE(Stored("Canfield1", "Loses").has_value());
  EXPECT_EQ(g.GetDrawLosses(3), 1u);
  EXPECT_EQ(g.GetDrawLosses(1), 0u);

  // From this deal on the game is played as draw one. Two such games end but one is counted, so
  // the draw one record must show 1 loss and not 2, with draw three still at 1.
  g.Deal(2);
  g.FlushMoves();
  g.EndGame(true);  // leaving the program: not counted
  g.Deal(3);
  g.FlushMoves();
  g.EndGame(false);
  EXPECT_EQ(Record("Canfield1").losses, 1u);
  EXPECT_EQ(Record("Canfield3").losses, 1u);
  EXPECT_EQ(g.GetDrawLosses(1), 1u);
}

TEST_F(CanfieldTest, TheStatisticsDialogShowsEachDrawModeWithARecordAndClearsBoth) {
  CanfieldGame& g = NewGame(gameid::kDoubleCanfield);
  // Wins and losses are recorded in this order on purpose: two wins give a longest winning run of
  // 2, and the final loss makes the current run "1 loss".
  RecordResult(&registry, true, "DoubleCanfield3");
  RecordResult(&registry, true, "DoubleCanfield3");
  RecordResult(&registry, false, "DoubleCanfield3");
  // RecordResult is given just the registry, so the session figures are set in the game by hand.
  // They match the totals, and both percentages come to 2 of 3, rounded to 67.
  g.drawThreeWins = 2;
  g.drawThreeLosses = 1;
  g.drawOneWins = 5;  // shown only once draw one has a record
  dialogs.SetScript([](FakeDialog& d) {
    const auto& three = id::kDrawThreeFields;
    EXPECT_EQ(d.GetText(three.sessionWon), "2");
    EXPECT_EQ(d.GetText(three.sessionLost), "1");
    EXPECT_EQ(d.GetText(three.sessionPercent), "67");
    EXPECT_EQ(d.GetText(three.totalWon), "2");
    EXPECT_EQ(d.GetText(three.totalLost), "1");
    EXPECT_EQ(d.GetText(three.totalPercent), "67");
    EXPECT_EQ(d.GetText(three.longestWon), "2");
    EXPECT_EQ(d.GetText(three.longestLost), "1");
    EXPECT_EQ(d.GetText(three.current), "1 loss");
    const auto& one = id::kDrawOneFields;
    // Without a draw one record all nine of its fields stay blank, even the session wins, which
    // are 5 in the game.
    for (int field :
         {one.sessionWon, one.sessionLost, one.sessionPercent, one.totalWon, one.totalLost,
          one.totalPercent, one.longestWon, one.longestLost, one.current}) {
      EXPECT_EQ(d.GetText(field), "") << field;
    }
    d.Click(id::kClear);
    // Clearing covers both modes and fills draw one's fields with zeros where they were blank
    // before. It takes effect while the dialog is still open.
    for (const auto* f : {&one, &three}) {
      EXPECT_EQ(d.GetText(f->sessionWon), "0");
      EXPECT_EQ(d.GetText(f->totalLost), "0");
      EXPECT_EQ(d.GetText(f->sessionPercent), "0");
      EXPECT_EQ(d.GetText(f->current), "0 loss");
    }
    EXPECT_FALSE(d.Ended());
    d.Click(dlgid::kOk);
  });
  EXPECT_FALSE(g.ShowStatistics());
  EXPECT_EQ(dialogs.lastResource, CanfieldStatsDialog::kResourceId);
  EXPECT_EQ(Record("DoubleCanfield1"), StatsRecord{});
  EXPECT_EQ(Record("DoubleCanfield3"), StatsRecord{});
  // A cleared mode has an empty record stored under its key, so the key exists even for draw one,
  // which had none.
  EXPECT_TRUE(registry.KeyExists(SettingsKeyPath("DoubleCanfield1")));
  // The counts are unsigned and cannot cancel each other out, so a sum of zero means the session
  // figures were cleared as well, including the 5 draw one wins.
  EXPECT_EQ(g.GetDrawWins(1) + g.GetDrawWins(3) + g.GetDrawLosses(3), 0u);
}

}  // namespace
}  // namespace solvenna
