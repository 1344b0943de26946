// Aunt Mary, Brisbane and Australian Patience: layout, the deal with its hidden cards, the stock,
// lifting groups, the column rules of each game, automatic play and the saved-game trailer.
#include "games/aunt_mary.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

using Lift = AuntMaryVariant::Lift;
using Safety = AuntMaryVariant::Safety;

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
constexpr int kOtherColourFoundations = 2;
// No game of the family turns the waste back: the trailer's redeal count is always 0.
constexpr int kRedealLimit = 0;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;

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

// ---------------------------------------------------------------------------------------------
// Piles and layout

AuntMaryGame::AuntMaryGame(const Host& host, const AuntMaryVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  constexpr int kNoDrop = pileflag::kDefault & ~pileflag::kDropTarget;
  // Without a stock every card is dealt: the stock's place stays bare.
  const int stockFlags =
      variant_.hasStock ? kNoDrop | pileflag::kStockMarkers : kNoDrop & ~pileflag::kOutline;
  const PileGroup piles[] = {
      {.kind = auntmarykind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kAce,
       .role = PileRole::kFoundation},
      {.kind = auntmarykind::kColumn,
       .count = ColumnCount(),
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = auntmarykind::kWaste,
       .count = variant_.hasStock ? 1 : 0,
       .flags = kNoDrop,
       .role = PileRole::kWaste},
      {.kind = auntmarykind::kStock, .count = 1, .flags = stockFlags, .role = PileRole::kStock},
  };
  AddPileGroups(piles, {foundations, columns, waste, stock}, transitPile, auntmarykind::kTransit);
  stock.SetCross(true);
  // Saved games: 0, redeals used (no game of the family turns the waste back), 0, 0.
  trailer.Reserved()
      .Field([] { return kRedealLimit; }, [](std::int32_t) {}, 0, kRedealLimit)
      .Reserved()
      .Reserved();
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

// ---------------------------------------------------------------------------------------------
// Deal

int AuntMaryGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  auto deal = std::make_unique<AuntMaryDealMove>(variant_.hidesUnderPass);
  deal->Init(&stock, PilesOf(columns, ColumnCount()), transit, -1, kDealTicks);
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
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  if (pile != &waste && !InGroup(pile, auntmarykind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, auntmarykind::kFoundation, false);
}

bool AuntMaryGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !InGroup(pile, auntmarykind::kFoundation) &&
      !InGroup(pile, auntmarykind::kColumn))
    return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return variant_.lift == Lift::kAnyGroup || pile->IsSequence(index, variant_.build);
}

bool AuntMaryGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, auntmarykind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AuntMaryGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return !variant_.emptyTakesKingsOnly || card.Rank() == kKing;
  const Card& top = *column.TopCard();
  return !top.IsFaceDown() && variant_.build.Follows(top, card);
}

bool AuntMaryGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, auntmarykind::kFoundation)) {
    return kFoundationRule.Accepts(*target, *card);
  }
  if (InGroup(target, auntmarykind::kColumn)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AuntMaryGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(auntmarykind::kColumn)) {
    // A turn with nothing before it in the history belongs to no action of the player's:
    // recorded alone, an undo would turn the card down only to see it turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    return;
  }
  // The columns come before the waste in pile order, as they are tried.
  if (autocomplete) {
    AutoPlayAny(auntmarykind::kColumn | auntmarykind::kWaste, auntmarykind::kFoundation);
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
// Options

bool AuntMaryGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
