// The Yukon family: layouts, the three-stage deal, lifting any face-up card with what lies on
// it, the column rule of each class, foundations, automatic moves, the win tests and the
// saved-game trailer.
#include "games/yukon.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

// The family's own move: the whole deal, its stages one after another. Deal moves and such are
// numbered by each family; the framework's kinds start at 4.
constexpr int kYukonDealKind = 1;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kAutoPlayTicks = 3;
constexpr int kTapTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
// After the triangle the rest of the deck goes face up to every column but the first, in
// rounds, until the deck is empty.
constexpr int kFaceUpRounds = 4;
constexpr int kOtherColourFoundations = 2;

// Empty-pile markers.
constexpr int kFoundationMarker = 0;
constexpr int kColumnMarker = 17;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kSlotGap = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kDeckRaise = 1.5;  // card heights above the bottom

const YukonVariant& VariantOf(GameId id) {
  const YukonVariant* v = FindYukonVariant(id);
  return v != nullptr ? *v : kYukonVariants[0];
}

// Runs its stages in order, each to its end; never recorded (undo right after a deal does
// nothing), so it has no inverse.
class YukonDealMove final : public Move {
 public:
  explicit YukonDealMove(std::vector<std::unique_ptr<Move>> stages)
      : Move(kYukonDealKind), stages_(std::move(stages)) {
    SetFlag(moveflag::kRecord, false);
    undoable = false;
    startsClock = true;
  }

  void Step() override {
    if (IsDone()) return;
    Move& stage = *stages_[current_];
    stage.Step();
    if (stage.IsDone()) ++current_;
  }
  bool IsDone() const override { return current_ >= stages_.size(); }

 private:
  std::vector<std::unique_ptr<Move>> stages_;
  std::size_t current_ = 0;
};

}  // namespace

const YukonVariant* FindYukonVariant(GameId id) {
  for (const YukonVariant& v : kYukonVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

YukonGame::YukonGame(const Host& host, GameId id) : StatsGame(host, id), variant_(VariantOf(id)) {
  kingsOnly = true;
  autocomplete = variant_.foundations;
  hasOptions = variant_.foundations;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = yukonkind::kFoundation + i;
    foundations[i].emptyMarker = kFoundationMarker;
    if (variant_.foundations) AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = yukonkind::kColumn + i;
    columns[i].emptyMarker = kColumnMarker;
    AddPile(&columns[i]);
  }
  const int cellCount = std::clamp(variant_.cells, 0, kMaxCells);
  for (int i = 0; i < kMaxCells; ++i) {
    cells[i].kind = yukonkind::kCell + i;
    if (i < cellCount) AddPile(&cells[i]);
  }
  // The deck holds the pack only while it is dealt: nothing to show, take or drop on.
  deck.kind = yukonkind::kDeck;
  deck.flags &= ~(pileflag::kOutline | pileflag::kDropTarget | pileflag::kHitTest);
  AddPile(&deck);
  transitPile.kind = yukonkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

// ---------------------------------------------------------------------------------------------
// Layout

void YukonGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int m = kMargin * s;
  const int d = cardWidth + kSlotGap * s;
  // Foundations in the top right corner, the columns right-aligned under them.
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = width - kFoundations * d - m + i * d;
    foundations[i].y = m;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = width - kColumns * d - m + i * d;
    columns[i].y = cardHeight + 2 * m;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  for (int i = 0; i < kMaxCells; ++i) {
    cells[i].x = columns[i].x;
    cells[i].y = m;
  }
  deck.x = columns[3].x;
  deck.y = static_cast<int>((ClientHeight() - m) - kDeckRaise * cardHeight);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  StatsGame::Init();
}

bool YukonGame::IsFoundation(const Pile* pile) const {
  return variant_.foundations && pile != nullptr &&
         (pile->kind & kKindGroupMask) == yukonkind::kFoundation;
}

bool YukonGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == yukonkind::kColumn;
}

bool YukonGame::IsCell(const Pile* pile) const {
  return variant_.cells > 0 && pile != nullptr && (pile->kind & kKindGroupMask) == yukonkind::kCell;
}

// ---------------------------------------------------------------------------------------------
// Deal and end of game

int YukonGame::Deal(int number) {
  transitPile.Clear();
  for (FannedPile& column : columns) {
    column.Clear();
    column.emptyMarker = kColumnMarker;
  }
  for (Pile& foundation : foundations) {
    foundation.Clear();
    foundation.emptyMarker = kFoundationMarker;
  }
  for (Pile& cell : cells) cell.Clear();
  CreateDeck(&deck, 1);
  deck.SetFaceRange(1, 0, -1);
  const int seed = deck.Shuffle(number);

  std::vector<Pile*> all;
  for (FannedPile& column : columns) all.push_back(&column);
  std::vector<std::unique_ptr<Move>> stages;
  // Column i gets i + 1 cards, all face down.
  auto triangle = std::make_unique<TriangleDealMove>();
  triangle->Init(&deck, all, transit, -1, kDealTicks);
  triangle->passes = kColumns;
  stages.push_back(std::move(triangle));
  auto turn = std::make_unique<FlipMove>();
  turn->Init(all, 1, face::kUp);
  stages.push_back(std::move(turn));
  auto rest = std::make_unique<LandingDealMove>();
  rest->Init(&deck, std::vector<Pile*>(all.begin() + 1, all.end()), transit, -1, kDealTicks);
  rest->passes = kFaceUpRounds;
  rest->landingFace = face::kUp;
  stages.push_back(std::move(rest));
  QueueMove(std::make_unique<YukonDealMove>(std::move(stages)));
  BeginDeal(seed);
  return seed;
}

bool YukonGame::IsWon() {
  const auto empty = [](const Pile& p) { return p.IsEmpty(); };
  return std::all_of(std::begin(columns), std::end(columns), empty) &&
         std::all_of(cells, cells + std::clamp(variant_.cells, 0, kMaxCells), empty);
}

// ---------------------------------------------------------------------------------------------
// Rules

bool YukonGame::EmptyColumnAccepts(const Card& card) const {
  return !kingsOnly || card.Rank() == kKing;
}

bool YukonGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return EmptyColumnAccepts(card);
  const Card& top = *column.TopCard();
  return AlternateColours(card, top) && card.Rank() == top.Rank() - 1;
}

bool YukonGame::FoundationAccepts(const Card& card, const Pile& foundation) const {
  if (foundation.IsEmpty()) return card.Rank() == kAce;
  const Card& top = *foundation.TopCard();
  return card.Suit() == top.Suit() && card.Rank() == top.Rank() + 1;
}

bool YukonGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FoundationAccepts(*card, *target);
  if (IsColumn(target)) return ColumnAccepts(*card, *target);
  if (IsCell(target)) return target->IsEmpty();
  return false;
}

bool YukonGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (IsFoundation(pile)) return index == pile->Count() - 1;
  // Whatever lies on a face-up card goes with it, in any order.
  if (IsColumn(pile) || IsCell(pile)) return pile->CardAt(index)->IsFaceUp();
  return false;
}

bool YukonGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations and cells take one card at a time.
  if ((IsFoundation(to) || IsCell(to)) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

void YukonGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transit->IsEmpty()) return;
  if (!IsColumn(pile) && !IsCell(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  for (Pile& foundation : foundations) {
    if (!IsFoundation(&foundation) || !FoundationAccepts(*pile->TopCard(), foundation)) continue;
    auto move = std::make_unique<CardMove>();
    move->Init(pile, &foundation, transit, kTapTicks);
    move->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(move));
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool YukonGame::TurnUpFaceDownTop() {
  for (FannedPile& column : columns) {
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // The turn is undone with the move that exposed the card; with nothing before it in the
    // history, undoing it would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
    return true;
  }
  return false;
}

bool YukonGame::OtherColourCaughtUp(int index, int rank, int colour) const {
  int caughtUp = 0;
  for (int i = 0; i < kFoundations; ++i) {
    const Pile& other = foundations[i];
    if (i == index || other.Count() <= rank) continue;
    if (other.CardAt(0)->Colour() != colour) ++caughtUp;
  }
  return caughtUp >= kOtherColourFoundations;
}

bool YukonGame::PlayToFoundations(bool cautious) {
  if (!variant_.foundations) return false;
  for (int i = 0; i < kFoundations; ++i) {
    Pile& foundation = foundations[i];
    const int count = foundation.Count();
    if (count >= kRanks) continue;
    int rank = kAce;
    int suit = -1;  // an empty foundation takes any Ace
    if (count > 0) {
      const Card& top = *foundation.TopCard();
      if (top.Rank() >= kKing) continue;
      // The next card goes up only once neither foundation of the other colour could still
      // want the card it would free to build on.
      if (cautious && !OtherColourCaughtUp(i, top.Rank(), top.Colour())) continue;
      rank = top.Rank() + 1;
      suit = top.Suit();
    }
    std::vector<Pile*> sources;
    for (FannedPile& column : columns) sources.push_back(&column);
    for (int c = 0; c < std::clamp(variant_.cells, 0, kMaxCells); ++c) sources.push_back(&cells[c]);
    for (Pile* source : sources) {
      if (source->IsEmpty()) continue;
      const Card& card = *source->TopCard();
      if (card.IsFaceDown() || card.Rank() != rank || (suit >= 0 && card.Suit() != suit)) continue;
      auto play = std::make_unique<CardMove>();
      play->Init(source, &foundation, transit, kAutoPlayTicks);
      QueueMove(std::move(play));
      return true;
    }
  }
  return false;
}

void YukonGame::AutoMoves() {
  if (TurnUpFaceDownTop() || !autocomplete) return;
  PlayToFoundations(true);
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool YukonGame::ShowOptions() {
  // Yukon Kings and Yukon Spider have no options dialog.
  if (!hasOptions) return false;
  return ShowAutocompleteOptions(*this);
}

void YukonGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool YukonGame::ReadTrailer(BinaryReader& in) {
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  return in.SkipInt32s(kTrailerWords);
}

// ---------------------------------------------------------------------------------------------
// Russian Solitaire and Alaska

bool RussianSolitaireGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return EmptyColumnAccepts(card);
  const Card& top = *column.TopCard();
  if (card.Suit() != top.Suit()) return false;
  return card.Rank() == top.Rank() - 1 || (Variant().eitherWay && card.Rank() == top.Rank() + 1);
}

void RussianSolitaireGame::AutoMoves() {
  if (TurnUpFaceDownTop() || !autocomplete) return;
  PlayToFoundations(false);
}

// ---------------------------------------------------------------------------------------------
// Yukon Kings and Yukon Spider

YukonKingsGame::YukonKingsGame(const Host& host, GameId id) : YukonGame(host, id) {}

void YukonKingsGame::Init() {
  PlacePiles();
  // This layout replaces the family's: no foundations, the columns from the top.
  StatsGame::Init();
}

void YukonKingsGame::PlacePiles() {
  const int s = displayScale;
  const int gap = (ClientWidth() - kColumns * cardWidth) / (kColumns + 1);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = gap + i * (cardWidth + gap);
    columns[i].y = gap;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  deck.x = columns[3].x;
  deck.y = static_cast<int>((ClientHeight() - gap) - kDeckRaise * cardHeight);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
}

bool YukonKingsGame::IsWon() {
  return std::all_of(std::begin(columns), std::end(columns), [](const FannedPile& column) {
    if (column.IsEmpty()) return true;
    if (column.Count() != kRanks) return false;
    for (int i = 1; i < kRanks; ++i) {
      const Card& under = *column.CardAt(i - 1);
      const Card& card = *column.CardAt(i);
      // One rank lower each, a King on an Ace closing the circle, colours alternating.
      if (card.Rank() != (under.Rank() + kRanks - 1) % kRanks) return false;
      if (!AlternateColours(card, under)) return false;
    }
    return true;
  });
}

void YukonKingsGame::OnPileTapped(Pile*, int) {}

bool YukonKingsGame::ColumnAccepts(const Card& card, const Pile& column) const {
  if (YukonGame::ColumnAccepts(card, column)) return true;
  if (!Variant().kingOnAce || column.IsEmpty()) return false;
  const Card& top = *column.TopCard();
  return card.Rank() == kKing && top.Rank() == kAce && AlternateColours(card, top);
}

}  // namespace solvenna
