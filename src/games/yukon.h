// The Yukon family: Yukon, Yukon Cells, Russian Solitaire, Alaska, Yukon Kings and Yukon Spider.
// One deck dealt whole into seven columns; any face-up card moves with everything lying on it,
// and only the card that goes under the moved group must fit.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations, cells and columns add their index.
namespace yukonkind {
constexpr int kFoundation = 0x100;
constexpr int kDeck = 0x200;
constexpr int kCell = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace yukonkind

// One row of the family's table: what sets a game apart from the others of its class.
struct YukonVariant {
  GameId id;
  bool foundations;  // built up in suit from the Ace; without them the runs stay in the columns
  std::int32_t cells;
  bool eitherWay;  // in suit one rank lower or one rank higher (Alaska)
  bool kingOnAce;  // a King may also go on an Ace of the other colour (Yukon Kings)
};

inline constexpr YukonVariant kYukonVariants[] = {
    {gameid::kYukon, true, 0, false, false},
    {gameid::kYukonCells, true, 2, false, false},
    {gameid::kRussianSolitaire, true, 0, false, false},
    {gameid::kAlaska, true, 0, true, false},
    {gameid::kYukonKings, false, 0, false, true},
    {gameid::kYukonSpider, false, 0, false, false},
};

// Yukon and Yukon Cells: columns built down in alternating colours, safe cards sent up by
// themselves.
class YukonGame : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 7;
  static constexpr int kMaxCells = 2;
  static constexpr const auto& kVariants = kYukonVariants;

  YukonGame(const Host& host, const YukonVariant& variant);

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

  // May `card` (alone, or the lowest of a moved group) go on `column`?
  virtual bool ColumnAccepts(const Card& card, const Pile& column) const;

  const YukonVariant& Variant() const { return variant_; }

  // Every object has all the piles; only the games that use foundations and cells list them.
  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile cells[kMaxCells];
  Pile deck;
  FannedPile transitPile;

 protected:
  // The empty-column rule every variant shares: a King only while kings-only is on.
  bool EmptyColumnAccepts(const Card& card) const;

 private:
  const YukonVariant& variant_;
};

// Russian Solitaire and Alaska: columns built in suit, every next card sent up at once.
class RussianSolitaireGame final : public YukonGame {
 public:
  using YukonGame::YukonGame;

  bool ColumnAccepts(const Card& card, const Pile& column) const override;
  // Every next card goes up as soon as it lies free.
  bool IsSafeAutoPlay(int, int) override { return true; }
};

// Yukon Kings and Yukon Spider: no foundations; won with four runs of thirteen in the columns.
class YukonKingsGame final : public YukonGame {
 public:
  using YukonGame::YukonGame;

  void Init() override;
  bool IsWon() override;
  void OnPileTapped(Pile* pile, int index) override;
  bool ColumnAccepts(const Card& card, const Pile& column) const override;

  // Lays the columns out over the whole width, the deck below them.
  virtual void PlacePiles();
};

}  // namespace solvenna
