// The Scorpion family's dialogs: no options, and the standard statistics under each game's name.
#include "games/scorpion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/game_factory.h"
#include "framework/stats_dialog.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/statistics.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

// Builds five games through the catalogue and checks two things on each: asking for options opens
// no dialog, and the statistics dialog shows the record stored under the game's name until Clear
// empties it. The dialog script copies texts into locals, which are compared once ShowStatistics
// has returned. Both commands share one runner, so its run count has to be checked before the
// statistics open.
constexpr GameId kGames[] = {gameid::kScorpion, gameid::kScorpionII, gameid::kScorpionTail,
                             gameid::kScorpionHead, gameid::kApplegate};

TEST(ScorpionDialogsTest, NoOptionsAndEachGamesOwnStatisticsWhichClearResets) {
  SetCardGeometryForWidth(240);
  for (const GameId id : kGames) {
    SCOPED_TRACE(id);
    Registry registry;
    testing::FakeDialogRunner dialogs;
    Host host;
    host.registry = &registry;
    host.dialogs = &dialogs;
    const std::unique_ptr<Game> game = CreateGame(id, host);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->hasOptions);
    EXPECT_FALSE(game->ShowOptions());
    EXPECT_EQ(dialogs.runs, 0) << "no options dialog";

    const std::string name = game->GetName();
    // Five wins and three losses give 5 / 8 = 62.5 percent; the last two numbers make the current
    // run, shown as "1 won".
    WriteStats(&registry, StatsRecord{5, 3, 4, 2, 1, 1}, name);
    std::string won, lost, percent, current, clearedWon, clearedCurrent;
    dialogs.SetScript([&](testing::FakeDialog& d) {
      won = d.GetText(statsid::kTotalWon);
      lost = d.GetText(statsid::kTotalLost);
      percent = d.GetText(statsid::kTotalPercent);
      current = d.GetText(statsid::kCurrent);
      EXPECT_TRUE(d.Click(statsid::kClear));
      clearedWon = d.GetText(statsid::kTotalWon);
      clearedCurrent = d.GetText(statsid::kCurrent);
      d.Click(dlgid::kOk);
    });
    EXPECT_FALSE(game->ShowStatistics());
    EXPECT_EQ(dialogs.lastResource, StatsDialog::kResourceId);
    EXPECT_EQ(won, "5");
    EXPECT_EQ(lost, "3");
    EXPECT_EQ(percent, "62");  // 62.5: an exact half rounds down
    EXPECT_EQ(current, "1 won");
    EXPECT_EQ(clearedWon, "0");
    EXPECT_EQ(clearedCurrent, "0 loss");
    StatsRecord stored;
    // Clearing leaves an empty record under the name rather than removing it, so the read has to
    // succeed.
    ASSERT_TRUE(ReadStats(&registry, stored, name));
    EXPECT_EQ(stored, StatsRecord{});
  }
}

}  // namespace
}  // namespace solvenna
