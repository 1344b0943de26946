// Random play in every game the factory serves: no card is ever lost or duplicated, and undoing
// the whole history puts back the table as it stood when the history was last empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "cli/play.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

constexpr int kDealsPerGame = 6;
constexpr int kActionsPerDeal = 90;

// The cards of every pile with their faces, bottom first: what undo must restore.
using Table = std::vector<std::vector<std::pair<int, int>>>;

Table TableOf(const Json& state) {
  Table table;
  for (const Json& pile : state["piles"]) {
    std::vector<std::pair<int, int>> cards;
    for (const Json& c : pile["cards"]) cards.emplace_back(c[0].get<int>(), c[1].get<int>());
    table.push_back(std::move(cards));
  }
  return table;
}

std::map<int, int> CardCounts(const Table& table) {
  std::map<int, int> counts;
  for (const auto& pile : table) {
    for (const auto& card : pile) ++counts[card.first];
  }
  return counts;
}

class RandomPlay {
 public:
  // The small screen: the same rules, a quarter of the pixels to draw.
  RandomPlay() : driver_(PlayOptions{240, 291, {}, {}}) {}

  Json Run(const std::string& line) {
    Json answer = Json::parse(driver_.Execute(line));
    return answer;
  }
  Json State() { return Run("state"); }

 private:
  PlayDriver driver_;
};

// Every game the factory serves; a new family is picked up without touching this test.
std::vector<int> PlayableGames() {
  std::vector<int> ids;
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    if (IsPlayable(id)) ids.push_back(id);
  }
  return ids;
}

class PropertyTest : public ::testing::TestWithParam<int> {};

TEST_P(PropertyTest, RandomPlayKeepsCardsAndUndoRestoresTheTable) {
  const int id = GetParam();
  RandomPlay play;
  ASSERT_FALSE(play.Run("game " + std::to_string(id)).contains("error"));
  for (int deal = 1; deal <= kDealsPerGame; ++deal) {
    SCOPED_TRACE("game " + std::to_string(id) + " deal " + std::to_string(deal));
    play.Run("deal " + std::to_string(deal));
    Json state = play.State();
    const std::map<int, int> dealt = CardCounts(TableOf(state));
    Table lastEmpty = TableOf(state);
    std::mt19937 random(static_cast<unsigned>(id * 1000 + deal));
    for (int step = 0; step < kActionsPerDeal && state["inProgress"].get<bool>(); ++step) {
      const int piles = static_cast<int>(state["piles"].size());
      auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
      const int p = pick(piles);
      const int count = static_cast<int>(state["piles"][p]["cards"].size());
      const int card = count > 0 ? pick(count) : 0;
      std::string action;
      switch (pick(10)) {
        case 0:
          action = "undo";
          break;
        case 1:
        case 2:
        case 3:
          action = "tap " + std::to_string(p);
          break;
        default:
          action = "drag " + std::to_string(p) + " " + std::to_string(card) + " " +
                   std::to_string(pick(piles));
          break;
      }
      play.Run(action);
      state = play.State();
      SCOPED_TRACE("after " + action);
      ASSERT_EQ(state["pending"].get<int>(), 0);
      ASSERT_EQ(CardCounts(TableOf(state)), dealt) << "a card was lost or duplicated";
      if (state["undo"].get<int>() == 0) lastEmpty = TableOf(state);
      // Now and then take everything back and compare.
      if (pick(20) == 0 && state["undo"].get<int>() > 0) {
        for (int guard = 0; guard < 1000 && play.State()["undo"].get<int>() > 0; ++guard) {
          play.Run("undo");
        }
        state = play.State();
        ASSERT_EQ(TableOf(state), lastEmpty) << "undo did not restore the table";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlayableGame, PropertyTest, ::testing::ValuesIn(PlayableGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace solvenna
