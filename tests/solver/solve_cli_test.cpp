// solvenna-solve run in-process: its lines, its winning lines replayed through the driver, the
// --after file, and its refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/solve.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using namespace solvenna::testing;

struct Outcome {
  int status;
  std::vector<Json> lines;
  std::string err;
};

Outcome Solve(std::vector<std::string> args) {
  args.insert(args.begin(), "solvenna-solve");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out;
  std::ostringstream err;
  Outcome run{RunSolve(static_cast<int>(argv.size()), argv.data(), out, err), {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(Json::parse(line));
  return run;
}

TEST(SolveCli, PrintsADealLineEachInOrderThenTheSummary) {
  const Outcome run = Solve({"1", "3-6", "--moves", "--threads", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 5u);
  int won = 0;
  for (int i = 0; i < 4; ++i) {
    const Json& line = run.lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(line["deal"], 3 + i);
    EXPECT_GT(line["nodes"].get<int>(), 0);
    EXPECT_TRUE(line.contains("ms"));
    if (line["verdict"] != "won") continue;
    ++won;
    // The line, played through the driver with default settings, wins the deal.
    TableDriver table(1, PlayOptions{}, 3 + i);
    for (const Json& move : line["moves"]) table.Ask(move.get<std::string>());
    EXPECT_TRUE(table.State()["won"].get<bool>()) << "deal " << 3 + i;
  }
  const Json& summary = run.lines.back();
  EXPECT_EQ(summary["game"], 1);
  EXPECT_EQ(summary["deals"], 4);
  EXPECT_EQ(summary["won"], won);
  EXPECT_EQ(summary["won"].get<int>() + summary["lost"].get<int>() + summary["unknown"].get<int>(),
            4);
  EXPECT_GT(won, 0);
}

// --after plays driver lines after each deal: here it lays a table without a move.
TEST(SolveCli, SolvesThePositionTheAfterFileLeaves) {
  TempDir dir("solve-cli");
  const std::string file = dir.Path() + "/after.txt";
  {
    std::ofstream after(file);
    for (int p = 0; p < 16; ++p) after << "set " << p << "\n";
    after << "set 0 12\nset 1 25\nset 2 38\nset 3 51\n";
    // Kings in the cells; black cards over the Aces and alone, none building on another.
    const std::vector<std::vector<int>> columns = {{26, 11}, {39, 24}, {0, 10}, {13, 23},
                                                   {9},      {22},     {8},     {21}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      after << "set " << 8 + c;
      for (const int id : columns[c]) after << " " << id;
      after << "\n";
    }
  }
  const Outcome run = Solve({"1", "1-2", "--after", file});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[0]["verdict"], "lost");
  EXPECT_EQ(run.lines[1]["verdict"], "lost");
  EXPECT_EQ(run.lines[2]["lost"], 2);
}

// A game the --after lines played to its end is decided: no move left is lost.
TEST(SolveCli, AGameTheAfterFileEndedIsLost) {
  TempDir dir("solve-cli");
  const std::string file = dir.Path() + "/after.txt";
  {
    std::ofstream after(file);
    for (int p = 0; p < 16; ++p) after << "set " << p << "\n";
    // Three Kings in the cells, black pairs none building on another; the last top card into
    // the free cell leaves no move.
    after << "set 0 12\nset 1 38\nset 2 51\n";
    for (int c = 0; c < 8; ++c) {
      const int suit = c % 2;
      after << "set " << 8 + c << " " << suit * 13 + 7 - c / 2 << " " << suit * 13 + 11 - c / 2
            << "\n";
    }
    after << "drag 8 1 3\n";
  }
  const Outcome run = Solve({"1", "1", "--after", file});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0]["verdict"], "lost");
  EXPECT_EQ(run.lines[0]["nodes"], 0) << "decided by the game, not searched";
}

TEST(SolveCli, RefusesWhatItCannotDo) {
  TempDir dir("solve-cli");
  const std::string bad = dir.Path() + "/bad.txt";
  std::ofstream(bad) << "drag 99 0 1\n";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{}, 2, "usage"},
      {{"1"}, 2, "usage"},
      {{"9999", "1"}, 2, "no game"},
      {{"1", "6-3"}, 2, "FIRST-LAST"},
      {{"1", "x"}, 2, "FIRST-LAST"},
      {{"1", "1", "--nodes", "0"}, 2, "--nodes"},
      {{"1", "1", "--threads"}, 2, "needs a value"},
      {{"1", "1", "--after", dir.Path() + "/missing.txt"}, 2, "cannot read"},
      {{"1", "1", "--after", dir.Path()}, 2, "cannot read"},
      {{"1", "1", "--fast"}, 2, "unknown option"},
      {{"1", "1", "--after", bad}, 1, "drag 99 0 1"},
  };
  for (const auto& c : cases) {
    const Outcome run = Solve(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace solvenna
