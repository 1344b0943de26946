// Redo through the headless driver: after an undo it gives back the very table, scores and
// counters (the saved game's words included), and a new move, a deal, a restart or a load leave
// nothing to redo.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

// What a player or a saved game could tell apart.
struct Snapshot {
  Json state;
  std::vector<std::int32_t> saved;
};

Snapshot Take(TableDriver& t, const std::string& name) {
  // The state first: it draws the table, so no pile is left marked for redrawing in the file.
  Snapshot s{t.State(), {}};
  // Where the empty transit pile was last left is no part of the game.
  for (Json& pile : s.state["piles"]) {
    if (pile["cards"].empty() && (pile["flags"].get<int>() & pileflag::kTransit) != 0) {
      pile.erase("x");
      pile.erase("y");
    }
  }
  t.Ask("save");
  s.saved = ReadWords(t.SaveFile(name));
  return s;
}

struct RedoCase {
  int game;
  const char* name;
  Json settings;
  // Played first: the stock taps that reach a redeal (or a row dealt) early in the deal.
  std::vector<std::string> opening;
  // The game's own words at the end of its saved game: scores, counts.
  int trailerWords;
};

void PrintTo(const RedoCase& c, std::ostream* os) { *os << c.name; }

class RedoPlayTest : public ::testing::TestWithParam<RedoCase> {};

TEST_P(RedoPlayTest, RedoGivesBackTheTableScoresAndCounters) {
  const RedoCase& c = GetParam();
  Json settings = Json::object();
  settings[c.name] = c.settings;
  TableDriver t(settings);
  t.Ask("game " + std::to_string(c.game));
  t.Ask("deal 3");
  std::mt19937 random(static_cast<unsigned>(c.game));
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::vector<std::string> actions = c.opening;
  int checked = 0;
  bool countersMoved = false;
  for (std::size_t step = 0; step < 400 && t.State()["inProgress"].get<bool>(); ++step) {
    const Json state = t.State();
    std::string action;
    if (step < actions.size()) {
      action = actions[step];
    } else {
      const int piles = static_cast<int>(state["piles"].size());
      const int p = pick(piles);
      const int count = static_cast<int>(state["piles"][p]["cards"].size());
      action = pick(3) == 0 ? "tap " + std::to_string(p)
                            : "drag " + std::to_string(p) + " " +
                                  std::to_string(count > 0 ? pick(count) : 0) + " " +
                                  std::to_string(pick(piles));
    }
    const int depth = state["undo"].get<int>();
    t.Ask(action);
    if (t.State()["undo"].get<int>() <= depth) continue;
    SCOPED_TRACE("after " + action);
    const Snapshot before = Take(t, c.name);
    t.Ask("undo");
    const Snapshot undone = Take(t, c.name);
    if (undone.state["redo"].get<int>() == 0) continue;  // the undo set off a new move
    ASSERT_GT(before.saved.size(), static_cast<std::size_t>(c.trailerWords));
    countersMoved =
        countersMoved || !std::equal(before.saved.end() - c.trailerWords, before.saved.end(),
                                     undone.saved.end() - c.trailerWords);
    t.Ask("redo");
    const Snapshot redone = Take(t, c.name);
    EXPECT_EQ(redone.state["piles"], before.state["piles"]);
    EXPECT_EQ(redone.state["texts"], before.state["texts"]);
    EXPECT_EQ(redone.state["undo"], before.state["undo"]);
    EXPECT_EQ(redone.saved, before.saved);
    ++checked;
  }
  EXPECT_GE(checked, 5);
  EXPECT_TRUE(countersMoved) << "no undo in the sample changed a score or a counter";
}

std::vector<std::string> Taps(int pile, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "tap " + std::to_string(pile));
}

INSTANTIATE_TEST_SUITE_P(
    Families, RedoPlayTest,
    ::testing::Values(
        // Vegas money: each card home pays, the stake is paid at the deal.
        RedoCase{2, "Klondike", {{"Score system", 2}, {"Autocomplete", 0}}, Taps(11, 26), 6},
        // Spider's score, the row dealt from the stock and the charge for an undo.
        RedoCase{3, "Spider", Json::object(), Taps(8, 2), 5},
        // Canfield's stock turned over: the redeal count.
        RedoCase{18, "Canfield", {{"Autocomplete", 0}}, Taps(8, 14), 4},
        // Royal Family's redeal, made by the first tap on its empty stock.
        RedoCase{84, "Royal Family", Json::object(), Taps(16, 1), 4}),
    [](const ::testing::TestParamInfo<RedoCase>& info) {
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

// Klondike with a first move and its undo, the starting point of the clearing tests.
class RedoClearedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Ask("game 2");
    t.Ask("deal 1");
    t.Ask("tap 11");
    t.Ask("tap 11");
    t.Ask("undo");
    ASSERT_EQ(t.State()["redo"], 1);
  }
  TableDriver t{ManualPlay({"Klondike"})};
};

TEST_F(RedoClearedTest, ANewMoveLeavesNothingToRedo) {
  t.Ask("tap 11");
  const Json after = t.State();
  EXPECT_EQ(after["redo"], 0);
  t.Ask("redo");
  EXPECT_EQ(t.State(), after);
}

TEST_F(RedoClearedTest, ARefusedDropKeepsWhatCanBeRedone) {
  // Dragging a face-down column card nowhere is no move.
  t.Ask("drag 10 0 0");
  EXPECT_EQ(t.State()["redo"], 1);
}

TEST_F(RedoClearedTest, ADealARestartAndALoadLeaveNothingToRedo) {
  for (const char* clear : {"command 40005", "command 40008", "load"}) {
    SCOPED_TRACE(clear);
    t.Ask("tap 11");
    t.Ask("save");
    t.Ask("undo");
    ASSERT_EQ(t.State()["redo"], 1);
    t.Ask(clear);
    const Json after = t.State();
    EXPECT_EQ(after["redo"], 0);
    t.Ask("redo");
    EXPECT_EQ(t.State(), after);
  }
}

TEST_F(RedoClearedTest, RedoPlaysBackTheGroupsInOrder) {
  const Json one = t.State();
  t.Ask("undo");
  ASSERT_EQ(t.State()["redo"], 2);
  t.Ask("redo");
  EXPECT_EQ(t.State()["piles"], one["piles"]);
  t.Ask("redo");
  EXPECT_EQ(t.State()["redo"], 0);
  EXPECT_EQ(t.State()["undo"], 4);  // two draws, each a draw and a turn up
}

}  // namespace
}  // namespace solvenna::testing
