// The Galloway family: layout, the one-row deal, building and lifting rules, taps and automatic
// play from the open stock, and the saved-game trailer.
#include "games/galloway.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kAceMarker = 0;
constexpr int kAutoSources = gallowaykind::kStock | gallowaykind::kColumn;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the top row: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

GallowayGame::GallowayGame(const Host& host, const GallowayVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  // The open stock takes no card back.
  const PileGroup piles[] = {
      {.kind = gallowaykind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kAceMarker,
       .role = PileRole::kFoundation},
      {.kind = gallowaykind::kColumn,
       .count = variant_.columns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = gallowaykind::kStock,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest,
       .role = PileRole::kStock},
  };
  AddPileGroups(piles, {foundations, columns, stock}, transitPile, gallowaykind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void GallowayGame::Init() {
  const int s = displayScale;
  const int n = variant_.columns;
  SlotLine across;
  across.FitToWindow(*this, -1, n, true);
  stock.x = across.SlotPos(0);
  stock.y = kMargin * s;
  for (int j = 0; j < kFoundations; ++j) {
    foundations[j].x = across.SlotPos(n - kFoundations + j);
    foundations[j].y = kMargin * s;
  }
  for (int i = 0; i < n; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int GallowayGame::Deal(int number) {
  ClearPiles();
  // The stock lies face up: its top card is always in play.
  const int seed = FillStock(stock, number, 1, true);
  stock.SetCross(false);
  QueueDeal(stock, PilesOf(columns, variant_.columns),
            {.landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool GallowayGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() == kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void GallowayGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile != &stock && !InGroup(pile, gallowaykind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  Pile* home = FindTarget(nullptr, pile, index, gallowaykind::kFoundation);
  if (home == nullptr) return;
  auto move = std::make_unique<MultiCardMove>();
  move->Init(pile, home, transit, 1, kPlayTicks);
  move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
}

bool GallowayGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (InGroup(pile, gallowaykind::kFoundation) || pile == &stock) return top;
  // A column gives its top card, or all of itself from its bottom card.
  return InGroup(pile, gallowaykind::kColumn) && (top || index == 0);
}

bool GallowayGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, gallowaykind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool GallowayGame::FitsColumn(const Card& card, const Pile& column) {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  constexpr Build kBuild = Build::AlternateDown;
  return kBuild.Follows(top, card) || (kBuild.SuitsFollow(top, card) && card.Rank() == top.Rank());
}

bool GallowayGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case gallowaykind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case gallowaykind::kColumn:
      return FitsColumn(*card, *target);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void GallowayGame::AutoMoves() {
  if (!autocomplete) return;
  if (AutoPlayAny(kAutoSources, gallowaykind::kFoundation) && undo.IsEmpty()) {
    // Right after the deal there is no player move to undo it with: undoing it would only have
    // it played again at once.
    pending.back()->SetFlag(moveflag::kRecord, false);
  }
}

}  // namespace solvenna
