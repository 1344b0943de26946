// Stonewall, Flower Garden and Brigade: layout, deal, the reserve's fan and card-to-top taps,
// building rules, automatic play and the saved-game trailer.
#include "games/stonewall.h"

#include <algorithm>
#include <iterator>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kFanOutTicks = 5;
constexpr int kTrailerWords = 4;

// Layout lengths at scale 1.
constexpr int kMargin = 7;
constexpr int kTopY = 5;
constexpr int kColumnGap = 12;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kReserveStep = 10;

constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Moves

FanOutMove::FanOutMove() : Move(stonewallmove::kFanOut) { undoable = false; }

void FanOutMove::Init(FannedPile* pile, int upTarget, int downTarget, int ticks) {
  pile_ = pile;
  upTarget_ = upTarget;
  downTarget_ = downTarget;
  ticks_ = std::max(1, ticks);
  if (pile_ != nullptr) {
    upIncrement_ = (upTarget_ - pile_->upStep - 1) / ticks_ + 1;
    downIncrement_ = (downTarget_ - pile_->downStep - 1) / ticks_ + 1;
  }
}

void FanOutMove::Step() {
  if (done_) return;
  if (pile_ == nullptr) {
    done_ = true;
    return;
  }
  if (++counter_ >= ticks_) {
    pile_->SetFan(pile_->direction, upTarget_, downTarget_);
    done_ = true;
  } else {
    pile_->SetFan(pile_->direction, pile_->upStep + upIncrement_, pile_->downStep + downIncrement_);
  }
  pile_->MarkDirty();
}

CardToTopMove::CardToTopMove() : Move(stonewallmove::kCardToTop) {
  flags = moveflag::kRecord | moveflag::kGroupStart;
}

void CardToTopMove::Init(Pile* pile, int fromIndex, int toIndex) {
  pile_ = pile;
  from_ = fromIndex;
  to_ = toIndex;
}

void CardToTopMove::Step() {
  done_ = true;
  if (pile_ == nullptr || pile_->IsEmpty()) return;
  const int count = pile_->Count();
  const int from = from_ == kTop ? count - 1 : from_;
  if (from < 0 || from >= count) return;
  const Card card = *pile_->CardAt(from);
  pile_->RemoveCardAt(from);
  if (to_ == kTop || to_ >= count - 1) {
    pile_->AddCard(card);
  } else {
    pile_->InsertCard(std::max(0, to_), card);
  }
  pile_->MarkDirty();
}

std::unique_ptr<Move> CardToTopMove::CreateInverse() {
  auto inverse = std::make_unique<CardToTopMove>();
  inverse->Init(pile_, to_, from_);
  inverse->SetFlag(moveflag::kRecord, false);
  return inverse;
}

// ---------------------------------------------------------------------------------------------
// The game

StonewallGame::StonewallGame(const Host& host, const StonewallVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  autocomplete = true;
  const PileGroup piles[] = {
      {.kind = stonewallkind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = stonewallkind::kColumn,
       .count = variant_.columns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = stonewallkind::kReserve,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kReserve},
  };
  AddPileGroups(piles, {foundations, columns, reserve}, transitPile, stonewallkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void StonewallGame::Init() {
  const int s = displayScale;
  SlotLine line;
  line.FitToWindow(*this, kMargin * s, variant_.columns + 1, true);
  reserve.x = line.SlotPos(0);
  reserve.y = kTopY * s;
  reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = line.SlotPos(variant_.columns - kFoundations + i);
    foundations[i].y = kTopY * s;
  }
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].x = line.SlotPos(i + 1);
    columns[i].y = cardHeight + kColumnGap * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int StonewallGame::Deal(int number) {
  ClearPiles();
  // The reserve lies stacked while the columns are dealt from it, then spreads out.
  reserve.SetFan(0, 0, 0);
  const int seed = FillStock(reserve, number, 1, true);
  if (variant_.facesAlternate) {
    // Passes 0, 2 and 4 land face down, 1, 3 and 5 face up.
    QueueDeal(reserve, PilesOf(columns, variant_.columns),
              {.shape = DealShape::kAlternating, .passes = variant_.rows, .ticks = kDealTicks});
  } else {
    QueueDeal(reserve, PilesOf(columns, variant_.columns),
              {.passes = variant_.rows, .landingFace = face::kUp, .ticks = kDealTicks});
  }
  const int step = kReserveStep * displayScale;
  auto fan = std::make_unique<FanOutMove>();
  fan->Init(&reserve, step, step, kFanOutTicks);
  QueueMove(std::move(fan));
  BeginDeal(seed);
  return seed;
}

bool StonewallGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void StonewallGame::SendHome(Pile* pile) {
  AutoMoveCard(pile, pile->Count() - 1, stonewallkind::kFoundation, false);
}

void StonewallGame::OnPileTapped(Pile* pile, int index) {
  if (!pending.empty() || pile == nullptr) return;
  const int count = pile->Count();
  if (count == 0 || index < 0 || index >= count) return;
  if (pile == &reserve) {
    if (index == count - 1) {
      SendHome(pile);
      return;
    }
    auto toTop = std::make_unique<CardToTopMove>();
    toTop->Init(pile, index, CardToTopMove::kTop);
    QueueMove(std::move(toTop));
    return;
  }
  if (InGroup(pile, stonewallkind::kColumn) && index == count - 1 && pile->TopCard()->IsFaceUp())
    SendHome(pile);
}

bool StonewallGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &reserve || InGroup(pile, stonewallkind::kFoundation)) return top;
  if (!InGroup(pile, stonewallkind::kColumn)) return false;
  if (!variant_.liftsRuns) return top && pile->CardAt(index)->IsFaceUp();
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, variant_.build);
}

bool StonewallGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // A foundation is built one card at a time.
  if (InGroup(to, stonewallkind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool StonewallGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case stonewallkind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case stonewallkind::kColumn:
      return target->IsEmpty() || variant_.build.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void StonewallGame::AutoMoves() {
  // A face-down card left on top of a column turns over whatever the option says.
  if (FlipMove* turn = TurnUpFaceDownTop(stonewallkind::kColumn)) {
    // The turn is undone with the move that exposed the card; with nothing before it in the
    // history, undoing it would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    return;
  }
  // One card per call, the columns before the reserve: each target is chosen on the table as
  // the previous move left it, so two Aces never head for the same empty foundation.
  if (autocomplete)
    AutoPlayAny(stonewallkind::kColumn | stonewallkind::kReserve, stonewallkind::kFoundation);
}

bool StonewallGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  const bool alternate = variant_.build.suit == SuitRule::kAlternateColours;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (alternate && top.Colour() == colour) continue;
    if (top.Rank() >= rank - 1) ++caughtUp;
  }
  // Building in alternating colours, the two foundations of the other colour must hold the
  // cards this one could carry. Building in any suit, every foundation must.
  return alternate ? caughtUp >= 2 : caughtUp == kFoundations;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool StonewallGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void StonewallGame::OnTrailerApplied() {
  const int step = kReserveStep * displayScale;
  reserve.SetFan(0, step, step);
}

}  // namespace solvenna
