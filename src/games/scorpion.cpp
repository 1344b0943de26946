// The Scorpion family: layouts, the deals and their face rules, the stock, lifting and dropping,
// the turning of exposed cards, the end of a game and Scorpion Head's saved-game trailer.
#include "games/scorpion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kStockTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kStockTargets = 3;  // the stock goes to columns 0, 1 and 2
constexpr int kScorpionPasses = 7;
constexpr int kScorpionDownPasses = 3;
constexpr int kWinningColumns = 4;

// Layout lengths at scale 1.
constexpr int kStep = 10;
constexpr int kTransitDownStep = 4;
constexpr int kScorpionMargin = 5;
constexpr int kStockBottom = 8;
constexpr int kHeadMargin = 7;

// The opening deal of the family: the cards dealt to targets from `downFrom` to `downTo` - 1
// during the first `downPasses` passes stay face down, every other card is turned up as it
// lands.
class ScorpionDealMove final : public LandingDealMove {
 public:
  ScorpionDealMove(int downFrom, int downTo, int downPasses)
      : downFrom_(downFrom), downTo_(downTo), downPasses_(downPasses) {}

 protected:
  void OnCardDealt(Pile* pile, int p) override {
    if (pile == nullptr || pile->IsEmpty()) return;
    const auto at = std::find(targets_.begin(), targets_.end(), pile);
    const int column = static_cast<int>(at - targets_.begin());
    const bool down = p < downPasses_ && column >= downFrom_ && column < downTo_;
    pile->TopCard()->faceDown = down ? 1 : 0;
    pile->MarkDirty();
  }

 private:
  int downFrom_;
  int downTo_;
  int downPasses_;
};

// Turns up the top card of the first column that shows a face-down one; false when none does.
// The turns right after the deal belong to no action of the player's: recorded alone, an undo
// would turn them down only to see them turned up again.
bool TurnFirstHiddenTop(Game& game, int columnGroup) {
  FlipMove* turn = game.TurnUpFaceDownTop(columnGroup);
  if (turn == nullptr) return false;
  turn->SetFlag(moveflag::kRecord, !game.undo.IsEmpty());
  return true;
}

// A column's empty place takes a King, its top card the next card of `build`.
bool FitsColumn(const Card& card, const Pile& column, const Build& build) {
  if (column.IsEmpty()) return card.Rank() == kKing;
  return build.Follows(*column.TopCard(), card);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scorpion, Scorpion II, Scorpion Tail

ScorpionGame::ScorpionGame(const Host& host, const ScorpionVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  static constexpr PileGroup kPiles[] = {
      {.kind = scorpionkind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kStock},
      {.kind = scorpionkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
  };
  AddPileGroups(kPiles, {stock, columns}, transitPile, scorpionkind::kTransit);
}

void ScorpionGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int m = kScorpionMargin * s;
  const int d = cardWidth + kScorpionMargin * s;
  stock.x = (width - cardWidth) / 2;
  stock.y = ClientHeight() - kStockBottom * s - cardHeight;
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = width - kColumns * d - m + i * d;
    columns[i].y = 2 * m;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  transitPile.SetFan(0, kStep * s, kTransitDownStep * s);
  Game::Init();
}

int ScorpionGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  auto deal = std::make_unique<ScorpionDealMove>(0, variant_.faceDownColumns, kScorpionDownPasses);
  deal->Init(&stock, PilesOf(columns), transit, -1, kDealTicks);
  deal->passes = kScorpionPasses;
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool ScorpionGame::IsWon() {
  if (!stock.IsEmpty()) return false;
  int filled = 0;
  for (const FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    const bool run = variant_.build.suit == SuitRule::kAlternateColours
                         ? column.IsFullAlternatingRun()
                         : column.IsFullSuitRun();
    if (!run) return false;
    ++filled;
  }
  return filled == kWinningColumns;
}

void ScorpionGame::OnPileTapped(Pile* pile, int) {
  if (pile != &stock || stock.IsEmpty() || !pending.empty() || !transitPile.IsEmpty()) return;
  // The stock's cards go face up to the first three columns, empty ones included.
  auto deal = std::make_unique<DistributeMove>();
  deal->Init(&stock, PilesOf(columns, kStockTargets), transit, -1, kStockTicks);
  deal->SetLeaveFace(face::kUp);
  deal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(deal));
}

bool ScorpionGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // Any face-up card goes with whatever lies on it, in order or not.
  return pile->CardAt(index)->IsFaceUp();
}

bool ScorpionGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == from) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool ScorpionGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !InGroup(target, scorpionkind::kColumn)) return false;
  return FitsColumn(*card, *target, variant_.build);
}

void ScorpionGame::AutoMoves() { TurnFirstHiddenTop(*this, scorpionkind::kColumn); }

// ---------------------------------------------------------------------------------------------
// Scorpion Head, Applegate

ScorpionHeadGame::ScorpionHeadGame(const Host& host, const ScorpionHeadVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  const PileGroup piles[] = {
      {.kind = scorpionheadkind::kReserve,
       .count = variant_.reserveCells,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kCell},
      {.kind = scorpionheadkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
  };
  AddPileGroups(piles, {reserve, columns}, transitPile, scorpionheadkind::kTransit);
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void ScorpionHeadGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int m = kHeadMargin * s;
  const int g = (width - 2 * m - kColumns * cardWidth) / (kColumns - 1);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = m + i * (cardWidth + g);
    columns[i].y = m;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  // A centred row of cells along the bottom.
  const int cells = variant_.reserveCells;
  const int first = (width - (cells - 1) * g - cells * cardWidth) / 2;
  for (int j = 0; j < cells; ++j) {
    reserve[j].x = first + j * (cardWidth + g);
    reserve[j].y = ClientHeight() - cardHeight - m;
  }
  transitPile.SetFan(0, kStep * s, kStep * s);
  Game::Init();
}

int ScorpionHeadGame::Deal(int number) {
  ClearPiles();
  // Cell 0 serves as the deck.
  Pile& deck = reserve[0];
  const int seed = FillStock(deck, number, 1);
  auto deal =
      std::make_unique<ScorpionDealMove>(variant_.firstDownColumn, kColumns, variant_.downPasses);
  deal->Init(&deck, PilesOf(columns), transit, -1, kDealTicks);
  deal->passes = variant_.dealPasses;
  QueueMove(std::move(deal));

  if (variant_.dealsReserve) {
    // One card each to the other cells, each turned up as it leaves the deck (a move of its
    // own: the deal patterns turn cards on landing); the last one stays in cell 0, turned up.
    std::vector<Pile*> cells = PilesOf(reserve, variant_.reserveCells);
    cells.erase(cells.begin());
    auto rest = std::make_unique<LandingDealMove>();
    rest->Init(&deck, cells, transit, -1, kDealTicks);
    rest->passes = 1;
    rest->SetLeaveFace(face::kUp);
    QueueMove(std::move(rest));
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&deck}, 1);
    turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
  }
  BeginDeal(seed);
  return seed;
}

bool ScorpionHeadGame::IsWon() {
  for (int j = 0; j < variant_.reserveCells; ++j) {
    if (!reserve[j].IsEmpty()) return false;
  }
  // Thirteen cards are not enough: a column holding its dealt cards in any order could also
  // count thirteen. Each must be a suit from the King down to the Ace.
  return std::all_of(std::begin(columns), std::end(columns),
                     [](const FannedPile& c) { return c.IsEmpty() || c.IsFullSuitRun(); });
}

bool ScorpionHeadGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  return pile->CardAt(index)->IsFaceUp();
}

bool ScorpionHeadGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == from) return false;
  if (InGroup(to, scorpionheadkind::kReserve)) {
    return variant_.cellsTakeCards && carried->Count() == 1 && to->IsEmpty();
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool ScorpionHeadGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !InGroup(target, scorpionheadkind::kColumn)) return false;
  return FitsColumn(*card, *target, variant_.build);
}

void ScorpionHeadGame::AutoMoves() { TurnFirstHiddenTop(*this, scorpionheadkind::kColumn); }

}  // namespace solvenna
