// The East Haven family: layout, deals, the stock's rows, building rules, the reserve,
// automatic play, saved-game trailer.
#include "games/east_haven.h"

#include <memory>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kTrailerWords = 4;
constexpr int kColumnMarker = 17;   // the empty tableau place
constexpr int kReserveMarker = 20;  // the parking place
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
// Foundations of the other colour that must have caught up before a card goes up by itself.
constexpr int kCaughtUpOneDeck = 2;
constexpr int kCaughtUpTwoDecks = 4;

// Layout lengths at scale 1.
constexpr int kRowGap = 15;  // the space around and between the two rows
constexpr int kBottomGap = 8;
constexpr int kReserveMargin = 80;
constexpr int kUpStep = 8;
constexpr int kDownStep = 4;
constexpr int kFirstFoundationSlot = 3;  // seven columns: the stock, two free slots, foundations

}  // namespace

EastHavenGame::EastHavenGame(const Host& host, const EastHavenVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  decks = variant_.decks;
  // The stock is never refilled: its empty place shows the crossed marker where it is drawn at
  // all, and it takes no card.
  const int stockFlags = pileflag::kHitTest | pileflag::kStockMarkers | pileflag::kCross |
                         (variant_.showsEmptyStock ? pileflag::kOutline : 0);
  const PileGroup groups[] = {
      {.kind = easthavenkind::kFoundation,
       .count = variant_.foundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = easthavenkind::kColumn,
       .count = variant_.columns,
       .pileClass = PileClass::kFanned,
       .emptyMarker = kColumnMarker,
       .role = PileRole::kColumn},
      {.kind = easthavenkind::kStock, .count = 1, .flags = stockFlags, .role = PileRole::kStock},
      {.kind = easthavenkind::kReserve,
       .count = variant_.hasReserve ? 1 : 0,
       .emptyMarker = kReserveMarker,
       .role = PileRole::kReserve},
  };
  AddPileGroups(groups, {foundations, columns, stock, reserve}, transitPile,
                easthavenkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void EastHavenGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  SlotLine across;
  across.Fit(width, ClientHeight(), -1, variant_.columns, true);
  SlotLine rows;
  rows.Fit(0, kRowGap * s + 2 * cardHeight, -1, 2, false);
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = rows.SlotPos(1);
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  const bool narrow = variant_.columns < kMaxColumns;
  for (int i = 0; i < variant_.foundations; ++i) {
    foundations[i].x = across.SlotPos(narrow ? i + kFirstFoundationSlot : i);
    foundations[i].y = rows.SlotPos(0);
  }
  if (narrow) {
    stock.x = across.SlotPos(0);
    stock.y = rows.SlotPos(0);
  } else {
    // Eight columns leave no room in the top row: the stock (and the reserve) stand at the
    // bottom of the window.
    const int bottomY = ClientHeight() - kBottomGap * s - cardHeight;
    stock.y = reserve.y = bottomY;
    if (variant_.hasReserve) {
      SlotLine bottom;
      bottom.Fit(width, 0, kReserveMargin * s, 2, true);
      stock.x = bottom.SlotPos(0);
      reserve.x = bottom.SlotPos(1);
    } else {
      stock.x = (width - cardWidth) / 2;
    }
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int EastHavenGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number);
  if (variant_.triangle) {
    QueueDeal(stock, PilesOf(columns, variant_.columns),
              {.shape = DealShape::kTriangle,
               .passes = variant_.columns,
               .landingFace = face::kUp,
               .ticks = kDealTicks});
  } else {
    // The cards land face down; the automatic moves turn each column's top card.
    QueueDeal(stock, PilesOf(columns, variant_.columns),
              {.passes = variant_.rows, .ticks = kDealTicks});
  }
  BeginDeal(seed);
  return seed;
}

bool EastHavenGame::IsWon() {
  for (int i = 0; i < variant_.foundations; ++i) {
    if (foundations[i].Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void EastHavenGame::DealRow() {
  // One card face up to each column in turn; a stock that runs out leaves the rest without.
  // The move records each card it dealt, so undo takes back exactly those.
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, PilesOf(columns, variant_.columns), transit, -1, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

void EastHavenGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) DealRow();
    return;
  }
  if (!InGroup(pile, easthavenkind::kColumn) && !InGroup(pile, easthavenkind::kReserve)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, easthavenkind::kFoundation, false);
}

bool EastHavenGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const int group = PlaceOf(pile).group;
  if (group != easthavenkind::kColumn && group != easthavenkind::kReserve &&
      group != easthavenkind::kFoundation) {
    return false;
  }
  // Face-down cards stay where they are, even when they would fit the run above them.
  if (pile->CardAt(index)->IsFaceDown()) return false;
  return pile->IsSequence(index, variant_.runs);
}

bool EastHavenGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, easthavenkind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool EastHavenGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case easthavenkind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case easthavenkind::kColumn:
      // The variant's own rule: the "KingsOnly" setting some other games offer does not apply.
      if (target->IsEmpty()) return card->Rank() == kKing || !variant_.kingsOnly;
      return variant_.build.Follows(*target->TopCard(), *card);
    case easthavenkind::kReserve:
      return target->IsEmpty() && stock.IsEmpty();
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void EastHavenGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(easthavenkind::kColumn)) {
    // The turn is undone with the move that exposed the card; the turns right after the deal
    // have nothing before them, and undoing one would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    return;
  }
  if (autocomplete) {
    AutoPlayAny(easthavenkind::kColumn | easthavenkind::kReserve, easthavenkind::kFoundation);
  }
}

bool EastHavenGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (int i = 0; i < variant_.foundations; ++i) {
    const Pile& f = foundations[i];
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
  }
  return caughtUp >= (variant_.decks > 1 ? kCaughtUpTwoDecks : kCaughtUpOneDeck);
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool EastHavenGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
