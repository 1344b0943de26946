// Penguin and Tuxedo: layout, the deals with their base rank, placing and lifting with the
// wrap from King to Ace, taps and automatic play to the foundations, the saved-game trailer.
#include "games/penguin.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kAutoTicks = 3;
constexpr int kDealPasses = 8;  // until the deck is empty
constexpr int kBaseCardsAtStart = 3;
constexpr int kSafeFoundations = 2;
constexpr int kTuxedoColumns[] = {0, 3, 6};

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kGap = 2;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

int RankAbove(int rank) { return (rank + 1) % kRanks; }
int RankBelow(int rank) { return (rank + kRanks - 1) % kRanks; }

}  // namespace

PenguinGame::PenguinGame(const Host& host, GameId id) : StatsGame(host, id) {
  hasOptions = true;
  static constexpr PileGroup kPiles[] = {
      {.kind = penguinkind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = penguinkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = penguinkind::kCell,
       .count = kCells,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kCell},
      {.kind = penguinkind::kTransit,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kTransit},
      // The deck is only the source of the deal; it is never seen.
      {.kind = penguinkind::kDeck, .count = 1, .flags = 0, .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, cells, transitPile, deck});
  // Saved games: 0, the base rank, 0, 0. The base rank decides every rule and the
  // foundations' marker: only a rank is taken.
  trailer.Reserved().Field(baseRank, kAce, kKing).Reserved().Reserved();
}

void PenguinGame::Init() {
  const int s = displayScale;
  const int d = cardWidth + kGap * s;
  for (int i = 0; i < kCells; ++i) {
    cells[i].x = kMargin * s + i * d;
    cells[i].y = kMargin * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = kMargin * s + i * d;
    columns[i].y = cardHeight + 2 * kMargin * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  for (int j = 0; j < kFoundations; ++j) {
    foundations[j].x = kColumns * d + kMargin * s;
    foundations[j].y = kMargin * s + cardHeight / 2 + j * (cardHeight + kMargin * s);
  }
  deck.x = cells[0].x;
  deck.y = cells[0].y;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deals

int PenguinGame::PrepareDeck(int number) {
  ClearPiles();
  return FillStock(deck, number, 1);
}

void PenguinGame::DealColumns(int seed) {
  QueueDeal(deck, PilesOf(columns),
            {.passes = kDealPasses, .landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
}

int PenguinGame::Deal(int number) {
  const int seed = PrepareDeck(number);
  baseRank = deck.TopCard()->Rank();
  for (Pile& f : foundations) f.SetEmptyMarker(baseRank);
  // The top card and the next two of its rank, searching down the deck, start three
  // foundations; the fourth of the rank stays in the deck.
  int placed = 0;
  for (int k = deck.Count() - 1; k >= 0 && placed < kBaseCardsAtStart; --k) {
    Card card = *deck.CardAt(k);
    if (card.Rank() != baseRank) continue;
    deck.RemoveCardAt(k);
    card.faceDown = 0;
    foundations[placed++].AddCard(card);
  }
  DealColumns(seed);
  return seed;
}

int TuxedoGame::Deal(int number) {
  const int seed = PrepareDeck(number);
  baseRank = kAce;
  for (Pile& f : foundations) f.SetEmptyMarker(baseRank);
  for (const int column : kTuxedoColumns) {
    Card card = *deck.TopCard();
    deck.RemoveCardAt(deck.Count() - 1);
    card.faceDown = 0;
    columns[column].AddCard(card);
  }
  DealColumns(seed);
  return seed;
}

bool PenguinGame::IsWon() {
  const auto empty = [](const FannedPile& p) { return p.IsEmpty(); };
  return std::all_of(std::begin(columns), std::end(columns), empty) &&
         std::all_of(std::begin(cells), std::end(cells), empty);
}

// ---------------------------------------------------------------------------------------------
// Rules

Build PenguinGame::ColumnBuild() const {
  return baseRank != kAce ? Build::AlternateDown.Wrapping() : Build::AlternateDown;
}

bool PenguinGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  switch (PlaceOf(pile).group) {
    case penguinkind::kCell:
    case penguinkind::kFoundation:
      return index == pile->Count() - 1;
    case penguinkind::kColumn:
      return pile->IsSequence(index, ColumnBuild());
    default:
      return false;
  }
}

bool PenguinGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if ((InGroup(to, penguinkind::kCell) || InGroup(to, penguinkind::kFoundation)) &&
      carried->Count() != 1) {
    return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool PenguinGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case penguinkind::kCell:
      return target->IsEmpty();
    case penguinkind::kFoundation:
      // Without a base (a failed load) an empty foundation takes nothing.
      if (baseRank < kAce && target->IsEmpty()) return false;
      return Foundation{baseRank, Build::SameSuitUp.Wrapping()}.Accepts(*target, *card);
    case penguinkind::kColumn:
      if (target->IsEmpty()) return card->Rank() == RankBelow(baseRank);
      return ColumnBuild().Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

void PenguinGame::OnPileTapped(Pile* pile, int) {
  if (pile == nullptr || pile->IsEmpty() || !pending.empty() || !transitPile.IsEmpty()) return;
  if (!InGroup(pile, penguinkind::kColumn) && !InGroup(pile, penguinkind::kCell)) return;
  AutoMoveCard(pile, pile->Count() - 1, penguinkind::kFoundation, false);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool PenguinGame::IsSafe(int rank, int suit) const {
  if (rank == kAce) return true;
  const int colour = suit >= 2 ? 1 : 0;
  const int below = RankBelow(rank);
  int ready = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty() || f.TopCard()->Colour() == colour) continue;
    const bool holds = std::any_of(f.cards.begin(), f.cards.end(),
                                   [below](const Card& c) { return c.Rank() == below; });
    if (holds) ++ready;
  }
  return ready >= kSafeFoundations;
}

// The family's own loop, foundation by foundation: an empty foundation starts the lowest suit
// not yet started, which a walk over the source piles could not choose.
void PenguinGame::AutoMoves() {
  if (!autocomplete) return;
  for (Pile& f : foundations) {
    if (f.Count() >= kRanks) continue;
    int rank = 0;
    int suit = 0;
    if (f.IsEmpty()) {
      // The base rank in the lowest suit no foundation has started yet.
      rank = baseRank;
      suit = -1;
      for (int s = 0; s < kSuits && suit < 0; ++s) {
        const bool started = std::any_of(
            std::begin(foundations), std::end(foundations),
            [s](const Pile& other) { return !other.IsEmpty() && other.TopCard()->Suit() == s; });
        if (!started) suit = s;
      }
      if (suit < 0) continue;
    } else {
      rank = RankAbove(f.TopCard()->Rank());
      suit = f.TopCard()->Suit();
    }
    if (!IsSafe(rank, suit)) continue;
    if (MoveWantedCard(rank, suit, &f)) return;
  }
}

bool PenguinGame::MoveFirstMatching(int rank, int suit, bool anySuit, Pile* foundation) {
  std::vector<Pile*> sources;
  for (FannedPile& c : cells) sources.push_back(&c);
  for (FannedPile& c : columns) sources.push_back(&c);
  for (Pile* source : sources) {
    if (source->IsEmpty()) continue;
    const Card& top = *source->TopCard();
    if (top.Rank() != rank || (!anySuit && top.Suit() != suit)) continue;
    auto move = std::make_unique<CardMove>();
    move->Init(source, foundation, transit, kAutoTicks);
    QueueMove(std::move(move));
    return true;
  }
  return false;
}

bool PenguinGame::MoveWantedCard(int rank, int suit, Pile* foundation) {
  return MoveFirstMatching(rank, suit, false, foundation);
}

bool TuxedoGame::MoveWantedCard(int rank, int suit, Pile* foundation) {
  // Any Ace starts an empty foundation.
  return MoveFirstMatching(rank, suit, rank == kAce, foundation);
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool PenguinGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

bool PenguinGame::ReadState(BinaryReader& in) {
  if (StatsGame::ReadState(in)) return true;
  baseRank = -1;
  return false;
}

}  // namespace solvenna
