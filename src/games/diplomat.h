// The Diplomat family: Diplomat, Lady Palk, Congress, Parliament, Wheatsheaf, Rows of Four and
// Dieppe. Two decks, eight foundations, eight columns built down regardless of suit (Wheatsheaf:
// up or down in suit) and a stock turned one card at a time onto a waste.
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
  bool
      refillsColumns;  // an empty column is filled from the waste at once, the waste from the stock
  bool wheatsheaf;     // builds up or down in suit; foundations 4..7 run down from the King
  std::int16_t redealLimit;
};

// The variant of `id`; null when `id` is not of this family.
const DiplomatVariant* FindDiplomatVariant(GameId id);

class DiplomatGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kColumns = 8;

  DiplomatGame(const Host& host, GameId id);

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

  std::int16_t redealLimit = 0;
  std::int16_t redealsUsed = 0;

 protected:
  void WriteTrailer(BinaryWriter& out) override;
  bool ReadTrailer(BinaryReader& in) override;
  void ApplyTrailer() override;

 private:
  bool IsFoundation(const Pile* pile) const;
  bool IsColumn(const Pile* pile) const;
  // Does foundation `index` run down from the King?
  bool RunsDown(int index) const;
  bool FitsColumn(const Card& card, const Pile& column) const;
  void UpdateStockCross();

  const DiplomatVariant& variant_;
  std::optional<std::int16_t> readRedeals_;
};

}  // namespace solvenna
