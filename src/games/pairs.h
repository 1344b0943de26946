// Block Ten, Simple Pairs and Criss Cross: cards dealt into a grid of cells are taken away in
// pairs (two cards of one rank, or in Block Ten two cards worth ten together), and every cell
// emptied is refilled from the stock at once.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; cells add their index.
namespace pairskind {
constexpr int kStock = 0x100;
constexpr int kDiscard = 0x200;
constexpr int kCell = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace pairskind

// What makes two cards a pair.
enum class PairRule : std::int8_t {
  kTens,      // Ace to Ten summing to ten, court cards of one rank
  kSameRank,  // two cards of one rank, from cells only
  kCross,     // two cards of one rank; the stock's card may also be put on the centre cell
};

// One row of the family's table.
struct PairsVariant {
  GameId id;
  std::int16_t cells;
  PairRule rule;
  bool stockFaceUp;  // the stock is turned up and its top card plays
};

// id, cells, pair rule, stock face up.
inline constexpr PairsVariant kPairsVariants[] = {
    {gameid::kBlockTen, 9, PairRule::kTens, false},
    {gameid::kSimplePairs, 9, PairRule::kSameRank, false},
    {gameid::kCrissCross, 5, PairRule::kCross, true},
};

class BlockTenGame final : public StatsGame {
 public:
  static constexpr int kMaxCells = 9;
  static constexpr int kCentreCell = 1;  // Criss Cross: the cell in the middle of the cross
  static constexpr const auto& kVariants = kPairsVariants;

  BlockTenGame(const Host& host, const PairsVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  const PairsVariant& Variant() const { return variant_; }

  Pile cells[kMaxCells];
  FannedPile discard;
  Pile stock;
  Pile transitPile;

 private:
  // Does the top pair of this cell leave the table?
  bool HoldsPair(int cell) const;

  const PairsVariant& variant_;
};

}  // namespace solvenna
