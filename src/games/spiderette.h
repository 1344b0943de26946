// The Spiderette family: one deck in seven columns, a stock dealt in rows of seven, and runs of
// King down to Ace in alternating colours that leave for the single foundation.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index.
namespace spiderettekind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace spiderettekind

// How a variant's opening deal lays out the columns.
enum class SpideretteDeal {
  kTriangle,     // column i gets i + 1 cards, all face up
  kThreePasses,  // three cards to each column, face down
};

struct SpideretteVariant {
  GameId id;
  SpideretteDeal deal;
  // The runs that may be lifted: descending in one suit, or whatever their suits.
  Build runs;
};

inline constexpr SpideretteVariant kSpideretteVariants[] = {
    {gameid::kSpideretteRegular, SpideretteDeal::kTriangle, Build::SameSuitDown},
    {gameid::kSpideretteBaby, SpideretteDeal::kTriangle, Build::AnySuitDown},
    {gameid::kWillOTheWisp, SpideretteDeal::kThreePasses, Build::SameSuitDown},
};

class SpideretteGame final : public StatsGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr const auto& kVariants = kSpideretteVariants;

  SpideretteGame(const Host& host, const SpideretteVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  const SpideretteVariant& Variant() const { return variant_; }

  Pile foundation;
  FannedPile columns[kColumns];
  Pile stock;
  FannedPile transitPile;

 private:
  const SpideretteVariant& variant_;
};

}  // namespace solvenna
