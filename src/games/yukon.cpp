// The Yukon family: layouts, the three-stage deal, lifting any face-up card with what lies on
// it, the column rule of each class, foundations, automatic moves, the win tests and the
// saved-game trailer.
#include "games/yukon.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

// The family's own move: the whole deal, its stages one after another. Deal moves and such are
// numbered by each family; the framework's kinds start at 4.
constexpr int kYukonDealKind = 1;

constexpr int kDealTicks = 3;
constexpr int kTrailerWords = 4;  // reserved: sixteen bytes of zeros
// After the triangle the rest of the deck goes face up to every column but the first, in
// rounds, until the deck is empty.
constexpr int kFaceUpRounds = 4;
constexpr int kOtherColourFoundations = 2;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

// Empty-pile markers.
constexpr int kFoundationMarker = 0;
constexpr int kColumnMarker = 17;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kSlotGap = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kDeckRaise = 1.5;  // card heights above the bottom

// Runs its stages in order, each to its end; never recorded (undo right after a deal does
// nothing), so it has no inverse.
class YukonDealMove final : public Move {
 public:
  explicit YukonDealMove(std::vector<std::unique_ptr<Move>> stages)
      : Move(kYukonDealKind), stages_(std::move(stages)) {
    SetFlag(moveflag::kRecord, false);
    undoable = false;
    startsClock = true;
  }

  void Step() override {
    if (IsDone()) return;
    Move& stage = *stages_[current_];
    stage.Step();
    if (stage.IsDone()) ++current_;
  }
  bool IsDone() const override { return current_ >= stages_.size(); }

 private:
  std::vector<std::unique_ptr<Move>> stages_;
  std::size_t current_ = 0;
};

}  // namespace

YukonGame::YukonGame(const Host& host, const YukonVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  kingsOnly = true;
  autocomplete = variant_.foundations;
  hasOptions = variant_.foundations;
  // Every object has all the piles; only the games that use foundations and cells list them.
  const PileGroup groups[] = {
      {.kind = yukonkind::kFoundation,
       .count = variant_.foundations ? kFoundations : 0,
       .emptyMarker = kFoundationMarker,
       .role = PileRole::kFoundation},
      {.kind = yukonkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .emptyMarker = kColumnMarker,
       .role = PileRole::kColumn},
      {.kind = yukonkind::kCell,
       .count = std::clamp(variant_.cells, 0, kMaxCells),
       .role = PileRole::kCell},
      // The deck holds the pack only while it is dealt: nothing to show, take or drop on.
      {.kind = yukonkind::kDeck, .count = 1, .flags = 0, .role = PileRole::kStock},
  };
  AddPileGroups(groups, {foundations, columns, cells, deck}, transitPile, yukonkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

// ---------------------------------------------------------------------------------------------
// Layout

void YukonGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int m = kMargin * s;
  const int d = cardWidth + kSlotGap * s;
  // Foundations in the top right corner, the columns right-aligned under them.
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = width - kFoundations * d - m + i * d;
    foundations[i].y = m;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = width - kColumns * d - m + i * d;
    columns[i].y = cardHeight + 2 * m;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  for (int i = 0; i < kMaxCells; ++i) {
    cells[i].x = columns[i].x;
    cells[i].y = m;
  }
  deck.x = columns[3].x;
  deck.y = static_cast<int>((ClientHeight() - m) - kDeckRaise * cardHeight);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  StatsGame::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal and end of game

int YukonGame::Deal(int number) {
  ClearPiles();
  // A loaded game may have brought other markers.
  for (FannedPile& column : columns) column.emptyMarker = kColumnMarker;
  for (Pile& foundation : foundations) foundation.emptyMarker = kFoundationMarker;
  const int seed = FillStock(deck, number, 1);

  const std::vector<Pile*> all = PilesOf(columns);
  std::vector<std::unique_ptr<Move>> stages;
  // Column i gets i + 1 cards, all face down.
  auto triangle = std::make_unique<TriangleDealMove>();
  triangle->Init(&deck, all, transit, -1, kDealTicks);
  triangle->passes = kColumns;
  stages.push_back(std::move(triangle));
  auto turn = std::make_unique<FlipMove>();
  turn->Init(all, 1, face::kUp);
  stages.push_back(std::move(turn));
  auto rest = std::make_unique<LandingDealMove>();
  rest->Init(&deck, std::vector<Pile*>(all.begin() + 1, all.end()), transit, -1, kDealTicks);
  rest->passes = kFaceUpRounds;
  rest->landingFace = face::kUp;
  stages.push_back(std::move(rest));
  QueueMove(std::make_unique<YukonDealMove>(std::move(stages)));
  BeginDeal(seed);
  return seed;
}

bool YukonGame::IsWon() {
  const auto empty = [](const Pile& p) { return p.IsEmpty(); };
  return std::all_of(std::begin(columns), std::end(columns), empty) &&
         std::all_of(cells, cells + std::clamp(variant_.cells, 0, kMaxCells), empty);
}

// ---------------------------------------------------------------------------------------------
// Rules

bool YukonGame::EmptyColumnAccepts(const Card& card) const {
  return !kingsOnly || card.Rank() == kKing;
}

bool YukonGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return EmptyColumnAccepts(card);
  return Build::AlternateDown.Follows(*column.TopCard(), card);
}

bool YukonGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case yukonkind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case yukonkind::kColumn:
      return ColumnAccepts(*card, *target);
    case yukonkind::kCell:
      return target->IsEmpty();
    default:
      return false;
  }
}

bool YukonGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (InGroup(pile, yukonkind::kFoundation)) return index == pile->Count() - 1;
  // Whatever lies on a face-up card goes with it, in any order.
  if (InGroup(pile, yukonkind::kColumn) || InGroup(pile, yukonkind::kCell)) {
    return pile->CardAt(index)->IsFaceUp();
  }
  return false;
}

bool YukonGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations and cells take one card at a time.
  if ((InGroup(to, yukonkind::kFoundation) || InGroup(to, yukonkind::kCell)) &&
      carried->Count() != 1) {
    return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

void YukonGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transit->IsEmpty()) return;
  if (!InGroup(pile, yukonkind::kColumn) && !InGroup(pile, yukonkind::kCell)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, yukonkind::kFoundation, false);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool YukonGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank == kAce) return true;
  // The next card goes up only once neither foundation of the other colour could still want
  // the card it would free to build on.
  const int colour = Card::Of(rank, suit).Colour();
  int caughtUp = 0;
  for (const Pile& other : foundations) {
    if (other.Count() < rank || other.CardAt(0)->Suit() == suit) continue;
    if (other.CardAt(0)->Colour() != colour) ++caughtUp;
  }
  return caughtUp >= kOtherColourFoundations;
}

void YukonGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(yukonkind::kColumn)) {
    // The turn is undone with the move that exposed the card; with nothing before it in the
    // history, undoing it would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    return;
  }
  if (autocomplete) AutoPlayAny(yukonkind::kColumn | yukonkind::kCell, yukonkind::kFoundation);
}

// ---------------------------------------------------------------------------------------------
// Options

bool YukonGame::ShowOptions() {
  // Yukon Kings and Yukon Spider have no options dialog.
  if (!hasOptions) return false;
  return ShowAutocompleteOptions(*this);
}

// ---------------------------------------------------------------------------------------------
// Russian Solitaire and Alaska

bool RussianSolitaireGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return EmptyColumnAccepts(card);
  const Card& top = *column.TopCard();
  if (card.Suit() != top.Suit()) return false;
  return card.Rank() == top.Rank() - 1 || (Variant().eitherWay && card.Rank() == top.Rank() + 1);
}

// ---------------------------------------------------------------------------------------------
// Yukon Kings and Yukon Spider

void YukonKingsGame::Init() {
  PlacePiles();
  // This layout replaces the family's: no foundations, the columns from the top.
  StatsGame::Init();
}

void YukonKingsGame::PlacePiles() {
  const int s = displayScale;
  const int gap = (ClientWidth() - kColumns * cardWidth) / (kColumns + 1);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = gap + i * (cardWidth + gap);
    columns[i].y = gap;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  deck.x = columns[3].x;
  deck.y = static_cast<int>((ClientHeight() - gap) - kDeckRaise * cardHeight);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
}

bool YukonKingsGame::IsWon() {
  return std::all_of(std::begin(columns), std::end(columns), [](const FannedPile& column) {
    if (column.IsEmpty()) return true;
    if (column.Count() != kRanks) return false;
    for (int i = 1; i < kRanks; ++i) {
      const Card& under = *column.CardAt(i - 1);
      const Card& card = *column.CardAt(i);
      // One rank lower each, a King on an Ace closing the circle, colours alternating.
      if (card.Rank() != (under.Rank() + kRanks - 1) % kRanks) return false;
      if (!AlternateColours(card, under)) return false;
    }
    return true;
  });
}

void YukonKingsGame::OnPileTapped(Pile*, int) {}

bool YukonKingsGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (YukonGame::ColumnAccepts(card, column)) return true;
  if (!Variant().kingOnAce || column.IsEmpty()) return false;
  const Card& top = *column.TopCard();
  return card.Rank() == kKing && top.Rank() == kAce && AlternateColours(card, top);
}

}  // namespace solvenna
