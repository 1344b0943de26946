// Four Leaf Clovers: the whole deck dealt face up into thirteen columns of four, and one
// foundation built up regardless of suit from the Ace to the King four times over. Only a
// column's top card moves: home, or onto another column's top card a rank above or below.
#pragma once

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index. The deck and the transit pile share a code.
namespace fourleafkind {
constexpr int kColumn = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kDeck = 0x400;
constexpr int kTransit = 0x400;
}  // namespace fourleafkind

class FourLeafCloversGame final : public StatsGame {
 public:
  static constexpr int kColumns = 13;
  static constexpr int kTopRow = 7;  // columns 0..6 across the top, 7..12 across the middle
  static constexpr int kCardsPerColumn = 4;

  FourLeafCloversGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;

  FannedPile columns[kColumns];
  Pile foundation;
  Pile deck;
  FannedPile transitPile;
};

}  // namespace solvenna
