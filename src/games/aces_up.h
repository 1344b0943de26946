// Aces Up and Firing Squad: four columns take one card each from the stock per tap, and a
// column's top card is discarded while another column shows a higher card of its suit (Aces
// high). Only the four Aces should remain. Firing Squad adds a one-card reserve.
#pragma once

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index.
namespace acesupkind {
constexpr int kStock = 0x100;
constexpr int kReserve = 0x200;
constexpr int kDiscard = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace acesupkind

struct AcesUpVariant {
  GameId id;
  bool hasReserve;  // a one-card reserve beside the discard pile
};

inline constexpr AcesUpVariant kAcesUpVariants[] = {
    {gameid::kAcesUp, false},
    {gameid::kFiringSquad, true},
};

class AcesUpGame final : public StatsGame {
 public:
  static constexpr int kColumns = 4;
  static constexpr const auto& kVariants = kAcesUpVariants;

  AcesUpGame(const Host& host, const AcesUpVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  void AutoMoves() override;

  bool HasReserve() const { return variant_.hasReserve; }

  Pile discard;
  FannedPile columns[kColumns];
  Pile stock;
  Pile reserve;  // in the pile list in Firing Squad only
  FannedPile transitPile;

 private:
  // May `card`, the top card of column `from`, be discarded?
  bool CanDiscard(const Pile* from, const Card& card) const;
  void DealRow();

  const AcesUpVariant& variant_;
};

}  // namespace solvenna
