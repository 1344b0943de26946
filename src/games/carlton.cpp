// The Carlton family: layout, the staircase deal, the stock's rows, building and lifting rules,
// automatic play and the saved-game trailer.
#include "games/carlton.h"

#include <algorithm>
#include <memory>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kAceMarker = 0;
// With two decks there are four foundations of each colour; all of them must have caught up.
constexpr int kCaughtUp = 4;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
// On a column: the other colour, one rank above or below the top card.
constexpr Build kColumnBuild{SuitRule::kAlternateColours, RankDirection::kEither};
// Off a column (Carlton): a descending run of alternating colours.
constexpr Build kLiftedRun = Build::AlternateDown;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

CarltonGame::CarltonGame(const Host& host, const CarltonVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  decks = kDecks;
  static constexpr PileGroup kPiles[] = {
      {.kind = carltonkind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kAceMarker,
       .role = PileRole::kFoundation},
      {.kind = carltonkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      // Never refilled: once empty nothing is drawn where it stood, and it takes no card.
      {.kind = carltonkind::kStock,
       .count = 1,
       .flags =
           pileflag::kHitTest | pileflag::kStockMarkers | pileflag::kCross | pileflag::kKeepInside,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, stock}, transitPile, carltonkind::kTransit);
  // The stock is never turned over again: the count can only be 0.
  trailer.Reserved().Field(redealsUsed, 0, kRedealLimit).Reserved().Reserved();
}

void CarltonGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), -1, kColumns, true);
  for (int i = 0; i < kColumns; ++i) {
    foundations[i].x = columns[i].x = across.SlotPos(i);
    foundations[i].y = kMargin * s;
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = (ClientWidth() - cardWidth) / 2;
  stock.y = ClientHeight() - cardHeight - kMargin * s;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int CarltonGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, kDecks);
  // Column i receives i + 1 cards, all face up.
  QueueDeal(stock, PilesOf(columns),
            {.shape = DealShape::kTriangle,
             .passes = kColumns,
             .landingFace = face::kUp,
             .ticks = kDealTicks});
  stock.SetCross(true);
  BeginDeal(seed);
  return seed;
}

bool CarltonGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void CarltonGame::DealRow() {
  // One card face up onto each column, empty ones included; the last row reaches only as many
  // columns as there are cards left. The move records each card it dealt, so undo takes back
  // exactly those.
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, PilesOf(columns), transit, -1, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

void CarltonGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) DealRow();
    return;
  }
  if (!InGroup(pile, carltonkind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, carltonkind::kFoundation, false);
}

bool CarltonGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (InGroup(pile, carltonkind::kFoundation)) return index == pile->Count() - 1;
  if (!InGroup(pile, carltonkind::kColumn)) return false;  // the stock's cards are only ever dealt
  if (variant_.liftsAnyGroup) return true;
  return pile->IsSequence(index, kLiftedRun);
}

bool CarltonGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, carltonkind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool CarltonGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case carltonkind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case carltonkind::kColumn:
      return target->IsEmpty() || kColumnBuild.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void CarltonGame::AutoMoves() {
  if (!autocomplete) return;
  if (AutoPlayAny(carltonkind::kColumn, carltonkind::kFoundation)) {
    // Right after the deal there is no player move to undo it with: undoing it would only have
    // it played again at once.
    if (undo.IsEmpty()) pending.back()->SetFlag(moveflag::kRecord, false);
  }
}

bool CarltonGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  const int caughtUp = static_cast<int>(
      std::count_if(std::begin(foundations), std::end(foundations), [&](const Pile& f) {
        return !f.IsEmpty() && f.TopCard()->Colour() != colour && f.TopCard()->Rank() >= rank - 1;
      }));
  return caughtUp >= kCaughtUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool CarltonGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void CarltonGame::OnTrailerApplied() { stock.SetCross(true); }

}  // namespace solvenna
