// The opening deal and the automatic moves that follow it form one step: nothing of it can be
// undone, and Undo stays off until the player's first move, in every game.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/play.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

Json Ask(PlayDriver& d, const std::string& line) { return Json::parse(d.Execute(line)); }

int CardsIn(const Json& state, int pile) {
  return static_cast<int>(state["piles"][pile]["cards"].size());
}

// The cards of every pile (the transit pile moves with each drag, so places are left out).
Json Cards(const Json& state) {
  Json cards = Json::array();
  for (const Json& pile : state["piles"]) cards.push_back(pile["cards"]);
  return cards;
}

TEST(OpeningDealTest, AnAceThatGoesUpAfterTheDealCannotBeUndone) {
  PlayDriver d(PlayOptions{});
  Ask(d, "game 2");
  Ask(d, "deal 73626");
  const Json dealt = Ask(d, "state");
  int onFoundations = 0;
  for (int f = 0; f < 4; ++f) onFoundations += CardsIn(dealt, f);
  ASSERT_GT(onFoundations, 0) << "this deal sends an Ace up by itself";
  EXPECT_EQ(dealt["undo"], 0);
  Ask(d, "undo");
  EXPECT_EQ(Ask(d, "state"), dealt) << "Undo has nothing to take back";
  // The player's first move is the first step of the history, and undoing it goes back to the
  // table as dealt.
  Ask(d, "tap 11");
  EXPECT_GT(Ask(d, "state")["undo"].get<int>(), 0);
  Ask(d, "undo");
  const Json undone = Ask(d, "state");
  EXPECT_EQ(undone["undo"], 0);
  EXPECT_EQ(Cards(undone), Cards(dealt));
}

TEST(OpeningDealTest, NoGameStartsWithAHistory) {
  PlayDriver d(PlayOptions{});
  const Json catalogue = Ask(d, "catalogue");
  for (const Json& game : catalogue["games"]) {
    if (!game["playable"].get<bool>()) continue;
    const int id = game["id"].get<int>();
    ASSERT_TRUE(Ask(d, "game " + std::to_string(id)).contains("name"));
    for (int number = 1; number <= 12; ++number) {
      SCOPED_TRACE(game["name"].get<std::string>() + " deal " + std::to_string(number));
      Ask(d, "deal " + std::to_string(number));
      const Json state = Ask(d, "state");
      EXPECT_EQ(state["undo"], 0);
      EXPECT_EQ(state["pending"], 0);
      if (state["inProgress"].get<bool>()) {
        Ask(d, "undo");
        if (Cards(Ask(d, "state")) != Cards(state)) {
          ADD_FAILURE() << "Undo changed the table right after the deal";
        }
      }
    }
  }
}

TEST(OpeningDealTest, AnEmptyTableSaysHowToStartUntilTheFirstDeal) {
  PlayDriver d(PlayOptions{});
  const std::string hint = "Tap Deal (F2) to start";
  for (const char* game : {"game 1", "game 3", "game 6"}) {
    Ask(d, game);
    const Json texts = Ask(d, "state")["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), hint), texts.end()) << game;
  }
  Ask(d, "deal 5");
  const Json texts = Ask(d, "state")["texts"];
  EXPECT_EQ(std::find(texts.begin(), texts.end(), hint), texts.end());
}

}  // namespace
}  // namespace solvenna
