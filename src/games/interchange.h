// The Interchange family: Interchange, Alternations, Unlimited and Breakwater. Two decks, eight
// foundations built up in suit from the Ace, seven columns dealt alternately face up and face
// down, and a stock turned one card at a time onto a waste.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace interchangekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace interchangekind

// When a card above a Two goes up to its foundation by itself.
enum class InterchangeSafety {
  kSuitCaughtUp,    // both foundations of its suit show at least the rank below it
  kColourAbove,     // all four foundations of the other colour show a higher rank
  kAllOthersAbove,  // seven foundations show a higher rank
};

inline constexpr std::int32_t kInterchangeUnlimited = 1000000;  // no redeal limit

// One row of the family's table.
struct InterchangeVariant {
  GameId id;
  Build build;     // of the columns, and of the runs lifted from them
  bool kingsOnly;  // an empty column takes only a King
  std::int32_t redealLimit;
  InterchangeSafety safety;
};

inline constexpr InterchangeVariant kInterchangeVariants[] = {
    {gameid::kInterchange, Build::SameSuitDown, true, 0, InterchangeSafety::kSuitCaughtUp},
    {gameid::kAlternations, Build::AlternateDown, false, 0, InterchangeSafety::kColourAbove},
    {gameid::kUnlimited, Build::SameSuitDown, true, kInterchangeUnlimited,
     InterchangeSafety::kSuitCaughtUp},
    {gameid::kBreakwater, Build::AnySuitDown, false, 0, InterchangeSafety::kAllOthersAbove},
};

class InterchangeGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 7;
  static constexpr const auto& kVariants = kInterchangeVariants;

  InterchangeGame(const Host& host, const InterchangeVariant& variant);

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

  const InterchangeVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile waste;
  Pile stock;
  FannedPile transitPile;

  std::int32_t redeals = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void TapStock();
  void UpdateStockMarker();

  const InterchangeVariant& variant_;
};

}  // namespace solvenna
