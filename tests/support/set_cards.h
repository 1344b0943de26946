// Laying cards on a pile through the driver's `set` for the tests that build positions. `set`
// takes no table with a card more often than the game's deck holds it, so a card laid where the
// deal put it elsewhere is first taken off the pile it lies on.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/play.h"

namespace solvenna::testing {

// The piles a test laid itself since the last deal; cards are taken off them only when no other
// pile holds the card.
class LaidPiles {
 public:
  // Notes a command line passing to the driver: a new deal or table forgets the laid piles.
  void Saw(const std::string& line) {
    for (const char* reset : {"deal", "game", "load", "command"}) {
      if (line.rfind(reset, 0) == 0) piles_.clear();
    }
  }
  void Add(int pile) { piles_.insert(pile); }
  bool Has(int pile) const { return piles_.count(pile) != 0; }

 private:
  std::set<int> piles_;
};

// `set P C...` on `driver` (cards in `set` notation, "12" or "40d"), after taking each card the
// deck could not hold once more off the other piles: topmost copies first, from the piles the
// test did not lay before those it did, the last pile first (the stock and the waste usually
// come last in a game's pile list, the piles tests lay first).
inline void SetCards(PlayDriver& driver, LaidPiles& laid, int pile,
                     const std::vector<std::string>& cards) {
  auto ask = [&driver](const std::string& line) {
    return nlohmann::json::parse(driver.Execute(line));
  };
  const nlohmann::json state = ask("state");
  nlohmann::json piles = state.value("piles", nlohmann::json::array());
  const int copies = state.value("copies", 1);
  std::vector<int> count(52, 0);
  for (const std::string& c : cards) {
    const int id = std::atoi(c.c_str());
    if (id >= 0 && id < 52) ++count[static_cast<std::size_t>(id)];
  }
  for (std::size_t p = 0; p < piles.size(); ++p) {
    if (static_cast<int>(p) == pile) continue;
    for (const nlohmann::json& c : piles[p]["cards"]) ++count[c[0].get<std::size_t>()];
  }
  std::set<int> changed;
  for (const bool laidPiles : {false, true}) {
    for (int p = static_cast<int>(piles.size()) - 1; p >= 0; --p) {
      if (p == pile || laid.Has(p) != laidPiles) continue;
      nlohmann::json& lying = piles[static_cast<std::size_t>(p)]["cards"];
      for (std::size_t i = lying.size(); i-- > 0;) {
        const std::size_t id = lying[i][0].get<std::size_t>();
        if (count[id] <= copies) continue;
        --count[id];
        lying.erase(i);
        changed.insert(p);
      }
    }
  }
  for (int p : changed) {
    std::string line = "set " + std::to_string(p);
    for (const nlohmann::json& c : piles[static_cast<std::size_t>(p)]["cards"]) {
      line += " " + std::to_string(c[0].get<int>()) + (c[1].get<int>() != 0 ? "d" : "");
    }
    ASSERT_TRUE(ask(line).contains("ok")) << line;
  }
  std::string line = "set " + std::to_string(pile);
  for (const std::string& c : cards) line += " " + c;
  const nlohmann::json answer = ask(line);
  ASSERT_TRUE(answer.contains("ok")) << line << ": " << answer.dump();
  laid.Add(pile);
}

}  // namespace solvenna::testing
