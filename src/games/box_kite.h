// Box Kite and St Helena: two decks, eight foundations in the middle of the table (a King and an
// Ace of each suit) and twelve piles around them of which only the top cards play. The King
// foundations are built down in suit, the Ace foundations up; cards go onto the piles one rank up
// or down whatever the suit.
#pragma once

#include <cstdint>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"

namespace solvenna {

// Kind codes of the piles; foundations and piles add their index.
namespace boxkitekind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kPile = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace boxkitekind

class BoxKiteGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kKingFoundations = 4;
  static constexpr int kPiles = 12;

  BoxKiteGame(const Host& host, GameId id);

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
  std::int32_t redealsAllowed = 0;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsPile(const Pile* pile) const;

  bool wrapsCorner_ = false;      // a King goes on an Ace and an Ace on a King
  std::int32_t readRedeals_ = 0;  // the trailer's redeal count, until the load is taken
};

}  // namespace solvenna
