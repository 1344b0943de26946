// Blind Alleys and Pas Seul: one deck, four foundations built up in suit from the Ace, six
// columns built down in alternating colours and a stock turned one card at a time onto a waste.
// Blind Alleys deals three cards to a column, only the top one face up, and may turn the waste
// back once; Pas Seul deals one face-up card to a column and goes through the stock once.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace blindalleyskind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace blindalleyskind

// One row of the family's table.
struct BlindAlleysVariant {
  enum class Layout { kStockAbove, kFoundationsAtTheSide };

  GameId id;
  std::int16_t passes;  // cards dealt to each column
  bool dealtFaceDown;   // every dealt card face down; the automatic step turns the tops up
  std::int16_t redealLimit;
  Layout layout;
};

// id, cards a column, dealt face down, redeals, layout.
inline constexpr BlindAlleysVariant kBlindAlleysVariants[] = {
    {gameid::kBlindAlleys, 3, true, 1, BlindAlleysVariant::Layout::kStockAbove},
    {gameid::kPasSeul, 1, false, 0, BlindAlleysVariant::Layout::kFoundationsAtTheSide},
};

class BlindAlleysGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 6;
  static constexpr const auto& kVariants = kBlindAlleysVariants;

  BlindAlleysGame(const Host& host, const BlindAlleysVariant& variant);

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

  const BlindAlleysVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile waste;
  Pile stock;
  FannedPile transitPile;

  std::int32_t redealsUsed = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void TapStock();
  void UpdateStockCross();

  const BlindAlleysVariant& variant_;
};

}  // namespace solvenna
