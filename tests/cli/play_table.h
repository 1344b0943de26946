// A game played through the headless driver, with helpers that build positions with `set` and
// read the piles back.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/play.h"
#include "saved_words.h"
#include "set_cards.h"

namespace solvenna::testing {

using Json = nlohmann::json;

enum Suit { kSpades = 0, kClubs = 1, kHearts = 2, kDiamonds = 3 };

// The id of a card; ranks count from 1 (Ace) to 13 (King).
constexpr int Id(int rank, Suit suit) { return static_cast<int>(suit) * 13 + rank - 1; }

// Ace up to `count` cards of `suit`.
inline std::vector<int> FromAce(Suit suit, int count) {
  std::vector<int> ids;
  for (int rank = 1; rank <= count; ++rank) ids.push_back(Id(rank, suit));
  return ids;
}

// A folder under the temporary directory, removed again with the object.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// For PlayTable: open the game (and its saved game) without dealing.
constexpr int kNoDeal = -2;

class PlayTable {
 public:
  // Game `game`, deal `number` played to its end.
  explicit PlayTable(int game, const PlayOptions& options = PlayOptions{}, int number = 1)
      : driver_(options) {
    EXPECT_FALSE(Ask("game " + std::to_string(game)).contains("error"));
    if (number != kNoDeal) Ask("deal " + std::to_string(number));
  }

  Json Ask(const std::string& line) {
    laid_.Saw(line);
    return Json::parse(driver_.Execute(line));
  }
  Json State() { return Ask("state"); }
  int PileCount() { return static_cast<int>(State()["piles"].size()); }

  // Empties every pile but the transit pile (the last one), then lays out `piles`.
  void Position(const std::vector<std::pair<int, std::vector<int>>>& piles) {
    const int count = PileCount();
    for (int p = 0; p + 1 < count; ++p) Set(p, {});
    for (const auto& [pile, cards] : piles) Set(pile, cards);
  }
  // Lays `cards` face up on `pile`, bottom first (see SetCards).
  void Set(int pile, const std::vector<int>& cards) {
    std::vector<std::string> ids;
    for (int id : cards) ids.push_back(std::to_string(id));
    SetCards(driver_, laid_, pile, ids);
  }

  // The ids of a pile's cards, bottom first.
  std::vector<int> Ids(int pile) {
    std::vector<int> ids;
    const Json state = State();
    for (const Json& c : state["piles"][pile]["cards"]) ids.push_back(c[0].get<int>());
    return ids;
  }
  int Count(int pile) { return static_cast<int>(Ids(pile).size()); }

  // Lifts card `index` of `from` and drops it on `to`; false when the lift was refused.
  bool Drag(int from, int index, int to) {
    const Json answer = Ask("drag " + std::to_string(from) + " " + std::to_string(index) + " " +
                            std::to_string(to));
    return answer.value("dragged", false);
  }
  void Tap(int pile) { Ask("tap " + std::to_string(pile)); }

 private:
  PlayDriver driver_;
  LaidPiles laid_;
};

// A settings file in which Autocomplete is off for every game named.
inline std::string AutocompleteOff(const std::vector<std::string>& games) {
  Json store = Json::object();
  for (const std::string& game : games) {
    store["Software\\Brightfold\\Solvenna\\" + game] = Json{{"Autocomplete", 0}};
  }
  return store.dump();
}

// A settings file holding `text` (the store's JSON), in `dir`.
inline std::string SettingsFile(const TempDir& dir, const std::string& text) {
  const std::string path = dir.Path() + "/registry.json";
  std::ofstream(path) << text;
  return path;
}

// A value of the game key `game` in the settings file at `path`; -1 when missing.
inline long long StoredValue(const std::string& path, const std::string& game,
                             const std::string& value) {
  std::ifstream in(path);
  const Json store = Json::parse(in, nullptr, false);
  const std::string key = "Software\\Brightfold\\Solvenna\\" + game;
  if (!store.is_object() || !store.contains(key) || !store[key].contains(value)) return -1;
  return store[key][value].get<long long>();
}

// The index of the game's transit pile in `state`; -1 when it has none.
inline int TransitPile(const Json& state) {
  constexpr int kTransitFlag = 0x02;
  for (std::size_t p = 0; p < state["piles"].size(); ++p) {
    if ((state["piles"][p]["flags"].get<int>() & kTransitFlag) != 0) return static_cast<int>(p);
  }
  return -1;
}

// A saved game is taken back as it was, but never a position with cards still in the transit
// pile: saving one is refused and leaves the older save as it was, and a file that holds one is
// refused on load. `column` is a pile holding cards after a deal.
inline void ExpectSaveWithCardsInFlightRefused(int game, int column) {
  TempDir dir("solvenna-transit-" + std::to_string(game));
  PlayOptions options;
  options.savesDir = dir.Path();
  PlayTable table(game, options, 5);
  const std::vector<int> dealt = table.Ids(column);
  ASSERT_TRUE(table.Ask("save")["saved"].get<bool>());
  EXPECT_TRUE(table.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(table.Ids(column), dealt);

  const Json state = table.State();
  const int transit = TransitPile(state);
  ASSERT_GE(transit, 0);
  const std::filesystem::path file =
      std::filesystem::path(dir.Path()) / (state["name"].get<std::string>() + ".sav");
  const std::vector<std::int32_t> saved = ReadWords(file);
  std::vector<int> rest = dealt;
  rest.pop_back();
  table.Set(column, rest);
  table.Set(transit, {dealt.back()});
  EXPECT_FALSE(table.Ask("save")["saved"].get<bool>());
  EXPECT_EQ(ReadWords(file), saved) << "the older save is kept";

  WriteWords(file, MoveSavedCard(saved, column, transit));
  EXPECT_FALSE(table.Ask("load")["loaded"].get<bool>());
  const Json refused = table.State();
  EXPECT_FALSE(refused["inProgress"].get<bool>());
  for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
}

}  // namespace solvenna::testing
