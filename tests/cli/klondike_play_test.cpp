// Klondike played to the end through the headless driver, by a simple greedy player that only
// taps and drags: foundations first, then builds that uncover cards, then the stock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/play.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

// Klondike's pile list: foundations 0-3, columns 4-10, stock 11, waste 12, transit 13.
constexpr int kFirstColumn = 4;
constexpr int kColumns = 7;
constexpr int kStock = 11;
constexpr int kWaste = 12;

struct CardView {
  int id;
  bool down;
  int Rank() const { return id % 13; }
  int Colour() const { return id / 13 >= 2 ? 1 : 0; }
};

CardView At(const Json& pile, int i) {
  return {pile["cards"][i][0].get<int>(), pile["cards"][i][1].get<int>() != 0};
}

int Count(const Json& pile) { return static_cast<int>(pile["cards"].size()); }

bool Fits(const CardView& card, const Json& column) {
  if (Count(column) == 0) return card.Rank() == 12;
  const CardView top = At(column, Count(column) - 1);
  return !top.down && top.Rank() == card.Rank() + 1 && top.Colour() != card.Colour();
}

class GreedyPlayer {
 public:
  GreedyPlayer() : driver_(PlayOptions{}) { Ask("game 2"); }
  Json Ask(const std::string& line) { return Json::parse(driver_.Execute(line)); }

  // Plays deal `number` until it is won or nothing helps any more; true when won.
  bool Play(int number) {
    Ask("deal " + std::to_string(number));
    int idleStockTaps = 0;
    for (int turn = 0; turn < 1500; ++turn) {
      const Json s = Ask("state");
      if (s["won"].get<bool>()) return !s["inProgress"].get<bool>();
      if (TryToFoundation(s) || TryBuild(s)) {
        idleStockTaps = 0;
        continue;
      }
      // Nothing on the table moves: draw (or turn the waste over).
      if (Count(s["piles"][kStock]) == 0 && Count(s["piles"][kWaste]) == 0) return false;
      if (++idleStockTaps > 3 * 24 + 3) return false;
      Ask("tap " + std::to_string(kStock));
    }
    return false;
  }

 private:
  bool Changed(const Json& before) { return Ask("state")["piles"] != before["piles"]; }

  bool TryToFoundation(const Json& s) {
    for (int p : {kWaste, 4, 5, 6, 7, 8, 9, 10}) {
      const Json& pile = s["piles"][p];
      if (Count(pile) == 0) continue;
      Ask("tap " + std::to_string(p));
      if (Changed(s)) return true;
    }
    return false;
  }

  bool TryBuild(const Json& s) {
    // A column's whole face-up run onto another column, when it uncovers a card or empties the
    // column for a King that waits elsewhere.
    for (int c = kFirstColumn; c < kFirstColumn + kColumns; ++c) {
      const Json& from = s["piles"][c];
      int first = Count(from);
      while (first > 0 && !At(from, first - 1).down) --first;
      if (first == Count(from)) continue;
      const CardView card = At(from, first);
      if (card.Rank() == 12 && first == 0) continue;  // a King already at the bottom
      for (int d = kFirstColumn; d < kFirstColumn + kColumns; ++d) {
        if (d == c || !Fits(card, s["piles"][d])) continue;
        Ask("drag " + std::to_string(c) + " " + std::to_string(first) + " " + std::to_string(d));
        if (Changed(s)) return true;
      }
    }
    const Json& waste = s["piles"][kWaste];
    if (Count(waste) > 0) {
      const CardView top = At(waste, Count(waste) - 1);
      for (int d = kFirstColumn; d < kFirstColumn + kColumns; ++d) {
        if (!Fits(top, s["piles"][d])) continue;
        Ask("drag " + std::to_string(kWaste) + " " + std::to_string(Count(waste) - 1) + " " +
            std::to_string(d));
        if (Changed(s)) return true;
      }
    }
    return false;
  }

  PlayDriver driver_;
};

TEST(KlondikePlayTest, ADealIsPlayedToTheWinThroughTapsAndDrags) {
  GreedyPlayer player;
  int won = 0;
  for (int number = 1; number <= 40 && won == 0; ++number) {
    if (player.Play(number)) won = number;
  }
  ASSERT_NE(won, 0) << "the greedy player won none of the first 40 deals";
  const Json s = player.Ask("state");
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(s["undo"], 0);  // the end of a game clears the history
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Count(s["piles"][f]), 13);
}

}  // namespace
}  // namespace solvenna
