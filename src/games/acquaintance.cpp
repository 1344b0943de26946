// The Acquaintance family: layout, the deal, the stock's rows and its redeals, the foundations
// built regardless of suit, automatic play and the saved-game trailer.
#include "games/acquaintance.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kGatherTag = 1;             // the first move of a redeal, which counts it
constexpr int kReservedTrailerWords = 4;  // after the redeals
// Up from the Ace regardless of suit.
constexpr Foundation kFoundationRule{kAce, Build::AnySuitUp};

// Layout lengths at scale 1.
constexpr int kSlotGap = 7;
constexpr int kRightMargin = 30;
constexpr int kFoundationTop = 15;
constexpr int kColumnGap = 30;  // below the foundations' card height
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kStockStep = 2;

}  // namespace

AcquaintanceGame::AcquaintanceGame(const Host& host, const AcquaintanceVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  // Playing a card up by itself would take the only decisions these games leave the player.
  autocomplete = false;
  static constexpr PileGroup kPiles[] = {
      {.kind = acquaintancekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = acquaintancekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      // Nothing is dropped on the stock.
      {.kind = acquaintancekind::kStock,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kOutline | pileflag::kHitTest | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, stock}, transitPile, acquaintancekind::kTransit);
  // Saved games: 0, the redeals used, four reserved words. Only a count the game can reach:
  // more would cross the stock, fewer than none is no count.
  trailer.Reserved().Field(redeals, 0, variant_.redealLimit);
  for (int i = 0; i < kReservedTrailerWords; ++i) trailer.Reserved();
}

void AcquaintanceGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kSlotGap * s;
  const int x0 = ClientWidth() - kColumns * step - kRightMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = x0 + i * step;
    foundations[i].y = kFoundationTop * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = x0 + i * step;
    columns[i].y = cardHeight + kColumnGap * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = x0 - cardWidth - kSlotGap * s;
  stock.y = cardHeight + kColumnGap * s;
  stock.SetFan(0, kStockStep * s, kStockStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

void AcquaintanceGame::UpdateStockMarker() { stock.SetCross(RedealsExhausted()); }

// ---------------------------------------------------------------------------------------------
// Deal

int AcquaintanceGame::Deal(int number) {
  redeals = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1, variant_.stockToColumns);
  UpdateStockMarker();

  if (variant_.acesStart) {
    // The Aces in the order they are met from the top down go to foundations 0..3: they are laid
    // on top of the stock, the first one met uppermost, for one pass of the deal.
    std::vector<Card> aces;
    for (int i = stock.Count() - 1; i >= 0; --i) {
      if (stock.CardAt(i)->Rank() != kAce) continue;
      aces.push_back(*stock.CardAt(i));
      stock.RemoveCardAt(i);
    }
    for (auto it = aces.rbegin(); it != aces.rend(); ++it) stock.AddCard(*it);
    QueueDeal(
        stock, PilesOf(foundations),
        {.landingFace = face::kUp, .count = static_cast<int>(aces.size()), .ticks = kDealTicks});
  }
  if (!variant_.stockToColumns) {
    QueueDeal(stock, PilesOf(columns), {.landingFace = face::kUp, .ticks = kDealTicks});
  }
  BeginDeal(seed);
  // Sir Tommy deals nothing: the table shows the new stock at once.
  if (variant_.stockToColumns) Render();
  return seed;
}

bool AcquaintanceGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool AcquaintanceGame::HasMovesLeft() {
  if (IsWon() || !variant_.canBeLost) return true;
  if (!stock.IsEmpty() || !RedealsExhausted()) return true;
  return CanAutoPlayAny(acquaintancekind::kColumn, acquaintancekind::kFoundation);
}

// ---------------------------------------------------------------------------------------------
// Play

void AcquaintanceGame::GatherColumns() {
  // Each column is turned face down onto the stock as a packet, column 3 first, so the next
  // pass deals column 0's first card first. Empty columns add nothing and get no move: the undo
  // of each packet takes back exactly the cards it brought.
  bool first = true;
  for (int i = kColumns - 1; i >= 0; --i) {
    if (columns[i].IsEmpty()) continue;
    auto packet = std::make_unique<PileTransferMove>();
    packet->Init(&columns[i], &stock, face::kDown);
    if (first) {
      packet->SetFlag(moveflag::kGroupStart, true);
      packet->tag = kGatherTag;
      first = false;
    }
    QueueMove(std::move(packet));
  }
}

void AcquaintanceGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (variant_.stockToColumns) return;
    if (!stock.IsEmpty()) {
      auto row = std::make_unique<DistributeMove>();
      row->Init(&stock, PilesOf(columns), transit, -1, kRowTicks);
      row->SetLeaveFace(face::kUp);
      row->SetFlag(moveflag::kGroupStart, true);
      QueueMove(std::move(row));
    } else if (!RedealsExhausted()) {
      GatherColumns();
    }
    return;
  }
  if (InGroup(pile, acquaintancekind::kColumn)) {
    AutoMoveCard(pile, index, acquaintancekind::kFoundation, false);
  }
}

bool AcquaintanceGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  if (pile == &stock) return variant_.stockToColumns;
  return InGroup(pile, acquaintancekind::kFoundation) || InGroup(pile, acquaintancekind::kColumn);
}

bool AcquaintanceGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->Count() != 1 || from == nullptr) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AcquaintanceGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, acquaintancekind::kFoundation)) {
    return kFoundationRule.Accepts(*target, *card);
  }
  if (InGroup(target, acquaintancekind::kColumn)) {
    return variant_.stockToColumns && fromKind == acquaintancekind::kStock;
  }
  return false;
}

void AcquaintanceGame::AutoMoves() {
  if (autocomplete) AutoPlayAny(acquaintancekind::kColumn, acquaintancekind::kFoundation);
}

void AcquaintanceGame::OnMoveDone(Move* move) {
  // The first packet of a redeal counts it; undoing that packet gives the redeal back.
  if (move == nullptr || move->tag != kGatherTag) return;
  if (move->isUndo) {
    redeals = std::max(0, redeals - 1);
  } else {
    ++redeals;
  }
  UpdateStockMarker();
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool AcquaintanceGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void AcquaintanceGame::OnTrailerApplied() { UpdateStockMarker(); }

}  // namespace solvenna
