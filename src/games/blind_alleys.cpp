// Blind Alleys and Pas Seul: the two layouts, the deal, the stock and Blind Alleys' redeal,
// building in alternating colours, automatic play and the saved-game trailer.
#include "games/blind_alleys.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

using Layout = BlindAlleysVariant::Layout;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;
constexpr int kAlternate = 1;  // colour rule of Pile::IsSequence
constexpr int kOtherColourFoundations = 2;

// Layout at scale 1.
constexpr int kMargin = 5;
constexpr int kTopSlots = 7;  // Blind Alleys: stock, waste, a gap, four foundations
constexpr int kTopMargin = 10;
constexpr int kFoundationSlot = 3;
constexpr int kColumnMargin = 13;
constexpr int kSideSlots = 8;    // Pas Seul: stock and waste, six columns, the foundations
constexpr int kColumnsTop = 10;  // the row below the top one: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, cards a column, dealt face down, redeals, layout.
constexpr BlindAlleysVariant kVariants[] = {
    {gameid::kBlindAlleys, 3, true, 1, Layout::kStockAbove},
    {gameid::kPasSeul, 1, false, 0, Layout::kFoundationsAtTheSide},
};

const BlindAlleysVariant& VariantOf(GameId id) {
  const BlindAlleysVariant* v = FindBlindAlleysVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const BlindAlleysVariant* FindBlindAlleysVariant(GameId id) {
  for (const BlindAlleysVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

BlindAlleysGame::BlindAlleysGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  redealLimit = variant_.redealLimit;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = blindalleyskind::kFoundation + i;
    foundations[i].emptyMarker = kAce;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = blindalleyskind::kColumn + i;
    AddPile(&columns[i]);
  }
  waste.kind = blindalleyskind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  stock.kind = blindalleyskind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  transitPile.kind = blindalleyskind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
  UpdateStockCross();
}

void BlindAlleysGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int secondRow = cardHeight + kColumnsTop * s;
  if (variant_.layout == Layout::kStockAbove) {
    SlotLine top;
    top.Fit(width, 0, kTopMargin * s, kTopSlots, true);
    stock.x = top.SlotPos(0);
    waste.x = top.SlotPos(1);
    stock.y = waste.y = kMargin * s;
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = top.SlotPos(kFoundationSlot + i);
      foundations[i].y = kMargin * s;
    }
    SlotLine row;
    row.Fit(width, 0, kColumnMargin * s, kColumns, true);
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = row.SlotPos(i);
      columns[i].y = secondRow;
    }
  } else {
    SlotLine line;
    line.Fit(width, 0, kMargin * s, kSideSlots, true);
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = line.SlotPos(i + 1);
      columns[i].y = kMargin * s;
    }
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = line.SlotPos(kSideSlots - 1);
      foundations[i].y = secondRow + i * (cardHeight + kMargin * s);
    }
    stock.x = waste.x = line.SlotPos(0);
    stock.y = secondRow;
    waste.y = secondRow + cardHeight + kMargin * s;
  }
  for (FannedPile& column : columns) column.SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

bool BlindAlleysGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == blindalleyskind::kFoundation;
}

bool BlindAlleysGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == blindalleyskind::kColumn;
}

void BlindAlleysGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int BlindAlleysGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  waste.Clear();
  const int seed = stock.Shuffle(number);
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, std::move(targets), transit, -1, kDealTicks);
  deal->passes = variant_.passes;
  deal->landingFace = variant_.dealtFaceDown ? face::kDown : face::kUp;
  QueueMove(std::move(deal));
  UpdateStockCross();
  BeginDeal(seed);
  return seed;
}

bool BlindAlleysGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BlindAlleysGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<CardMove>();
    draw->Init(&stock, &waste, transit, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would spend the redeal for nothing.
  if (redealsUsed < redealLimit && !waste.IsEmpty()) {
    auto redeal = std::make_unique<PileTransferMove>();
    redeal->Init(&waste, &stock, face::kDown);
    redeal->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(redeal));
  }
}

void BlindAlleysGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, blindalleyskind::kFoundation, false);
}

bool BlindAlleysGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !IsFoundation(pile) && !IsColumn(pile)) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, 1, kAlternate, false);
}

bool BlindAlleysGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool BlindAlleysGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return card->Suit() == top.Suit() && card->Rank() == top.Rank() + 1;
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return true;
    const Card& top = *target->TopCard();
    return top.IsFaceUp() && AlternateColours(top, *card) && card->Rank() + 1 == top.Rank();
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BlindAlleysGame::AutoMoves() {
  for (FannedPile& column : columns) {
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // The turns right after the deal belong to no action of the player's: recorded alone, an
    // undo would turn them down only to see them turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, blindalleyskind::kFoundation, true)) return;
  }
  if (!waste.IsEmpty()) {
    AutoMoveCard(&waste, waste.Count() - 1, blindalleyskind::kFoundation, true);
  }
}

bool BlindAlleysGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= kTwo) return true;
  // The cards one rank below it of the other colour are the only ones it could still take.
  const int colour = suit >= 2 ? 1 : 0;
  const auto caughtUp =
      std::count_if(std::begin(foundations), std::end(foundations), [&](const Pile& f) {
        return !f.IsEmpty() && f.TopCard()->Colour() != colour && f.TopCard()->Rank() >= rank - 1;
      });
  return caughtUp >= kOtherColourFoundations;
}

void BlindAlleysGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = move->isUndo ? std::max(0, redealsUsed - 1) : redealsUsed + 1;
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Options and saved games: 0, redeals used, 0, 0.

bool BlindAlleysGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void BlindAlleysGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool BlindAlleysGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  // Only a count the game can reach: it decides whether the stock may be turned again.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealLimit);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void BlindAlleysGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  UpdateStockCross();
}

}  // namespace solvenna
