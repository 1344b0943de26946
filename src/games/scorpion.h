// The Scorpion family: Scorpion, Scorpion II, Scorpion Tail, Scorpion Head and Applegate. One
// deck in seven columns and no foundations: any face-up card moves with everything lying on it,
// and the suits are built from King down to Ace inside the columns.
#pragma once

#include <cstdint>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"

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
  bool alternatingColours;       // built down in alternating colours (else in suit)
};

inline constexpr ScorpionVariant kScorpionVariants[] = {
    {gameid::kScorpion, 4, false},
    {gameid::kScorpionII, 3, false},
    {gameid::kScorpionTail, 4, true},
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
  bool kingOnAce;                // a King may also go on the Ace of its suit
};

inline constexpr ScorpionHeadVariant kScorpionHeadVariants[] = {
    {gameid::kScorpionHead, 4, 8, 3, 4, false, true, false},
    {gameid::kApplegate, 3, 7, 1, 2, true, false, true},
};

class ScorpionGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;

  ScorpionGame(const Host& host, GameId id);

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
  // Columns that receive face-down cards at the deal.
  std::int32_t faceDownColumns;

 private:
  bool IsColumn(const Pile* pile) const;

  const ScorpionVariant& variant_;
};

class ScorpionHeadGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kMaxReserveCells = 4;

  ScorpionHeadGame(const Host& host, GameId id);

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

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;

 private:
  bool IsColumn(const Pile* pile) const;
  bool IsReserve(const Pile* pile) const;

  const ScorpionHeadVariant& variant_;
};

}  // namespace solvenna
