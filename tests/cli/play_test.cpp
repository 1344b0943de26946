// The headless driver's protocol, run in-process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "cli/play.h"
#include "support/saved_words.h"
#include "support/set_cards.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

// Json::parse throws on text that is not valid JSON, so each call also checks that the answer is
// well formed, and a malformed one fails the test at once.
Json Ask(PlayDriver& d, const std::string& line) { return Json::parse(d.Execute(line)); }

// The cards of every pile of a state, bottom first.
Json Cards(const Json& state) {
  Json cards = Json::array();
  // Undo depth, deal number and pile flags stay out, so two results compare equal whenever ids,
  // faces and order in each pile agree.
  for (const Json& pile : state["piles"]) cards.push_back(pile["cards"]);
  return cards;
}

int CardsIn(const Json& state, int pile) {
  // The const lookup does no range check, so `pile` must exist in `state`; the cast lets callers
  // compare with plain int literals.
  return static_cast<int>(state["piles"][pile]["cards"].size());
}

TEST(PlayProtocolTest, EveryLineGetsOneJsonAnswer) {
  // Six lines go in and five answers come out: 0 is the catalogue, 1 the unknown word, 2 the
  // refused game 0, 3 the opened game and 4 its state.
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
  // Opening a game lays out its piles but starts no play; that takes a deal or a saved game.
  EXPECT_FALSE(answers[4]["inProgress"].get<bool>());
}

TEST(PlayProtocolTest, BytesThatAreNotUtf8AreAnsweredAndTheLoopGoesOn) {
  // The first tap comes before any game is open and the second after, so the bad byte is met in
  // both conditions. The last line must still be answered normally.
  std::istringstream in("tap \xff\ngame 2\ntap \xff\n\xfe\xff\ndown \xc3 1\nstate\n");
  std::ostringstream out;
  RunPlay(in, out, PlayOptions{});
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  // The parser rejects invalid UTF-8, so a raw byte echoed back in an answer would already throw
  // here.
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 6u);
  for (int i : {0, 2, 3, 4}) EXPECT_TRUE(answers[i].contains("error")) << i;
  for (int i : {2, 3}) {
    EXPECT_NE(answers[i]["error"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos)
        << "an invalid byte reads as U+FFFD: " << answers[i];
  }
  EXPECT_EQ(answers[5]["name"], "Klondike");
}

TEST(PlayProtocolTest, BadArgumentsAreErrorsAndChangeNothing) {
  PlayDriver d(PlayOptions{});
  EXPECT_TRUE(Ask(d, "state").contains("error"));  // no game yet
  Ask(d, "game 2");
  Ask(d, "deal 7");
  // The whole state is kept, not just the cards, so a refused line that touched the undo count or
  // the title would show up too.
  const Json before = Ask(d, "state");
  // The lines cover missing arguments, words in place of numbers, piles and cards out of range
  // (ids run from 0 to 51, so 52 is one too many), numbers one past either end of a 32-bit int,
  // and card 0 named twice in one `set`.
  for (const char* line :
       {"tap 99", "tap x", "drag 0 0", "set 3 52", "set 3 -1", "tick -1", "deal x", "command",
        "set 99 1", "down 2147483648 0", "move 0 -2147483649", "up 1", "set 0 0 0",
        // Every card of the one deck is on the table already.
        "set 0 40"}) {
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
  // An id is suit * 13 + rank - 1 with hearts as suit 2, so 26, 27 and 28 are the Ace, Two and
  // Three.
  testing::SetCards(d, laid, 0, {"26", "27"});
  testing::SetCards(d, laid, 4, {"28"});
  Ask(d, "tap 4");
  const Json s = Ask(d, "state");
  EXPECT_EQ(CardsIn(s, 4), 0);
  // Index 2 is the third card from the bottom, and its element 0 is the id.
  EXPECT_EQ(s["piles"][0]["cards"][2][0], 28);
  // Only the tap counts as a step to undo; the deal and the positions laid before it do not.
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
  // "dragged" tells that the card was lifted, not that the target took it. The refused drop shows
  // only in the counts below, where both piles still hold their one card.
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
  // Clears what an earlier process with the same id may have left, which would otherwise be found
  // as a saved game.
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
  // No `load` is sent: opening the game is enough to bring the saved one back.
  Ask(again, "game 2");
  const Json loaded = Ask(again, "state");
  ASSERT_EQ(loaded["piles"].size(), saved["piles"].size());
  for (std::size_t i = 0; i < saved["piles"].size(); ++i) {
    EXPECT_EQ(loaded["piles"][i]["cards"], saved["piles"][i]["cards"]) << "pile " << i;
    EXPECT_EQ(loaded["piles"][i]["flags"], saved["piles"][i]["flags"]) << "pile " << i;
  }
  EXPECT_EQ(loaded["number"], 77);
  EXPECT_TRUE(loaded["inProgress"].get<bool>());
  // The undo history does not come back with the cards, so the draw made before the save can no
  // longer be undone.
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

TEST(PlayProtocolTest, SetTakesOnlyTablesTheDeckCanHold) {
  // British Square: two decks, so each card may lie on the table twice but not three times.
  PlayDriver d(PlayOptions{});
  Ask(d, "game 90");
  Ask(d, "deal 3");
  const Json dealt = Ask(d, "state");
  ASSERT_EQ(dealt["copies"], 2);
  // Looks for the first pile with cards; the search has no other end, so it relies on the deal
  // filling at least one pile.
  int pile = 0;
  while (dealt["piles"][pile]["cards"].empty()) ++pile;
  std::string cards;
  for (const Json& c : dealt["piles"][pile]["cards"]) {
    // Writes the pile in the form `set` takes, with a space before each card and a "d" after a
    // face-down one, such as " 17d 40".
    cards += " " + std::to_string(c[0].get<int>()) + (c[1].get<int>() != 0 ? "d" : "");
  }
  const std::string top = std::to_string(dealt["piles"][pile]["cards"].back()[0].get<int>());
  const std::string set = "set " + std::to_string(pile);
  EXPECT_TRUE(Ask(d, set + cards + " " + top).contains("error")) << "a third copy";
  EXPECT_EQ(Ask(d, "state"), dealt);
  // Cutting at the last space drops the top card: " 17d 40" becomes " 17d", and a pile of one card
  // becomes an empty list. That frees one copy, so the full list is accepted next.
  EXPECT_TRUE(Ask(d, set + cards.substr(0, cards.rfind(' '))).contains("ok"));
  EXPECT_TRUE(Ask(d, set + cards).contains("ok")) << "the second copy again";
  EXPECT_EQ(Ask(d, "state")["piles"], dealt["piles"]);
}

// A folder of saved games for one test.
class SaveFolder {
 public:
  // The process id keeps parallel test runs apart, and the serial number keeps folders within one
  // process apart.
  SaveFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("solvenna-play-saves-" + std::to_string(::getpid()) + "-" +
               std::to_string(serial_++))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SaveFolder() { std::filesystem::remove_all(path_); }
  // A copy would name the same folder, and whichever object went first would delete it under the
  // other.
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  PlayOptions Options() const {
    PlayOptions options;
    options.width = 240;
    options.height = 291;
    options.savesDir = path_.string();
    return options;
  }
  std::filesystem::path File(const std::string& game) const { return path_ / (game + ".sav"); }
  // Lists everything in the folder, so a stray temporary shows up as well. Directory order is
  // unspecified, hence the sort before names are compared.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static inline int serial_ = 0;
  std::filesystem::path path_;
};

TEST(PlayProtocolTest, AFullDiskKeepsTheOlderSaveAndTheBoxIsPrinted) {
  SaveFolder saves;
  PlayDriver d(saves.Options());
  Ask(d, "game 2");
  Ask(d, "deal 41");
  ASSERT_TRUE(Ask(d, "save")["saved"].get<bool>());
  const Json first = Cards(Ask(d, "state"));
  const auto older = testing::ReadWords(saves.File("Klondike"));
  // The limit of 680 bytes below depends on this size: 684 bytes are 171 words of 4 bytes, so just
  // the last word fails to fit. If the saved form changes length, both numbers must change
  // together.
  ASSERT_EQ(older.size() * 4, 684u);
  // Draws a card so that the table differs from the saved one; otherwise the load at the end could
  // not tell the older save from the newer.
  Ask(d, "tap 11");
  ASSERT_NE(Cards(Ask(d, "state")), first);

  // Writes past 680 bytes fail (the file size limit, with SIGXFSZ ignored): the whole save does
  // not fit, what is printed does.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process; while it is ignored, the write past the limit fails with
  // an error the driver can report.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays as it was, since an unprivileged process
  // could not raise it again afterwards.
  const rlimit small{680, old.rlim_max};
  ::testing::internal::CaptureStderr();
  ::setrlimit(RLIMIT_FSIZE, &small);
  const Json answer = Ask(d, "save");
  ::setrlimit(RLIMIT_FSIZE, &old);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  ::signal(SIGXFSZ, previous);

  EXPECT_FALSE(answer["saved"].get<bool>());
  EXPECT_NE(printed.find("solvenna-play: Solvenna: The game could not be saved"), std::string::npos)
      << printed;
  // The failed save must leave no partial or temporary file beside the older one.
  EXPECT_EQ(saves.Names(), std::vector<std::string>{"Klondike.sav"});
  EXPECT_EQ(testing::ReadWords(saves.File("Klondike")), older);
  EXPECT_TRUE(Ask(d, "load")["loaded"].get<bool>());
  EXPECT_EQ(Cards(Ask(d, "state")), first);
}

TEST(PlayProtocolTest, ASaveTakenDuringADragLoadsWithTheCardsAtHome) {
  SaveFolder saves;
  Json table;
  {
    PlayDriver d(saves.Options());
    Ask(d, "game 2");
    Ask(d, "deal 6");
    table = Cards(Ask(d, "state"));
    // Column 6 (pile 10) at its top card, then past the drag threshold.
    const Json column = Ask(d, "state")["piles"][10];
    const int x = column["x"].get<int>() + 10;
    // The top card of the fanned column lies lowest, so the point is taken 10 pixels above the
    // pile's bottom edge.
    const int y = column["y"].get<int>() + column["h"].get<int>() - 10;
    Ask(d, "down " + std::to_string(x) + " " + std::to_string(y));
    Ask(d, "move " + std::to_string(x + 5) + " " + std::to_string(y));
    ASSERT_EQ(Ask(d, "state")["piles"][13]["cards"].size(), 1u) << "the card is lifted";
    EXPECT_TRUE(Ask(d, "save")["saved"].get<bool>());
    // Saving also ends the drag in the running game: the transit pile is empty again and the card
    // is back in its column.
    EXPECT_EQ(Cards(Ask(d, "state")), table);
  }
  PlayDriver again(saves.Options());
  Ask(again, "game 2");
  const Json loaded = Ask(again, "state");
  EXPECT_TRUE(loaded["inProgress"].get<bool>());
  EXPECT_EQ(Cards(loaded), table);
}

TEST(PlayProtocolTest, AFifoAtTheSavePathIsNeitherWaitedForNorRead) {
  SaveFolder saves;
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a driver that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(saves.File("Klondike").c_str(), 0600), 0);
  PlayDriver d(saves.Options());
  EXPECT_EQ(Ask(d, "game 2")["name"], "Klondike");
  EXPECT_FALSE(Ask(d, "load")["loaded"].get<bool>());
  EXPECT_FALSE(Ask(d, "state")["inProgress"].get<bool>());
}

TEST(PlayProtocolTest, TemporariesLeftByAKilledSaveGoAtTheNextStart) {
  SaveFolder saves;
  // Gets the id of a process that is certain to have ended once it has been waited for. The child
  // leaves through _exit, so it neither runs the test program's exit handlers nor flushes its
  // buffers a second time.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string leftover = "Klondike.sav.tmp-" + std::to_string(child) + "-0";
  // Only the first name is a temporary of the ended process; the real save and the unrelated file
  // must survive.
  for (const std::string& name : {leftover, std::string("Klondike.sav"), std::string("notes")}) {
    std::ofstream(saves.File("x").parent_path() / name) << "x";
  }
  // No command is sent: constructing the driver is what removes the leftover.
  PlayDriver d(saves.Options());
  EXPECT_EQ(saves.Names(), (std::vector<std::string>{"Klondike.sav", "notes"}));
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
    // The pointers lead into the strings of `c.args`, which outlive the call; the cast is needed
    // because argv holds non-const pointers.
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    // Fresh options for each case, so nothing parsed from one carries over to the next.
    PlayOptions o;
    std::string error;
    EXPECT_EQ(ParsePlayArguments(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << c.args[0];
  }
}

}  // namespace
}  // namespace solvenna
