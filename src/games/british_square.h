// The British Square family: British Square, Busy Aces, Deuces and Courtyard. Two decks, columns
// of single stacks laid out in a grid and built in suit, one card dealt to each column, and a
// stock turned one card at a time onto a waste, never redealt.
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

// The variant of `id`; null when `id` is not of this family.
const BritishSquareVariant* FindBritishSquareVariant(GameId id);

class BritishSquareGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kMaxColumns = 16;

  BritishSquareGame(const Host& host, GameId id);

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

  std::int16_t redealLimit = 0;
  std::int16_t redealsUsed = 0;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  bool FitsFoundation(const Card& card, const Pile& foundation) const;
  bool FitsColumn(const Card& card, const Pile& column) const;
  Pile* FirstEmptyColumn();

  const BritishSquareVariant& variant_;
  std::optional<std::int16_t> readRedeals_;
};

}  // namespace solvenna
