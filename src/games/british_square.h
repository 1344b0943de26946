// The British Square family: British Square, Busy Aces, Deuces and Courtyard. Two decks, columns
// of single stacks laid out in a grid and built in suit, one card dealt to each column, and a
// stock turned one card at a time onto a waste, never redealt.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace britishsquarekind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kWaste = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kColumn = 0x2000;
}  // namespace britishsquarekind

// Column flags: the direction a British Square column is built in, fixed by its second card.
namespace britishsquareflag {
constexpr int kBuiltUp = pileflag::kGame1;
constexpr int kBuiltDown = pileflag::kGame2;
}  // namespace britishsquareflag

// One row of the family's table.
struct BritishSquareVariant {
  enum class Layout { kBritishSquare, kBusyAces, kDeuces, kCourtyard };

  GameId id;
  Layout layout;
  std::int16_t foundations;
  std::int16_t columns;
  std::int16_t slots;  // card slots across the window
  std::int16_t rows;
  bool refillsColumns;  // an empty column is filled from the waste, else the stock, at once
  bool autoPlays;       // with Autocomplete, every card that fits goes up by itself
};

// id, layout, foundations, columns, slots across, rows, refills columns, plays automatically.
inline constexpr BritishSquareVariant kBritishSquareVariants[] = {
    {gameid::kBritishSquare, BritishSquareVariant::Layout::kBritishSquare, 4, 16, 6, 4, true,
     false},
    {gameid::kBusyAces, BritishSquareVariant::Layout::kBusyAces, 8, 12, 8, 3, false, true},
    {gameid::kDeuces, BritishSquareVariant::Layout::kDeuces, 8, 10, 8, 3, false, true},
    {gameid::kCourtyard, BritishSquareVariant::Layout::kCourtyard, 8, 12, 8, 4, true, true},
};

class BritishSquareGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kMaxColumns = 16;
  static constexpr const auto& kVariants = kBritishSquareVariants;

  BritishSquareGame(const Host& host, const BritishSquareVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const BritishSquareVariant& Variant() const { return variant_; }

  Pile foundations[kMaxFoundations];
  Pile columns[kMaxColumns];
  Pile stock;
  Pile waste;
  Pile transitPile;

  // The stock is never turned again: always 0, kept in saved games.
  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  bool FitsFoundation(const Card& card, const Pile& foundation) const;
  bool FitsColumn(const Card& card, const Pile& column) const;
  Pile* FirstEmptyColumn();

  const BritishSquareVariant& variant_;
};

}  // namespace solvenna
