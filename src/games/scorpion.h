// The Scorpion family: Scorpion, Scorpion II, Scorpion Tail, Scorpion Head and Applegate. One
// deck in seven columns and no foundations: any face-up card moves with everything lying on it,
// and the suits are built from King down to Ace inside the columns.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles of Scorpion, Scorpion II and Scorpion Tail; columns add their index.
namespace scorpionkind {
constexpr int kStock = 0x100;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace scorpionkind

// Kind codes of the piles of Scorpion Head and Applegate; cells and columns add their index.
namespace scorpionheadkind {
constexpr int kReserve = 0x100;
constexpr int kColumn = 0x200;
constexpr int kTransit = 0x1000;
}  // namespace scorpionheadkind

// The games with a three-card stock.
struct ScorpionVariant {
  GameId id;
  std::int32_t faceDownColumns;  // columns 0.. that keep three cards face down at the deal
  Build build;                   // down in suit or in alternating colours
};

inline constexpr ScorpionVariant kScorpionVariants[] = {
    {gameid::kScorpion, 4, Build::SameSuitDown},
    {gameid::kScorpionII, 3, Build::SameSuitDown},
    {gameid::kScorpionTail, 4, Build::AlternateDown},
};

// The games with reserve cells instead of a stock.
struct ScorpionHeadVariant {
  GameId id;
  std::int16_t reserveCells;
  std::int16_t dealPasses;       // passes over the columns (a short last one when the deck ends)
  std::int16_t firstDownColumn;  // columns from this one keep their first cards face down
  std::int16_t downPasses;       // that many
  bool dealsReserve;             // the cards left after the columns go face up into the cells
  bool cellsTakeCards;           // an empty cell takes a single card
  Build build;                   // down in suit; wrapping: a King also goes on its Ace
};

inline constexpr ScorpionHeadVariant kScorpionHeadVariants[] = {
    {gameid::kScorpionHead, 4, 8, 3, 4, false, true, Build::SameSuitDown},
    {gameid::kApplegate, 3, 7, 1, 2, true, false, Build::SameSuitDown.Wrapping()},
};

class ScorpionGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr const auto& kVariants = kScorpionVariants;

  ScorpionGame(const Host& host, const ScorpionVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  const ScorpionVariant& Variant() const { return variant_; }

  Pile stock;
  FannedPile columns[kColumns];
  FannedPile transitPile;

 private:
  const ScorpionVariant& variant_;
};

class ScorpionHeadGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kMaxReserveCells = 4;
  static constexpr const auto& kVariants = kScorpionHeadVariants;

  ScorpionHeadGame(const Host& host, const ScorpionHeadVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  const ScorpionHeadVariant& Variant() const { return variant_; }

  Pile reserve[kMaxReserveCells];
  FannedPile columns[kColumns];
  FannedPile transitPile;

 private:
  const ScorpionHeadVariant& variant_;
};

}  // namespace solvenna
