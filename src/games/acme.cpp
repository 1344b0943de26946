// Acme: layout, the deal with the four base cards set out first, the stock and its one redeal,
// building rules, the reserve filling empty columns, automatic play, the dead end and the
// saved-game trailer.
#include "games/acme.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "games/canfield.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 2;
constexpr int kReserveFillTicks = 3;
constexpr int kTrailerWords = 6;
constexpr int kUnreadTrailerWords = 2;
// The piles whose top cards go up by themselves.
constexpr int kAutoSources = acmekind::kReserve | acmekind::kColumn | acmekind::kWaste;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kReserveStep = 3;

int NextRank(int rank) { return (rank + 1) % kRanks; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

AcmeGame::AcmeGame(const Host& host, GameId id) : StatsGame(host, id) {
  autocomplete = true;
  hasOptions = true;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = acmekind::kFoundation + i;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = acmekind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = acmekind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  stock.SetFan(0, 0, 0);
  AddPile(&stock);
  waste.kind = acmekind::kWaste;
  AddPile(&waste);
  reserve.kind = acmekind::kReserve;
  AddPile(&reserve);
  transitPile.kind = acmekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void AcmeGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kMargin * s;
  const int firstX = ClientWidth() - kFoundations * step - kMargin * s;
  const int rowY = cardHeight + 2 * kMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = firstX + i * step;
    foundations[i].y = kMargin * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = firstX + i * step;
    columns[i].y = rowY;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = kMargin * s;
  stock.y = kMargin * s;
  waste.x = cardWidth + 2 * kMargin * s;
  waste.y = kMargin * s;
  reserve.x = waste.x;
  reserve.y = rowY;
  reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool AcmeGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == acmekind::kFoundation;
}

bool AcmeGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == acmekind::kColumn;
}

void AcmeGame::UpdateStockMarker() { stock.SetCross(redeals >= kRedealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int AcmeGame::Deal(int number) {
  redeals = 0;
  transitPile.Clear();
  reserve.Clear();
  waste.Clear();
  for (FannedPile& column : columns) column.Clear();
  for (Pile& foundation : foundations) foundation.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  UpdateStockMarker();
  const int seed = stock.Shuffle(number);
  // The top card decides where every foundation starts.
  baseRank = stock.TopCard()->Rank();
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);

  // The four cards of the base rank, in the order met from the top down, are laid back on top
  // of the stock so that the first met is dealt to foundation 0; the rest keep their order.
  std::vector<Card> bases;
  for (int i = stock.Count() - 1; i >= 0; --i) {
    if (stock.CardAt(i)->Rank() == baseRank) bases.push_back(*stock.CardAt(i));
  }
  for (const Card& card : bases) stock.RemoveCard(card.Rank(), card.Suit());
  for (auto it = bases.rbegin(); it != bases.rend(); ++it) stock.AddCard(*it);

  std::vector<Pile*> homes;
  for (Pile& foundation : foundations) homes.push_back(&foundation);
  auto dealBases = std::make_unique<LandingDealMove>();
  dealBases->Init(&stock, homes, transit, -1, kDealTicks);
  dealBases->passes = 1;
  dealBases->landingFace = face::kUp;
  QueueMove(std::move(dealBases));

  std::vector<Pile*> targets;
  for (FannedPile& column : columns) targets.push_back(&column);
  QueueMove(std::make_unique<CanfieldDealMove>(&stock, std::move(targets), &reserve, kReserveCards,
                                               transit));
  BeginDeal(seed);
  return seed;
}

bool AcmeGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool AcmeGame::TopFits(Pile* pile, int mask) {
  return !pile->IsEmpty() && FindTarget(nullptr, pile, pile->Count() - 1, mask) != nullptr;
}

bool AcmeGame::HasMovesLeft() {
  if (redeals < kRedealLimit || !stock.IsEmpty()) return true;
  for (FannedPile& column : columns) {
    if (TopFits(&column, acmekind::kFoundation)) return true;
  }
  if (TopFits(&reserve, acmekind::kFoundation)) return true;
  // The waste's top card can still go home or onto a column once the stock is spent.
  if (TopFits(&waste, acmekind::kFoundation) || TopFits(&waste, acmekind::kColumn)) return true;
  if (TopFits(&reserve, acmekind::kColumn)) return true;
  // A column's top card onto another column may empty its column for the reserve or uncover a
  // card that can move on, so it is a move left. This never keeps a dead game open for long:
  // with one deck a card has a single column parent, and once on it, it only leaves for a
  // foundation.
  for (FannedPile& column : columns) {
    if (TopFits(&column, acmekind::kColumn)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Taps and drags

void AcmeGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &reserve && pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, acmekind::kFoundation, false);
}

void AcmeGame::TapStock() {
  if (!stock.IsEmpty()) {
    const int n = std::min(stock.Count(), std::max(1, drawCount));
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &waste, transit, n, kDrawTicks);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&waste}, n, face::kUp);
    QueueMove(std::move(turn));
    return;
  }
  if (redeals >= kRedealLimit) return;
  // The waste goes back onto the stock in its order and is turned face down.
  const int n = waste.Count();
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kKeep);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  auto turn = std::make_unique<FlipMove>();
  turn->Init({&stock}, n, face::kDown);
  QueueMove(std::move(turn));
  ++redeals;
  UpdateStockMarker();
  Render();
}

bool AcmeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  return pile == &waste || pile == &reserve || IsFoundation(pile) || IsColumn(pile);
}

bool AcmeGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == baseRank;
    const Card& top = *target->TopCard();
    return card->Suit() == top.Suit() && card->Rank() == NextRank(top.Rank());
  }
  if (IsColumn(target)) {
    // An empty column is refilled from the reserve; once that is gone it takes any card but
    // one from another column.
    if (target->IsEmpty()) return (fromKind & kKindGroupMask) != acmekind::kColumn;
    const Card& top = *target->TopCard();
    if (card->Suit() != top.Suit()) return false;
    // A King goes on an Ace only when the foundations wrap from King to Ace.
    return card->Rank() + 1 == top.Rank() ||
           (baseRank != kAce && card->Rank() == kKing && top.Rank() == kAce);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AcmeGame::AutoMoves() {
  bool queued = false;
  // The reserve refills an empty column whatever the Autocomplete option says.
  if (!reserve.IsEmpty()) {
    for (FannedPile& column : columns) {
      if (!column.IsEmpty()) continue;
      auto fill = std::make_unique<CardMove>();
      fill->Init(&reserve, &column, transit, kReserveFillTicks);
      QueueMove(std::move(fill));
      queued = true;
      break;
    }
  }
  if (!queued && autocomplete) queued = AutoPlayAny(kAutoSources, acmekind::kFoundation);
  // A move made by itself right after the deal has no player action to be undone with: undoing
  // it would only have it made again at once.
  if (queued && undo.IsEmpty()) pending.back()->SetFlag(moveflag::kRecord, false);
}

void AcmeGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock: its undo gives the
  // redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redeals = std::max(0, redeals - 1);
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool AcmeGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void AcmeGame::WriteTrailer(BinaryWriter& out) {
  out.PutZeros(1);
  out.PutInt32(redeals);
  out.PutInt32(baseRank);
  out.PutInt32(drawCount);
  out.PutZeros(kUnreadTrailerWords);
}

bool AcmeGame::ReadTrailer(BinaryReader& in) {
  readTrailer_.reset();
  Trailer t;
  if (!in.SkipInt32s(1) || !in.GetInt32(t.redeals) || !in.GetInt32(t.baseRank) ||
      !in.GetInt32(t.drawCount) || !in.SkipInt32s(kTrailerWords - 4)) {
    return false;
  }
  // Only what the game can have written: these values are rules, a marker frame and a draw.
  if (t.redeals < 0 || t.redeals > kRedealLimit) return false;
  if (t.baseRank < kAce || t.baseRank > kKing) return false;
  if (t.drawCount != 1) return false;
  readTrailer_ = t;
  return true;
}

void AcmeGame::ApplyTrailer() {
  if (!readTrailer_) return;
  const Trailer t = *readTrailer_;
  readTrailer_.reset();
  redeals = t.redeals;
  baseRank = t.baseRank;
  drawCount = t.drawCount;
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);
  UpdateStockMarker();
}

}  // namespace solvenna
