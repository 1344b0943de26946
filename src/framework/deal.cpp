// The deal helpers: clearing the table, filling and shuffling the stock, dealing by a pattern.
#include <memory>
#include <utility>

#include "framework/deal_moves.h"
#include "framework/game.h"
#include "framework/moves.h"
#include "model/deck.h"

namespace solvenna {

// Touches the piles alone: moves in pending stay queued, and the undo history stays until
// BeginDeal clears it.
void Game::ClearPiles() {
  for (Pile* p : piles) p->Clear();
}

// A deckCount of zero or less falls back on the game's own decks. The result is whatever Shuffle
// returns for number.
int Game::FillStock(Pile& stock, int number, int deckCount, bool faceUp) {
  CreateDeck(&stock, deckCount > 0 ? deckCount : decks);
  stock.SetFaceRange(faceUp ? 0 : 1, 0, -1);
  return stock.Shuffle(number);
}

// The returned pointer doesn't own the move. The queue does, and FinishFront destroys a finished
// deal because it is not recorded, so use the pointer only while the deal is pending.
LandingDealMove* Game::QueueDeal(Pile& source, std::vector<Pile*> targets,
                                 const DealPattern& pattern) {
  std::unique_ptr<LandingDealMove> deal;
  switch (pattern.shape) {
    case DealShape::kRounds:
      deal = std::make_unique<LandingDealMove>();
      break;
    case DealShape::kTriangle:
      deal = std::make_unique<TriangleDealMove>();
      break;
    case DealShape::kAlternating:
      deal = std::make_unique<AlternatingDealMove>();
      break;
  }
  deal->Init(&source, std::move(targets), transit, pattern.count, pattern.ticks);
  deal->passes = pattern.passes;
  deal->landingFace = pattern.landingFace;
  deal->SetLeaveFace(pattern.leaveFace);
  // Taken before the std::move below, which leaves deal null.
  LandingDealMove* queued = deal.get();
  QueueMove(std::move(deal));
  return queued;
}

CardMove* Game::QueueDrawToWaste(Pile& stock, Pile& waste, int ticks) {
  auto draw = std::make_unique<CardMove>();
  draw->Init(&stock, &waste, transit, ticks);
  draw->SetLeaveFace(face::kUp);
  // Game::Undo takes moves back until it meets this flag, so a draw and two recorded automatic
  // moves after it come back in one undo.
  draw->SetFlag(moveflag::kGroupStart, true);
  CardMove* queued = draw.get();
  QueueMove(std::move(draw));
  return queued;
}

PileTransferMove* Game::QueueRedeal(Pile& waste, Pile& stock) {
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kDown);
  // Makes undo stop at the redeal instead of running on into the draw before it.
  redeal->SetFlag(moveflag::kGroupStart, true);
  PileTransferMove* queued = redeal.get();
  QueueMove(std::move(redeal));
  return queued;
}

}  // namespace solvenna
