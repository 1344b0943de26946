// The table and the bar as an assistive technology sees them: the table a tree of piles (lists
// named by role and place) holding their cards, the open popup menu a menu of its items, the
// bar's buttons push buttons with their commands' names. Installed once for the process.
#pragma once

#include <string>
#include <vector>

namespace solvenna {

class Game;
class Pile;

class GameView;

// Makes Qt build the interfaces below for every GameView and ButtonBar.
void InstallTableAccessibility();
// After the table changed: the interfaces of its piles and cards are made anew when asked for.
void ForgetTableChildren(GameView* view);

// The accessible name of a pile: its role and place among the piles of that role in reading
// order ("Column 3", "Foundation 1"), with the count for a stock ("Stock, 24 cards").
std::string PileAccessibleName(const Game& game, const Pile& pile);

// One line for the change between two settled tables ("Seven of hearts onto eight of spades",
// "Dealt a new row", "You won!"); empty when nothing changed.
struct TableCards {
  std::vector<std::vector<std::pair<int, bool>>> piles;  // card id, face down; bottom first
  std::vector<std::string> names;                        // each pile's accessible name
  bool won = false;
  bool operator==(const TableCards&) const = default;
};
TableCards ReadTableCards(Game& game);
std::string DescribeChange(const TableCards& before, const TableCards& after);

}  // namespace solvenna
