// Acme: a one-deck game of the Canfield kind. Four columns built down in suit, a thirteen-card
// reserve that refills empty columns, a stock turned one card at a time with one redeal, and
// four foundations that start with all four cards of the rank the deal turns up first.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace acmekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace acmekind

class AcmeGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 4;
  static constexpr int kReserveCards = 13;
  static constexpr int kRedealLimit = 1;

  AcmeGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile stock;
  WastePile waste;
  FannedPile reserve;
  FannedPile transitPile;

  std::int32_t redeals = 0;
  std::int32_t baseRank = 0;
  std::int32_t drawCount = 1;

 protected:
  void OnTrailerApplied() override;

 private:
  void TapStock();
  // Does the top card of `pile` fit a pile of kind `mask`?
  bool TopFits(Pile* pile, int mask);
  void UpdateStockMarker();
};

}  // namespace solvenna
