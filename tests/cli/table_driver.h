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
#include <string>
#include <utility>
#include <vector>

#include "catalogue/settings.h"
#include "cli/play.h"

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

  Json Ask(const std::string& line) { return Json::parse(driver_->Execute(line)); }
  Json State() { return Ask("state"); }

  // `cards` as `set` takes them ("6 31d"); an empty string empties the pile.
  void Set(int pile, const std::string& cards) {
    const Json answer = Ask("set " + std::to_string(pile) + (cards.empty() ? "" : " ") + cards);
    ASSERT_TRUE(answer.contains("ok")) << answer.dump();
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
};

// Autocomplete off for each game named, so a dealt table stays as it was dealt.
inline Json ManualPlay(std::initializer_list<const char*> games) {
  Json settings = Json::object();
  for (const char* g : games) settings[g] = {{"Autocomplete", 0}};
  return settings;
}

// The words of a saved game.
inline std::vector<std::int32_t> ReadWords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int32_t> words;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    words.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                              static_cast<std::uint32_t>(bytes[i + 3]) << 24));
  }
  return words;
}

inline void WriteWords(const std::filesystem::path& file, const std::vector<std::int32_t>& words) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::int32_t w : words) {
    const auto u = static_cast<std::uint32_t>(w);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.write(b, 4);
  }
}

// Moves the top card of saved pile `from` into saved pile `to` (pile-list indices), keeping the
// file's shape otherwise: header of five words, then kind, count, marker, flags and two words a
// card for each pile.
inline std::vector<std::int32_t> MoveSavedCard(std::vector<std::int32_t> words, int from, int to) {
  auto recordAt = [&](int pile) {
    std::size_t at = 5;
    for (int p = 0; p < pile; ++p) at += 4 + 2 * static_cast<std::size_t>(words[at + 1]);
    return at;
  };
  const std::size_t source = recordAt(from);
  const std::size_t cardAt = source + 4 + 2 * static_cast<std::size_t>(words[source + 1] - 1);
  const std::int32_t id = words[cardAt];
  const std::int32_t faceDown = words[cardAt + 1];
  words.erase(words.begin() + static_cast<std::ptrdiff_t>(cardAt),
              words.begin() + static_cast<std::ptrdiff_t>(cardAt + 2));
  --words[source + 1];
  const std::size_t target = recordAt(to);
  const std::size_t end = target + 4 + 2 * static_cast<std::size_t>(words[target + 1]);
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(end), {id, faceDown});
  ++words[target + 1];
  return words;
}

}  // namespace solvenna::testing
