// The Interchange family: layout, the alternating deal, the stock and Unlimited's redeals, the
// building rules of each variant, automatic play, saved-game trailer.
#include "games/interchange.h"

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
constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kDealPasses = 7;  // up, down, up, down, up, down, up
constexpr int kAnyColour = 0;
constexpr int kAlternate = 1;
constexpr int kSameSuit = 2;

// Foundations that must have caught up before a card above a Two goes up by itself.
constexpr int kSuitTwins = 2;
constexpr int kOtherColour = 4;
constexpr int kAllOthers = 7;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kStep = 10;

// id, column colour rule, kings only, redeals, automatic-play rule.
constexpr InterchangeVariant kVariants[] = {
    {gameid::kInterchange, kSameSuit, true, 0, InterchangeSafety::kSuitCaughtUp},
    {gameid::kAlternations, kAlternate, false, 0, InterchangeSafety::kColourAbove},
    {gameid::kUnlimited, kSameSuit, true, InterchangeGame::kUnlimited,
     InterchangeSafety::kSuitCaughtUp},
    {gameid::kBreakwater, kAnyColour, false, 0, InterchangeSafety::kAllOthersAbove},
};

const InterchangeVariant& VariantOf(GameId id) {
  const InterchangeVariant* v = FindInterchangeVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

bool ColoursFit(int colourRule, const Card& below, const Card& above) {
  switch (colourRule) {
    case kAlternate:
      return AlternateColours(below, above);
    case kSameSuit:
      return below.Suit() == above.Suit();
    default:
      return true;
  }
}

}  // namespace

const InterchangeVariant* FindInterchangeVariant(GameId id) {
  for (const InterchangeVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

InterchangeGame::InterchangeGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  decks = kDecks;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = interchangekind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = interchangekind::kColumn + i;
    AddPile(&columns[i]);
  }
  waste.kind = interchangekind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  stock.kind = interchangekind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  transitPile.kind = interchangekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void InterchangeGame::Init() {
  const int s = displayScale;
  const int d = cardWidth + (ClientWidth() - 2 * (kMargin * s + 4 * cardWidth)) / kColumns;
  const int x0 = kMargin * s;
  const int columnY = cardHeight + 2 * kMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = x0 + i * d;
    foundations[i].y = kMargin * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = x0 + i * d;
    columns[i].y = columnY;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  stock.x = waste.x = x0 + kColumns * d;
  stock.y = columnY;
  waste.y = 2 * cardHeight + 3 * kMargin * s;
  transitPile.SetFan(0, kStep * s, kStep * s);
  Game::Init();
}

bool InterchangeGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == interchangekind::kFoundation;
}

bool InterchangeGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == interchangekind::kColumn;
}

void InterchangeGame::UpdateStockMarker() { stock.SetCross(redeals >= variant_.redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int InterchangeGame::Deal(int number) {
  redeals = 0;
  transitPile.Clear();
  CreateDeck(&stock, kDecks);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();
  waste.Clear();
  UpdateStockMarker();

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<AlternatingDealMove>();
  deal->Init(&stock, std::move(targets), transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool InterchangeGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void InterchangeGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<CardMove>();
    draw->Init(&stock, &waste, transit, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would spend a redeal for nothing.
  if (redeals < variant_.redealLimit && !waste.IsEmpty()) {
    auto redeal = std::make_unique<PileTransferMove>();
    redeal->Init(&waste, &stock, face::kDown);
    redeal->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(redeal));
  }
}

void InterchangeGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, interchangekind::kFoundation, false);
}

bool InterchangeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &waste || IsFoundation(pile)) return index == pile->Count() - 1;
  if (!IsColumn(pile)) return false;
  // Face-down cards stay where they are, even inside a run that would fit.
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, 1, variant_.colourRule, false);
}

bool InterchangeGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool InterchangeGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && top.Rank() + 1 == card->Rank();
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return !variant_.kingsOnly || card->Rank() == kKing;
    const Card& top = *target->TopCard();
    return top.IsFaceUp() && top.Rank() == card->Rank() + 1 &&
           ColoursFit(variant_.colourRule, top, *card);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void InterchangeGame::AutoMoves() {
  for (FannedPile& column : columns) {
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    QueueMove(std::move(turn));
    return;
  }
  // Safe cards go up whatever the Autocomplete option says.
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, interchangekind::kFoundation, true)) return;
  }
  if (!waste.IsEmpty()) {
    AutoMoveCard(&waste, waste.Count() - 1, interchangekind::kFoundation, true);
  }
}

bool InterchangeGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    switch (variant_.safety) {
      case InterchangeSafety::kSuitCaughtUp:
        if (top.Suit() == suit && top.Rank() >= rank - 1) ++caughtUp;
        break;
      case InterchangeSafety::kColourAbove:
        if (top.Colour() != colour && top.Rank() > rank) ++caughtUp;
        break;
      case InterchangeSafety::kAllOthersAbove:
        if (top.Rank() > rank) ++caughtUp;
        break;
    }
  }
  switch (variant_.safety) {
    case InterchangeSafety::kSuitCaughtUp:
      return caughtUp >= kSuitTwins;
    case InterchangeSafety::kColourAbove:
      return caughtUp >= kOtherColour;
    case InterchangeSafety::kAllOthersAbove:
      return caughtUp >= kAllOthers;
  }
  return false;
}

void InterchangeGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redeals = move->isUndo ? std::max(0, redeals - 1) : redeals + 1;
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// Saved games: 0, redeals used, 0, 0.

void InterchangeGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redeals); }

bool InterchangeGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  const std::optional<std::int32_t> used = GetCountTrailer(in, variant_.redealLimit);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void InterchangeGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redeals = *readRedeals_;
  readRedeals_.reset();
  UpdateStockMarker();
}

}  // namespace solvenna
