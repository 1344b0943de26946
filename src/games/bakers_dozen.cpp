// The Baker's Dozen family: layout, deals, building rules, automatic play, saved-game trailer.
#include "games/bakers_dozen.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

// The family's own move: the Kings of every column put under it after the Bakers Dosen deal.
// Deal moves and such are numbered by each family; the framework's kinds start at 4.
constexpr int kKingsDownKind = 1;

constexpr int kDealPasses = 4;
constexpr int kDealTicks = 3;
constexpr int kTrailerWords = 4;  // reserved
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kBottomRowMargin = 8;
constexpr int kUpStep = 8;
constexpr int kDownStep = 4;
constexpr int kFoundationRowOfBottomColumns = 3;

using E = BakersEmpty;

// Takes every King of each column out and puts them back at its bottom, in the order they lay.
// Done once, never recorded: it is the end of the deal.
class KingsDownMove final : public Move {
 public:
  explicit KingsDownMove(std::vector<Pile*> columns)
      : Move(kKingsDownKind), columns_(std::move(columns)) {
    undoable = false;
  }

  void Step() override {
    for (Pile* column : columns_) {
      std::stable_partition(column->cards.begin(), column->cards.end(),
                            [](const Card& c) { return c.Rank() == kKing; });
      column->MarkDirty();
    }
    done_ = true;
  }
  bool IsDone() const override { return done_; }

 private:
  std::vector<Pile*> columns_;
  bool done_ = false;
};

}  // namespace

BakersDozenGame::BakersDozenGame(const Host& host, const BakersVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  columnCount = variant_.columns;
  topRowCount = columnCount - columnCount / 2;
  bottomRowCount = columnCount / 2;
  const PileGroup groups[] = {
      {.kind = bakerskind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = bakerskind::kColumn,
       .count = columnCount,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      // The deck holds the pack only while it is dealt: nothing to show, take or drop on.
      {.kind = bakerskind::kDeck,
       .count = 1,
       .flags = pileflag::kHitTest,
       .role = PileRole::kStock},
  };
  AddPileGroups(groups, {foundations, columns, deck}, transitPile, bakerskind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void BakersDozenGame::Init() {
  const int s = displayScale;
  const int margin = kMargin * s;
  const int width = ClientWidth();
  const int slots = std::max(topRowCount, bottomRowCount) + 1;
  SlotLine line;
  line.Fit(width, ClientHeight(), margin, slots, true);
  for (int i = 0; i < topRowCount; ++i) {
    columns[i].x = line.SlotPos(i);
    columns[i].y = margin;
  }
  const int foundationX = line.SlotPos(slots - 1);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = foundationX;
    foundations[i].y = margin + i * (cardHeight + margin);
  }
  // The bottom row stands level with the last foundation; a shorter row than the top one is
  // spread over the room left of the foundations.
  SlotLine bottom;
  if (bottomRowCount != topRowCount) {
    bottom.Fit(foundationX, 0, kBottomRowMargin * s, bottomRowCount, true);
  } else {
    bottom = line;
  }
  const int bottomY = margin + kFoundationRowOfBottomColumns * (cardHeight + margin);
  for (int j = 0; j < bottomRowCount; ++j) {
    columns[topRowCount + j].x = bottom.SlotPos(j);
    columns[topRowCount + j].y = bottomY;
  }
  for (int i = 0; i < columnCount; ++i) columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  deck.x = width / 2 - cardWidth / 2;
  deck.y = ClientHeight() - cardHeight - margin;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int BakersDozenGame::Deal(int number) {
  ClearPiles();
  if (!variant_.acesFirst) {
    const int seed = FillStock(deck, number, 1);
    QueueDeal(deck, PilesOf(columns, columnCount),
              {.passes = kDealPasses, .landingFace = face::kUp, .ticks = kDealTicks});
    BeginDeal(seed);
    return seed;
  }
  // Martha's Aces, in the order they go back on the deck: the last one ends on top and is
  // dealt first, so the foundations get the Aces of suits 0, 2, 3 and 1.
  constexpr int kAceSuits[] = {1, 3, 2, 0};
  CreateDeck(&deck, 1);
  deck.SetFaceRange(1, 0, -1);
  for (int suit : kAceSuits) deck.RemoveCard(kAce, suit);
  const int seed = deck.Shuffle(number);
  for (int suit : kAceSuits) deck.AddCard(Card::Of(kAce, suit, true));
  QueueDeal(deck, PilesOf(foundations), {.landingFace = face::kUp, .ticks = kDealTicks});
  // Passes 0 and 2 land face down, 1 and 3 face up: each column ends on a face-up card.
  QueueDeal(deck, PilesOf(columns, columnCount),
            {.shape = DealShape::kAlternating, .passes = kDealPasses, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

void BakersDozenGame::OnMoveDone(Move* move) {
  if (move == nullptr || !variant_.kingsToBottom || move->isUndo) return;
  if (move->GetKind() != movekind::kLandingDeal) return;
  QueueMove(std::make_unique<KingsDownMove>(PilesOf(columns, columnCount)));
}

bool BakersDozenGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BakersDozenGame::OnPileTapped(Pile* pile, int index) {
  if (!pending.empty() || !InGroup(pile, bakerskind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, bakerskind::kFoundation, false);
}

bool BakersDozenGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (!variant_.liftsRuns) return top && pile->CardAt(index)->IsFaceUp();
  if (InGroup(pile, bakerskind::kFoundation)) return top;
  if (!InGroup(pile, bakerskind::kColumn)) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, Build::AlternateDown);
}

bool BakersDozenGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, bakerskind::kFoundation) && carried->Count() != 1) return false;
  if (variant_.empty == E::kSingleCard && InGroup(to, bakerskind::kColumn) && to->IsEmpty() &&
      carried->Count() != 1) {
    return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool BakersDozenGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, bakerskind::kFoundation)) return kFoundationRule.Accepts(*target, *card);
  if (!InGroup(target, bakerskind::kColumn)) return false;
  if (target->IsEmpty()) {
    switch (variant_.empty) {
      case E::kNothing:
        return false;
      case E::kKingOnly:
        return card->Rank() == kKing;
      case E::kAnyCard:
      case E::kSingleCard:
        return true;
    }
    return false;
  }
  return variant_.build.Follows(*target->TopCard(), *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BakersDozenGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(bakerskind::kColumn)) {
    // The turn is undone with the move that exposed the card; with nothing before it in the
    // history, undoing it would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    return;
  }
  if (autocomplete) AutoPlayAny(bakerskind::kColumn, bakerskind::kFoundation);
}

bool BakersDozenGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
  }
  // The two foundations of the other colour both hold the cards this one could carry.
  return caughtUp == 2;
}

// ---------------------------------------------------------------------------------------------
// Options

bool BakersDozenGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
