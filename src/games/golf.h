// Golf: seven columns of five face-up cards played one at a time onto a single foundation, one
// rank above or below its top card, with a stock turned onto the foundation card by card.
#pragma once

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index.
namespace golfkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace golfkind

class GolfGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kCardsPerColumn = 5;

  GolfGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  void DropOn(Pile* target) override;
  // Golf keeps no clock: no move starts it.
  void AutoMoves() override {}

  // `card` may go on a foundation topped by `top`: ranks one apart, nothing on a King.
  static bool FitsOn(const Card& card, const Card& top);
  bool FitsFoundation(const Card& card) const;

  FannedPile columns[kColumns];
  Pile stock;
  FannedPile foundation;
  FannedPile transitPile;
};

}  // namespace solvenna
