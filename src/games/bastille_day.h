// Bastille Day: two decks, eight foundations built up in suit, eight columns built down in
// alternating colours, a stock turned once onto a waste, an open reserve of nine cards and a
// closed reserve holding the eight Kings that is uncovered once the open reserve is used up.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace bastillekind {
constexpr int kFoundation = 0x100;
constexpr int kColumn = 0x200;
constexpr int kOpenReserve = 0x400;
constexpr int kStock = 0x800;
constexpr int kWaste = 0x1000;
constexpr int kClosedReserve = 0x2000;
constexpr int kTransit = 0x4000;
}  // namespace bastillekind

class BastilleDayGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 8;
  static constexpr int kRedealLimit = 0;

  BastilleDayGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;

  bool ShowOptions() override;

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile openReserve;
  Pile waste;
  Pile stock;
  Pile closedReserve;
  FannedPile transitPile;

  // The waste is never turned back: the count stays at the limit of 0.
  std::int32_t redeals = 0;
};

}  // namespace solvenna
