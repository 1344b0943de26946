// The Alhambra family: layout, the deal with its Aces and Kings, the stock and its redeals, the
// foundations and the waste's building rule, automatic play and the saved-game trailer.
#include "games/alhambra.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kRedealTag = 1;  // the first move of a redeal, which counts it
constexpr int kKingMarker = 12;
constexpr int kRisingFoundations = 4;  // foundations 0..3 go up, 4..7 down
// The suits in the order their Aces and Kings are taken from the deck.
constexpr int kSuitOrder[] = {0, 2, 3, 1};

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kReserveGap = 10;  // below the foundations' card height
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kReservesRowY = 50;  // Reserves: the stock and waste row
constexpr int kSlots = 8;

// Takes the first card of `rank` and `suit` from the bottom of `pile` into `out`.
void TakeFromBottom(Pile& pile, int rank, int suit, std::vector<Card>& out) {
  for (int i = 0; i < pile.Count(); ++i) {
    const Card& c = *pile.CardAt(i);
    if (c.Rank() == rank && c.Suit() == suit) {
      out.push_back(c);
      pile.RemoveCardAt(i);
      return;
    }
  }
}

}  // namespace

AlhambraGame::AlhambraGame(const Host& host, const AlhambraVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  decks = kDecks;
  const PileGroup piles[] = {
      {.kind = alhambrakind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kAce,
       .role = PileRole::kFoundation},
      {.kind = alhambrakind::kReserve,
       .count = variant_.reserves,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kReserve},
      {.kind = alhambrakind::kStock,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = alhambrakind::kWaste, .count = variant_.wastes, .role = PileRole::kWaste},
  };
  AddPileGroups(piles, {foundations, reserves, stock, wastes}, transitPile, alhambrakind::kTransit);
  // The falling foundations show the King.
  for (int i = kRisingFoundations; i < kFoundations; ++i) foundations[i].emptyMarker = kKingMarker;
  trailer.Reserved().Field(redeals, 0, kRedealLimit).Reserved().Reserved();
}

void AlhambraGame::Init() {
  const int s = displayScale;
  const int gap = (ClientWidth() - 2 * kMargin * s - kSlots * cardWidth) / (kSlots - 1);
  auto slot = [&](int k) { return kMargin * s + k * (cardWidth + gap); };
  if (variant_.reserves == kMaxReserves) {
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = slot(i);
      foundations[i].y = kMargin * s;
      reserves[i].x = slot(i);
      reserves[i].y = cardHeight + kReserveGap * s;
    }
    const int middle = ClientHeight() / 2;
    stock.y = middle;
    if (variant_.wastes == 1) {
      stock.x = slot(5);
      wastes[0].x = slot(7);
      wastes[0].y = middle;
    } else {
      stock.x = slot(2);
      for (int i = 0; i < variant_.wastes; ++i) {
        wastes[i].x = slot(4 + i);
        wastes[i].y = middle;
      }
    }
  } else {
    // Reserves: the rising foundations down the left edge, the falling ones down the right.
    for (int i = 0; i < kFoundations; ++i) {
      const int row = i % kRisingFoundations;
      foundations[i].x =
          i < kRisingFoundations ? kMargin * s : ClientWidth() - cardWidth - kMargin * s;
      foundations[i].y = kMargin * s + row * (cardHeight + kMargin * s);
    }
    constexpr int kReserveSlots[] = {1, 2, 5, 6};
    for (int i = 0; i < variant_.reserves; ++i) {
      reserves[i].x = slot(kReserveSlots[i]);
      reserves[i].y = kMargin * s;
    }
    stock.x = slot(3);
    wastes[0].x = slot(4);
    stock.y = wastes[0].y = kReservesRowY * s;
  }
  for (FannedPile& r : reserves) r.SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

void AlhambraGame::UpdateStockMarker() { stock.SetCross(RedealsExhausted()); }

// ---------------------------------------------------------------------------------------------
// Deal

int AlhambraGame::Deal(int number) {
  redeals = 0;
  ClearPiles();
  const int seed = FillStock(stock, number);
  // One King and one Ace of each suit start the foundations: they are laid on top of the stock
  // so that one pass of the deal puts them there, the Ace of suit 1 uppermost.
  std::vector<Card> starters;
  for (const int rank : {kKing, kAce}) {
    for (const int suit : kSuitOrder) TakeFromBottom(stock, rank, suit, starters);
  }
  for (Card c : starters) {
    c.faceDown = 1;
    stock.AddCard(c);
  }
  UpdateStockMarker();

  QueueDeal(stock, PilesOf(foundations), {.landingFace = face::kUp, .ticks = kDealTicks});
  QueueDeal(stock, PilesOf(reserves, variant_.reserves),
            {.passes = variant_.reserveCards, .landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool AlhambraGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool AlhambraGame::HasMovesLeft() {
  if (IsWon() || !stock.IsEmpty()) return true;
  // A redeal is still a move only when there are waste cards to turn back.
  if (!RedealsExhausted() && !AllEmpty(alhambrakind::kWaste)) return true;
  return CanAutoPlayAny(alhambrakind::kReserve, alhambrakind::kFoundation) ||
         CanAutoPlayAny(alhambrakind::kWaste, alhambrakind::kFoundation) ||
         CanAutoPlayAny(alhambrakind::kReserve, alhambrakind::kWaste);
}

// ---------------------------------------------------------------------------------------------
// Play

void AlhambraGame::TapStock() {
  if (!stock.IsEmpty()) {
    if (variant_.wastes > 1) {
      auto row = std::make_unique<DistributeMove>();
      row->Init(&stock, PilesOf(wastes, variant_.wastes), transit, -1, kDrawTicks);
      row->SetLeaveFace(face::kUp);
      row->SetFlag(moveflag::kGroupStart, true);
      QueueMove(std::move(row));
    } else {
      QueueDrawToWaste(stock, wastes[0], kDrawTicks);
    }
    return;
  }
  if (RedealsExhausted()) return;
  // Each waste is turned over onto the stock by its own move, so undo takes back exactly the
  // cards each one brought. Turning nothing over would use up a redeal for nothing.
  bool first = true;
  for (int i = 0; i < variant_.wastes; ++i) {
    if (wastes[i].IsEmpty()) continue;
    auto turn = std::make_unique<PileTransferMove>();
    turn->Init(&wastes[i], &stock, face::kDown);
    if (first) {
      turn->SetFlag(moveflag::kGroupStart, true);
      turn->tag = kRedealTag;
      first = false;
    }
    QueueMove(std::move(turn));
  }
}

void AlhambraGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (InGroup(pile, alhambrakind::kReserve) || InGroup(pile, alhambrakind::kWaste)) {
    AutoMoveCard(pile, index, alhambrakind::kFoundation, false);
  }
}

bool AlhambraGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  switch (PlaceOf(pile).group) {
    case alhambrakind::kReserve:
    case alhambrakind::kFoundation:
    case alhambrakind::kWaste:
      return true;
    default:
      return false;
  }
}

bool AlhambraGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case alhambrakind::kFoundation: {
      // Every foundation starts with the card the deal puts there.
      if (target->IsEmpty()) return false;
      const bool rising = PlaceOf(target).index < kRisingFoundations;
      return (rising ? Build::SameSuitUp : Build::SameSuitDown).Follows(*target->TopCard(), *card);
    }
    case alhambrakind::kWaste:
      if (target->IsEmpty()) return variant_.emptyWasteTakesAny;
      return variant_.wasteBuild.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

void AlhambraGame::AutoMoves() {
  if (!variant_.autoPlays || !autocomplete) return;
  AutoPlayAny(alhambrakind::kReserve | alhambrakind::kWaste, alhambrakind::kFoundation);
}

void AlhambraGame::OnMoveDone(Move* move) {
  // The first waste turned back counts the redeal; undoing it gives the redeal back.
  if (move == nullptr || move->tag != kRedealTag) return;
  if (move->isUndo) {
    redeals = std::max(0, redeals - 1);
  } else {
    ++redeals;
  }
  UpdateStockMarker();
}

// ---------------------------------------------------------------------------------------------
// Options

bool AlhambraGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
