// Aunt Mary, Brisbane and Australian Patience: one deck, four foundations built up in suit from
// the Ace, six or seven columns from which groups of face-up cards are moved, and (but for
// Brisbane, which deals every card) a stock turned once, one card at a time, onto a waste.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace auntmarykind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace auntmarykind

// One row of the family's table.
struct AuntMaryVariant {
  // What may be lifted from a column: a run that follows the build, or any face-up group.
  enum class Lift { kRun, kAnyGroup };
  // When a card above a Two goes up by itself.
  enum class Safety {
    kOtherColourCaughtUp,  // two foundations of the other colour show at least the rank below
    kAllCaughtUp,          // all four foundations show at least the rank below
    kAlways,
  };

  GameId id;
  std::int16_t columns;
  std::int16_t passes;    // over the columns; kUntilEmpty deals the whole deck
  bool hidesUnderPass;    // a card dealt in pass r to column i > r lands face down
  bool hasStock;          // the cards not dealt are turned onto a waste
  std::int16_t downStep;  // fan step after a face-down card, at scale 1
  Lift lift;
  Build build;
  bool emptyTakesKingsOnly;
  Safety safety;
};

// The passes of a deal of the whole deck.
inline constexpr int kAuntMaryUntilEmpty = kCardsPerDeck;

// id, columns, passes, hides under the pass, stock, step after a face-down card, lift, build,
// an empty column takes only a King, automatic-play rule.
inline constexpr AuntMaryVariant kAuntMaryVariants[] = {
    {gameid::kAuntMary, 6, 6, true, true, 10, AuntMaryVariant::Lift::kRun, Build::AlternateDown,
     true, AuntMaryVariant::Safety::kOtherColourCaughtUp},
    {gameid::kBrisbane, 7, kAuntMaryUntilEmpty, true, false, 3, AuntMaryVariant::Lift::kAnyGroup,
     Build::AnySuitDown, false, AuntMaryVariant::Safety::kAllCaughtUp},
    {gameid::kAustralianPatience, 7, 4, false, true, 10, AuntMaryVariant::Lift::kAnyGroup,
     Build::SameSuitDown, true, AuntMaryVariant::Safety::kAlways},
};

class AuntMaryGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxColumns = 7;
  static constexpr int kUntilEmpty = kAuntMaryUntilEmpty;
  static constexpr const auto& kVariants = kAuntMaryVariants;

  AuntMaryGame(const Host& host, const AuntMaryVariant& variant);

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

  const AuntMaryVariant& Variant() const { return variant_; }
  int ColumnCount() const { return variant_.columns; }

  Pile foundations[kFoundations];
  FannedPile columns[kMaxColumns];  // the first ColumnCount() are in play
  Pile waste;                       // on the table only with a stock
  Pile stock;
  FannedPile transitPile;

 private:
  bool FitsColumn(const Card& card, const Pile& column) const;

  const AuntMaryVariant& variant_;
};

}  // namespace solvenna
