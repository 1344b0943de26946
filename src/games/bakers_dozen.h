// The Baker's Dozen family: Bakers Dosen, Martha, Castles in Spain, Spanish Patience and
// Portuguese Solitaire. The whole deck is dealt to twelve or thirteen columns of four and played
// to four foundations built up in suit from the Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace bakerskind {
constexpr int kDeck = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace bakerskind

// What an empty column takes.
enum class BakersEmpty : std::int8_t { kNothing, kAnyCard, kSingleCard, kKingOnly };

// One row of the family's table.
struct BakersVariant {
  GameId id;
  std::int32_t columns;
  Build build;
  BakersEmpty empty;
  bool kingsToBottom;  // after the deal every King goes under its column
  bool acesFirst;      // the Aces start on the foundations, the columns alternate in face
  bool liftsRuns;      // face-up runs in alternating colours may be lifted, not only top cards
};

inline constexpr BakersVariant kBakersVariants[] = {
    {gameid::kBakersDosen, 13, Build::AnySuitDown, BakersEmpty::kNothing, true, false, false},
    {gameid::kMartha, 12, Build::AlternateDown, BakersEmpty::kSingleCard, false, true, true},
    {gameid::kCastlesInSpain, 13, Build::AlternateDown, BakersEmpty::kAnyCard, false, false, false},
    {gameid::kSpanishPatience, 13, Build::AnySuitDown, BakersEmpty::kAnyCard, false, false, false},
    {gameid::kPortugueseSolitaire, 13, Build::AnySuitDown, BakersEmpty::kKingOnly, false, false,
     false},
};

class BakersDozenGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxColumns = 13;
  static constexpr const auto& kVariants = kBakersVariants;

  BakersDozenGame(const Host& host, const BakersVariant& variant);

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

  bool ShowOptions() override;

  const BakersVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kMaxColumns];
  Pile deck;
  FannedPile transitPile;

  std::int32_t columnCount = 13;
  std::int32_t topRowCount = 7;
  std::int32_t bottomRowCount = 6;

 private:
  const BakersVariant& variant_;
};

}  // namespace solvenna
