// Pyramid, Pyramid Golf, Golf, Fourteen Out, Box Kite, St Helena, All In a Row and British Square
// keep no options: the options command stays off and opens nothing, and the statistics command
// shows the shared dialog with the game's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "framework/stats_dialog.h"
#include "games/all_in_a_row.h"
#include "games/british_square.h"
#include "games/fourteen_out.h"
#include "games/golf.h"
#include "games/pyramid.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

std::unique_ptr<Game> Make(GameId id, const Host& host) {
  if (id == gameid::kPyramid) return std::make_unique<PyramidGame>(host, id);
  if (id == gameid::kPyramidGolf) return std::make_unique<PyramidGolfGame>(host, id);
  if (id == gameid::kBoxKite || id == gameid::kStHelena) return CreateBareGame(id, host);
  if (id == gameid::kGolf) return std::make_unique<GolfGame>(host, id);
  if (id == gameid::kAllInARow) return std::make_unique<AllInARowGame>(host, id);
  if (id == gameid::kBritishSquare)
    return std::make_unique<BritishSquareGame>(host, kBritishSquareVariants[0]);
  return std::make_unique<FourteenOutGame>(host, id);
}

TEST(StatsOnlyGamesTest, NoOptionsAndALostGameShowsInTheStatistics) {
  SetCardGeometryForWidth(240);
  for (const GameId id :
       {gameid::kPyramid, gameid::kPyramidGolf, gameid::kGolf, gameid::kFourteenOut,
        gameid::kBoxKite, gameid::kStHelena, gameid::kAllInARow, gameid::kBritishSquare}) {
    SCOPED_TRACE(id);
    Registry registry;
    std::string lost;
    std::string sessionLost;
    testing::FakeDialogRunner dialogs([&](testing::FakeDialog& d) {
      lost = d.GetText(statsid::kTotalLost);
      sessionLost = d.GetText(statsid::kSessionLost);
    });
    Host host;
    host.registry = &registry;
    host.dialogs = &dialogs;
    std::unique_ptr<Game> game = Make(id, host);
    game->LoadOptions();
    ASSERT_NE(game, nullptr);
    game->Init();
    EXPECT_FALSE(game->hasOptions);
    EXPECT_FALSE(game->ShowOptions());
    EXPECT_EQ(dialogs.lastResource, 0) << "no options dialog opens";

    game->Deal(3);
    game->FlushMoves();
    game->EndGame(false);  // abandoned: counted as lost
    game->ShowStatistics();
    EXPECT_EQ(dialogs.lastResource, StatsDialog::kResourceId);
    EXPECT_EQ(lost, "1");
    EXPECT_EQ(sessionLost, "1");
  }
}

}  // namespace
}  // namespace solvenna
