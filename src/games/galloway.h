// The Galloway family: Galloway and Dumfries. One deck; a single card is dealt to each column and
// the rest of the deck stays in a face-up stock whose top card is always in play. Columns are
// built down in alternating colours or on a card of the same rank and the other colour; four
// foundations are built up in suit from the Ace. The two differ only in their number of columns.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace gallowaykind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace gallowaykind

// One row of the family's table.
struct GallowayVariant {
  GameId id;
  std::int16_t columns;
};

// id, columns.
inline constexpr GallowayVariant kGallowayVariants[] = {
    {gameid::kGalloway, 7},
    {gameid::kDumfries, 8},
};

class GallowayGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxColumns = 8;
  static constexpr const auto& kVariants = kGallowayVariants;

  GallowayGame(const Host& host, const GallowayVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  const GallowayVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kMaxColumns];
  Pile stock;
  FannedPile transitPile;

 private:
  // The other colour, and one rank below the top card or of its rank.
  static bool FitsColumn(const Card& card, const Pile& column);

  const GallowayVariant& variant_;
};

}  // namespace solvenna
