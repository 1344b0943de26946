// Sultan: layout, the deal with its nine starting cards, the stock and its two redeals, building
// on the foundations, the reserves refilled from the waste, the saved-game trailer.
#include "games/sultan.h"

#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kTurnTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kKingMarker = 12;
constexpr int kAceMarker = 0;
constexpr int kAceFoundation = 1;
// Up in suit, and round the corner from the King to the Ace.
constexpr Build kFoundationBuild = Build::SameSuitUp.Wrapping();

// The starting card of each foundation (index = 3 * row + column): Kings of spades at the top
// corners, of diamonds at the middle sides, of clubs at the bottom corners, the Ace of hearts at
// the top middle and two Kings of hearts at the centre and the bottom middle.
constexpr int kStartCards[SultanGame::kFoundations] = {12, 26, 12, 51, 38, 51, 25, 38, 25};
// Where those nine cards lie in the two unshuffled decks, highest first so that each removal
// leaves the positions still to come in place.
constexpr int kStartPositions[SultanGame::kFoundations] = {103, 90, 77, 64, 51, 38, 26, 25, 12};

// Layout lengths at scale 1.
constexpr int kMargin = 10;
constexpr int kWasteTop = 70;
constexpr int kSquareLeft = 60;
constexpr int kGap = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

}  // namespace

SultanGame::SultanGame(const Host& host, GameId id) : StatsGame(host, id) {
  decks = 2;
  constexpr int kNoDrop = pileflag::kOutline | pileflag::kHitTest;
  static constexpr PileGroup kPiles[] = {
      {.kind = sultankind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kKingMarker,
       .role = PileRole::kFoundation},
      {.kind = sultankind::kReserve, .count = kReserves, .role = PileRole::kReserve},
      {.kind = sultankind::kStock,
       .count = 1,
       .flags = kNoDrop | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = sultankind::kWaste, .count = 1, .flags = kNoDrop, .role = PileRole::kWaste},
  };
  AddPileGroups(kPiles, {foundations, reserves, stock, waste}, transitPile, sultankind::kTransit);
  foundations[kAceFoundation].emptyMarker = kAceMarker;
  // Only a count the game can reach: it decides whether the stock may be turned over again.
  trailer.Reserved().Field(redealsUsed_, 0, kMaxRedeals).Reserved().Reserved();
}

void SultanGame::Init() {
  const int s = displayScale;
  const int a = cardWidth + kGap * s;
  const int b = cardHeight + kGap * s;
  stock.x = kMargin * s;
  stock.y = kMargin * s;
  waste.x = kMargin * s;
  waste.y = kWasteTop * s;
  // The reserves stand in two columns of four on both sides of the square.
  for (int i = 0; i < kReserves; ++i) {
    reserves[i].x = kSquareLeft * s + (i < 4 ? 0 : 4 * a);
    reserves[i].y = kMargin * s + (i % 4) * b;
  }
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = kSquareLeft * s + (i % 3 + 1) * a;
    foundations[i].y = kMargin * s + b / 2 + (i / 3) * b;
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int SultanGame::Deal(int number) {
  redealsUsed_ = 0;
  ClearPiles();
  // The nine starting cards leave the deck before it is shuffled.
  CreateDeck(&stock, decks);
  stock.SetFaceRange(1, 0, -1);
  stock.SetCross(false);
  for (const int position : kStartPositions) stock.RemoveCardAt(position);
  for (int i = 0; i < kFoundations; ++i) foundations[i].AddCard(Card{kStartCards[i], 0});
  const int seed = stock.Shuffle(number);

  QueueDeal(stock, PilesOf(reserves), {.landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool SultanGame::IsWon() {
  if (!stock.IsEmpty() || !waste.IsEmpty()) return false;
  for (const Pile& r : reserves) {
    if (!r.IsEmpty()) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void SultanGame::OnPileTapped(Pile* pile, int) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (stock.IsEmpty()) {
      // Turning an empty waste over would spend a redeal on nothing.
      if (redealsUsed_ >= kMaxRedeals || waste.IsEmpty()) return;
      QueueRedeal(waste, stock);
      return;
    }
    QueueDrawToWaste(stock, waste, kTurnTicks);
    return;
  }
  if (!InGroup(pile, sultankind::kReserve) && pile != &waste) return;
  if (!pile->IsEmpty()) AutoMoveCard(pile, pile->Count() - 1, sultankind::kFoundation, false);
}

bool SultanGame::CanDrag(Pile* pile, int index) {
  if (!InGroup(pile, sultankind::kReserve) && pile != &waste) return false;
  const int count = pile->Count();
  return count > 0 && index == count - 1;
}

bool SultanGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->Count() != 1 || from == nullptr) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool SultanGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr || target->IsEmpty()) return false;
  const int fromGroup = GroupOf(fromKind);
  if (fromGroup != sultankind::kReserve && fromGroup != sultankind::kWaste) return false;
  if (!InGroup(target, sultankind::kFoundation) || target->kind == sultankind::kCentre) {
    return false;
  }
  return kFoundationBuild.Follows(*target->TopCard(), *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void SultanGame::QueueAutomatic(Pile* from, Pile* to, int leaveFace) {
  auto move = std::make_unique<CardMove>();
  move->Init(from, to, transit, kPlayTicks);
  move->SetLeaveFace(leaveFace);
  if (undo.IsEmpty()) move->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(move));
}

void SultanGame::AutoMoves() {
  // A reserve emptied by a move is filled from the waste at once, and an empty waste gets the
  // next stock card; one card per call.
  if (!waste.IsEmpty()) {
    for (Pile& r : reserves) {
      if (!r.IsEmpty()) continue;
      QueueAutomatic(&waste, &r, face::kKeep);
      return;
    }
    return;
  }
  if (!stock.IsEmpty()) QueueAutomatic(&stock, &waste, face::kUp);
}

void SultanGame::OnMoveDone(Move* move) {
  // The redeals used follow the redeal moves both ways, so undo gives a redeal back.
  if (move == nullptr || move->GetKind() != movekind::kPileTransfer) return;
  if (move->isUndo) {
    if (redealsUsed_ > 0) --redealsUsed_;
  } else if (redealsUsed_ < kMaxRedeals) {
    ++redealsUsed_;
  }
  stock.SetCross(redealsUsed_ >= kMaxRedeals);
}

// ---------------------------------------------------------------------------------------------
// Saved games

void SultanGame::OnTrailerApplied() { stock.SetCross(redealsUsed_ >= kMaxRedeals); }

}  // namespace solvenna
