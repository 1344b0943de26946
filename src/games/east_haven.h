// The East Haven family: East Haven, Little Milligan, Millie, Double East Haven, Miss Milligan,
// Imperial Guards and Spidike. Each tap on the stock deals a fresh row onto the columns, which
// are built down to free cards for foundations built up in suit from the Ace.
#pragma once

#include <cstdint>

#include "catalogue/game_catalogue.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace easthavenkind {
constexpr int kFoundation = 0x100;
constexpr int kStock = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace easthavenkind

// One row of the family's table.
struct EastHavenVariant {
  GameId id;
  std::int16_t decks;
  std::int16_t foundations;
  std::int16_t columns;
  bool kingsOnly;     // an empty column takes only a King
  bool hasReserve;    // a parking place that opens once the stock is empty
  std::int16_t rows;  // cards dealt to each column at the start (triangle: ignored)
  bool triangle;      // column i starts with i + 1 cards, all face up
  bool sameSuit;      // runs are of one suit and builds ignore suit; else alternating colours
  bool showsEmptyStock;
};

// The variant of `id`; null when `id` is not of this family.
const EastHavenVariant* FindEastHavenVariant(GameId id);

class EastHavenGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kMaxColumns = 8;

  EastHavenGame(const Host& host, GameId id);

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

  const EastHavenVariant& Variant() const { return variant_; }

  Pile foundations[kMaxFoundations];
  FannedPile columns[kMaxColumns];
  Pile stock;
  Pile reserve;
  FannedPile transitPile;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  bool IsReserve(const Pile* pile) const;
  void DealRow();

  const EastHavenVariant& variant_;
};

}  // namespace solvenna
