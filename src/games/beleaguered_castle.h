// The Beleaguered Castle family: Canister, British Canister, American Canister, Beleaguered
// Castle and Selective Castle. The whole deck is dealt face up into eight columns and played to
// four foundations; no stock, no cells.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace castlekind {
constexpr int kFoundation = 0x100;
constexpr int kDeck = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace castlekind

enum class CastleEmptyColumn { kAnyCard, kKingOnly };

// Automatic play to the foundations. Common: a card waits until two foundations of the other
// colour have caught up. Canister: until all three other foundations have.
enum class CastleAutoRule { kNone, kCommon, kCanister };

// Rows: foundations over eight downward columns. Castle: the foundations in one column in the
// middle, four rows fanned to the right on either side.
enum class CastleLayout { kRows, kCastle };

struct CastleVariant {
  GameId id;
  bool liftsRuns;  // a run that follows `build` is lifted; otherwise the top card only
  Build build;     // how a column is built (wrapping: a King also goes on an Ace)
  CastleEmptyColumn emptyColumn;
  bool acesFirst;     // the Aces start on the foundations
  bool floatingBase;  // the first foundation card sets every foundation's base; Ace after King
  CastleAutoRule autoRule;
  CastleLayout layout;
};

// id, lifts runs, build, empty column, Aces first, floating base, automatic play, layout.
inline constexpr CastleVariant kCastleVariants[] = {
    {gameid::kCanister, true, Build::AnySuitDown, CastleEmptyColumn::kAnyCard, false, false,
     CastleAutoRule::kCanister, CastleLayout::kRows},
    {gameid::kBritishCanister, false, Build::AlternateDown, CastleEmptyColumn::kKingOnly, false,
     false, CastleAutoRule::kCommon, CastleLayout::kRows},
    {gameid::kAmericanCanister, true, Build::AlternateDown, CastleEmptyColumn::kAnyCard, false,
     false, CastleAutoRule::kCommon, CastleLayout::kRows},
    {gameid::kBeleagueredCastle, false, Build::AnySuitDown, CastleEmptyColumn::kAnyCard, true,
     false, CastleAutoRule::kCommon, CastleLayout::kCastle},
    {gameid::kSelectiveCastle, false, Build::AnySuitDown.Wrapping(), CastleEmptyColumn::kAnyCard,
     false, true, CastleAutoRule::kNone, CastleLayout::kCastle},
};

class CanisterGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 8;

  static constexpr const auto& kVariants = kCastleVariants;

  CanisterGame(const Host& host, const CastleVariant& variant);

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
  void OnTrailerApplied() override;

 private:
  void PlacePiles();
  // May the next card of foundation `index`, which holds `count` cards, go up by itself?
  bool IsSafe(int index, int count) const;
  // Selective Castle: the base rank follows the foundations (fixed by the first card, freed when
  // they are all empty again), and the empty foundations show it.
  void FollowBaseRank();
  void ShowBaseRank();

  const CastleVariant& variant_;
};

}  // namespace solvenna
