// The Lanes family: Lanes, Q.C., Thirty Six and Floradora. Six columns built downwards,
// foundations built up in suit from the Ace, and a stock turned one card at a time onto a waste,
// with at most one redeal.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns and foundations add their index.
namespace laneskind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kKingPile = 0x2000;
}  // namespace laneskind

// One row of the family's table.
struct LanesVariant {
  // What a card must be, besides one rank lower, to go on a column's top card.
  // Which foundations must have caught up before a card above a Two goes up by itself.
  enum class Safety { kOtherColour, kSameSuit, kAll };

  GameId id;
  std::int16_t decks;
  std::int16_t foundations;
  std::int16_t passes;  // cards dealt to each column
  Build build;
  std::int16_t redealLimit;
  bool acesDealt;          // the four Aces start on the foundations
  bool liftsRuns;          // a run descending by one rank, of any suits, is lifted together
  bool wasteFillsColumns;  // the waste's top card goes to an empty or fitting column by itself
  bool kingPile;           // Kings go to a pile of their own; foundations end at the Queen
  bool neverLost;
  Safety safety;
  std::int16_t caughtUp;  // foundations of `safety` that must show at least the rank below
};

// Decks, foundations, cards per column, column build, redeal limit, Aces dealt, lifts runs,
// waste fills columns, King pile, never lost, safety rule, foundations caught up.
inline constexpr LanesVariant kLanesVariants[] = {
    {gameid::kLanes, 1, 4, 3, Build::AlternateDown, 1, true, false, false, false, false,
     LanesVariant::Safety::kOtherColour, 2},
    {gameid::kQC, 2, 8, 4, Build::SameSuitDown, 1, false, false, true, false, false,
     LanesVariant::Safety::kSameSuit, 2},
    {gameid::kThirtySix, 1, 4, 6, Build::AnySuitDown, 0, false, true, false, false, true,
     LanesVariant::Safety::kAll, 4},
    {gameid::kFloradora, 2, 8, 6, Build::AnySuitDown, 0, false, false, false, true, false,
     LanesVariant::Safety::kAll, 8},
};

class LanesGame final : public StatsGame {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kMaxFoundations = 8;
  static constexpr const auto& kVariants = kLanesVariants;

  LanesGame(const Host& host, const LanesVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  void OnMoveDone(Move* move) override;

  const LanesVariant& Variant() const { return variant_; }

  FannedPile columns[kColumns];
  Pile foundations[kMaxFoundations];
  Pile waste;
  Pile stock;
  Pile kingPile;
  FannedPile transitPile;

  std::int32_t columnCount = kColumns;
  std::int32_t foundationCount = 0;
  std::int32_t redealLimit = 0;
  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  // A redeal that would bring cards back: one left, and a waste to turn over.
  bool CanRedeal() const;
  void TapStock();
  void SetMarkers();
  void UpdateStockCross();

  const LanesVariant& variant_;
};

}  // namespace solvenna
