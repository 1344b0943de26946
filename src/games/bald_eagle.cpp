// The Eagle Wing family: layout, deal, the stock with its redeals, building rules around the
// corner, the reserve that refills the columns, automatic play, options and saved-game trailer.
#include "games/bald_eagle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/rules.h"
#include "platform/registry.h"
#include "records/settings.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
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

// Columns build down in suit, a King on an Ace.
constexpr Build kColumnBuild = Build::SameSuitDown.Wrapping();

// The draw count a deal of `v` has after `used` redeals.
int DrawAfter(const EagleWingVariant& v, int used) {
  return v.drawShrinks ? std::max(1, v.drawCount - used) : v.drawCount;
}

bool ValidReserveCards(std::int64_t n) { return n >= 1 && n <= kMostReserveCards; }

}  // namespace

EagleWingGame::EagleWingGame(const Host& host, const EagleWingVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  reserveCards = variant_.reserveCards;
  redealsAllowed = variant_.redeals;
  drawCount = variant_.drawCount;
  static constexpr PileGroup kPiles[] = {
      {.kind = eaglekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = eaglekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = eaglekind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers | pileflag::kKeepInside,
       .role = PileRole::kStock},
      {.kind = eaglekind::kWaste,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kWaste},
      {.kind = eaglekind::kReserve, .count = 1, .role = PileRole::kReserve},
  };
  AddPileGroups(kPiles, {foundations, columns, stock, waste, reserve}, transitPile,
                eaglekind::kTransit);
  // Saved games: only what a deal of this game can have written. The base rank is a rule value
  // and a marker; a draw count other than the redeals leave would make stock taps wrong (0: no
  // effect at all). Games without the options keep the row's reserve and redeals.
  const bool own = variant_.ownOptions;
  trailer
      .Field(reserveCards, own ? 1 : variant_.reserveCards,
             own ? kMostReserveCards : variant_.reserveCards)
      .Field(redealsUsed, 0)
      .Field(redealsAllowed, own ? 0 : variant_.redeals,
             own ? TrailerFields::kMax : variant_.redeals)
      .Field(baseRank, kAce, kKing)
      .Field(drawCount)
      .Reserved()
      .Check([this](const std::vector<std::int32_t>& w) {
        const std::int32_t used = w[1];
        return used <= w[2] && w[4] == DrawAfter(variant_, used);
      });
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

// ---------------------------------------------------------------------------------------------
// Deal

int EagleWingGame::Deal(int number) {
  drawCount = variant_.drawCount;
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  // The card that starts the first foundation sets the base of all four.
  baseRank = stock.TopCard()->Rank();
  for (Pile& f : foundations) f.SetEmptyMarker(baseRank);
  std::vector<Pile*> targets{&foundations[0]};
  for (Pile* c : PilesOf(columns)) targets.push_back(c);
  QueueDeal(stock, std::move(targets), {.landingFace = face::kUp, .ticks = kDealTicks});
  QueueDeal(stock, {&reserve},
            {.passes = reserveCards, .landingFace = face::kUp, .ticks = kDealTicks});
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
  QueueRedeal(waste, stock);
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
  if (pile != &waste && pile != &reserve && !InGroup(pile, eaglekind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, eaglekind::kFoundation, false);
}

bool EagleWingGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &waste || pile == &reserve || InGroup(pile, eaglekind::kFoundation)) return top;
  if (!InGroup(pile, eaglekind::kColumn)) return false;
  if (!variant_.shortColumns) return top;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  // A King on an Ace continues a run except where the Ace is the base, which no run passes.
  return pile->IsSequence(index, baseRank != kAce ? kColumnBuild : Build::SameSuitDown);
}

bool EagleWingGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const int n = carried->Count();
  if ((to == &waste || to == &reserve || InGroup(to, eaglekind::kFoundation)) && n != 1)
    return false;
  if (InGroup(to, eaglekind::kColumn)) {
    if (!variant_.shortColumns && n != 1) return false;
    if (variant_.shortColumns && to->Count() + n > kMaxColumnCards) return false;
  }
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool EagleWingGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, eaglekind::kFoundation)) {
    // The base comes from the deal (a rank, never "any card": the trailer checks it).
    return Foundation{baseRank, Build::SameSuitUp.Wrapping()}.Accepts(*target, *card);
  }
  if (InGroup(target, eaglekind::kColumn)) {
    if (target->IsEmpty()) return true;
    if (variant_.shortColumns && target->Count() >= kMaxColumnCards) return false;
    return kColumnBuild.Follows(*target->TopCard(), *card);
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
  // The reserve is tried before the waste, which comes first in pile order.
  for (const int source : {eaglekind::kColumn, eaglekind::kReserve, eaglekind::kWaste}) {
    if (AutoPlayAny(source, eaglekind::kFoundation)) return;
  }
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

void EagleWingGame::OnTrailerApplied() {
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
          {ControlClass::kLabel, -1, "Number of cards in the reserve pile", 10, 4, 140, 15},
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
