// A headless driver over a settings file the test writes and a save folder of its own, with
// short ways to build a position through `set` and read the table back. Used by the family
// tests that play through the driver.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/settings.h"
#include "cli/play.h"
#include "saved_words.h"
#include "set_cards.h"

namespace solvenna::testing {

using Json = nlohmann::json;

// Card ids as the driver writes them: suit * 13 + rank; suits 0 and 1 black, 2 and 3 red.
constexpr int Id(int rank, int suit) { return suit * 13 + rank; }

class TableDriver {
 public:
  // `settings`: game name -> object of DWORD values stored under that game's key.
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
  ~TableDriver() {
    driver_.reset();
    std::filesystem::remove_all(dir_);
  }
  TableDriver(const TableDriver&) = delete;
  TableDriver& operator=(const TableDriver&) = delete;

  Json Ask(const std::string& line) {
    laid_.Saw(line);
    return Json::parse(driver_->Execute(line));
  }
  Json State() { return Ask("state"); }

  // `cards` as `set` takes them ("6 31d"); an empty string empties the pile. A card the deck
  // could not hold once more is first taken off the pile it lies on (SetCards).
  void Set(int pile, const std::string& cards) {
    std::vector<std::string> words;
    std::istringstream in(cards);
    for (std::string w; in >> w;) words.push_back(w);
    SetCards(*driver_, laid_, pile, words);
  }
  // Empties every pile, then lays the given ones.
  void Lay(std::initializer_list<std::pair<int, std::string>> piles) {
    const int count = static_cast<int>(State()["piles"].size());
    for (int p = 0; p < count; ++p) Set(p, "");
    for (const auto& [pile, cards] : piles) Set(pile, cards);
  }
  // The top card of `pile` dragged home: the end of that move lets the automatic moves run on
  // the position just built.
  void Settle(int pile) {
    const std::string p = std::to_string(pile);
    Ask("drag " + p + " " + std::to_string(Count(pile) - 1) + " " + p);
  }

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
  // The cards of every pile, bottom first: what a move and its undo must agree on.
  Json Table() {
    Json cards = Json::array();
    const Json state = State();
    for (const Json& pile : state["piles"]) cards.push_back(pile["cards"]);
    return cards;
  }
  int Count(int p) { return static_cast<int>(State()["piles"][p]["cards"].size()); }

  // A DWORD stored under `game`'s key, -1 when missing.
  long long Stored(const std::string& game, const std::string& value) const {
    std::ifstream in(SettingsFile());
    const Json store = Json::parse(in, nullptr, false);
    const std::string key = SettingsKeyPath(game);
    if (!store.is_object() || !store.contains(key) || !store[key].contains(value)) return -1;
    return store[key][value].get<long long>();
  }

  std::filesystem::path SaveFile(const std::string& game) const {
    return dir_ / "saves" / (game + ".sav");
  }

 private:
  std::filesystem::path SettingsFile() const { return dir_ / "registry.json"; }

  std::filesystem::path dir_;
  std::unique_ptr<PlayDriver> driver_;
  LaidPiles laid_;
};

// Autocomplete off for each game named, so a dealt table stays as it was dealt.
inline Json ManualPlay(std::initializer_list<const char*> games) {
  Json settings = Json::object();
  for (const char* g : games) settings[g] = {{"Autocomplete", 0}};
  return settings;
}

}  // namespace solvenna::testing
