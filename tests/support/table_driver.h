// A headless driver played in-process, with short ways to build a position through `set` and
// read the table back. Used by every test that plays a game through the driver.
//
// Cards are the program's own ids: `CardId(kNine, kSpades)`, ranks counted from the Ace (0) to
// the King (12) and suits 0 and 1 black, 2 and 3 red, as model/card.h keeps them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/play.h"
#include "model/card.h"
#include "records/settings.h"
#include "support/saved_words.h"
#include "support/set_cards.h"

namespace solvenna::testing {

using Json = nlohmann::json;

enum Suit { kSpades = 0, kClubs = 1, kHearts = 2, kDiamonds = 3 };

// The ranks between the Ace and the Jack by name (kAce, kJack, kQueen and kKing: model/card.h).
constexpr int kTwo = 1;
constexpr int kThree = 2;
constexpr int kFour = 3;
constexpr int kFive = 4;
constexpr int kSix = 5;
constexpr int kSeven = 6;
constexpr int kEight = 7;
constexpr int kNine = 8;
constexpr int kTen = 9;

// The id of the card of `rank` (kAce = 0 ... kKing = 12) and `suit`.
constexpr int CardId(int rank, int suit) { return suit * kRanks + rank; }

// The Ace up to the `count`th card of `suit`, as ids.
inline std::vector<int> FromAce(int suit, int count) {
  std::vector<int> ids;
  for (int rank = kAce; rank < count; ++rank) ids.push_back(CardId(rank, suit));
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

// For a table opened on a game: open the game (and its saved game) without dealing.
constexpr int kNoDeal = -2;

class TableDriver {
 public:
  // A driver over a settings file and a save folder of its own. `settings`: game name -> object
  // of DWORD values stored under that game's key.
  explicit TableDriver(const Json& settings = Json::object(), int width = 480, int height = 582) {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("solvenna-table-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Json store = Json::object();
    for (const auto& [game, values] : settings.items()) store[SettingsKeyPath(game)] = values;
    std::ofstream(SettingsFile()) << store.dump();
    PlayOptions options;
    options.width = width;
    options.height = height;
    options.settingsFile = SettingsFile().string();
    options.savesDir = (dir_ / "saves").string();
    driver_ = std::make_unique<PlayDriver>(options);
  }
  // A driver on the caller's `options` with game `game` open and deal `number` on the table
  // (kNoDeal: none).
  explicit TableDriver(int game, const PlayOptions& options = PlayOptions{}, int number = 1)
      : driver_(std::make_unique<PlayDriver>(options)) {
    EXPECT_FALSE(Ask("game " + std::to_string(game)).contains("error"));
    if (number != kNoDeal) Ask("deal " + std::to_string(number));
  }
  ~TableDriver() {
    driver_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  TableDriver(const TableDriver&) = delete;
  TableDriver& operator=(const TableDriver&) = delete;

  Json Ask(const std::string& line) {
    laid_.Saw(line);
    return Json::parse(driver_->Execute(line));
  }
  Json State() { return Ask("state"); }
  int PileCount() { return static_cast<int>(State()["piles"].size()); }
  PlayDriver& Driver() { return *driver_; }

  // `cards` as `set` takes them ("6 31d"); an empty string empties the pile. A card the deck
  // could not hold once more is first taken off the pile it lies on (SetCards).
  template <typename Text>
  requires std::convertible_to<const Text&, std::string_view>
  void Set(int pile, const Text& cards) {
    std::vector<std::string> words;
    std::istringstream in{std::string(std::string_view(cards))};
    for (std::string w; in >> w;) words.push_back(w);
    SetCards(*driver_, laid_, pile, words);
  }
  // Lays the ids `cards` face up on `pile`, bottom first (see SetCards).
  void Set(int pile, const std::vector<int>& cards) {
    std::vector<std::string> ids;
    for (int id : cards) ids.push_back(std::to_string(id));
    SetCards(*driver_, laid_, pile, ids);
  }
  // Empties every pile, then lays the given ones.
  void Lay(std::initializer_list<std::pair<int, std::string>> piles) {
    const int count = PileCount();
    for (int p = 0; p < count; ++p) Set(p, "");
    for (const auto& [pile, cards] : piles) Set(pile, cards);
  }
  // Empties every pile but the transit pile (the last one), then lays out `piles` (ids).
  void Position(const std::vector<std::pair<int, std::vector<int>>>& piles) {
    const int count = PileCount();
    for (int p = 0; p + 1 < count; ++p) Set(p, std::vector<int>{});
    for (const auto& [pile, cards] : piles) Set(pile, cards);
  }
  // The top card of `pile` dragged home: the end of that move lets the automatic moves run on
  // the position just built.
  void Settle(int pile) {
    const std::string p = std::to_string(pile);
    Ask("drag " + p + " " + std::to_string(Count(pile) - 1) + " " + p);
  }
  // Lifts card `index` of `from` and drops it on `to`; false when the lift was refused.
  bool Drag(int from, int index, int to) {
    const Json answer = Ask("drag " + std::to_string(from) + " " + std::to_string(index) + " " +
                            std::to_string(to));
    return answer.value("dragged", false);
  }
  void Tap(int pile) { Ask("tap " + std::to_string(pile)); }

  // The cards of pile `p` in `set` notation.
  std::string Cards(int p) {
    std::string text;
    const Json state = State();
    for (const Json& c : state["piles"][p]["cards"]) {
      if (!text.empty()) text += ' ';
      text += std::to_string(c[0].get<int>()) + (c[1].get<int>() != 0 ? "d" : "");
    }
    return text;
  }
  // The ids of a pile's cards, bottom first.
  std::vector<int> Ids(int pile) {
    std::vector<int> ids;
    const Json state = State();
    for (const Json& c : state["piles"][pile]["cards"]) ids.push_back(c[0].get<int>());
    return ids;
  }
  // The cards of every pile, bottom first: what a move and its undo must agree on.
  Json Table() {
    Json cards = Json::array();
    const Json state = State();
    for (const Json& pile : state["piles"]) cards.push_back(pile["cards"]);
    return cards;
  }
  int Count(int p) { return static_cast<int>(State()["piles"][p]["cards"].size()); }

  // The values stored under settings key `key` ("Spider", "Spider\\1"); null when none are.
  Json StoredValues(const std::string& key) const {
    std::ifstream in(SettingsFile());
    const Json store = Json::parse(in, nullptr, false);
    const std::string path = SettingsKeyPath(key);
    if (!store.is_object() || !store.contains(path)) return nullptr;
    return store[path];
  }
  // A DWORD stored under `game`'s key, -1 when missing.
  long long Stored(const std::string& game, const std::string& value) const {
    const Json values = StoredValues(game);
    if (!values.is_object() || !values.contains(value)) return -1;
    return values[value].get<long long>();
  }

  std::filesystem::path SaveFile(const std::string& game) const {
    return dir_ / "saves" / (game + ".sav");
  }

 private:
  std::filesystem::path SettingsFile() const { return dir_ / "registry.json"; }

  std::filesystem::path dir_;  // empty when the caller gave the options
  std::unique_ptr<PlayDriver> driver_;
  LaidPiles laid_;
};

// Autocomplete off for each game named, so a dealt table stays as it was dealt.
inline Json ManualPlay(std::initializer_list<const char*> games) {
  Json settings = Json::object();
  for (const char* g : games) settings[g] = {{"Autocomplete", 0}};
  return settings;
}

// A settings file in which Autocomplete is off for every game named.
inline std::string AutocompleteOff(const std::vector<std::string>& games) {
  Json store = Json::object();
  for (const std::string& game : games) store[SettingsKeyPath(game)] = Json{{"Autocomplete", 0}};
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
  const std::string key = SettingsKeyPath(game);
  if (!store.is_object() || !store.contains(key) || !store[key].contains(value)) return -1;
  return store[key][value].get<long long>();
}

// Every playable game of the catalogue, as the driver lists it.
inline std::vector<int> PlayableGames() {
  PlayDriver driver(PlayOptions{});
  const Json catalogue = Json::parse(driver.Execute("catalogue"));
  std::vector<int> ids;
  for (const Json& game : catalogue["games"]) {
    if (game["playable"].get<bool>()) ids.push_back(game["id"].get<int>());
  }
  return ids;
}

// The index of the game's transit pile in `state`; -1 when it has none.
inline int TransitPile(const Json& state) {
  constexpr int kTransitFlag = 0x02;
  for (std::size_t p = 0; p < state["piles"].size(); ++p) {
    if ((state["piles"][p]["flags"].get<int>() & kTransitFlag) != 0) return static_cast<int>(p);
  }
  return -1;
}

}  // namespace solvenna::testing
