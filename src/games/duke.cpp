// The Duke family: layout, the deal, the stock and its redeals, building rules, the columns
// refilled from the reserves (and the waste), Dutchess's chosen base rank, automatic play and the
// saved-game trailer.
#include "games/duke.h"

#include <algorithm>
#include <memory>

#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

using Layout = DukeVariant::Layout;

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 5;
constexpr int kPlayTicks = 3;
constexpr int kAceMarker = 0;
constexpr int kSlots = 8;
// Both foundations of the other colour must have caught up before a card goes up by itself.
constexpr int kOtherColourFoundations = 2;
// Marks the move that chose Dutchess's base rank; its inverse carries the mark too.
constexpr int kChoseBaseTag = 0x6261;
// Down in alternating colours, a King on an Ace.
constexpr Build kColumnBuild = Build::AlternateDown.Wrapping();

// Layout lengths at scale 1.
constexpr int kMargin = 5;  // the top row; each further row lies a card height and this lower
constexpr int kRightStep = 7;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

DukeGame::DukeGame(const Host& host, const DukeVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  redealLimit = variant_.redealLimit;
  // Nothing is ever put on a reserve (a drop near one goes to the column beside it), the waste
  // or the stock.
  constexpr int kTakesNothing = pileflag::kOutline | pileflag::kHitTest;
  const PileGroup groups[] = {
      {.kind = dukekind::kFoundation, .count = kFoundations, .role = PileRole::kFoundation},
      {.kind = dukekind::kReserve,
       .count = variant_.reserves,
       .pileClass = PileClass::kFanned,
       .flags = kTakesNothing,
       .role = PileRole::kReserve},
      {.kind = dukekind::kColumn,
       .count = variant_.columns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = dukekind::kWaste, .count = 1, .flags = kTakesNothing, .role = PileRole::kWaste},
      {.kind = dukekind::kStock,
       .count = 1,
       .flags = kTakesNothing | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(groups, {foundations, reserves, columns, waste, stock}, transitPile,
                dukekind::kTransit);
  ShowFoundationMarkers();
  UpdateStockCross();
  // Saved games: 0, redeals used, base rank, 0. Only values the game can reach: the redeals
  // decide whether the stock turns again, and the base rank is a rule value and the
  // foundations' marker frame (the other variants never choose one and always write -1).
  trailer.Reserved()
      .Field(redealsUsed, 0, variant_.redealLimit)
      .Field([this] { return baseRank; },
             [this](std::int32_t v) { baseRank = static_cast<std::int16_t>(v); }, -1,
             variant_.choosesBase ? kKing : -1)
      .Reserved();
}

void DukeGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.FitToWindow(*this, -1, kSlots, true);
  auto x = [&](int i) { return across.SlotPos(i); };
  auto row = [&](int k) { return kMargin * s + k * (cardHeight + kMargin * s); };
  switch (variant_.layout) {
    case Layout::kDuke:
      stock.x = x(0);
      waste.x = x(2);
      stock.y = waste.y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(4 + j);
        foundations[j].y = row(0);
      }
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(4 + i);
        columns[i].y = row(1);
      }
      for (int i = 0; i < variant_.reserves; ++i) {
        reserves[i].x = x(2 * (i % 2));
        reserves[i].y = row(1 + i / 2);
      }
      break;
    case Layout::kGate:
      reserves[0].x = x(0);
      reserves[1].x = x(6);
      reserves[0].y = reserves[1].y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(2 + j);
        foundations[j].y = row(0);
      }
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(i);
        columns[i].y = row(1);
      }
      stock.x = x(3);
      waste.x = x(4);
      stock.y = waste.y = ClientHeight() - cardHeight - kMargin * s;
      break;
    case Layout::kLittleGate:
      stock.x = x(0);
      waste.x = x(1);
      stock.y = waste.y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(4 + j);
        foundations[j].y = row(0);
      }
      reserves[0].x = x(0);
      reserves[1].x = x(7);
      reserves[0].y = reserves[1].y = row(1);
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(2 + i);
        columns[i].y = row(1);
      }
      break;
  }
  for (int i = 0; i < variant_.reserves; ++i) {
    if (variant_.reservesFanDown) {
      reserves[i].SetFan(0, kUpStep * s, kDownStep * s);
    } else {
      reserves[i].SetFan(1, kRightStep * s, kRightStep * s);
    }
  }
  for (int i = 0; i < variant_.columns; ++i) columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

bool DukeGame::FoundationsEmpty() const {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.IsEmpty(); });
}

void DukeGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

void DukeGame::ShowFoundationMarkers() {
  // Dutchess's empty foundations show the rank they take, plain while none is chosen.
  const int marker = variant_.choosesBase ? baseRank : kAceMarker;
  for (Pile& f : foundations) f.SetEmptyMarker(marker);
}

// ---------------------------------------------------------------------------------------------
// Deal

int DukeGame::Deal(int number) {
  redealsUsed = 0;
  baseRank = -1;
  ClearPiles();
  ShowFoundationMarkers();
  const int seed = FillStock(stock, number, 1);
  UpdateStockCross();
  QueueDeal(stock, PilesOf(columns, variant_.columns),
            {.landingFace = face::kUp, .ticks = kDealTicks});
  QueueDeal(stock, PilesOf(reserves, variant_.reserves),
            {.passes = variant_.reserveCards, .landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool DukeGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void DukeGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (!InGroup(pile, dukekind::kReserve) && !InGroup(pile, dukekind::kColumn) && pile != &waste) {
    return;
  }
  AutoMoveCard(pile, index, dukekind::kFoundation, false);
}

void DukeGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would use up a redeal for nothing.
  if (redealsUsed >= redealLimit || waste.IsEmpty()) return;
  QueueRedeal(waste, stock);
  ++redealsUsed;
  UpdateStockCross();
}

bool DukeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // A column gives any of its cards with everything lying on it.
  switch (PlaceOf(pile).group) {
    case dukekind::kColumn:
      return true;
    case dukekind::kFoundation:
    case dukekind::kReserve:
    case dukekind::kWaste:
      return index == pile->Count() - 1;
    default:
      return false;
  }
}

bool DukeGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, dukekind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool DukeGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, dukekind::kFoundation)) {
    // Dutchess: the first foundation card chooses the base; the others start from the Ace. Round
    // the corner only when the foundations started above the Ace.
    const Foundation rule{variant_.choosesBase ? Foundation::kFirstCard : kAce,
                          baseRank > kAce ? Build::SameSuitUp.Wrapping() : Build::SameSuitUp};
    return rule.Accepts(*target, *card, baseRank);
  }
  if (!InGroup(target, dukekind::kColumn)) return false;
  return target->IsEmpty() || kColumnBuild.Follows(*target->TopCard(), *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

Pile* DukeGame::ColumnFiller() {
  for (int i = 0; i < variant_.reserves; ++i) {
    if (!reserves[i].IsEmpty()) return &reserves[i];
  }
  if (variant_.fillsFromWaste && !waste.IsEmpty()) return &waste;
  return nullptr;
}

void DukeGame::AutoMoves() {
  // Empty columns are filled whatever the Autocomplete setting says.
  for (int i = 0; i < variant_.columns; ++i) {
    if (!columns[i].IsEmpty()) continue;
    Pile* source = ColumnFiller();
    if (source == nullptr) break;  // every empty column has the same sources
    auto fill = std::make_unique<CardMove>();
    fill->Init(source, &columns[i], transit, kPlayTicks);
    QueueMove(std::move(fill));
    return;
  }
  if (!autocomplete) return;
  AutoPlayAny(dukekind::kReserve | dukekind::kColumn | dukekind::kWaste, dukekind::kFoundation);
}

bool DukeGame::IsSafeAutoPlay(int rank, int suit) {
  // Dutchess's player chooses the base rank with the first foundation card.
  if (variant_.choosesBase && FoundationsEmpty()) return false;
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  if (baseRank < 0) {
    if (rank <= 1) return true;  // Aces and Twos never serve a build
    for (const Pile& f : foundations) {
      if (f.IsEmpty()) continue;
      const Card& top = *f.TopCard();
      if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
    }
  } else {
    // Foundations run round the corner from the base: "the rank below" is found by content.
    const int below = rank == kAce ? kKing : rank - 1;
    for (const Pile& f : foundations) {
      if (f.IsEmpty() || f.TopCard()->Colour() == colour) continue;
      if (std::any_of(f.cards.begin(), f.cards.end(),
                      [below](const Card& c) { return c.Rank() == below; })) {
        ++caughtUp;
      }
    }
  }
  return caughtUp == kOtherColourFoundations;
}

void DukeGame::OnMoveDone(Move* move) {
  // The game clock is never started: the base behaviour is left out on purpose.
  if (move == nullptr || !move->IsUndoable()) return;
  switch (move->GetKind()) {
    case movekind::kDrag:
    case movekind::kPileTransfer:
    case movekind::kCard:
    case movekind::kMultiCard:
    case movekind::kStack:
      break;
    default:
      return;
  }
  // The only whole-pile transfer is the redeal; undoing it gives the redeal back.
  if (move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = std::max(0, redealsUsed - 1);
    UpdateStockCross();
  }
  if (variant_.choosesBase) FollowBaseRank(*move);
}

void DukeGame::FollowBaseRank(Move& move) {
  if (move.isUndo) {
    // Only taking back the very move that chose the base frees the choice again: an undo that
    // merely passes an empty set of foundations (the first card was played back to a column
    // since) keeps it, so the foundations never end up on two different bases.
    if (baseRank >= 0 && move.tag == kChoseBaseTag && FoundationsEmpty()) {
      baseRank = -1;
      ShowFoundationMarkers();
    }
    return;
  }
  if (baseRank >= 0 || !TakeBaseFromFoundations()) return;
  move.tag = kChoseBaseTag;
}

bool DukeGame::TakeBaseFromFoundations() {
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    // The card a foundation was started with; after a single move it is also its top card.
    baseRank = static_cast<std::int16_t>(f.CardAt(0)->Rank());
    ShowFoundationMarkers();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Saved games

void DukeGame::OnTrailerApplied() {
  UpdateStockCross();
  // A game in progress always has its base once a foundation holds a card; a file without one
  // takes it from the foundations rather than letting the next card start a second base.
  if (variant_.choosesBase && baseRank < 0) TakeBaseFromFoundations();
  // The markers follow the base rank, not whatever the file held.
  ShowFoundationMarkers();
}

}  // namespace solvenna
