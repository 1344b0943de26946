// Acme: layout, the deal with the four base cards set out first, the stock and its one redeal,
// building rules, the reserve filling empty columns, automatic play, the dead end and the
// saved-game trailer.
#include "games/acme.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "games/canfield.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 2;
constexpr int kReserveFillTicks = 3;
constexpr int kReservedTrailerWords = 2;  // at the end
// The piles whose top cards go up by themselves.
constexpr int kAutoSources = acmekind::kReserve | acmekind::kColumn | acmekind::kWaste;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kReserveStep = 3;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

AcmeGame::AcmeGame(const Host& host, GameId id) : StatsGame(host, id) {
  autocomplete = true;
  hasOptions = true;
  static constexpr PileGroup kPiles[] = {
      {.kind = acmekind::kFoundation, .count = kFoundations, .role = PileRole::kFoundation},
      {.kind = acmekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = acmekind::kStock,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = acmekind::kWaste,
       .count = 1,
       .pileClass = PileClass::kWaste,
       .role = PileRole::kWaste},
      {.kind = acmekind::kReserve,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kReserve},
  };
  AddPileGroups(kPiles, {foundations, columns, stock, waste, reserve}, transitPile,
                acmekind::kTransit);
  stock.SetFan(0, 0, 0);
  // Saved games: 0, redeals, base rank, draw count, 0, 0. Only what the game can have written:
  // these values are rules, a marker frame and a draw.
  trailer.Reserved()
      .Field(redeals, 0, kRedealLimit)
      .Field(baseRank, kAce, kKing)
      .OneOf(drawCount, {1});
  for (int i = 0; i < kReservedTrailerWords; ++i) trailer.Reserved();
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

void AcmeGame::UpdateStockMarker() { stock.SetCross(redeals >= kRedealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int AcmeGame::Deal(int number) {
  redeals = 0;
  ClearPiles();
  const int seed = FillStock(stock, number);
  UpdateStockMarker();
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

  QueueDeal(stock, PilesOf(foundations), {.landingFace = face::kUp, .ticks = kDealTicks});
  QueueMove(std::make_unique<CanfieldDealMove>(&stock, PilesOf(columns), &reserve, kReserveCards,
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
  if (pile != &reserve && pile != &waste && !InGroup(pile, acmekind::kColumn)) return;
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
  return pile == &waste || pile == &reserve || InGroup(pile, acmekind::kFoundation) ||
         InGroup(pile, acmekind::kColumn);
}

bool AcmeGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, acmekind::kFoundation)) {
    return Foundation{baseRank, Build::SameSuitUp.Wrapping()}.Accepts(*target, *card);
  }
  if (!InGroup(target, acmekind::kColumn)) return false;
  // An empty column is refilled from the reserve; once that is gone it takes any card but one
  // from another column.
  if (target->IsEmpty()) return GroupOf(fromKind) != acmekind::kColumn;
  // A King goes on an Ace only when the foundations wrap from King to Ace.
  const Build build = baseRank != kAce ? Build::SameSuitDown.Wrapping() : Build::SameSuitDown;
  return build.Follows(*target->TopCard(), *card);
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

void AcmeGame::OnTrailerApplied() {
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);
  UpdateStockMarker();
}

}  // namespace solvenna
