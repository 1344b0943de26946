// Play on the table by keyboard: a focus that walks the piles in reading order and the face-up
// cards of a pile, lifting and dropping cards by the rules a drag follows, and tapping the piles
// that act on a tap. Free of any toolkit: the view turns key presses into these calls.
#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace solvenna {

class Game;
class Pile;

class TableKeys {
 public:
  enum class Key { kLeft, kRight, kUp, kDown, kHome, kEnd, kSpace, kEnter, kEscape };

  // Applies one key to `game`; false when the key means nothing on the table now (the view then
  // leaves it to others).
  bool Press(Game& game, Key key);
  // The piles the focus visits, in reading order of their places (top to bottom, then left to
  // right): every pile the stylus can hit.
  static std::vector<Pile*> FocusOrder(const Game& game);

  // The focused pile and card (-1: the pile itself, when empty); null when there is no pile.
  Pile* FocusPile(const Game& game) const;
  int FocusCard(const Game& game) const;
  bool IsLifted(const Game& game) const;
  // Where the outline goes, in table pixels: round the focused pile, just outside it.
  Rect OutlineRect(const Game& game) const;
  // What shows of the focused card (empty when the pile is): the view marks it on the outline's
  // sides, outside the pile, so no card's index is ever covered.
  Rect CardBand(const Game& game) const;
  // The outline shows after a key and hides after a mouse press, until the next key.
  bool OutlineShown() const { return shown_; }
  void HideOutline() { shown_ = false; }
  // A new game or deal: the focus starts again on the first pile.
  void Reset();

 private:
  void Normalise(const Game& game);
  void PlaceLifted(Game& game) const;
  void Lift(Game& game, bool tapWhenRefused);
  void Drop(Game& game);

  int pile_ = 0;  // in FocusOrder
  int card_ = -1;
  bool shown_ = false;
  bool lifted_ = false;
};

// The name of a card as the screen reader says it ("Seven of hearts").
std::string CardName(int id);

}  // namespace solvenna
