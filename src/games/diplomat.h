// The Diplomat family: Diplomat, Lady Palk, Congress, Parliament, Wheatsheaf, Rows of Four and
// Dieppe. Two decks, eight foundations, eight columns built down regardless of suit (Wheatsheaf:
// up or down in suit) and a stock turned one card at a time onto a waste.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace diplomatkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kWaste = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kColumn = 0x2000;
}  // namespace diplomatkind

// One row of the family's table.
struct DiplomatVariant {
  enum class Fan { kDown, kStack, kRight };
  enum class Layout { kWide, kSixSlots, kRowsOfFour };

  GameId id;
  Fan fan;
  Layout layout;
  std::int16_t passes;  // cards dealt to each column
  bool liftsRuns;       // a run descending by one rank, of any suits, is lifted together
  bool kingsOnly;       // an empty column takes only a King
  bool acesDealt;       // the eight Aces start on the foundations
  // An empty column is filled from the waste at once, the waste from the stock.
  bool refillsColumns;
  Build build;           // how the columns build (and the runs lifted with `liftsRuns`)
  bool kingFoundations;  // foundations 4..7 run down in suit from the King
  std::int16_t redealLimit;
};

// id, column fan, layout, passes, lifts runs, kings only, Aces dealt, refills columns, build,
// King foundations, redeal limit.
inline constexpr DiplomatVariant kDiplomatVariants[] = {
    {gameid::kDiplomat, DiplomatVariant::Fan::kDown, DiplomatVariant::Layout::kWide, 4, false,
     false, false, false, Build::AnySuitDown, false, 0},
    {gameid::kLadyPalk, DiplomatVariant::Fan::kDown, DiplomatVariant::Layout::kWide, 4, true, true,
     false, false, Build::AnySuitDown, false, 0},
    {gameid::kCongress, DiplomatVariant::Fan::kStack, DiplomatVariant::Layout::kSixSlots, 1, false,
     false, false, true, Build::AnySuitDown, false, 0},
    {gameid::kParliament, DiplomatVariant::Fan::kStack, DiplomatVariant::Layout::kSixSlots, 1,
     false, false, true, true, Build::AnySuitDown, false, 0},
    {gameid::kWheatsheaf, DiplomatVariant::Fan::kStack, DiplomatVariant::Layout::kSixSlots, 1,
     false, false, false, true, Build::SameSuitEither, true, 0},
    {gameid::kRowsOfFour, DiplomatVariant::Fan::kRight, DiplomatVariant::Layout::kRowsOfFour, 4,
     false, false, false, false, Build::AnySuitDown, false, 2},
    {gameid::kDieppe, DiplomatVariant::Fan::kDown, DiplomatVariant::Layout::kWide, 3, true, false,
     false, false, Build::AnySuitDown, false, 0},
};

class DiplomatGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 8;

  static constexpr const auto& kVariants = kDiplomatVariants;

  DiplomatGame(const Host& host, const DiplomatVariant& variant);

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

  const DiplomatVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  Pile waste;
  FannedPile transitPile;

  std::int32_t redealLimit = 0;
  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override { UpdateStockCross(); }

 private:
  // Does foundation `index` run down from the King?
  bool RunsDown(int index) const;
  bool FitsColumn(const Card& card, const Pile& column) const;
  void UpdateStockCross();

  const DiplomatVariant& variant_;
};

}  // namespace solvenna
