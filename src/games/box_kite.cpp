// Box Kite and St Helena: layout, the deal of the bases and the piles, St Helena's redeals,
// building rules and the saved-game trailer.
#include "games/box_kite.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDealPasses = 8;

// Layout lengths at scale 1.
constexpr int kMargin = 10;
constexpr int kRowGap = 5;
constexpr int kSlots = 6;

// The bases go back on the stock in this order, the last on top, so that the deal gives the
// King foundations suits 0, 2, 3, 1 and the Ace foundations the same.
constexpr int kBaseSuits[] = {1, 3, 2, 0};

}  // namespace

BoxKiteGame::BoxKiteGame(const Host& host, const BoxKiteVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  decks = kDecks;
  const PileGroup piles[] = {
      {.kind = boxkitekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kKing,
       .role = PileRole::kFoundation},
      {.kind = boxkitekind::kPile, .count = kPiles, .role = PileRole::kColumn},
      // St Helena's stock is tapped for a redeal; Box Kite's only holds the pack while it is
      // dealt.
      {.kind = boxkitekind::kStock,
       .count = 1,
       .flags = variant_.redeals > 0
                    ? pileflag::kOutline | pileflag::kStockMarkers | pileflag::kHitTest
                    : 0,
       .role = PileRole::kStock},
  };
  AddPileGroups(piles, {foundations, columns, stock}, transitPile, boxkitekind::kTransit);
  // The empty King foundations show a King, the Ace foundations an Ace.
  for (int i = kKingFoundations; i < kFoundations; ++i) foundations[i].emptyMarker = kAce;
  // Only a count the game can reach: anything else would hand out redeals it never had.
  trailer.Reserved().Field(redealsUsed, 0, variant_.redeals).Reserved().Reserved();
}

void BoxKiteGame::Init() {
  const int s = displayScale;
  SlotLine line;
  line.FitToWindow(*this, kMargin * s, kSlots, true);
  auto rowY = [&](int row) { return kRowGap * s + row * (cardHeight + kRowGap * s); };
  auto place = [&](Pile& pile, int slot, int row) {
    pile.x = line.SlotPos(slot);
    pile.y = rowY(row);
  };
  place(stock, 0, 0);
  for (int i = 0; i < 4; ++i) {
    place(columns[i], i + 1, 0);
    place(foundations[i], i + 1, 1);
    place(foundations[kKingFoundations + i], i + 1, 2);
    place(columns[8 + i], i + 1, 3);
  }
  place(columns[4], 0, 1);
  place(columns[5], kSlots - 1, 1);
  place(columns[6], 0, 2);
  place(columns[7], kSlots - 1, 2);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int BoxKiteGame::Deal(int number) {
  redealsUsed = 0;
  // The bases leave the pack before the shuffle and go back on top of it, so the deck is filled
  // by hand; the deal turns up the stock's top as each card leaves.
  ClearPiles();
  CreateDeck(&stock, kDecks);
  for (int suit : kBaseSuits) {
    stock.RemoveCard(kKing, suit);
    stock.RemoveCard(kAce, suit);
  }
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  for (int suit : kBaseSuits) stock.AddCard(Card::Of(kAce, suit, true));
  for (int suit : kBaseSuits) stock.AddCard(Card::Of(kKing, suit, true));

  auto bases = std::make_unique<LandingDealMove>();
  bases->Init(&stock, PilesOf(foundations), transit, -1, kDealTicks);
  bases->SetLeaveFace(face::kUp);
  QueueMove(std::move(bases));

  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, PilesOf(columns), transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->SetLeaveFace(face::kUp);
  QueueMove(std::move(deal));

  stock.SetCross(false);
  BeginDeal(seed);
  return seed;
}

bool BoxKiteGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BoxKiteGame::OnPileTapped(Pile* pile, int index) {
  if (!pending.empty() || pile == nullptr) return;
  if (pile == &stock) {
    if (redealsUsed >= variant_.redeals) return;
    // Every pile is gathered onto the stock; the automatic step deals them out again. Neither
    // is recorded, and the moves made before can no longer be taken back.
    for (Pile& c : columns) {
      if (c.IsEmpty()) continue;
      auto gather = std::make_unique<PileTransferMove>();
      gather->Init(&c, &stock);
      gather->SetFlag(moveflag::kRecord, false);
      gather->clearsHistory = true;
      QueueMove(std::move(gather));
    }
    ++redealsUsed;
    stock.SetCross(redealsUsed >= variant_.redeals);
    return;
  }
  const int count = pile->Count();
  if (!InGroup(pile, boxkitekind::kPile) || count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, boxkitekind::kFoundation, false);
}

bool BoxKiteGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  // A foundation keeps its base card.
  if (InGroup(pile, boxkitekind::kFoundation)) return pile->Count() > 1;
  return InGroup(pile, boxkitekind::kPile);
}

bool BoxKiteGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr || target->IsEmpty()) return false;
  constexpr Foundation kKingFoundation = Foundation::SuitDownFrom(kKing);
  constexpr Foundation kAceFoundation = Foundation::SuitUpFrom(kAce);
  const PilePlace place = PlaceOf(target);
  switch (place.group) {
    case boxkitekind::kFoundation:
      return (place.index < kKingFoundations ? kKingFoundation : kAceFoundation)
          .Accepts(*target, *card);
    case boxkitekind::kPile:
      return variant_.piles.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BoxKiteGame::AutoMoves() {
  // Whatever the stock holds after a redeal is dealt out again at once, whatever the option.
  if (stock.IsEmpty()) return;
  auto deal = std::make_unique<DealMove>();
  deal->Init(&stock, PilesOf(columns), transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->SetLeaveFace(face::kUp);
  deal->SetFlag(moveflag::kRecord, false);
  deal->clearsHistory = true;
  QueueMove(std::move(deal));
}

// No card moves to a foundation by itself.
bool BoxKiteGame::IsSafeAutoPlay(int, int) { return false; }

// ---------------------------------------------------------------------------------------------
// Saved games

void BoxKiteGame::OnTrailerApplied() { stock.SetCross(redealsUsed >= variant_.redeals); }

}  // namespace solvenna
