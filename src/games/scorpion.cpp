// The Scorpion family: layouts, the deals and their face rules, the stock, lifting and dropping,
// the turning of exposed cards, the end of a game and Scorpion Head's saved-game trailer.
#include "games/scorpion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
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
bool TurnFirstHiddenTop(FannedPile* columns, int count, Game& game) {
  for (int i = 0; i < count; ++i) {
    FannedPile& column = columns[i];
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    turn->SetFlag(moveflag::kRecord, !game.undo.IsEmpty());
    game.QueueMove(std::move(turn));
    return true;
  }
  return false;
}

// The card goes on `top` of a column: one rank lower, in suit or (alternating) of the other
// colour.
bool BuildsOn(const Card& card, const Card& top, bool alternating) {
  if (top.Rank() != card.Rank() + 1) return false;
  return alternating ? AlternateColours(top, card) : top.Suit() == card.Suit();
}

const ScorpionVariant& ScorpionVariantOf(GameId id) {
  for (const ScorpionVariant& v : kScorpionVariants) {
    if (v.id == id) return v;
  }
  return kScorpionVariants[0];
}

const ScorpionHeadVariant& ScorpionHeadVariantOf(GameId id) {
  for (const ScorpionHeadVariant& v : kScorpionHeadVariants) {
    if (v.id == id) return v;
  }
  return kScorpionHeadVariants[0];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scorpion, Scorpion II, Scorpion Tail

ScorpionGame::ScorpionGame(const Host& host, GameId id)
    : StatsGame(host, id),
      faceDownColumns(ScorpionVariantOf(id).faceDownColumns),
      variant_(ScorpionVariantOf(id)) {
  stock.kind = scorpionkind::kStock;
  stock.flags |= pileflag::kKeepInside;
  AddPile(&stock);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = scorpionkind::kColumn + i;
    AddPile(&columns[i]);
  }
  transitPile.kind = scorpionkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool ScorpionGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == scorpionkind::kColumn;
}

int ScorpionGame::Deal(int number) {
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<ScorpionDealMove>(0, faceDownColumns, kScorpionDownPasses);
  deal->Init(&stock, targets, transit, -1, kDealTicks);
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
    const bool run =
        variant_.alternatingColours ? column.IsFullAlternatingRun() : column.IsFullSuitRun();
    if (!run) return false;
    ++filled;
  }
  return filled == kWinningColumns;
}

void ScorpionGame::OnPileTapped(Pile* pile, int) {
  if (pile != &stock || stock.IsEmpty() || !pending.empty() || !transitPile.IsEmpty()) return;
  // The stock's cards go face up to the first three columns, empty ones included.
  std::vector<Pile*> targets;
  for (int i = 0; i < kStockTargets; ++i) targets.push_back(&columns[i]);
  auto deal = std::make_unique<DistributeMove>();
  deal->Init(&stock, targets, transit, -1, kStockTicks);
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
  if (card == nullptr || !IsColumn(target)) return false;
  if (target->IsEmpty()) return card->Rank() == kKing;
  return BuildsOn(*card, *target->TopCard(), variant_.alternatingColours);
}

void ScorpionGame::AutoMoves() { TurnFirstHiddenTop(columns, kColumns, *this); }

// ---------------------------------------------------------------------------------------------
// Scorpion Head, Applegate

ScorpionHeadGame::ScorpionHeadGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(ScorpionHeadVariantOf(id)) {
  for (int j = 0; j < variant_.reserveCells; ++j) {
    reserve[j].kind = scorpionheadkind::kReserve + j;
    reserve[j].flags |= pileflag::kKeepInside;
    AddPile(&reserve[j]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = scorpionheadkind::kColumn + i;
    AddPile(&columns[i]);
  }
  transitPile.kind = scorpionheadkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool ScorpionHeadGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == scorpionheadkind::kColumn;
}

bool ScorpionHeadGame::IsReserve(const Pile* pile) const {
  return pile != nullptr && pile != &transitPile &&
         (pile->kind & kKindGroupMask) == scorpionheadkind::kReserve;
}

int ScorpionHeadGame::Deal(int number) {
  transitPile.Clear();
  // Cell 0 serves as the deck.
  Pile& deck = reserve[0];
  CreateDeck(&deck, 1);
  deck.SetFaceRange(1, 0, -1);
  const int seed = deck.Shuffle(number);
  for (int j = 1; j < variant_.reserveCells; ++j) reserve[j].Clear();
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal =
      std::make_unique<ScorpionDealMove>(variant_.firstDownColumn, kColumns, variant_.downPasses);
  deal->Init(&deck, targets, transit, -1, kDealTicks);
  deal->passes = variant_.dealPasses;
  QueueMove(std::move(deal));

  if (variant_.dealsReserve) {
    // One card each to the other cells; the last one stays in cell 0, turned up.
    std::vector<Pile*> cells;
    for (int j = 1; j < variant_.reserveCells; ++j) cells.push_back(&reserve[j]);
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
  if (IsReserve(to)) {
    return variant_.cellsTakeCards && carried->Count() == 1 && to->IsEmpty();
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool ScorpionHeadGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !IsColumn(target)) return false;
  if (target->IsEmpty()) return card->Rank() == kKing;
  const Card& top = *target->TopCard();
  if (variant_.kingOnAce && card->Rank() == kKing && top.Rank() == kAce &&
      top.Suit() == card->Suit()) {
    return true;
  }
  return BuildsOn(*card, top, false);
}

void ScorpionHeadGame::AutoMoves() { TurnFirstHiddenTop(columns, kColumns, *this); }

void ScorpionHeadGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool ScorpionHeadGame::ReadTrailer(BinaryReader& in) {
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
