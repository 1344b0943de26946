// The Eagle Wing family: layout, deal, the stock with its redeals, building rules around the
// corner, the reserve that refills the columns, automatic play, options and saved-game trailer.
#include "games/bald_eagle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/options_dialog.h"
#include "catalogue/settings.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "platform/registry.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kReservedWords = 1;
// The deck less the foundation's first card and one card for each column.
constexpr int kMostReserveCards = kCardsPerDeck - 1 - EagleWingGame::kColumns;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kGap = 10;
constexpr int kUpStep = 8;
constexpr int kDownStep = 4;
constexpr int kFirstFoundationSlot = 2;
// Each column's drop below the reserve's top, in half card heights: the wings of the V.
constexpr int kWingDrop[EagleWingGame::kColumns] = {0, 1, 2, 3, 3, 2, 1, 0};

// id, reserve cards, redeals, draw count, draw shrinks, short columns, own options.
constexpr EagleWingVariant kVariants[] = {
    {gameid::kBaldEagle, 17, 2, 3, true, true, false},
    {gameid::kEagleWing, 13, 1, 1, false, true, true},
    {gameid::kWings, 13, 0, 1, false, false, false},
};

const EagleWingVariant& VariantOf(GameId id) {
  const EagleWingVariant* v = FindEagleWingVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

// The draw count a deal of `v` has after `used` redeals.
int DrawAfter(const EagleWingVariant& v, int used) {
  return v.drawShrinks ? std::max(1, v.drawCount - used) : v.drawCount;
}

bool ValidReserveCards(std::int64_t n) { return n >= 1 && n <= kMostReserveCards; }

}  // namespace

const EagleWingVariant* FindEagleWingVariant(GameId id) {
  for (const EagleWingVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

EagleWingGame::EagleWingGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  reserveCards = variant_.reserveCards;
  redealsAllowed = variant_.redeals;
  drawCount = variant_.drawCount;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = eaglekind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = eaglekind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = eaglekind::kStock;
  stock.flags |= pileflag::kStockMarkers | pileflag::kKeepInside;
  AddPile(&stock);
  waste.kind = eaglekind::kWaste;
  waste.flags |= pileflag::kKeepInside;
  AddPile(&waste);
  reserve.kind = eaglekind::kReserve;
  AddPile(&reserve);
  transitPile.kind = eaglekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void EagleWingGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  SlotLine across;
  across.Fit(width, ClientHeight(), kMargin * s, kColumns, true);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = across.SlotPos(kFirstFoundationSlot + i);
    foundations[i].y = kMargin * s;
  }
  const int trunkY = cardHeight + kGap * s;
  reserve.x = (width - cardWidth) / 2;
  reserve.y = trunkY;
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = trunkY + kWingDrop[i] * (cardHeight / 2);
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = (width - 2 * cardWidth - kGap * s) / 2;
  stock.y = waste.y = ClientHeight() - cardHeight - kGap * s;
  waste.x = stock.x + cardWidth + kGap * s;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool EagleWingGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == eaglekind::kFoundation;
}

bool EagleWingGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == eaglekind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int EagleWingGame::Deal(int number) {
  drawCount = variant_.drawCount;
  redealsUsed = 0;
  transitPile.Clear();
  waste.Clear();
  reserve.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  // The card that starts the first foundation sets the base of all four.
  baseRank = stock.TopCard()->Rank();
  for (Pile& f : foundations) {
    f.Clear();
    f.SetEmptyMarker(baseRank);
  }
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets{&foundations[0]};
  for (FannedPile& c : columns) targets.push_back(&c);
  auto first = std::make_unique<LandingDealMove>();
  first->Init(&stock, targets, transit, -1, kDealTicks);
  first->passes = 1;
  first->landingFace = face::kUp;
  QueueMove(std::move(first));

  auto trunk = std::make_unique<LandingDealMove>();
  trunk->Init(&stock, {&reserve}, transit, -1, kDealTicks);
  trunk->passes = reserveCards;
  trunk->landingFace = face::kUp;
  QueueMove(std::move(trunk));

  stock.SetCross(redealsAllowed == 0);
  BeginDeal(seed);
  return seed;
}

bool EagleWingGame::IsWon() {
  for (const Pile& f : foundations) {
    if (f.Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void EagleWingGame::TurnStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, std::min(drawCount, stock.Count()), kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // A redeal with an empty waste would turn nothing over and only use the redeal up.
  if (redealsUsed >= redealsAllowed || waste.IsEmpty()) return;
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kDown);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  // The redeal stays counted when it is undone: undo only puts the cards back.
  ++redealsUsed;
  drawCount = DrawAfter(variant_, redealsUsed);
  if (redealsUsed >= redealsAllowed) stock.SetCross(true);
}

void EagleWingGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    TurnStock();
    return;
  }
  if (pile != &waste && pile != &reserve && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, eaglekind::kFoundation, false);
}

bool EagleWingGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &waste || pile == &reserve || IsFoundation(pile)) return top;
  if (!IsColumn(pile)) return false;
  if (!variant_.shortColumns) return top;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  // A King on an Ace continues a run except where the Ace is the base, which no run passes.
  return pile->IsSequence(index, 1, 2, baseRank != kAce);
}

bool EagleWingGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const int n = carried->Count();
  if ((to == &waste || to == &reserve || IsFoundation(to)) && n != 1) return false;
  if (IsColumn(to)) {
    if (!variant_.shortColumns && n != 1) return false;
    if (variant_.shortColumns && to->Count() + n > kMaxColumnCards) return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool EagleWingGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == baseRank;
    const Card& top = *target->TopCard();
    if (top.Suit() != card->Suit()) return false;
    return top.Rank() + 1 == card->Rank() || (top.Rank() == kKing && card->Rank() == kAce);
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return true;
    if (variant_.shortColumns && target->Count() >= kMaxColumnCards) return false;
    const Card& top = *target->TopCard();
    if (top.Suit() != card->Suit()) return false;
    return top.Rank() == card->Rank() + 1 || (top.Rank() == kAce && card->Rank() == kKing);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void EagleWingGame::AutoMoves() {
  // The trunk refills an emptied wing whatever the option says.
  if (!reserve.IsEmpty()) {
    for (FannedPile& column : columns) {
      if (!column.IsEmpty()) continue;
      auto refill = std::make_unique<CardMove>();
      refill->Init(&reserve, &column, transit, kDrawTicks);
      QueueMove(std::move(refill));
      return;
    }
  }
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (AutoMoveCard(&column, column.Count() - 1, eaglekind::kFoundation, true)) return;
  }
  if (AutoMoveCard(&reserve, reserve.Count() - 1, eaglekind::kFoundation, true)) return;
  AutoMoveCard(&waste, waste.Count() - 1, eaglekind::kFoundation, true);
}

// ---------------------------------------------------------------------------------------------
// Options

bool EagleWingGame::ShowOptions() {
  if (!variant_.ownOptions) return ShowAutocompleteOptions(*this);
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  EagleWingOptionsDialog model(EagleWingOptions{reserveCards, redealsAllowed, autocomplete});
  runner->Run(model);
  const auto& chosen = model.Chosen();
  if (chosen) {
    autocomplete = chosen->autocomplete;
    reserveCards = chosen->reserveCards;
    redealsAllowed = chosen->redeals;
    SaveOptions();
  }
  Render();
  return chosen && model.Changed();
}

void EagleWingGame::LoadOptions() {
  // Bald Eagle and Wings keep Autocomplete under their own keys like every game of the shared
  // dialog, so the choice is not lost with the game object.
  Game::LoadOptions();
  if (!variant_.ownOptions) return;
  const std::string key = SettingsKey();
  // Values no deal can honour (a reserve larger than the deck leaves, redeals beyond the range
  // of a count) are read as missing; any other stored value is kept, even one the list lacks.
  if (const auto n = ReadDword(Settings(), key, "ReserveCards"); n && ValidReserveCards(*n)) {
    reserveCards = static_cast<std::int32_t>(*n);
  }
  if (const auto n = ReadDword(Settings(), key, "Redeals");
      n && *n <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    redealsAllowed = static_cast<std::int32_t>(*n);
  }
}

void EagleWingGame::SaveOptions() {
  if (!variant_.ownOptions) {
    Game::SaveOptions();
    return;
  }
  const std::string key = SettingsKey();
  Registry::Batch batch(Settings());
  WriteBool(Settings(), key, "Autocomplete", autocomplete);
  WriteDword(Settings(), key, "ReserveCards", static_cast<std::uint32_t>(reserveCards));
  WriteDword(Settings(), key, "Redeals", static_cast<std::uint32_t>(redealsAllowed));
}

// ---------------------------------------------------------------------------------------------
// Saved games

void EagleWingGame::WriteTrailer(BinaryWriter& out) {
  out.PutInt32(reserveCards);
  out.PutInt32(redealsUsed);
  out.PutInt32(redealsAllowed);
  out.PutInt32(baseRank);
  out.PutInt32(drawCount);
  out.PutZeros(kReservedWords);
}

bool EagleWingGame::ReadTrailer(BinaryReader& in) {
  readTrailer_.reset();
  Trailer t{};
  if (!in.GetInt32(t.reserveCards) || !in.GetInt32(t.redealsUsed) ||
      !in.GetInt32(t.redealsAllowed) || !in.GetInt32(t.baseRank) || !in.GetInt32(t.drawCount) ||
      !in.SkipInt32s(kReservedWords)) {
    return false;
  }
  // Only what a deal of this game can have written: the base rank is a rule value and a
  // marker, a draw count of 0 would leave every stock tap without effect.
  if (t.baseRank < kAce || t.baseRank > kKing) return false;
  if (t.redealsAllowed < 0 || t.redealsUsed < 0 || t.redealsUsed > t.redealsAllowed) return false;
  if (t.drawCount != DrawAfter(variant_, t.redealsUsed)) return false;
  if (variant_.ownOptions) {
    if (!ValidReserveCards(t.reserveCards)) return false;
  } else if (t.reserveCards != variant_.reserveCards || t.redealsAllowed != variant_.redeals) {
    return false;
  }
  readTrailer_ = t;
  return true;
}

void EagleWingGame::ApplyTrailer() {
  if (!readTrailer_) return;
  const Trailer t = *readTrailer_;
  readTrailer_.reset();
  reserveCards = t.reserveCards;
  redealsUsed = t.redealsUsed;
  redealsAllowed = t.redealsAllowed;
  baseRank = t.baseRank;
  drawCount = t.drawCount;
  for (Pile& f : foundations) f.SetEmptyMarker(baseRank);
  stock.SetCross(redealsUsed >= redealsAllowed);
}

// ---------------------------------------------------------------------------------------------
// Dialog 133

namespace {

struct RedealChoice {
  int id;
  std::int32_t redeals;
};
constexpr RedealChoice kRedealChoices[] = {
    {eagleid::kNoRedeal, 0}, {eagleid::kOneRedeal, 1}, {eagleid::kTwoRedeals, 2}};
constexpr int kReserveChoices[] = {13, 15, 17, 19, 21};

}  // namespace

const DialogTemplate& EagleWingOptionsDialog::Template() const {
  static const DialogTemplate kTemplate{
      kResourceId,
      "Options",
      {
          {ControlClass::kLabel, -1, "Number of cards in the reserve pile", 10, 8, 140, 10},
          {ControlClass::kList, eagleid::kReserveList, "", 10, 20, 60, 50},
          {ControlClass::kGroupBox, -1, "Redeals", 10, 76, 140, 50},
          {ControlClass::kRadio, eagleid::kNoRedeal, "No redeal", 18, 88, 120, 10,
           ctlstyle::kGroupStart},
          {ControlClass::kRadio, eagleid::kOneRedeal, "1 redeal", 18, 100, 120, 10},
          {ControlClass::kRadio, eagleid::kTwoRedeals, "2 redeal", 18, 112, 120, 10},
          {ControlClass::kCheckBox, optid::kAutocomplete, "Autocomplete", 10, 132, 140, 12},
          {ControlClass::kButton, dlgid::kOk, "Ok", 55, 146, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void EagleWingOptionsDialog::OnInit(Dialog& dialog) {
  // The drop-down of reserve sizes is a one-column list: each row carries its number.
  dialog.SetListColumns(eagleid::kReserveList, {ListColumn{"", ListColumn::kRestOfWidth}}, false);
  int selected = -1;
  for (const int n : kReserveChoices) {
    const int row =
        dialog.InsertListItem(eagleid::kReserveList, -1, ListItem{{std::to_string(n)}, -1, n});
    if (n == initial_.reserveCards) selected = row;
  }
  dialog.SelectListItem(eagleid::kReserveList, selected);
  int checked = eagleid::kTwoRedeals;  // also for any stored count other than 0 and 1
  for (const RedealChoice& c : kRedealChoices) {
    if (c.redeals == initial_.redeals) checked = c.id;
  }
  for (const RedealChoice& c : kRedealChoices) dialog.SetCheck(c.id, c.id == checked);
  dialog.SetCheck(optid::kAutocomplete, initial_.autocomplete);
}

void EagleWingOptionsDialog::OnCommand(Dialog& dialog, int id) {
  if (id == dlgid::kOk) {
    EagleWingOptions chosen = initial_;
    chosen.autocomplete = dialog.IsChecked(optid::kAutocomplete);
    const int row = dialog.SelectedListItem(eagleid::kReserveList);
    if (row >= 0) {
      const auto n = static_cast<std::int32_t>(dialog.ListItemData(eagleid::kReserveList, row));
      if (n > 0 && n != initial_.reserveCards) {
        chosen.reserveCards = n;
        changed_ = true;
      }
    }
    for (const RedealChoice& c : kRedealChoices) {
      if (dialog.IsChecked(c.id)) chosen.redeals = c.redeals;
    }
    if (chosen.redeals != initial_.redeals) changed_ = true;
    chosen_ = chosen;
  }
  DialogModel::OnCommand(dialog, id);
}

}  // namespace solvenna
