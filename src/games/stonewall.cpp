// Stonewall, Flower Garden and Brigade: layout, deal, the reserve's fan and card-to-top taps,
// building rules, automatic play and the saved-game trailer.
#include "games/stonewall.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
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

constexpr StonewallVariant kVariants[] = {
    {gameid::kStonewall, 6, 6, true},
    {gameid::kFlowerGarden, 6, 6, false},
    {gameid::kBrigade, 7, 5, false},
};

const StonewallVariant& VariantOf(GameId id) {
  const StonewallVariant* v = FindStonewallVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const StonewallVariant* FindStonewallVariant(GameId id) {
  for (const StonewallVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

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

StonewallGame::StonewallGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  autocomplete = true;
  columnCount = variant_.columns;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = stonewallkind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < columnCount; ++i) {
    columns[i].kind = stonewallkind::kColumn + i;
    AddPile(&columns[i]);
  }
  reserve.kind = stonewallkind::kReserve;
  AddPile(&reserve);
  transitPile.kind = stonewallkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void StonewallGame::Init() {
  const int s = displayScale;
  SlotLine line;
  line.FitToWindow(*this, kMargin * s, columnCount + 1, true);
  reserve.x = line.SlotPos(0);
  reserve.y = kTopY * s;
  reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = line.SlotPos(columnCount - kFoundations + i);
    foundations[i].y = kTopY * s;
  }
  for (int i = 0; i < columnCount; ++i) {
    columns[i].x = line.SlotPos(i + 1);
    columns[i].y = cardHeight + kColumnGap * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool StonewallGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == stonewallkind::kFoundation;
}

bool StonewallGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == stonewallkind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int StonewallGame::Deal(int number) {
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (Pile& f : foundations) f.Clear();
  // The reserve lies stacked while the columns are dealt from it, then spreads out.
  reserve.SetFan(0, 0, 0);
  CreateDeck(&reserve, 1);
  reserve.SetFaceRange(0, 0, -1);
  const int seed = reserve.Shuffle(number);

  std::vector<Pile*> targets;
  for (int i = 0; i < columnCount; ++i) targets.push_back(&columns[i]);
  if (variant_.stonewall) {
    // Passes 0, 2 and 4 land face down, 1, 3 and 5 face up.
    auto deal = std::make_unique<AlternatingDealMove>();
    deal->Init(&reserve, targets, transit, -1, kDealTicks);
    deal->passes = variant_.rows;
    QueueMove(std::move(deal));
  } else {
    auto deal = std::make_unique<LandingDealMove>();
    deal->Init(&reserve, targets, transit, -1, kDealTicks);
    deal->passes = variant_.rows;
    deal->landingFace = face::kUp;
    QueueMove(std::move(deal));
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
  if (IsColumn(pile) && index == count - 1 && pile->TopCard()->IsFaceUp()) SendHome(pile);
}

bool StonewallGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &reserve || IsFoundation(pile)) return top;
  if (!IsColumn(pile)) return false;
  if (!variant_.stonewall) return top && pile->CardAt(index)->IsFaceUp();
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, 1, 1, false);
}

bool StonewallGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // A foundation is built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool StonewallGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && top.Rank() + 1 == card->Rank();
  }
  if (!IsColumn(target)) return false;
  if (target->IsEmpty()) return true;
  const Card& top = *target->TopCard();
  if (top.Rank() != card->Rank() + 1) return false;
  return !variant_.stonewall || AlternateColours(top, *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void StonewallGame::AutoMoves() {
  // A face-down card left on top of a column turns over whatever the option says.
  for (int i = 0; i < columnCount; ++i) {
    FannedPile& column = columns[i];
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // The turn is undone with the move that exposed the card; with nothing before it in the
    // history, undoing it would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  // One card per call: each target is chosen on the table as the previous move left it, so two
  // Aces never head for the same empty foundation.
  for (int i = 0; i < columnCount; ++i) {
    Pile& column = columns[i];
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, stonewallkind::kFoundation, true)) return;
  }
  if (!reserve.IsEmpty()) {
    AutoMoveCard(&reserve, reserve.Count() - 1, stonewallkind::kFoundation, true);
  }
}

bool StonewallGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (variant_.stonewall && top.Colour() == colour) continue;
    if (top.Rank() >= rank - 1) ++caughtUp;
  }
  // Stonewall builds in alternating colours: the two foundations of the other colour must hold
  // the cards this one could carry. Building in any suit, every foundation must.
  return variant_.stonewall ? caughtUp >= 2 : caughtUp == kFoundations;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool StonewallGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void StonewallGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool StonewallGame::ReadTrailer(BinaryReader& in) {
  // Reserved words: read and ignored.
  return in.SkipInt32s(kTrailerWords);
}

void StonewallGame::ApplyTrailer() {
  const int step = kReserveStep * displayScale;
  reserve.SetFan(0, step, step);
}

}  // namespace solvenna
