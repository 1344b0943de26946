// Alternation: four foundations in alternating colours, two built up from an Ace and two down
// from a King, four free columns fed from the waste, and a stock turned one card at a time with
// two redeals.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace alternationkind {
constexpr int kColumn = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kTransit = 0x400;
constexpr int kStock = 0x800;
constexpr int kWaste = 0x1000;
}  // namespace alternationkind

class AlternationGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 4;
  static constexpr int kRedealLimit = 2;

  AlternationGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void OnMoveDone(Move* move) override;

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  Pile waste;
  FannedPile transitPile;

  std::int32_t redeals = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void TapStock();
  void UpdateStockMarker();
};

}  // namespace solvenna
