// The headless driver's protocol, run in-process.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/play.h"
#include "set_cards.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

Json Ask(PlayDriver& d, const std::string& line) { return Json::parse(d.Execute(line)); }

int CardsIn(const Json& state, int pile) {
  return static_cast<int>(state["piles"][pile]["cards"].size());
}

TEST(PlayProtocolTest, EveryLineGetsOneJsonAnswer) {
  std::istringstream in("catalogue\n\nnonsense\ngame 0\ngame 2\nstate\n");
  std::ostringstream out;
  RunPlay(in, out, PlayOptions{});
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 5u);  // the blank line is skipped
  EXPECT_EQ(answers[0]["games"].size(), 118u);
  EXPECT_EQ(answers[0]["groups"].size(), 21u);
  EXPECT_TRUE(answers[1].contains("error"));
  EXPECT_TRUE(answers[2].contains("error"));
  EXPECT_EQ(answers[3]["name"], "Klondike");
  EXPECT_EQ(answers[4]["piles"].size(), 14u);
  EXPECT_FALSE(answers[4]["inProgress"].get<bool>());
}

TEST(PlayProtocolTest, BadArgumentsAreErrorsAndChangeNothing) {
  PlayDriver d(PlayOptions{});
  EXPECT_TRUE(Ask(d, "state").contains("error"));  // no game yet
  Ask(d, "game 2");
  Ask(d, "deal 7");
  const Json before = Ask(d, "state");
  for (const char* line : {"tap 99", "tap x", "drag 0 0", "set 3 52", "set 3 -1", "tick -1",
                           "deal x", "command", "set 99 1"}) {
    EXPECT_TRUE(Ask(d, line).contains("error")) << line;
  }
  EXPECT_EQ(Ask(d, "state"), before);
}

TEST(PlayProtocolTest, SameNumberSameDeal) {
  PlayDriver a(PlayOptions{});
  PlayDriver b(PlayOptions{});
  for (PlayDriver* d : {&a, &b}) {
    Ask(*d, "game 2");
    Ask(*d, "deal 1234");
  }
  const Json sa = Ask(a, "state");
  EXPECT_EQ(sa["piles"], Ask(b, "state")["piles"]);
  EXPECT_EQ(sa["number"], 1234);
  EXPECT_EQ(sa["title"], "Klondike (1234)");
  Ask(a, "command 40008");  // restart: the same deal again
  EXPECT_EQ(Ask(a, "state")["piles"], sa["piles"]);
}

TEST(PlayProtocolTest, SetBuildsAPositionAndTapPlaysIt) {
  PlayDriver d(PlayOptions{});
  Ask(d, "game 2");
  Ask(d, "deal 1");
  // Klondike piles: foundations 0-3, columns 4-10, stock 11, waste 12, transit 13.
  // Ace and Two of hearts on a foundation, the Three alone in column 0: a tap plays it, and
  // nothing sends it up again by itself after the undo (the black foundations lag behind).
  testing::LaidPiles laid;
  testing::SetCards(d, laid, 0, {"26", "27"});
  testing::SetCards(d, laid, 4, {"28"});
  Ask(d, "tap 4");
  const Json s = Ask(d, "state");
  EXPECT_EQ(CardsIn(s, 4), 0);
  EXPECT_EQ(s["piles"][0]["cards"][2][0], 28);
  EXPECT_EQ(s["undo"], 1);
  Ask(d, "undo");
  EXPECT_EQ(CardsIn(Ask(d, "state"), 4), 1);
}

TEST(PlayProtocolTest, DragMovesCardsOntoTheTargetPile) {
  PlayDriver d(PlayOptions{});
  Ask(d, "game 2");
  Ask(d, "deal 1");
  testing::LaidPiles laid;
  testing::SetCards(d, laid, 4, {"12"});  // King of suit 0 (black)
  testing::SetCards(d, laid, 5, {"24"});  // Queen of suit 1 (black): may not go on it
  testing::SetCards(d, laid, 6, {"37"});  // Queen of suit 2 (red): may
  EXPECT_EQ(Ask(d, "drag 5 0 4")["dragged"], true);
  Json s = Ask(d, "state");
  EXPECT_EQ(CardsIn(s, 4), 1);
  EXPECT_EQ(CardsIn(s, 5), 1);
  Ask(d, "drag 6 0 4");
  s = Ask(d, "state");
  EXPECT_EQ(CardsIn(s, 4), 2);
  EXPECT_EQ(CardsIn(s, 6), 0);
}

TEST(PlayProtocolTest, SavedGameComesBackInANewDriver) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("solvenna-play-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  PlayOptions options;
  options.savesDir = dir.string();
  Json saved;
  {
    PlayDriver d(options);
    Ask(d, "game 2");
    Ask(d, "deal 77");
    Ask(d, "tap 11");  // draw from the stock
    saved = Ask(d, "state");
    EXPECT_TRUE(Ask(d, "save")["saved"].get<bool>());
  }
  PlayDriver again(options);
  Ask(again, "game 2");
  const Json loaded = Ask(again, "state");
  ASSERT_EQ(loaded["piles"].size(), saved["piles"].size());
  for (std::size_t i = 0; i < saved["piles"].size(); ++i) {
    EXPECT_EQ(loaded["piles"][i]["cards"], saved["piles"][i]["cards"]) << "pile " << i;
    EXPECT_EQ(loaded["piles"][i]["flags"], saved["piles"][i]["flags"]) << "pile " << i;
  }
  EXPECT_EQ(loaded["number"], 77);
  EXPECT_TRUE(loaded["inProgress"].get<bool>());
  EXPECT_EQ(loaded["undo"], 0);
  std::filesystem::remove_all(dir);
}

TEST(PlayProtocolTest, SizeOptionScalesTheLayout) {
  PlayOptions small;
  small.width = 240;
  small.height = 291;
  PlayDriver d(small);
  Ask(d, "game 2");
  const Json s = Ask(d, "state");
  EXPECT_EQ(s["piles"][4]["w"], 27);
  PlayDriver big(PlayOptions{});
  Ask(big, "game 2");
  EXPECT_EQ(Ask(big, "state")["piles"][4]["w"], 54);
}

TEST(PlayArgumentsTest, RejectsBadOptions) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--size", "240x320"}, true}, {{"--size", "240"}, false}, {{"--size", "0x10"}, false},
      {{"--bogus", "1"}, false},     {{"--saves"}, false},       {{"--settings", "f.json"}, true},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("solvenna-play")};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    PlayOptions o;
    std::string error;
    EXPECT_EQ(ParsePlayArguments(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << c.args[0];
  }
}

}  // namespace
}  // namespace solvenna
