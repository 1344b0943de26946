// The Royal Family family: Royal Family, Indefatigable and Bisley. Twelve columns of four face-up
// cards, the foundation bases dealt out at the start, one card moved at a time; the stock only
// gathers the columns and deals them out again, a fixed number of times a game.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace royalkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace royalkind

// One row of the family's table.
struct RoyalFamilyVariant {
  GameId id;
  std::int16_t foundations;  // the first four start with the base cards; any more with a King
  Foundation foundation;     // of the first four; its base is the rank of the dealt cards
  Build build;               // of the columns
  bool emptyColumnTakesAny;
  std::int32_t redeals;
};

// Foundations, their rule, column build, empty column takes any card, redeals. Royal Family's
// foundations go either way from the King; a column takes the card one rank above or below.
inline constexpr RoyalFamilyVariant kRoyalFamilyVariants[] = {
    {gameid::kRoyalFamily, 4, Foundation{kKing, Build::SameSuitEither},
     Build{SuitRule::kAlternateColours, RankDirection::kEither}, true, 1},
    {gameid::kIndefatigable, 4, Foundation::SuitUpFrom(kAce), Build::SameSuitEither, true, 2},
    {gameid::kBisley, 8, Foundation::SuitUpFrom(kAce), Build::SameSuitEither, false, 0},
};

class RoyalFamilyGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kColumns = 12;
  static constexpr const auto& kVariants = kRoyalFamilyVariants;

  RoyalFamilyGame(const Host& host, const RoyalFamilyVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const RoyalFamilyVariant& Variant() const { return variant_; }

  Pile foundations[kMaxFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  FannedPile transitPile;

  std::int32_t redealsAllowed = 0;
  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void Redeal();
  void UpdateStockMarker();

  const RoyalFamilyVariant& variant_;
};

}  // namespace solvenna
