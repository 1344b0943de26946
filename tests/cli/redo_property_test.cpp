// Redo in every playable game: random play through the headless driver takes back one to three
// actions at a time and plays them again; redo must give back the very table, texts, counters
// and saved state words, and leave nothing more to redo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "cli/play.h"
#include "model/pile.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

constexpr int kDealsPerGame = 6;
constexpr int kActionsPerDeal = 90;

class RandomPlay {
 public:
  // The small screen: the same rules, a quarter of the pixels to draw.
  RandomPlay() : driver_(PlayOptions{240, 291, {}, {}}) {}
  explicit RandomPlay(const std::string& savesDir) : driver_(PlayOptions{240, 291, {}, savesDir}) {}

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

// A save folder of the test's own, for comparing the game's saved state words.
class SaveFolder {
 public:
  SaveFolder() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("solvenna-redo-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SaveFolder() { std::filesystem::remove_all(path_); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  std::string Path() const { return path_.string(); }
  // The bytes of the only saved game in the folder.
  std::string SavedBytes() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return {};
  }

 private:
  std::filesystem::path path_;
};

class RedoPropertyTest : public ::testing::TestWithParam<int> {};

// Everything a player or a saved game could tell apart: the table, texts, counters and the
// game's own saved state words.
struct Snapshot {
  Json state;
  std::string saved;
  bool operator==(const Snapshot&) const = default;
};

TEST_P(RedoPropertyTest, RedoAfterUndoGivesBackTheVeryGame) {
  const int id = GetParam();
  SaveFolder saves;
  RandomPlay play(saves.Path());
  ASSERT_FALSE(play.Run("game " + std::to_string(id)).contains("error"));
  auto snapshot = [&] {
    // The state first: it draws the table, which leaves no pile marked for redrawing.
    Json state = play.State();
    play.Run("save");
    // Where the empty transit pile was last left is no part of the game.
    for (Json& pile : state["piles"]) {
      if (pile["cards"].empty() && (pile["flags"].get<int>() & pileflag::kTransit) != 0) {
        pile.erase("x");
        pile.erase("y");
      }
    }
    return Snapshot{state, saves.SavedBytes()};
  };
  for (int deal = 1; deal <= kDealsPerGame / 2; ++deal) {
    SCOPED_TRACE("game " + std::to_string(id) + " deal " + std::to_string(deal));
    play.Run("deal " + std::to_string(deal));
    std::mt19937 random(static_cast<unsigned>(id * 7919 + deal));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    Json state = play.State();
    std::string log;
    for (int step = 0; step < kActionsPerDeal && state["inProgress"].get<bool>(); ++step) {
      const int piles = static_cast<int>(state["piles"].size());
      const int p = pick(piles);
      const int count = static_cast<int>(state["piles"][p]["cards"].size());
      const std::string action = pick(3) == 0 ? "tap " + std::to_string(p)
                                              : "drag " + std::to_string(p) + " " +
                                                    std::to_string(count > 0 ? pick(count) : 0) +
                                                    " " + std::to_string(pick(piles));
      play.Run(action);
      log += action + "\n";
      state = play.State();
      const int depth = state["undo"].get<int>();
      if (depth == 0 || pick(4) != 0) continue;
      SCOPED_TRACE("after " + action);
      // Take back one to three actions, then play them again one by one.
      const int undos = 1 + pick(3);
      std::vector<Snapshot> before;
      for (int u = 0; u < undos && play.State()["undo"].get<int>() > 0; ++u) {
        before.push_back(snapshot());
        play.Run("undo");
        log += "undo\n";
        // An automatic move the undo set off is a new move: nothing is left to redo.
        if (play.State()["redo"].get<int>() != u + 1) {
          before.clear();
          break;
        }
      }
      for (auto it = before.rbegin(); it != before.rend(); ++it) {
        play.Run("redo");
        log += "redo\n";
        const Snapshot after = snapshot();
        ASSERT_EQ(after.state.dump(), it->state.dump())
            << "redo did not give back the table after\n"
            << log;
        ASSERT_EQ(::testing::PrintToString(after.saved), ::testing::PrintToString(it->saved))
            << "redo did not give back the saved state";
      }
      // Nothing is left to redo.
      const Snapshot done = snapshot();
      play.Run("redo");
      ASSERT_TRUE(snapshot() == done);
      state = play.State();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlayableGame, RedoPropertyTest, ::testing::ValuesIn(PlayableGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace solvenna
