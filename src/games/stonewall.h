// Stonewall, Flower Garden and Brigade: the deck is dealt to six (Brigade seven) columns and the
// rest lies in a face-up reserve fanned so that every card shows. Any reserve card can be brought
// to the top of the reserve and played; foundations are built up in suit from the Ace, columns
// down.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/game.h"
#include "framework/move.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace stonewallkind {
constexpr int kReserve = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kTransit = 0x1000;
constexpr int kColumn = 0x2000;
}  // namespace stonewallkind

// The family's own moves.
namespace stonewallmove {
constexpr int kFanOut = 33;
constexpr int kCardToTop = 34;
}  // namespace stonewallmove

// One row of the family's table.
struct StonewallVariant {
  GameId id;
  std::int32_t columns;
  std::int32_t rows;    // cards dealt to each column
  bool facesAlternate;  // the rows are dealt face down and face up in turn
  Build build;          // a card on a column
  bool liftsRuns;       // a column gives a face-up run of `build`, not only its top card
};

inline constexpr StonewallVariant kStonewallVariants[] = {
    {gameid::kStonewall, 6, 6, true, Build::AlternateDown, true},
    {gameid::kFlowerGarden, 6, 6, false, Build::AnySuitDown, false},
    {gameid::kBrigade, 7, 5, false, Build::AnySuitDown, false},
};

// Spreads a fanned pile from its current steps to target steps over a few ticks. Never recorded.
class FanOutMove final : public Move {
 public:
  FanOutMove();
  void Init(FannedPile* pile, int upTarget, int downTarget, int ticks);
  void Step() override;
  bool IsDone() const override { return done_; }

 private:
  FannedPile* pile_ = nullptr;
  int upTarget_ = 0;
  int downTarget_ = 0;
  int upIncrement_ = 0;
  int downIncrement_ = 0;
  int ticks_ = 1;
  int counter_ = 0;
  bool done_ = false;
};

// Takes one card out of a pile and puts it back elsewhere in the same pile.
class CardToTopMove final : public Move {
 public:
  static constexpr int kTop = -100;

  CardToTopMove();
  void Init(Pile* pile, int fromIndex, int toIndex);
  void Step() override;
  bool IsDone() const override { return done_; }
  std::unique_ptr<Move> CreateInverse() override;

 private:
  Pile* pile_ = nullptr;
  int from_ = kTop;
  int to_ = kTop;
  bool done_ = false;
};

class StonewallGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kMaxColumns = 7;
  static constexpr const auto& kVariants = kStonewallVariants;

  StonewallGame(const Host& host, const StonewallVariant& variant);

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

  const StonewallVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kMaxColumns];
  FannedPile reserve;
  FannedPile transitPile;

 protected:
  void OnTrailerApplied() override;

 private:
  // The top card of `pile` to the first foundation that takes it, as a player move.
  void SendHome(Pile* pile);

  const StonewallVariant& variant_;
};

}  // namespace solvenna
