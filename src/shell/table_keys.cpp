// Keyboard play on the table: focus order, lifting and dropping, tapping.
#include "shell/table_keys.h"

#include <algorithm>
#include <array>

#include "framework/game.h"
#include "model/card_art.h"
#include "model/pile.h"

namespace solvenna {

namespace {

// How far above its place a lifted card shows, at display scale 1.
constexpr int kLiftOffset = 6;

// The point a tap on card `index` of `pile` presses: the middle of its visible corner, or of
// the pile when it is empty.
Point TapPoint(const Pile& pile, int index) {
  Point corner;
  if (index >= 0 && pile.GetCardPos(index, corner)) {
    return {corner.x + std::max(1, displayScale) * 4, corner.y + std::max(1, displayScale) * 4};
  }
  const Rect r = pile.GetRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int FirstFaceUp(const Pile& pile) {
  int first = pile.Count();
  while (first > 0 && !pile.CardAt(first - 1)->IsFaceDown()) --first;
  return first;
}

}  // namespace

std::string CardName(int id) {
  static constexpr std::array<const char*, kRanks> kRankNames = {
      "Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
      "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  static constexpr std::array<const char*, kSuits> kSuitNames = {"spades", "clubs", "hearts",
                                                                 "diamonds"};
  if (id < 0 || id >= kCardsPerDeck) return "card";
  return std::string(kRankNames[static_cast<std::size_t>(id % kRanks)]) + " of " +
         kSuitNames[static_cast<std::size_t>(id / kRanks)];
}

std::vector<Pile*> TableKeys::FocusOrder(const Game& game) {
  std::vector<Pile*> order;
  for (Pile* p : game.piles) {
    if (p->HasFlag(pileflag::kHitTest) && !p->HasFlag(pileflag::kTransit)) order.push_back(p);
  }
  std::stable_sort(order.begin(), order.end(), [](const Pile* a, const Pile* b) {
    const Rect ra = a->GetRect();
    const Rect rb = b->GetRect();
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return order;
}

void TableKeys::Reset() {
  pile_ = 0;
  card_ = -1;
  lifted_ = false;
}

Pile* TableKeys::FocusPile(const Game& game) const {
  const std::vector<Pile*> order = FocusOrder(game);
  if (order.empty()) return nullptr;
  return order[static_cast<std::size_t>(std::clamp(pile_, 0, static_cast<int>(order.size()) - 1))];
}

int TableKeys::FocusCard(const Game& game) const {
  const Pile* pile = FocusPile(game);
  if (pile == nullptr || pile->IsEmpty()) return -1;
  const int top = pile->Count() - 1;
  if (card_ < 0 || card_ > top) return top;
  // Only face-up cards take the focus; a face-down pile is focused at its top.
  return card_ >= FirstFaceUp(*pile) ? card_ : top;
}

bool TableKeys::IsLifted(const Game& game) const { return lifted_ && game.IsDragging(); }

void TableKeys::Normalise(const Game& game) {
  const int count = static_cast<int>(FocusOrder(game).size());
  pile_ = count == 0 ? 0 : std::clamp(pile_, 0, count - 1);
  card_ = FocusCard(game);
}

Rect TableKeys::OutlineRect(const Game& game) const {
  const Pile* pile = FocusPile(game);
  if (pile == nullptr) return {};
  // Round the whole pile, just outside it: the outline never lies over a card of the pile.
  const Rect r = pile->GetRect();
  const int gap = 2 * std::max(1, displayScale);
  return {r.left - gap, r.top - gap, r.right + gap, r.bottom + gap};
}

Rect TableKeys::CardBand(const Game& game) const {
  const Pile* pile = FocusPile(game);
  const int card = FocusCard(game);
  Point corner;
  if (pile == nullptr || card < 0 || !pile->GetCardPos(card, corner)) return {};
  // What shows of the card: its rectangle, cut where the next card covers it.
  Rect r{corner.x, corner.y, corner.x + cardWidth, corner.y + cardHeight};
  Point next;
  if (card + 1 < pile->Count() && pile->GetCardPos(card + 1, next)) {
    if (next.y > corner.y) r.bottom = next.y;
    if (next.x > corner.x && next.y == corner.y) r.right = next.x;
  }
  return r;
}

void TableKeys::PlaceLifted(Game& game) const {
  Pile* target = FocusPile(game);
  if (target == nullptr || !game.IsDragging()) return;
  // The lifted cards hover a little above where they would land on the focused pile.
  int x = 0;
  int y = 0;
  target->GetNextCardPos(x, y);
  const int lift = kLiftOffset * std::max(1, displayScale);
  // The drag keeps the stylus at its offset from the cards' corner; the driver of that offset
  // is the corner itself here.
  game.DragTo(x - lift, y - lift);
}

void TableKeys::Lift(Game& game, bool tapWhenRefused) {
  Pile* pile = FocusPile(game);
  if (pile == nullptr) return;
  game.FlushMoves();
  const int card = FocusCard(game);
  if (card >= 0 && !pile->CardAt(card)->IsFaceDown()) {
    Point corner;
    pile->GetCardPos(card, corner);
    // Pressed at the card's corner, so the lifted cards follow the corner exactly.
    if (game.BeginDrag(pile, card, corner.x, corner.y)) {
      game.dragging = true;
      lifted_ = true;
      return;
    }
  }
  if (!tapWhenRefused) return;
  const Point p = TapPoint(*pile, card);
  game.OnStylusDown(p.x, p.y);
  game.OnStylusUp(p.x, p.y);
}

void TableKeys::Drop(Game& game) {
  Pile* target = FocusPile(game);
  lifted_ = false;
  if (!game.IsDragging()) return;
  if (target != nullptr && game.transit != nullptr && !game.CanDrop(target, game.transit)) {
    target = nullptr;
  }
  game.DropOn(target);
  game.dragging = false;
}

bool TableKeys::Press(Game& game, Key key) {
  if (game.IsMenuOpen() || game.IsConfirmOpen()) return false;
  if (lifted_ && !game.IsDragging()) lifted_ = false;  // a mouse press took the lift over
  const bool wasShown = shown_;
  shown_ = true;
  Normalise(game);
  const int piles = static_cast<int>(FocusOrder(game).size());
  if (piles == 0) return false;
  const Pile* pile = FocusPile(game);
  const int first = pile->IsEmpty() ? -1 : FirstFaceUp(*pile);
  switch (key) {
    case Key::kLeft:
      pile_ = std::max(0, pile_ - 1);
      card_ = -1;
      break;
    case Key::kRight:
      pile_ = std::min(piles - 1, pile_ + 1);
      card_ = -1;
      break;
    case Key::kHome:
      pile_ = 0;
      card_ = -1;
      break;
    case Key::kEnd:
      pile_ = piles - 1;
      card_ = -1;
      break;
    case Key::kUp:
      if (!lifted_ && card_ > first && first >= 0) --card_;
      break;
    case Key::kDown:
      if (!lifted_ && card_ >= 0 && card_ < pile->Count() - 1) ++card_;
      break;
    case Key::kSpace:
    case Key::kEnter:
      if (lifted_) {
        Drop(game);
      } else {
        Lift(game, key == Key::kEnter);
      }
      break;
    case Key::kEscape:
      if (!lifted_) {
        shown_ = wasShown;
        return false;
      }
      lifted_ = false;
      game.CancelDrag();
      break;
  }
  Normalise(game);
  if (lifted_) PlaceLifted(game);
  return true;
}

}  // namespace solvenna
