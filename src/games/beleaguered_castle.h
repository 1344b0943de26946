// The Beleaguered Castle family: Canister, British Canister, American Canister, Beleaguered
// Castle and Selective Castle. The whole deck is dealt face up into eight columns and played to
// four foundations; no stock, no cells.
#pragma once

#include <cstdint>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace castlekind {
constexpr int kFoundation = 0x100;
constexpr int kDeck = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace castlekind

// What may be lifted off a column.
enum class CastleLift {
  kAnyRun,          // a run down by one rank, suits and colours free
  kAlternatingRun,  // a run down by one rank in alternating colours
  kTopCard,
};

// What a column is built down with: any suit, or the other colour.
enum class CastleBuild { kAnySuit, kOtherColour };

enum class CastleEmptyColumn { kAnyCard, kKingOnly };

// Automatic play to the foundations. Common: a card waits until two foundations of the other
// colour have caught up. Canister: until all three other foundations have.
enum class CastleAutoRule { kNone, kCommon, kCanister };

// Rows: foundations over eight downward columns. Castle: the foundations in one column in the
// middle, four rows fanned to the right on either side.
enum class CastleLayout { kRows, kCastle };

struct CastleVariant {
  GameId id;
  CastleLift lift;
  CastleBuild build;
  CastleEmptyColumn emptyColumn;
  bool kingOnAce;     // a column also takes a King on an Ace
  bool acesFirst;     // the Aces start on the foundations
  bool floatingBase;  // the first foundation card sets every foundation's base; Ace after King
  CastleAutoRule autoRule;
  CastleLayout layout;
};

inline constexpr CastleVariant kCastleVariants[] = {
    {gameid::kCanister, CastleLift::kAnyRun, CastleBuild::kAnySuit, CastleEmptyColumn::kAnyCard,
     false, false, false, CastleAutoRule::kCanister, CastleLayout::kRows},
    {gameid::kBritishCanister, CastleLift::kTopCard, CastleBuild::kOtherColour,
     CastleEmptyColumn::kKingOnly, false, false, false, CastleAutoRule::kCommon,
     CastleLayout::kRows},
    {gameid::kAmericanCanister, CastleLift::kAlternatingRun, CastleBuild::kOtherColour,
     CastleEmptyColumn::kAnyCard, false, false, false, CastleAutoRule::kCommon,
     CastleLayout::kRows},
    {gameid::kBeleagueredCastle, CastleLift::kTopCard, CastleBuild::kAnySuit,
     CastleEmptyColumn::kAnyCard, false, true, false, CastleAutoRule::kCommon,
     CastleLayout::kCastle},
    {gameid::kSelectiveCastle, CastleLift::kTopCard, CastleBuild::kAnySuit,
     CastleEmptyColumn::kAnyCard, true, false, true, CastleAutoRule::kNone, CastleLayout::kCastle},
};

class CanisterGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 8;

  CanisterGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;
  bool ShowOptions() override;

  // May `card` go on foundation `pile`? `choosing`: a card dropped by the player, who alone may
  // pick Selective Castle's base rank.
  bool FoundationAccepts(const Pile* pile, const Card& card, bool choosing) const;
  bool ColumnAccepts(const Pile* pile, const Card& card) const;
  const CastleVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile deck;
  FannedPile transitPile;
  // Selective Castle: the rank every foundation starts with, -1 while none holds a card.
  std::int16_t baseRank = -1;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  void PlacePiles();
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  // May the next card of foundation `index`, which holds `count` cards, go up by itself?
  bool IsSafe(int index, int count) const;
  // Selective Castle: the base rank follows the foundations (fixed by the first card, freed when
  // they are all empty again), and the empty foundations show it.
  void FollowBaseRank();
  void ShowBaseRank();

  CastleVariant variant_;
};

}  // namespace solvenna
