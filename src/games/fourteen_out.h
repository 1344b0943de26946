// Fourteen Out: the whole deck in twelve fanned columns; the top cards of two columns whose
// values add up to fourteen leave together for the discard pile.
#pragma once

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index.
namespace fourteenkind {
constexpr int kStock = 0x100;
constexpr int kDiscard = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace fourteenkind

class FourteenOutGame final : public StatsGame {
 public:
  static constexpr int kColumns = 12;
  static constexpr int kPairTotal = 14;  // values Ace 1 ... King 13

  FourteenOutGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile*, int) override {}
  bool CanDrag(Pile* pile, int index) override;
  void DropOn(Pile* target) override;
  void OnMoveDone(Move* move) override;
  void AutoMoves() override {}

  static bool Pairs(const Card& a, const Card& b);

  FannedPile columns[kColumns];
  Pile stock;
  FannedPile discard;
  FannedPile transitPile;
};

}  // namespace solvenna
