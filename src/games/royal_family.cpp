// The Royal Family family: layout, the deal with the foundation bases set out first, the
// redeals, building rules, the taps that send a card home and the saved-game trailer.
#include "games/royal_family.h"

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

constexpr int kKindGroupMask = ~0xFF;
constexpr int kBaseFoundations = 4;  // the foundations that start with the dealt base cards
constexpr int kRows = 4;             // cards dealt to each column
constexpr int kDealTicks = 3;
constexpr int kGatherTicks = 5;
constexpr int kHomeTicks = 3;
constexpr int kSlots = 8;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kRowSpacing = 2.5;  // the second row of columns, in card rows
constexpr int kBottomGap = 14;       // Bisley's stock above the window's bottom

// The base cards are laid on the stock so that foundations 0..3 receive suits 1, 3, 2 and 0.
constexpr int kBaseSuitOrder[] = {0, 2, 3, 1};

// id, foundations, base rank, alternating colours, foundations build down, empty column takes
// any card, redeals.
constexpr RoyalFamilyVariant kVariants[] = {
    {gameid::kRoyalFamily, 4, kKing, true, true, true, 1},
    {gameid::kIndefatigable, 4, kAce, false, false, true, 2},
    {gameid::kBisley, 8, kAce, false, false, false, 0},
};

const RoyalFamilyVariant& VariantOf(GameId id) {
  const RoyalFamilyVariant* v = FindRoyalFamilyVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const RoyalFamilyVariant* FindRoyalFamilyVariant(GameId id) {
  for (const RoyalFamilyVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

RoyalFamilyGame::RoyalFamilyGame(const Host& host, GameId id)
    : StatsGame(host, id), redealsAllowed(VariantOf(id).redeals), variant_(VariantOf(id)) {
  autocomplete = true;
  hasOptions = true;
  for (int i = 0; i < variant_.foundations; ++i) {
    foundations[i].kind = royalkind::kFoundation + i;
    // Foundations beyond the first four wait for a King.
    const bool kingBased = i >= kBaseFoundations || variant_.baseRank == kKing;
    foundations[i].SetEmptyMarker(kingBased ? kKing : kAce);
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = royalkind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = royalkind::kStock;
  stock.flags = pileflag::kStockMarkers;
  // Bisley's stock is only there to deal from: its empty place is neither drawn nor tapped.
  if (redealsAllowed > 0) stock.flags |= pileflag::kOutline | pileflag::kHitTest;
  UpdateStockMarker();
  AddPile(&stock);
  transitPile.kind = royalkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void RoyalFamilyGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.FitToWindow(*this, -1, kSlots, true);
  const int rowStep = cardHeight + kMargin * s;
  const int topY = kMargin * s;
  const int lowerY = kMargin * s + static_cast<int>(kRowSpacing * rowStep);
  // A stock that can redeal stands in the first slot; otherwise the eight foundations take two.
  const bool stockInRow = redealsAllowed > 0;
  const int firstColumnSlot = stockInRow ? 1 : 0;
  for (int i = 0; i < kColumns; ++i) {
    const int half = kColumns / 2;
    columns[i].x = across.SlotPos(firstColumnSlot + i % half);
    columns[i].y = i < half ? topY : lowerY;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  for (int i = 0; i < variant_.foundations; ++i) {
    const int row = i % kBaseFoundations;
    const int slot =
        kSlots - 1 - (variant_.foundations - 1) / kBaseFoundations + i / kBaseFoundations;
    foundations[i].x = across.SlotPos(slot);
    foundations[i].y = topY + row * rowStep;
  }
  if (stockInRow) {
    stock.x = across.SlotPos(0);
    stock.y = topY;
  } else {
    // Shown only while the deal runs: centred under the columns.
    SlotLine single;
    single.FitToWindow(*this, -1, 1, true);
    stock.x = single.SlotPos(0);
    stock.y = ClientHeight() - kBottomGap * s - cardHeight;
  }
  Game::Init();
}

int RoyalFamilyGame::FoundationIndex(const Pile* pile) const {
  if (pile == nullptr || (pile->kind & kKindGroupMask) != royalkind::kFoundation) return -1;
  const int i = pile->kind & 0xFF;
  return i < variant_.foundations ? i : -1;
}

bool RoyalFamilyGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == royalkind::kColumn;
}

void RoyalFamilyGame::UpdateStockMarker() { stock.SetCross(redealsUsed >= redealsAllowed); }

// ---------------------------------------------------------------------------------------------
// Deal

int RoyalFamilyGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  // The base cards go on top of the stock, to be dealt first.
  for (const int suit : kBaseSuitOrder) {
    stock.RemoveCard(variant_.baseRank, suit);
    stock.AddCard(Card::Of(variant_.baseRank, suit, true));
  }
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> bases;
  for (int i = 0; i < kBaseFoundations; ++i) bases.push_back(&foundations[i]);
  auto dealBases = std::make_unique<LandingDealMove>();
  dealBases->Init(&stock, bases, transit, -1, kDealTicks);
  dealBases->passes = 1;
  dealBases->landingFace = face::kUp;
  QueueMove(std::move(dealBases));

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto dealColumns = std::make_unique<LandingDealMove>();
  dealColumns->Init(&stock, targets, transit, -1, kDealTicks);
  dealColumns->passes = kRows;
  dealColumns->landingFace = face::kUp;
  QueueMove(std::move(dealColumns));

  UpdateStockMarker();
  BeginDeal(seed);
  return seed;
}

bool RoyalFamilyGame::IsWon() {
  int home = 0;
  for (int i = 0; i < variant_.foundations; ++i) home += foundations[i].Count();
  return home == kCardsPerDeck;
}

// ---------------------------------------------------------------------------------------------
// Play

void RoyalFamilyGame::Redeal() {
  // The columns are gathered face down and dealt out again, unshuffled, four to a column; both
  // moves are one undo group and each takes back exactly the cards it moved.
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto gather = std::make_unique<LayerGatherMove>();
  gather->Init(targets, &stock, transit, -1, kGatherTicks);
  gather->SetLeaveFace(face::kDown);
  gather->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(gather));
  auto deal = std::make_unique<DealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kRows;
  deal->SetLeaveFace(face::kUp);
  QueueMove(std::move(deal));
  ++redealsUsed;
}

void RoyalFamilyGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (redealsUsed < redealsAllowed && stock.IsEmpty()) Redeal();
    UpdateStockMarker();
    Render();
    return;
  }
  if (!IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  Pile* home = FindTarget(nullptr, pile, index, royalkind::kFoundation);
  if (home == nullptr) return;
  auto move = std::make_unique<MultiCardMove>();
  move->Init(pile, home, transit, 1, kHomeTicks);
  move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
}

bool RoyalFamilyGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  return IsColumn(pile) || FoundationIndex(pile) >= 0;
}

bool RoyalFamilyGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  const int f = FoundationIndex(target);
  if (f >= 0) {
    const bool kingBased = f >= kBaseFoundations;
    if (target->IsEmpty()) {
      return card->Rank() == (kingBased ? kKing : variant_.baseRank);
    }
    const Card& top = *target->TopCard();
    if (card->Suit() != top.Suit()) return false;
    if (kingBased) return card->Rank() + 1 == top.Rank();
    return card->Rank() == top.Rank() + 1 ||
           (variant_.foundationBuildsDown && card->Rank() + 1 == top.Rank());
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return variant_.emptyColumnTakesAny;
    const Card& top = *target->TopCard();
    const bool matches =
        variant_.alternateColours ? AlternateColours(*card, top) : card->Suit() == top.Suit();
    return matches && (card->Rank() + 1 == top.Rank() || card->Rank() == top.Rank() + 1);
  }
  return false;
}

// No card is ever safe to send home by itself: a card on a foundation may still be wanted on
// the columns, so these games leave every move to the player.
void RoyalFamilyGame::AutoMoves() {}

bool RoyalFamilyGame::IsSafeAutoPlay(int, int) { return false; }

void RoyalFamilyGame::OnMoveDone(Move* move) {
  // The undone gathering of a redeal gives the redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kLayerDistribute) {
    if (redealsUsed > 0) --redealsUsed;
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool RoyalFamilyGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void RoyalFamilyGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool RoyalFamilyGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  // Only a count the game can reach: more would be read as redeals the player never had.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealsAllowed);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void RoyalFamilyGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  UpdateStockMarker();
}

}  // namespace solvenna
