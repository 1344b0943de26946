// The Mystique family: Mystique, Munger and Minerva. Seven columns of four cards, alternately
// face down and face up, a face-up reserve and a stock turned one card at a time onto a waste;
// columns are built down in alternating colours to free cards for foundations built up in suit
// from the Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace mystiquekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace mystiquekind

// One row of the family's table.
struct MystiqueVariant {
  GameId id;
  std::int16_t reserveCards;
  bool kingsOnly;  // an empty column takes only a King (with what lies on it)
  std::int16_t redeals;
};

// Reserve cards, kings only, redeals. The stock keeps what the columns (28 cards) and the
// reserve leave of the deck.
inline constexpr MystiqueVariant kMystiqueVariants[] = {
    {gameid::kMystique, 9, false, 0},
    {gameid::kMunger, 7, true, 0},
    {gameid::kMinerva, 11, true, 1},
};

class MystiqueGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 7;
  static constexpr const auto& kVariants = kMystiqueVariants;

  MystiqueGame(const Host& host, const MystiqueVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  void OnMoveDone(Move* move) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;

  bool ShowOptions() override;

  const MystiqueVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile waste;
  FannedPile reserve;
  Pile stock;
  FannedPile transitPile;

  std::int32_t redealsUsed = 0;
  std::int32_t redealsAllowed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void TurnStock();

  const MystiqueVariant& variant_;
};

}  // namespace solvenna
