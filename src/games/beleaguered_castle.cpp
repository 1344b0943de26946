// The Beleaguered Castle family: layouts, deals, the lift and build rules of each variant, taps,
// automatic moves, Selective Castle's base rank and the saved-game trailer.
#include "games/beleaguered_castle.h"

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

constexpr int kDealPasses = 8;
constexpr int kDealTicks = 3;
constexpr int kAceTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kOtherColourFoundations = 2;
constexpr int kTrailerWords = 4;  // reserved, written as zeros
constexpr Foundation kAceFoundation = Foundation::SuitUpFrom(kAce);

// Layout lengths at scale 1.
constexpr int kRowsGap = 2;         // between neighbouring piles of the rows layout
constexpr int kRowsColumnsTop = 4;  // below the foundations
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kCastleMargin = 5;
constexpr int kCastleRowGap = 5;
constexpr int kCastleMiddle = 110;        // x of the foundation column
constexpr int kCastleRightColumns = 115;  // x of the right rows, after one card width
constexpr int kCastleFan = 6;
constexpr int kCastleRows = 4;

}  // namespace

CanisterGame::CanisterGame(const Host& host, const CastleVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  const PileGroup piles[] = {
      // Selective Castle's foundations show no rank until the first card has chosen it.
      {.kind = castlekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = variant_.floatingBase ? -1 : 0,
       .role = PileRole::kFoundation},
      {.kind = castlekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      // The pack lies here only while it is dealt: nothing to draw, touch or drop on.
      {.kind = castlekind::kDeck, .count = 1, .flags = 0, .role = PileRole::kStock},
  };
  AddPileGroups(piles, {foundations, columns, deck}, transitPile, castlekind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

// ---------------------------------------------------------------------------------------------
// Layout

void CanisterGame::Init() {
  PlacePiles();
  if (variant_.floatingBase) ShowBaseRank();
  StatsGame::Init();
}

void CanisterGame::PlacePiles() {
  const int s = displayScale;
  const int width = ClientWidth();
  if (variant_.layout == CastleLayout::kRows) {
    const int pitch = cardWidth + kRowsGap * s;
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = width - kFoundations * pitch - kRowsGap * s + i * pitch;
      foundations[i].y = kRowsGap * s;
    }
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = width - kColumns * pitch - kRowsGap * s + i * pitch;
      columns[i].y = cardHeight + kRowsColumnsTop * s;
      columns[i].SetFan(0, kUpStep * s, kDownStep * s);
    }
    deck.x = columns[0].x;
    deck.y = foundations[0].y;
    transitPile.SetFan(0, kUpStep * s, kDownStep * s);
    return;
  }
  const int rowStep = cardHeight + kCastleRowGap * s;
  const int top = kCastleMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = kCastleMiddle * s;
    foundations[i].y = top + i * rowStep;
  }
  for (int i = 0; i < kColumns; ++i) {
    const bool left = i < kCastleRows;
    columns[i].x = left ? kCastleMargin * s : cardWidth + kCastleRightColumns * s;
    columns[i].y = top + (left ? i : i - kCastleRows) * rowStep;
    columns[i].SetFan(1, kCastleFan * s, kCastleFan * s);
  }
  transitPile.SetFan(1, kCastleFan * s, kCastleFan * s);
  deck.x = kCastleMiddle * s;
  deck.y = top + kFoundations * rowStep;
}

// ---------------------------------------------------------------------------------------------
// Deal

int CanisterGame::Deal(int number) {
  ClearPiles();
  // The deck is filled by hand: the Aces leave it between the faces and the shuffle.
  CreateDeck(&deck, 1);
  deck.SetFaceRange(1, 0, -1);
  // Beleaguered Castle starts with the Aces on the foundations: they leave the pack before it is
  // shuffled and fly to their foundations first.
  std::vector<Card> aces;
  if (variant_.acesFirst) {
    for (int suit = kSuits - 1; suit >= 0; --suit) {
      deck.RemoveCard(kAce, suit);
      aces.push_back(Card::Of(kAce, suit, true));
    }
  }
  if (variant_.floatingBase) {
    baseRank = -1;
    ShowBaseRank();
  }
  const int seed = deck.Shuffle(number);
  // On top of the pack, the Ace of suit 0 uppermost, so foundation i gets the Ace of suit i.
  for (const Card& ace : aces) deck.AddCard(ace);
  for (std::size_t i = 0; i < aces.size(); ++i) {
    auto lay = std::make_unique<CardMove>();
    lay->Init(&deck, &foundations[i], transit, kAceTicks);
    lay->leaveFace = face::kUp;
    lay->SetFlag(moveflag::kRecord, false);  // part of the deal: never taken back
    QueueMove(std::move(lay));
  }

  LandingDealMove* deal =
      QueueDeal(deck, PilesOf(columns),
                {.passes = kDealPasses, .landingFace = face::kUp, .ticks = kDealTicks});
  deal->leaveFace = face::kDown;  // each card travels face down and is turned as it lands
  BeginDeal(seed);
  return seed;
}

bool CanisterGame::IsWon() {
  return std::all_of(std::begin(columns), std::end(columns),
                     [](const FannedPile& column) { return column.IsEmpty(); });
}

// ---------------------------------------------------------------------------------------------
// Rules

bool CanisterGame::FoundationAccepts(const Pile* pile, const Card& card, bool choosing) const {
  if (!InGroup(pile, castlekind::kFoundation)) return false;
  if (!variant_.floatingBase) return kAceFoundation.Accepts(*pile, card);
  // While no base is chosen only the player's card may choose it (never "any card" by rule).
  if (pile->IsEmpty() && baseRank < 0) return choosing;
  // A foundation that did not start with the Ace goes on from the King to the Ace.
  return Foundation{baseRank, Build::SameSuitUp.Wrapping()}.Accepts(*pile, card);
}

bool CanisterGame::ColumnAccepts(const Pile* pile, const Card& card) const {
  if (!InGroup(pile, castlekind::kColumn)) return false;
  if (pile->IsEmpty()) {
    return variant_.emptyColumn == CastleEmptyColumn::kAnyCard || card.Rank() == kKing;
  }
  return variant_.build.Follows(*pile->TopCard(), card);
}

bool CanisterGame::CanDrag(Pile* pile, int index) {
  // Nothing comes back off a foundation.
  if (!InGroup(pile, castlekind::kColumn) || index < 0 || index >= pile->Count()) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  if (!variant_.liftsRuns) return index == pile->Count() - 1;
  return pile->IsSequence(index, variant_.build);
}

bool CanisterGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const Card& bottom = *carried->CardAt(0);
  // Foundations are built one card at a time.
  if (InGroup(to, castlekind::kFoundation))
    return carried->Count() == 1 && FoundationAccepts(to, bottom, true);
  return ColumnAccepts(to, bottom);
}

void CanisterGame::OnPileTapped(Pile* pile, int index) {
  if (!pending.empty() || !transit->IsEmpty()) return;
  if (!InGroup(pile, castlekind::kColumn) || pile->IsEmpty() || index != pile->Count() - 1) return;
  const Card& card = *pile->TopCard();
  if (card.IsFaceDown()) return;
  // A tap never chooses Selective Castle's base rank: the first foundation card is dragged.
  for (Pile& foundation : foundations) {
    if (!FoundationAccepts(&foundation, card, false)) continue;
    auto play = std::make_unique<CardMove>();
    play->Init(pile, &foundation, transit, kPlayTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool CanisterGame::IsSafe(int index, int count) const {
  int holding = 0;
  int others = 0;
  const int colour = foundations[index].CardAt(0)->Colour();
  for (int i = 0; i < kFoundations; ++i) {
    const Pile& other = foundations[i];
    if (i == index) continue;
    ++others;
    if (other.Count() < count) continue;
    if (variant_.autoRule == CastleAutoRule::kCanister || other.CardAt(0)->Colour() != colour) {
      ++holding;
    }
  }
  return variant_.autoRule == CastleAutoRule::kCanister ? holding == others
                                                        : holding >= kOtherColourFoundations;
}

void CanisterGame::AutoMoves() {
  if (variant_.autoRule == CastleAutoRule::kNone) return;
  if (TurnUpFaceDownTop(castlekind::kColumn) != nullptr) return;
  if (!autocomplete) return;
  // Foundation by foundation, not column by column: the first empty foundation takes the first
  // Ace in column order, so which foundation each suit starts follows this order.
  for (int i = 0; i < kFoundations; ++i) {
    Pile& foundation = foundations[i];
    const int count = foundation.Count();
    if (count >= kRanks) continue;
    int rank = kAce;
    int suit = -1;  // an empty foundation takes any Ace, and always may
    if (count > 0) {
      const Card* top = foundation.TopCard();
      if (top->Rank() >= kKing || !IsSafe(i, count)) continue;
      rank = top->Rank() + 1;
      suit = top->Suit();
    }
    for (FannedPile& column : columns) {
      if (column.IsEmpty()) continue;
      const Card* card = column.TopCard();
      if (card->IsFaceDown() || card->Rank() != rank || (suit >= 0 && card->Suit() != suit)) {
        continue;
      }
      auto play = std::make_unique<CardMove>();
      play->Init(&column, &foundation, transit, kPlayTicks);
      QueueMove(std::move(play));
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Selective Castle's base rank

void CanisterGame::OnMoveDone(Move*) {
  if (variant_.floatingBase) FollowBaseRank();
}

void CanisterGame::FollowBaseRank() {
  const Pile* first = nullptr;
  for (const Pile& foundation : foundations) {
    if (!foundation.IsEmpty()) {
      first = &foundation;
      break;
    }
  }
  if (first == nullptr) {
    // The first card was taken back: the next one chooses again.
    if (baseRank < 0) return;
    baseRank = -1;
  } else {
    if (baseRank >= 0) return;
    // Every foundation starts with the rank of the first card played, its bottom card.
    baseRank = static_cast<std::int16_t>(first->CardAt(0)->Rank());
  }
  ShowBaseRank();
}

void CanisterGame::ShowBaseRank() {
  // The rank frames of the marker strip are numbered by rank; plain while none is chosen.
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool CanisterGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void CanisterGame::OnTrailerApplied() {
  if (!variant_.floatingBase) return;
  // The base rank is not in the file: the foundations tell it.
  baseRank = -1;
  FollowBaseRank();
  ShowBaseRank();  // also when no foundation holds a card: the file's markers are not trusted
}

}  // namespace solvenna
