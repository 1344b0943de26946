// The Duke family: Duke, Dutchess, Gate and Little Gate. One deck, four foundations built up in
// suit, columns built down in alternating colours, fanned reserves that refill empty columns, and
// a stock turned one card at a time onto a waste.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations, reserves and columns add their index.
namespace dukekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace dukekind

// One row of the family's table.
struct DukeVariant {
  enum class Layout { kDuke, kGate, kLittleGate };

  GameId id;
  Layout layout;
  std::int16_t reserves;
  std::int16_t reserveCards;  // dealt to each reserve
  std::int16_t columns;
  std::int16_t redealLimit;
  bool fillsFromWaste;  // an empty column takes the waste's top card once the reserves are empty
  bool choosesBase;     // the first foundation card fixes the rank every foundation starts with
  bool reservesFanDown;
};

// Layout, reserves, cards per reserve, columns, redeal limit, fills from the waste, chooses the
// base rank, reserves fanned downwards.
inline constexpr DukeVariant kDukeVariants[] = {
    {gameid::kDuke, DukeVariant::Layout::kDuke, 4, 3, 4, 2, false, false, false},
    {gameid::kDutchess, DukeVariant::Layout::kDuke, 4, 3, 4, 1, true, true, false},
    {gameid::kGate, DukeVariant::Layout::kGate, 2, 5, 8, 0, true, false, false},
    {gameid::kLittleGate, DukeVariant::Layout::kLittleGate, 2, 5, 4, 0, true, false, true},
};

class DukeGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxReserves = 4;
  static constexpr int kMaxColumns = 8;
  static constexpr const auto& kVariants = kDukeVariants;

  DukeGame(const Host& host, const DukeVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  void OnMoveDone(Move* move) override;

  const DukeVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile reserves[kMaxReserves];
  FannedPile columns[kMaxColumns];
  Pile waste;
  Pile stock;
  FannedPile transitPile;

  std::int32_t redealLimit = 0;
  std::int32_t redealsUsed = 0;
  // The rank every foundation starts with, -1 while none is chosen (only Dutchess chooses one).
  std::int16_t baseRank = -1;

 protected:
  void OnTrailerApplied() override;

 private:
  bool FoundationsEmpty() const;
  void TapStock();
  // The pile whose top card fills an empty column: the first reserve holding a card, else the
  // waste where the variant allows it; null when there is none.
  Pile* ColumnFiller();
  void FollowBaseRank(Move& move);
  // Dutchess: the base rank from the first foundation holding a card; false when all are empty.
  bool TakeBaseFromFoundations();
  void ShowFoundationMarkers();
  void UpdateStockCross();

  const DukeVariant& variant_;
};

}  // namespace solvenna
