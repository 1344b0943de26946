// The Interchange family: Interchange, Alternations, Unlimited and Breakwater. Two decks, eight
// foundations built up in suit from the Ace, seven columns dealt alternately face up and face
// down, and a stock turned one card at a time onto a waste.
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
namespace interchangekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace interchangekind

// When a card above a Two goes up to its foundation by itself.
enum class InterchangeSafety {
  kSuitCaughtUp,    // both foundations of its suit show at least the rank below it
  kColourAbove,     // all four foundations of the other colour show a higher rank
  kAllOthersAbove,  // seven foundations show a higher rank
};

// One row of the family's table.
struct InterchangeVariant {
  GameId id;
  std::int16_t colourRule;  // of the column builds, as Pile::IsSequence takes it
  bool kingsOnly;           // an empty column takes only a King
  std::int32_t redealLimit;
  InterchangeSafety safety;
};

// The variant of `id`; null when `id` is not of this family.
const InterchangeVariant* FindInterchangeVariant(GameId id);

class InterchangeGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 7;
  static constexpr int kUnlimited = 1000000;

  InterchangeGame(const Host& host, GameId id);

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

  const InterchangeVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile waste;
  Pile stock;
  FannedPile transitPile;

  std::int32_t redeals = 0;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  void TapStock();
  void UpdateStockMarker();

  const InterchangeVariant& variant_;
  std::optional<std::int32_t> readRedeals_;
};

}  // namespace solvenna
