// The Freecell family: Freecell, Baker's Game and Eight Off. One deck dealt face up into eight
// columns, single-card free cells, four foundations built up by suit from the Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; each adds the pile's index.
namespace freecellkind {
constexpr int kFreeCell = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kColumn = 0x400;
constexpr int kTransit = 0x800;
}  // namespace freecellkind

// Cautious: a card goes up by itself only once the other colour cannot need it any more.
// Eager: every next card of a foundation goes up as soon as it lies free.
enum class FreecellAutoRule { kCautious, kEager };

// The Freecell layout puts cells and foundations in one top row; Eight Off puts the foundations
// on top and a row of eight cells between them and the columns.
enum class FreecellLayout { kFreecell, kEightOff };

struct FreecellVariant {
  GameId id;
  int freeCells;
  Build build;  // of the columns
  FreecellAutoRule autoRule;
  FreecellLayout layout;
};

inline constexpr FreecellVariant kFreecellVariants[] = {
    {gameid::kFreecell, 4, Build::AlternateDown, FreecellAutoRule::kCautious,
     FreecellLayout::kFreecell},
    {gameid::kBakersGame, 4, Build::SameSuitDown, FreecellAutoRule::kEager,
     FreecellLayout::kFreecell},
    {gameid::kEightOff, 8, Build::SameSuitDown, FreecellAutoRule::kEager,
     FreecellLayout::kEightOff},
};

class FreecellGame final : public StatsGame {
 public:
  static constexpr int kMaxFreeCells = 8;
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 8;
  static constexpr const auto& kVariants = kFreecellVariants;

  FreecellGame(const Host& host, const FreecellVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  bool ShowOptions() override;

  // May `card` go on `pile` (a single card: the tap, automatic play and the end-of-game test)?
  virtual bool CanAccept(const Pile* pile, const Card& card) const;
  // Does some free cell, foundation or column accept `card`?
  virtual bool CanPlaceAnywhere(const Card& card) const;

  // How many cards may be lifted off a column at once with the cells and columns empty now.
  int SupermoveLimit() const;
  const FreecellVariant& Variant() const { return variant_; }

  Pile freeCells[kMaxFreeCells];
  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile transitPile;
  std::int32_t freeCellCount = 4;

 private:
  // Do at least two foundations of the other colour than foundation `index` hold `count` cards?
  bool OtherColourHolds(int index, int count) const;
  const FreecellVariant& variant_;
};

}  // namespace solvenna
