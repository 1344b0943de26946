// Pyramid and Pyramid Golf: a pyramid of 28 cards in seven rows, cleared either in pairs that add
// up to thirteen (Pyramid) or golf-style onto one foundation (Pyramid Golf).
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; pyramid piles add their index.
namespace pyramidkind {
constexpr int kStock = 0x100;
constexpr int kDiscard = 0x200;  // Pyramid Golf: the foundation
constexpr int kWaste = 0x400;
constexpr int kPyramid = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace pyramidkind

class PyramidGame : public StatsGame {
 public:
  static constexpr int kRows = 7;
  static constexpr int kPyramidPiles = kRows * (kRows + 1) / 2;  // 28
  static constexpr int kMaxRedeals = 2;

  PyramidGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool StartDragAt(int x, int y) override;
  bool CanDrag(Pile* pile, int index) override;
  void DropOn(Pile* target) override;
  bool CanDrop(Pile* target, Pile* transitPile) override;
  void OnMoveDone(Move* move) override;
  void AutoMoves() override {}
  bool ReadState(BinaryReader& in) override;

  // A pyramid pile is free when no card of the row below covers it.
  bool IsFree(int index) const;
  // The index of `pile` among the pyramid piles, or -1.
  int PyramidIndex(const Pile* pile) const;
  // `card` pairs with the top card of `pile`: their values (Ace 1 ... King 13) add up to 13.
  static bool Pairs(const Card& card, const Pile& pile);

  std::int32_t redeals = 0;

  FannedPile discard;
  Pile stock;
  Pile waste;
  FannedPile pyramid[kPyramidPiles];
  FannedPile transitPile;

 protected:
  // `redealLimit`: turnings of the waste back into the stock the game allows; the stock shows the
  // crossed marker once they are used up.
  PyramidGame(const Host& host, GameId id, int redealLimit);
  void OnTrailerApplied() override;
  int RedealLimit() const { return redealLimit_; }
  // A free pyramid pile holding a card (index from the pile list's order of pyramid piles).
  bool IsOpenCard(int index) const;
  // The pile whose card shows at (x, y) when `hit` (the pile hit there) is an empty pyramid place.
  Pile* VisiblePileAt(Pile* hit, int x, int y);
  // Shared part of the deal: the pyramid dealt from a shuffled, face-up stock. Returns the seed.
  int DealPyramid(int number);

 private:
  const int redealLimit_;
};

class PyramidGolfGame final : public PyramidGame {
 public:
  PyramidGolfGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  void DropOn(Pile* target) override;
  bool CanDrop(Pile* target, Pile* transitPile) override;

  // `card` may go on a foundation topped by `top`: ranks one apart, Ace and King neighbours.
  static bool FitsOn(const Card& card, const Card& top);
  bool FitsFoundation(const Card& card) const;
};

}  // namespace solvenna
