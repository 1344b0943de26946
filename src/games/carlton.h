// The Carlton family: Carlton and Old Carlton. Two decks, eight foundations built up in suit from
// the Ace, eight columns dealt as a staircase and built up or down in alternating colours, and a
// stock that deals a fresh row onto the columns at every tap. The two differ only in what a
// column gives up: a descending run of alternating colours, or any card with all cards on it.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace carltonkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace carltonkind

// One row of the family's table.
struct CarltonVariant {
  GameId id;
  bool liftsAnyGroup;  // a column gives any card with everything on it, in order or not
};

inline constexpr CarltonVariant kCarltonVariants[] = {
    {gameid::kCarlton, false},
    {gameid::kOldCarlton, true},
};

class CarltonGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 8;
  static constexpr const auto& kVariants = kCarltonVariants;

  CarltonGame(const Host& host, const CarltonVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;

  bool ShowOptions() override;

  const CarltonVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  FannedPile transitPile;

  // The stock is never turned over again: the limit is 0 and the count stays 0.
  std::int32_t redealsUsed = 0;
  static constexpr std::int32_t kRedealLimit = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void DealRow();

  const CarltonVariant& variant_;
};

}  // namespace solvenna
