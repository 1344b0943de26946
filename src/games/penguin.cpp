// Penguin and Tuxedo: layout, the deals with their base rank, placing and lifting with the
// wrap from King to Ace, taps and automatic play to the foundations, the saved-game trailer.
#include "games/penguin.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kAutoTicks = 3;
constexpr int kDealPasses = 8;  // until the deck is empty
constexpr int kBaseCardsAtStart = 3;
constexpr int kTrailerWords = 4;  // 0, the base rank, 0, 0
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
  for (int j = 0; j < kFoundations; ++j) {
    foundations[j].kind = penguinkind::kFoundation + j;
    foundations[j].emptyMarker = 0;
    AddPile(&foundations[j]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = penguinkind::kColumn + i;
    AddPile(&columns[i]);
  }
  for (int i = 0; i < kCells; ++i) {
    cells[i].kind = penguinkind::kCell + i;
    AddPile(&cells[i]);
  }
  transitPile.kind = penguinkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
  // The deck is only the source of the deal; it is never seen.
  deck.kind = penguinkind::kDeck;
  deck.flags = 0;
  AddPile(&deck);
}

TuxedoGame::TuxedoGame(const Host& host, GameId id) : PenguinGame(host, id) {}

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
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (FannedPile& c : cells) c.Clear();
  CreateDeck(&deck, 1);
  deck.SetFaceRange(1, 0, -1);
  return deck.Shuffle(number);
}

void PenguinGame::DealColumns(int seed) {
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&deck, targets, transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
  BeginDeal(seed);
}

int PenguinGame::Deal(int number) {
  const int seed = PrepareDeck(number);
  baseRank = deck.TopCard()->Rank();
  for (Pile& f : foundations) {
    f.Clear();
    f.SetEmptyMarker(baseRank);
  }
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
  for (Pile& f : foundations) {
    f.Clear();
    f.SetEmptyMarker(baseRank);
  }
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

bool PenguinGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const int group = pile->kind & kKindGroupMask;
  if (group == penguinkind::kCell || group == penguinkind::kFoundation) {
    return index == pile->Count() - 1;
  }
  if (group != penguinkind::kColumn) return false;
  // Down in alternating colours; a King follows an Ace unless the Ace is the base.
  return pile->IsSequence(index, 1, 1, baseRank != kAce);
}

bool PenguinGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const int group = to->kind & kKindGroupMask;
  if ((group == penguinkind::kCell || group == penguinkind::kFoundation) && carried->Count() != 1) {
    return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool PenguinGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  const int group = target->kind & kKindGroupMask;
  if (group == penguinkind::kCell) return target->IsEmpty();
  if (group == penguinkind::kFoundation) {
    if (target->IsEmpty()) return card->Rank() == baseRank;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && RankAbove(top.Rank()) == card->Rank();
  }
  if (group == penguinkind::kColumn) {
    if (target->IsEmpty()) return card->Rank() == RankBelow(baseRank);
    const Card& top = *target->TopCard();
    if (!AlternateColours(top, *card)) return false;
    if (top.Rank() == card->Rank() + 1) return true;
    return baseRank != kAce && top.Rank() == kAce && card->Rank() == kKing;
  }
  return false;
}

void PenguinGame::OnPileTapped(Pile* pile, int) {
  if (pile == nullptr || pile->IsEmpty() || !pending.empty() || !transitPile.IsEmpty()) return;
  const int group = pile->kind & kKindGroupMask;
  if (group != penguinkind::kColumn && group != penguinkind::kCell) return;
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

void PenguinGame::WriteTrailer(BinaryWriter& out) {
  out.PutInt32(0);
  out.PutInt32(baseRank);
  out.PutZeros(kTrailerWords - 2);
}

bool PenguinGame::ReadTrailer(BinaryReader& in) {
  std::int32_t reserved = 0;
  std::int32_t base = 0;
  if (!in.GetInt32(reserved) || !in.GetInt32(base) || !in.SkipInt32s(kTrailerWords - 2)) {
    return false;
  }
  // The base rank decides every rule and the foundations' marker: only a rank is taken.
  if (base < kAce || base > kKing) return false;
  loadedBase_ = base;
  return true;
}

void PenguinGame::ApplyTrailer() { baseRank = loadedBase_; }

bool PenguinGame::ReadState(BinaryReader& in) {
  if (StatsGame::ReadState(in)) return true;
  baseRank = -1;
  return false;
}

}  // namespace solvenna
