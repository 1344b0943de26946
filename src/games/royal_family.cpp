// The Royal Family family: layout, the deal with the foundation bases set out first, the
// redeals, building rules, the taps that send a card home and the saved-game trailer.
#include "games/royal_family.h"

#include <memory>
#include <vector>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kBaseFoundations = 4;  // the foundations that start with the dealt base cards
constexpr int kRows = 4;             // cards dealt to each column
constexpr int kDealTicks = 3;
constexpr int kGatherTicks = 5;
constexpr int kSlots = 8;
// The foundations beyond the first four: down in suit from the King.
constexpr Foundation kKingFoundation = Foundation::SuitDownFrom(kKing);

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kRowSpacing = 2.5;  // the second row of columns, in card rows
constexpr int kBottomGap = 14;       // Bisley's stock above the window's bottom

// The base cards are laid on the stock so that foundations 0..3 receive suits 1, 3, 2 and 0.
constexpr int kBaseSuitOrder[] = {0, 2, 3, 1};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

RoyalFamilyGame::RoyalFamilyGame(const Host& host, const RoyalFamilyVariant& variant)
    : StatsGame(host, variant.id), redealsAllowed(variant.redeals), variant_(variant) {
  autocomplete = true;
  hasOptions = true;
  // Bisley's stock is only there to deal from: its empty place is neither drawn nor tapped.
  const int stockFlags =
      pileflag::kStockMarkers | (redealsAllowed > 0 ? pileflag::kOutline | pileflag::kHitTest : 0);
  const PileGroup groups[] = {
      {.kind = royalkind::kFoundation,
       .count = variant_.foundations,
       .emptyMarker = variant_.foundation.base,
       .role = PileRole::kFoundation},
      {.kind = royalkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = royalkind::kStock, .count = 1, .flags = stockFlags, .role = PileRole::kStock},
  };
  AddPileGroups(groups, {foundations, columns, stock}, transitPile, royalkind::kTransit);
  // Foundations beyond the first four wait for a King.
  for (int i = kBaseFoundations; i < variant_.foundations; ++i) {
    foundations[i].SetEmptyMarker(kKingFoundation.base);
  }
  UpdateStockMarker();
  // Saved games: 0, the redeals used, 0, 0. Only a count the game can reach: more would be
  // read as redeals the player never had.
  trailer.Reserved().Field(redealsUsed, 0, variant_.redeals).Reserved().Reserved();
}

void RoyalFamilyGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.FitToWindow(*this, -1, kSlots, true);
  const int rowStep = cardHeight + kMargin * s;
  const int topY = kMargin * s;
  const int lowerY = kMargin * s + static_cast<int>(kRowSpacing * rowStep);
  // A stock that can redeal stands in the first slot; otherwise the eight foundations take two.
  const bool stockInRow = redealsAllowed > 0;
  const int firstColumnSlot = stockInRow ? 1 : 0;
  for (int i = 0; i < kColumns; ++i) {
    const int half = kColumns / 2;
    columns[i].x = across.SlotPos(firstColumnSlot + i % half);
    columns[i].y = i < half ? topY : lowerY;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  for (int i = 0; i < variant_.foundations; ++i) {
    const int row = i % kBaseFoundations;
    const int slot =
        kSlots - 1 - (variant_.foundations - 1) / kBaseFoundations + i / kBaseFoundations;
    foundations[i].x = across.SlotPos(slot);
    foundations[i].y = topY + row * rowStep;
  }
  if (stockInRow) {
    stock.x = across.SlotPos(0);
    stock.y = topY;
  } else {
    // Shown only while the deal runs: centred under the columns.
    SlotLine single;
    single.FitToWindow(*this, -1, 1, true);
    stock.x = single.SlotPos(0);
    stock.y = ClientHeight() - kBottomGap * s - cardHeight;
  }
  Game::Init();
}

void RoyalFamilyGame::UpdateStockMarker() { stock.SetCross(redealsUsed >= redealsAllowed); }

// ---------------------------------------------------------------------------------------------
// Deal

int RoyalFamilyGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  // The base cards go on top of the stock, to be dealt first.
  const int baseRank = variant_.foundation.base;
  for (const int suit : kBaseSuitOrder) {
    stock.RemoveCard(baseRank, suit);
    stock.AddCard(Card::Of(baseRank, suit, true));
  }
  QueueDeal(stock, PilesOf(foundations, kBaseFoundations),
            {.landingFace = face::kUp, .ticks = kDealTicks});
  QueueDeal(stock, PilesOf(columns),
            {.passes = kRows, .landingFace = face::kUp, .ticks = kDealTicks});
  UpdateStockMarker();
  BeginDeal(seed);
  return seed;
}

bool RoyalFamilyGame::IsWon() {
  int home = 0;
  for (int i = 0; i < variant_.foundations; ++i) home += foundations[i].Count();
  return home == kCardsPerDeck;
}

// ---------------------------------------------------------------------------------------------
// Play

void RoyalFamilyGame::Redeal() {
  // The columns are gathered face down and dealt out again, unshuffled, four to a column; both
  // moves are one undo group and each takes back exactly the cards it moved.
  const std::vector<Pile*> targets = PilesOf(columns);
  auto gather = std::make_unique<LayerGatherMove>();
  gather->Init(targets, &stock, transit, -1, kGatherTicks);
  gather->SetLeaveFace(face::kDown);
  gather->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(gather));
  auto deal = std::make_unique<DealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kRows;
  deal->SetLeaveFace(face::kUp);
  QueueMove(std::move(deal));
  ++redealsUsed;
}

void RoyalFamilyGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (redealsUsed < redealsAllowed && stock.IsEmpty()) Redeal();
    UpdateStockMarker();
    Render();
    return;
  }
  if (!InGroup(pile, royalkind::kColumn)) return;
  AutoMoveCard(pile, index, royalkind::kFoundation, false);
}

bool RoyalFamilyGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  return InGroup(pile, royalkind::kColumn) || InGroup(pile, royalkind::kFoundation);
}

bool RoyalFamilyGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  const PilePlace place = PlaceOf(target);
  if (place.group == royalkind::kFoundation) {
    const bool kingBased = place.index >= kBaseFoundations;
    return (kingBased ? kKingFoundation : variant_.foundation).Accepts(*target, *card);
  }
  if (place.group != royalkind::kColumn) return false;
  if (target->IsEmpty()) return variant_.emptyColumnTakesAny;
  return variant_.build.Follows(*target->TopCard(), *card);
}

// No card is ever safe to send home by itself: a card on a foundation may still be wanted on
// the columns, so these games leave every move to the player.
void RoyalFamilyGame::AutoMoves() {}

bool RoyalFamilyGame::IsSafeAutoPlay(int, int) { return false; }

void RoyalFamilyGame::OnMoveDone(Move* move) {
  // The undone gathering of a redeal gives the redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kLayerDistribute) {
    if (redealsUsed > 0) --redealsUsed;
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool RoyalFamilyGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void RoyalFamilyGame::OnTrailerApplied() { UpdateStockMarker(); }

}  // namespace solvenna
