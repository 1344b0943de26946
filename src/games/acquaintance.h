// The Acquaintance family: Acquaintance, Auld Lang Syne, Sir Tommy and Tam O'Shanter. Four
// foundations are built up from the Ace regardless of suit from the tops of four columns that the
// stock feeds; the player never builds on the columns (Sir Tommy: the stock's top card goes onto
// any column).
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace acquaintancekind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x400;
constexpr int kTransit = 0x1000;
constexpr int kColumn = 0x2000;
}  // namespace acquaintancekind

// One row of the family's table.
struct AcquaintanceVariant {
  GameId id;
  bool acesStart;       // the four Aces go on the foundations at the deal
  bool stockToColumns;  // the stock is face up and its top card is placed on any column
  std::int16_t redealLimit;
  bool canBeLost;  // the game is declared lost once nothing more can go up
};

// Aces start on the foundations, stock to columns, redeals, can be lost.
inline constexpr AcquaintanceVariant kAcquaintanceVariants[] = {
    {gameid::kAcquaintance, true, false, 2, true},
    {gameid::kAuldLangSyne, true, false, 0, false},
    {gameid::kSirTommy, false, true, 0, false},
    {gameid::kTamOShanter, false, false, 0, false},
};

class AcquaintanceGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 4;
  static constexpr const auto& kVariants = kAcquaintanceVariants;

  AcquaintanceGame(const Host& host, const AcquaintanceVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const AcquaintanceVariant& Variant() const { return variant_; }
  std::int32_t RedealsUsed() const { return redeals; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile stock;
  FannedPile transitPile;

 protected:
  void OnTrailerApplied() override;

 private:
  bool RedealsExhausted() const { return redeals >= variant_.redealLimit; }
  void UpdateStockMarker();
  void GatherColumns();

  const AcquaintanceVariant& variant_;
  std::int32_t redeals = 0;
};

}  // namespace solvenna
