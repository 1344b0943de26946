// Box Kite and St Helena: two decks, eight foundations in the middle of the table (a King and an
// Ace of each suit) and twelve piles around them of which only the top cards play. The King
// foundations are built down in suit, the Ace foundations up; cards go onto the piles one rank up
// or down whatever the suit.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and piles add their index.
namespace boxkitekind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kPile = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace boxkitekind

struct BoxKiteVariant {
  GameId id;
  std::int32_t redeals;  // times the piles may be gathered and dealt again
  Build piles;           // a card on a pile: one rank up or down, King and Ace apart or not
};

inline constexpr BoxKiteVariant kBoxKiteVariants[] = {
    {gameid::kBoxKite, 0, Build::AnySuitEither.Wrapping()},
    {gameid::kStHelena, 2, Build::AnySuitEither},
};

class BoxKiteGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kKingFoundations = 4;
  static constexpr int kPiles = 12;
  static constexpr const auto& kVariants = kBoxKiteVariants;

  BoxKiteGame(const Host& host, const BoxKiteVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;

  Pile foundations[kFoundations];
  Pile columns[kPiles];
  Pile stock;
  Pile transitPile;

  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  const BoxKiteVariant& variant_;
};

}  // namespace solvenna
