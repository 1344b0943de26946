// The East Haven family: East Haven, Little Milligan, Millie, Double East Haven, Miss Milligan,
// Imperial Guards and Spidike. Each tap on the stock deals a fresh row onto the columns, which
// are built down to free cards for foundations built up in suit from the Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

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
  Build build;        // a card put on a column
  Build runs;         // the cards lifted together from a column
  bool showsEmptyStock;
};

// Decks, foundations, columns, kings only, reserve, rows, triangle, column build, runs, empty
// stock shown. Spidike lifts runs of one suit but builds regardless of suit.
inline constexpr EastHavenVariant kEastHavenVariants[] = {
    {gameid::kEastHaven, 1, 4, 7, true, false, 3, false, Build::AlternateDown, Build::AlternateDown,
     false},
    {gameid::kLittleMilligan, 1, 4, 7, true, false, 1, false, Build::AlternateDown,
     Build::AlternateDown, true},
    {gameid::kMillie, 2, 8, 8, false, false, 1, false, Build::AlternateDown, Build::AlternateDown,
     false},
    {gameid::kDoubleEastHaven, 2, 8, 8, false, false, 3, false, Build::AlternateDown,
     Build::AlternateDown, false},
    {gameid::kMissMilligan, 2, 8, 8, true, true, 1, false, Build::AlternateDown,
     Build::AlternateDown, true},
    {gameid::kImperialGuards, 2, 8, 8, false, true, 1, false, Build::AlternateDown,
     Build::AlternateDown, true},
    {gameid::kSpidike, 1, 4, 7, true, false, 0, true, Build::AnySuitDown, Build::SameSuitDown,
     false},
};

class EastHavenGame final : public StatsGame {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kMaxColumns = 8;
  static constexpr const auto& kVariants = kEastHavenVariants;

  EastHavenGame(const Host& host, const EastHavenVariant& variant);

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

 private:
  void DealRow();

  const EastHavenVariant& variant_;
};

}  // namespace solvenna
