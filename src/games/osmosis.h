// Osmosis, Peek, Four By Five, Diffusion and Bridesmaids: the first card turned up fixes the
// base rank; each further foundation starts with a card of that rank, and takes a card of its
// suit only when a card of the same rank already lies on the foundation before it.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations, reserves and waste piles add their index.
namespace osmosiskind {
constexpr int kFoundation = 0x100;
constexpr int kStock = 0x200;
constexpr int kWaste = 0x400;
constexpr int kReserve = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace osmosiskind

// One row of the family's table.
struct OsmosisVariant {
  GameId id;
  std::int16_t reserveCards;  // cards dealt to each of the four reserves; 0: no reserves
  bool reserveFaceUp;         // every reserve card is dealt face up, not only the top one
  std::int16_t draw;          // cards a stock tap turns onto the waste
  std::int16_t wastes;        // more than one: each stock tap deals one card to every waste
  std::int32_t redealLimit;
  std::int16_t foundationX;     // at scale 1
  std::int16_t foundationStep;  // the fan of a foundation, at scale 1
};

inline constexpr std::int32_t kOsmosisUnlimited = 10000;  // no redeal limit

// id, reserve cards, reserve face up, draw, waste piles, redeal limit, foundation x and fan.
inline constexpr OsmosisVariant kOsmosisVariants[] = {
    {gameid::kOsmosis, 4, false, 1, 1, kOsmosisUnlimited, 70, 8},
    {gameid::kPeek, 4, true, 1, 1, kOsmosisUnlimited, 70, 8},
    {gameid::kFourByFive, 5, false, 3, 1, kOsmosisUnlimited, 70, 8},
    {gameid::kDiffusion, 3, false, 1, 3, 1, 70, 8},
    {gameid::kBridesmaids, 0, false, 3, 1, kOsmosisUnlimited, 40, 10},
};

class OsmosisGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kReserves = 4;
  static constexpr int kMaxWastes = 3;
  static constexpr const auto& kVariants = kOsmosisVariants;

  OsmosisGame(const Host& host, const OsmosisVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  void AutoMoves() override;
  // Counts an undone redeal back; the clock is never started by a move in these games.
  void OnMoveDone(Move* move) override;

  // May `card`, coming from `from`, go on `target`?
  virtual bool CanPlaceOnFoundation(const Card* card, Pile* from, Pile* target);

  const OsmosisVariant& Variant() const { return variant_; }
  int BaseRank() const { return baseRank; }
  int RedealsUsed() const { return redealsUsed; }

  FannedPile foundations[kFoundations];
  FannedPile reserves[kReserves];
  Pile wastes[kMaxWastes];
  Pile stock;
  FannedPile transitPile;

 protected:
  void OnTrailerApplied() override;

 private:
  bool HasReserves() const { return variant_.reserveCards > 0; }
  void TapStock();
  void ShowRedealsLeft() { stock.SetCross(redealsUsed >= variant_.redealLimit); }

  const OsmosisVariant& variant_;
  std::int32_t baseRank = 0;
  std::int32_t redealsUsed = 0;
};

}  // namespace solvenna
