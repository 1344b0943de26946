// The Royal Family family: Royal Family, Indefatigable and Bisley. Twelve columns of four face-up
// cards, the foundation bases dealt out at the start, one card moved at a time; the stock only
// gathers the columns and deals them out again, a fixed number of times a game.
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
namespace royalkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace royalkind

// One row of the family's table.
struct RoyalFamilyVariant {
  GameId id;
  std::int16_t foundations;   // the first four start with the base cards; any more with a King
  std::int16_t baseRank;      // of the cards dealt onto the foundations
  bool alternateColours;      // columns build in alternating colours, else in suit
  bool foundationBuildsDown;  // foundations 0..3 also take the card one rank below their top
  bool emptyColumnTakesAny;
  std::int32_t redeals;
};

// The variant of `id`; null when `id` is not of this family.
const RoyalFamilyVariant* FindRoyalFamilyVariant(GameId id);

class RoyalFamilyGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kColumns = 12;

  RoyalFamilyGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const RoyalFamilyVariant& Variant() const { return variant_; }

  Pile foundations[kMaxFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  FannedPile transitPile;

  std::int32_t redealsAllowed = 0;
  std::int32_t redealsUsed = 0;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  int FoundationIndex(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  void Redeal();
  void UpdateStockMarker();

  const RoyalFamilyVariant& variant_;
  std::optional<std::int32_t> readRedeals_;
};

}  // namespace solvenna
