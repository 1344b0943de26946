// Sultan: two decks, nine foundations in a square around a King that is never built on, eight
// one-card reserves refilled from the waste, a stock turned one card at a time and two redeals.
// Every foundation but the centre one is built up in suit, from the King round to the Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and reserves add their index.
namespace sultankind {
constexpr int kFoundation = 0x100;
constexpr int kStock = 0x200;
constexpr int kWaste = 0x400;
constexpr int kReserve = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kCentre = kFoundation + 4;  // the King no card is played on
}  // namespace sultankind

class SultanGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 9;
  static constexpr int kReserves = 8;
  static constexpr int kMaxRedeals = 2;

  SultanGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;

  std::int32_t RedealsUsed() const { return redealsUsed_; }

  Pile foundations[kFoundations];
  Pile reserves[kReserves];
  Pile stock;
  Pile waste;
  FannedPile transitPile;

 protected:
  void OnTrailerApplied() override;

 private:
  // A card that plays by itself: recorded with the move before it, or not at all right after
  // the deal, when there is nothing to undo it with.
  void QueueAutomatic(Pile* from, Pile* to, int leaveFace);

  std::int32_t redealsUsed_ = 0;
};

}  // namespace solvenna
