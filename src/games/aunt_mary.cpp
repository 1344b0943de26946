// Aunt Mary, Brisbane and Australian Patience: layout, the deal with its hidden cards, the stock,
// lifting groups, the column rules of each game, automatic play and the saved-game trailer.
#include "games/aunt_mary.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

using Lift = AuntMaryVariant::Lift;
using Safety = AuntMaryVariant::Safety;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;
constexpr int kAlternate = 1;  // colour rule of Pile::IsSequence
constexpr int kOtherColourFoundations = 2;
// No game of the family turns the waste back: the trailer's redeal count is always 0.
constexpr int kRedealLimit = 0;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;

// id, columns, passes, hides under the pass, stock, step after a face-down card, lift, build,
// an empty column takes only a King, automatic-play rule.
constexpr AuntMaryVariant kVariants[] = {
    {gameid::kAuntMary, 6, 6, true, true, 10, Lift::kAlternateRun, Build::AlternateDown, true,
     Safety::kOtherColourCaughtUp},
    {gameid::kBrisbane, 7, AuntMaryGame::kUntilEmpty, true, false, 3, Lift::kAnyGroup,
     Build::AnySuitDown, false, Safety::kAllCaughtUp},
    {gameid::kAustralianPatience, 7, 4, false, true, 10, Lift::kAnyGroup, Build::SameSuitDown, true,
     Safety::kAlways},
};

const AuntMaryVariant& VariantOf(GameId id) {
  const AuntMaryVariant* v = FindAuntMaryVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

// The opening deal: card by card over the columns; with `hidesUnderPass` a card dealt in pass r
// to column i lands face down when i > r, so column i starts with i face-down cards.
class AuntMaryDealMove final : public LandingDealMove {
 public:
  explicit AuntMaryDealMove(bool hidesUnderPass) : hidesUnderPass_(hidesUnderPass) {}

 protected:
  void OnCardDealt(Pile* pile, int p) override {
    if (pile == nullptr || pile->IsEmpty()) return;
    const auto at = std::find(targets_.begin(), targets_.end(), pile);
    const int column = static_cast<int>(at - targets_.begin());
    pile->TopCard()->faceDown = hidesUnderPass_ && column > p ? 1 : 0;
    pile->MarkDirty();
  }

 private:
  bool hidesUnderPass_;
};

}  // namespace

const AuntMaryVariant* FindAuntMaryVariant(GameId id) {
  for (const AuntMaryVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

AuntMaryGame::AuntMaryGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = auntmarykind::kFoundation + i;
    foundations[i].emptyMarker = kAce;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < ColumnCount(); ++i) {
    columns[i].kind = auntmarykind::kColumn + i;
    AddPile(&columns[i]);
  }
  waste.kind = auntmarykind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  if (variant_.hasStock) AddPile(&waste);
  stock.kind = auntmarykind::kStock;
  stock.flags &= ~pileflag::kDropTarget;
  if (variant_.hasStock) {
    stock.flags |= pileflag::kStockMarkers;
  } else {
    // Every card is dealt: the stock's place stays bare.
    stock.flags &= ~pileflag::kOutline;
  }
  stock.SetCross(true);
  AddPile(&stock);
  transitPile.kind = auntmarykind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void AuntMaryGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int p = cardWidth + kMargin * s;
  const int n = ColumnCount();
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = width - kFoundations * p - kMargin * s + i * p;
    foundations[i].y = kMargin * s;
  }
  for (int i = 0; i < n; ++i) {
    columns[i].x = width - (n - i) * p - kMargin * s;
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, variant_.downStep * s);
  }
  // Six columns leave room on the left: the stock and the waste stand one step further out.
  const int shift = n < kMaxColumns ? p : 0;
  stock.x = columns[0].x - shift;
  waste.x = columns[1].x - shift;
  stock.y = waste.y = kMargin * s;
  transitPile.SetFan(0, kUpStep * s, variant_.downStep * s);
  Game::Init();
}

bool AuntMaryGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == auntmarykind::kFoundation;
}

bool AuntMaryGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == auntmarykind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int AuntMaryGame::Deal(int number) {
  transitPile.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  waste.Clear();
  const int seed = stock.Shuffle(number);
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets;
  for (int i = 0; i < ColumnCount(); ++i) targets.push_back(&columns[i]);
  auto deal = std::make_unique<AuntMaryDealMove>(variant_.hidesUnderPass);
  deal->Init(&stock, std::move(targets), transit, -1, kDealTicks);
  deal->passes = variant_.passes;
  QueueMove(std::move(deal));
  stock.SetCross(true);
  BeginDeal(seed);
  return seed;
}

bool AuntMaryGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void AuntMaryGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (!variant_.hasStock || stock.IsEmpty()) return;
    auto draw = std::make_unique<CardMove>();
    draw->Init(&stock, &waste, transit, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  if (pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, auntmarykind::kFoundation, false);
}

bool AuntMaryGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !IsFoundation(pile) && !IsColumn(pile)) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return variant_.lift == Lift::kAnyGroup || pile->IsSequence(index, 1, kAlternate, false);
}

bool AuntMaryGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AuntMaryGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return !variant_.emptyTakesKingsOnly || card.Rank() == kKing;
  const Card& top = *column.TopCard();
  return !top.IsFaceDown() && variant_.build.Follows(top, card);
}

bool AuntMaryGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return card->Suit() == top.Suit() && card->Rank() == top.Rank() + 1;
  }
  if (IsColumn(target)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AuntMaryGame::AutoMoves() {
  for (int i = 0; i < ColumnCount(); ++i) {
    FannedPile& column = columns[i];
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // A turn with nothing before it in the history belongs to no action of the player's:
    // recorded alone, an undo would turn the card down only to see it turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  for (int i = 0; i < ColumnCount(); ++i) {
    FannedPile& column = columns[i];
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, auntmarykind::kFoundation, true)) return;
  }
  if (!waste.IsEmpty()) {
    AutoMoveCard(&waste, waste.Count() - 1, auntmarykind::kFoundation, true);
  }
}

bool AuntMaryGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= kTwo || variant_.safety == Safety::kAlways) return true;
  const int colour = suit >= 2 ? 1 : 0;
  auto caughtUp = [rank](const Pile& f) { return !f.IsEmpty() && f.TopCard()->Rank() >= rank - 1; };
  if (variant_.safety == Safety::kAllCaughtUp) {
    return std::all_of(std::begin(foundations), std::end(foundations), caughtUp);
  }
  // The cards one rank below it of the other colour are the only ones it could still take.
  const auto others =
      std::count_if(std::begin(foundations), std::end(foundations),
                    [&](const Pile& f) { return caughtUp(f) && f.TopCard()->Colour() != colour; });
  return others >= kOtherColourFoundations;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games: 0, redeals used (always 0), 0, 0.

bool AuntMaryGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void AuntMaryGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, kRedealLimit); }

bool AuntMaryGame::ReadTrailer(BinaryReader& in) {
  return GetCountTrailer(in, kRedealLimit).has_value();
}

}  // namespace solvenna
