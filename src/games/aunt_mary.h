// Aunt Mary, Brisbane and Australian Patience: one deck, four foundations built up in suit from
// the Ace, six or seven columns from which groups of face-up cards are moved, and (but for
// Brisbane, which deals every card) a stock turned once, one card at a time, onto a waste.
#pragma once

#include <cstdint>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"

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
  enum class Lift { kAlternateRun, kAnyGroup };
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

// The variant of `id`; null when `id` is not of this family.
const AuntMaryVariant* FindAuntMaryVariant(GameId id);

class AuntMaryGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxColumns = 7;
  static constexpr int kUntilEmpty = kCardsPerDeck;

  AuntMaryGame(const Host& host, GameId id);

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

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  bool FitsColumn(const Card& card, const Pile& column) const;

  const AuntMaryVariant& variant_;
};

}  // namespace solvenna
