// Assembly and Anno Domini: one deck, four foundations, four columns and a stock turned one card
// at a time onto a waste. Assembly builds regardless of suit; Anno Domini starts its foundations
// with a Two, two Jacks and a Five and builds them in suit round the corner.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace assemblykind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace assemblykind

// One row of the family's table.
struct AssemblyVariant {
  struct Base {
    std::int8_t rank;
    std::int8_t suit;
  };
  GameId id;
  std::int16_t redealLimit;
  bool basesDealt;    // the foundations start with `bases`; otherwise they start empty
  Base bases[4];      // the starting card of each foundation (only the rank when not dealt)
  Build foundation;   // how a foundation grows on its top card
  Build columnBuild;  // how a column builds
  bool liftsRuns;     // a run that follows `columnBuild` is lifted; otherwise the top card only
  bool emptyFromWasteOnly;  // an empty column takes only the waste's top card
};

// id, redeal limit, bases dealt, the foundations' starting cards, foundation build, column build,
// runs lifted, an empty column only from the waste. Anno Domini's bases: a Two, two Jacks, a Five.
inline constexpr AssemblyVariant kAssemblyVariants[] = {
    {gameid::kAssembly,
     0,
     false,
     {{kAce, 0}, {kAce, 1}, {kAce, 2}, {kAce, 3}},
     Build::AnySuitUp,
     Build::AnySuitDown,
     false,
     true},
    {gameid::kAnnoDomini,
     2,
     true,
     {{kAce + 1, 0}, {kJack, 2}, {kJack, 3}, {kAce + 4, 1}},
     Build::SameSuitUp.Wrapping(),
     Build::AlternateDown.Wrapping(),
     true,
     false},
};

class AssemblyGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 4;

  static constexpr const auto& kVariants = kAssemblyVariants;

  AssemblyGame(const Host& host, const AssemblyVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const AssemblyVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  Pile waste;
  FannedPile transitPile;

  std::int32_t redealsUsed = 0;
  std::int32_t redealLimit = 0;

 protected:
  void OnTrailerApplied() override { UpdateStockCross(); }

 private:
  bool FitsFoundation(const Card& card, const Pile& foundation) const;
  bool FitsColumn(int fromKind, const Card& card, const Pile& column) const;
  void TapStock();
  void UpdateStockCross();

  const AssemblyVariant& variant_;
};

}  // namespace solvenna
