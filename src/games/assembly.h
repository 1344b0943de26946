// Assembly and Anno Domini: one deck, four foundations, four columns and a stock turned one card
// at a time onto a waste. Assembly builds regardless of suit; Anno Domini starts its foundations
// with a Two, two Jacks and a Five and builds them in suit round the corner.
#pragma once

#include <cstdint>
#include <optional>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"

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
  bool basesDealt;        // the foundations start with `bases` and build in suit round the corner;
                          // otherwise they start empty, take an Ace and build up regardless of suit
  Base bases[4];          // the starting card of each foundation (only the rank when not dealt)
  bool alternateColumns;  // columns build down in alternating colours, a King on an Ace, and
                          // lift such runs; otherwise down regardless of suit, top card only
  bool emptyFromWasteOnly;  // an empty column takes only the waste's top card
};

// The variant of `id`; null when `id` is not of this family.
const AssemblyVariant* FindAssemblyVariant(GameId id);

class AssemblyGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 4;

  AssemblyGame(const Host& host, GameId id);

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
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  bool FitsFoundation(const Card& card, const Pile& foundation) const;
  bool FitsColumn(int fromKind, const Card& card, const Pile& column) const;
  void TapStock();
  void UpdateStockCross();

  const AssemblyVariant& variant_;
  std::optional<std::int32_t> readRedeals_;
};

}  // namespace solvenna
