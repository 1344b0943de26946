// The Canfield family: layout, the deal, the stock and its redeals, building rules, automatic
// play, statistics per draw mode, saved-game trailer and the options and statistics dialogs.
#include "games/canfield.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/moves.h"
#include "framework/stats_dialog.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "records/statistics.h"

namespace solvenna {

namespace {

// The deal onto the foundation, the columns and the reserve. Deal moves are numbered by each
// family; the framework's kinds start at 4.
constexpr int kDealKind = 2;

// Besides the draw size, this is the value that selects the draw-three counters and statistics
// key, and the one stored under Draws for that mode.
constexpr int kDrawThree = 3;
constexpr int kDealTicks = 3;
constexpr int kReserveDealTicks = 2;  // the reserve lies next to the stock
constexpr int kDrawTicks = 2;
constexpr int kAutoPlayTicks = 3;
constexpr int kReserveFillTicks = 3;
// Foundations of the other colour that must hold the rank below before a card goes up by itself.
constexpr int kCaughtUpOneDeck = 2;
// With two decks each colour can have four foundations, so this asks for all four of the other
// colour, just as the one-deck value asks for both.
constexpr int kCaughtUpTwoDecks = 4;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kGap = 5;
constexpr int kUpStep = 10;   // face-up column cards and the waste
constexpr int kDownStep = 4;  // face-down column cards
constexpr int kReserveStep = 2;
constexpr int kColumnsMargin = 20;  // Double Canfield's five columns stand inside this margin
// The fanned reserve starts right of the stock, the waste and the waste's fan.
constexpr int kReserveCardsIn = 3;
constexpr int kReserveOffset = 25;

// Value names of the game's settings key.
constexpr char kTimingValue[] = "Timing";
constexpr char kDrawsValue[] = "Draws";
constexpr char kAutocompleteValue[] = "Autocomplete";

// The remainder makes the ranks a ring of thirteen: 12 is followed by 0, which is what lets a
// foundation run on from King to Ace.
int NextRank(int rank) { return (rank + 1) % kRanks; }
// Adding kRanks - 1 steps back by one without going negative. For rank 0 it gives 12, where a
// plain (0 - 1) % 13 would give -1 in C++.
int PreviousRank(int rank) { return (rank + kRanks - 1) % kRanks; }

}  // namespace

// Only stores what to deal; the cards are handed out later, one per NextTransfer call. The piles
// are borrowed and must outlive the move.
CanfieldDealMove::CanfieldDealMove(Pile* stock, std::vector<Pile*> targets, Pile* reservePile,
                                   int reserveCards, Pile* transitPile)
    : CardSequenceMove(kDealKind),
      stock_(stock),
      targets_(std::move(targets)),
      reserve_(reservePile),
      reserveCards_(reserveCards) {
  transit = transitPile;
  startsClock = true;
  // Clearing this flag keeps the deal out of the moves that can be taken back.
  SetFlag(moveflag::kRecord, false);
}

// Each call describes one card and advances next_ or reserveDealt_, so the order of calls is the
// order of the deal. False ends the deal, either when the targets and the reserve have had their
// cards or when the stock runs dry. Canfield deals 5 + 13 cards and leaves 34 of 52 in the stock.
bool CanfieldDealMove::NextTransfer(Transfer& next) {
  if (stock_ == nullptr || stock_->IsEmpty()) return false;
  next.from = stock_;
  next.leaveFace = face::kUp;
  // The targets come first, so the card that sets the base rank reaches the foundation before a
  // column or the reserve gets one.
  if (next_ < targets_.size()) {
    next.to = targets_[next_++];
    next.ticks = kDealTicks;
    return true;
  }
  // reserveDealt_ counts the cards already sent, not those lying on the reserve, so the limit
  // holds whatever the pile contains.
  if (reserveDealt_ >= reserveCards_) return false;
  ++reserveDealt_;
  next.to = reserve_;
  next.ticks = kReserveDealTicks;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

CanfieldGame::CanfieldGame(const Host& host, const CanfieldVariant& variant)
    : Game(host, variant.id), variant_(variant) {
  hasOptions = true;
  decks = variant_.decks;
  // The order of these rows has to match the pile list handed to AddPileGroups below, as the two
  // are paired by position. The counts come from the variant, so of the eight foundations and
  // eight columns in the class some may stay out of play.
  const PileGroup groups[] = {
      {.kind = canfieldkind::kFoundation,
       .count = variant_.foundations,
       .role = PileRole::kFoundation},
      {.kind = canfieldkind::kColumn,
       .count = variant_.columns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = canfieldkind::kStock,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = canfieldkind::kWaste,
       .count = 1,
       .pileClass = PileClass::kWaste,
       .role = PileRole::kWaste},
      {.kind = canfieldkind::kReserve,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kReserve},
  };
  AddPileGroups(groups, {foundations, columns, stock, waste, reserve}, transitPile,
                canfieldkind::kTransit);
  waste.maxVisible = waste.visible = drawCount;
  // Only what a game can have written: these words are rules, a marker frame and a draw size.
  // A draw count of 0 stands for one card.
  const auto setDraws = [this](std::int32_t v) {
    // Both draw counts are set, so a loaded game goes into the statistics under the mode it was
    // saved with, even if the options say otherwise.
    drawCount = dealDrawCount_ = v == 0 ? 1 : v;
    waste.SetMaxVisible(drawCount);
  };
  // A redeal count above the variant's limit, or a base outside Ace to King, is out of range for a
  // saved game.
  trailer.Field(redeals, 0, variant_.redealLimit).Field(baseRank, kAce, kKing);
  if (variant_.narrowingDraw) {
    // The narrowing game always starts from three and works out the smaller draws from `redeals`,
    // so a saved draw size of 1 or 0 is not accepted here.
    trailer.OneOf([this] { return drawCount; }, setDraws, {kDrawThree});
  } else {
    trailer.OneOf([this] { return drawCount; }, setDraws, {0, 1, kDrawThree});
  }
  // A waste never shows more cards than one draw brings.
  trailer.Field([this] { return waste.visible; },
                [this](std::int32_t v) {
                  // The clamp uses drawCount, so the draw size has to be set before this value.
                  // With a draw of three, 0 becomes 3, 2 stays 2 and 5 becomes 3.
                  waste.SetVisibleCount(v < 1 ? drawCount : std::min(v, drawCount));
                });
}

// Places the piles from the window width, card size and display scale. There are two plans:
// foundations at the right above their columns with the reserve at the left, or two full rows
// under a reserve fanned to the right.
void CanfieldGame::Init() {
  const int s = displayScale;
  const int margin = kMargin * s;
  const int width = ClientWidth();
  stock.x = stock.y = margin;
  // Steps of zero stack the stock's cards exactly on top of one another.
  stock.SetFan(1, 0, 0);
  waste.x = cardWidth + 2 * margin;
  waste.y = margin;
  waste.step = kUpStep * s;
  waste.direction = 1;
  if (!variant_.reserveAcross) {
    const int pitch = cardWidth + kGap * s;
    // The foundations are set against the right edge. At scale 1, in a window 640 wide with cards
    // 71 wide, the pitch is 76 and the four stand at 331, 407, 483 and 559. The loop also places
    // the columns, so this plan needs as many columns as foundations.
    for (int i = 0; i < variant_.foundations; ++i) {
      foundations[i].x = width - (variant_.foundations - i) * pitch - margin;
      foundations[i].y = margin;
      columns[i].x = foundations[i].x;
      columns[i].y = cardHeight + 2 * margin;
    }
    reserve.x = cardWidth + 2 * margin;
    reserve.y = cardHeight + 2 * margin;
    reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  } else {
    // Eight slots across the window, the first and last at the margin.
    const int slots = kMaxFoundations;
    // The width left after two margins and eight cards is shared among the seven gaps. With the
    // same 640 and 71 it is 640 - 2 * (5 + 284) = 62, so each gap is 8 and the division's
    // remainder stays at the right.
    const int spare = (width - 2 * (margin + (slots / 2) * cardWidth)) / (slots - 1);
    for (int i = 0; i < variant_.foundations; ++i) {
      foundations[i].x = margin + i * (cardWidth + spare);
      foundations[i].y = cardHeight + 2 * margin;
    }
    const int n = variant_.columns;
    const int columnsY = 2 * cardHeight + 3 * margin;
    // Eight columns line up exactly under the eight foundations; any other number is spread on its
    // own.
    if (n == slots) {
      for (int i = 0; i < n; ++i) columns[i].x = foundations[i].x;
    } else {
      const int inner = kColumnsMargin * s;
      // For five columns at 640 and 71 the gap is (640 - 40 - 355) / 4 = 61, which puts them at
      // 20, 152, 284, 416 and 548. Dividing by n - 1 needs at least two columns.
      const int gap = (width - 2 * inner - n * cardWidth) / (n - 1);
      for (int i = 0; i < n; ++i) columns[i].x = inner + i * (cardWidth + gap);
    }
    for (int i = 0; i < n; ++i) columns[i].y = columnsY;
    reserve.x = kReserveCardsIn * cardWidth + kReserveOffset * s;
    reserve.y = margin;
    reserve.SetFan(1, kReserveStep * s, kReserveStep * s);
  }
  for (FannedPile& column : columns) column.SetFan(0, kUpStep * s, kDownStep * s);
  // The transit pile takes the columns' steps, so a carried run keeps the spacing it had in its
  // column.
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// Worked out on each call because baseRank changes with every deal and load. With an Ace base,
// nothing goes on an Ace in the columns; with any other base, a King may.
Build CanfieldGame::ColumnBuild() const {
  const Build build = variant_.sameSuit ? Build::SameSuitDown : Build::AlternateDown;
  return baseRank != kAce ? build.Wrapping() : build;
}

// Has to be called after every change to `redeals`, because the cross is not worked out when the
// stock is drawn.
void CanfieldGame::UpdateStockMarker() { stock.SetCross(RedealsExhausted()); }

// ---------------------------------------------------------------------------------------------
// Deal

int CanfieldGame::Deal(int number) {
  ClearPiles();
  // Reset before UpdateStockMarker, which would otherwise judge the new game by the redeals of the
  // last one.
  redeals = 0;
  const int seed = FillStock(stock, number);
  // The base is read from the top of the full stock, before the deal is queued, because that card
  // is the first to leave.
  UpdateStockMarker();
  // The first card dealt decides where every foundation starts.
  baseRank = stock.TopCard()->Rank();
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);

  std::vector<Pile*> targets = PilesOf(columns, variant_.columns);
  // Putting the foundation at the front sends it the card whose rank was just taken as the base.
  // Were a column first, the foundation would start on some other rank.
  targets.insert(targets.begin(), &foundations[0]);
  QueueMove(std::make_unique<CanfieldDealMove>(&stock, std::move(targets), &reserve,
                                               variant_.reserveCards, transit));
  BeginDeal(seed);
  // From here on the game is tied to this draw mode, whatever the options dialog later does to
  // drawCount.
  dealDrawCount_ = drawCount;
  return seed;
}

// Counting is enough, because CanPlace lets only the next card in suit onto a foundation and stops
// at thirteen. Foundations beyond the variant's number stay empty and must not be looked at.
bool CanfieldGame::IsWon() {
  for (int i = 0; i < variant_.foundations; ++i) {
    if (foundations[i].Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Taps and drags

void CanfieldGame::OnPileTapped(Pile* pile, int index) {
  // Taps are ignored while moves are still queued, since the piles are about to change.
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &reserve && pile != &waste && !InGroup(pile, canfieldkind::kColumn)) return;
  const int count = pile->Count();
  // Only the top card answers a tap; one lying under others stays where it is.
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, canfieldkind::kFoundation, false);
}

void CanfieldGame::TapStock() {
  if (!stock.IsEmpty()) {
    // Canfield Rush draws one card fewer on each pass through the stock.
    const int draws = drawCount - (variant_.narrowingDraw ? redeals : 0);
    // The floor of one keeps a pass from drawing nothing, and the stock's count caps the last
    // draw. On the second pass of Canfield Rush draws is 3 - 1 = 2, but a single card left gives n
    // = 1.
    const int n = std::min(stock.Count(), std::max(1, draws));
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &waste, transit, n, kDrawTicks);
    // The draw opens the group and the flip queued after it has no such mark, so the two count as
    // one step for the player.
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    auto turn = std::make_unique<FlipMove>();
    // The flip takes the same n as the draw, so it turns just the cards that have arrived and
    // leaves the older waste alone.
    turn->Init({&waste}, n, face::kUp);
    QueueMove(std::move(turn));
    return;
  }
  // Turning over an empty waste would use up a redeal for nothing.
  if (!RedealsExhausted() && !waste.IsEmpty()) {
    // `redeals` is not touched here; OnMoveDone counts the redeal once the transfer is done, which
    // keeps undo and redo in step.
    QueueRedeal(waste, stock);
    return;
  }
  UpdateStockMarker();
  Render();
}

// The reserve, the waste and the foundations give up their top card only, so a card can also come
// back down from a foundation. A column gives up any face-up run that reaches its end: from 9, 8,
// 7 in proper order, taking the 8 brings the 7 along.
bool CanfieldGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &reserve || pile == &waste || InGroup(pile, canfieldkind::kFoundation)) {
    return index == pile->Count() - 1;
  }
  if (InGroup(pile, canfieldkind::kColumn)) {
    return pile->CardAt(index)->IsFaceUp() && pile->IsSequence(index, ColumnBuild());
  }
  return false;
}

bool CanfieldGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, canfieldkind::kFoundation) && carried->Count() != 1) return false;
  // Card 0 of the carried pile is the one that will touch the target. The rest of the run was
  // already checked by CanDrag.
  return CanPlace(from->kind, carried->CardAt(0), to);
}

// The one placement rule of the game. The kind of the source pile is ignored, so a card is judged
// alike wherever it comes from.
bool CanfieldGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, canfieldkind::kFoundation)) {
    // Up in suit from the first card's rank, King to Ace wrapping round; nothing after a failed
    // load left no base.
    const Foundation rule{baseRank, Build::SameSuitUp.Wrapping()};
    // The count check is needed because the rule wraps. A full foundation that began with a 5 ends
    // on a 4, and with two decks the second 5 of that suit would otherwise fit on it.
    return baseRank >= kAce && target->Count() < kRanks && rule.Accepts(*target, *card);
  }
  if (InGroup(target, canfieldkind::kColumn)) {
    // Any card may go to an empty column. While the reserve has cards, AutoMoves fills the gap
    // from there instead.
    return target->IsEmpty() || ColumnBuild().Follows(*target->TopCard(), *card);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool CanfieldGame::Holds(const Pile& foundation, int rank) {
  if (foundation.IsEmpty()) return false;
  const int first = foundation.CardAt(0)->Rank();
  // Measures how far `rank` lies above the bottom card, going round past King. A pile of three
  // starting at rank 11 holds 11, 12 and 0: rank 0 gives a distance of 2, which is below 3, while
  // rank 1 gives 3 and is not held.
  return (rank - first + kRanks) % kRanks < foundation.Count();
}

// Where columns alternate in colour, a card is worth keeping there only as a place for the next
// lower rank of the other colour. Once those lower cards are on the foundations nothing needs it.
// With one deck, a red 6 waits until both black 5s are up.
bool CanfieldGame::IsSafeWanted(int rank, int suit) const {
  // Suits 0 and 1 share one colour and suits 2 and 3 the other, in the same numbering as Colour().
  const int colour = suit >= 2 ? 1 : 0;
  const int below = PreviousRank(rank);
  int caughtUp = 0;
  for (int i = 0; i < variant_.foundations; ++i) {
    const Pile& f = foundations[i];
    if (f.IsEmpty() || f.TopCard()->Colour() == colour) continue;
    if (Holds(f, below)) ++caughtUp;
  }
  return caughtUp >= (variant_.decks > 1 ? kCaughtUpTwoDecks : kCaughtUpOneDeck);
}

// Queues at most one move per call, because each choice depends on how the piles lie after the one
// before. Filling a column comes ahead of building up.
void CanfieldGame::AutoMoves() {
  // The reserve refills an empty column whatever the Autocomplete option says.
  if (!reserve.IsEmpty()) {
    for (int i = 0; i < variant_.columns; ++i) {
      if (!columns[i].IsEmpty()) continue;
      auto fill = std::make_unique<CardMove>();
      // Takes the reserve's top card, and only for the first empty column found; another gap needs
      // another call.
      fill->Init(&reserve, &columns[i], transit, kReserveFillTicks);
      QueueMove(std::move(fill));
      return;
    }
  }
  if (!autocomplete) return;
  for (int i = 0; i < variant_.foundations; ++i) {
    Pile& foundation = foundations[i];
    // A full foundation has to be skipped, since NextRank would wrap round and ask for its base
    // rank again.
    if (foundation.Count() >= kRanks) continue;
    int rank = baseRank;
    int suit = -1;
    if (foundation.IsEmpty()) {
      // The lowest suit not yet started; once all four are, an empty foundation waits for the
      // player.
      bool started[kSuits] = {};
      // All foundations are looked at, not just the earlier ones, because the player may have
      // started a suit on any of them.
      for (int k = 0; k < variant_.foundations; ++k) {
        if (!foundations[k].IsEmpty()) started[foundations[k].TopCard()->Suit()] = true;
      }
      for (int s = 0; s < kSuits && suit < 0; ++s) {
        if (!started[s]) suit = s;
      }
      if (suit < 0) continue;
    } else {
      const Card& top = *foundation.TopCard();
      rank = NextRank(top.Rank());
      suit = top.Suit();
    }
    // The rank is negative when a failed load left baseRank at -1 and the foundation is empty. An
    // Ace skips the colour test, also when it follows a King.
    if (rank < 0 || (rank != kAce && !IsSafeWanted(rank, suit))) continue;
    if (MoveToFoundation(rank, suit, &foundation)) return;
  }
}

bool CanfieldGame::MoveToFoundation(int rank, int suit, Pile* foundation) {
  if (foundation == nullptr) return false;
  std::vector<Pile*> sources{&reserve, &waste};
  for (int i = 0; i < variant_.columns; ++i) sources.push_back(&columns[i]);
  for (Pile* source : sources) {
    if (source->IsEmpty()) continue;
    const Card& top = *source->TopCard();
    // Rank and suit must both match, and a face-down top is passed over, so a card the player has
    // not seen is never played.
    if (top.IsFaceDown() || top.Rank() != rank || top.Suit() != suit) continue;
    auto play = std::make_unique<CardMove>();
    play->Init(source, foundation, transit, kAutoPlayTicks);
    QueueMove(std::move(play));
    return true;
  }
  return false;
}

void CanfieldGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer this game makes is the waste turned over onto the stock; its
  // undo gives the redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    if (move->isUndo) {
      redeals = std::max(0, redeals - 1);
    } else {
      // Counted when the move is done rather than when it is queued, so a redo counts again and
      // balances the undo above.
      ++redeals;
    }
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// End of game and statistics

void CanfieldGame::EndGame(bool uncounted) {
  // Only a game still in progress is counted, and one that ends without being won is a loss. The
  // session counters and the stored record change together here.
  if (inProgress && !uncounted) {
    const bool won = IsWon();
    const bool drawOne = dealDrawCount_ == 1;
    if (won) {
      ++(drawOne ? drawOneWins : drawThreeWins);
    } else {
      ++(drawOne ? drawOneLosses : drawThreeLosses);
    }
    // Uses the mode the game was dealt with. A game dealt at draw three and given up by switching
    // to draw one still goes under the draw-three key.
    RecordResult(GetHost().registry, won, GetStatsKey(dealDrawCount_));
  }
  Game::EndGame(uncounted);
}

std::uint32_t CanfieldGame::GetDrawWins(int draws) const {
  return draws == kDrawThree ? drawThreeWins : drawOneWins;
}

std::uint32_t CanfieldGame::GetDrawLosses(int draws) const {
  return draws == kDrawThree ? drawThreeLosses : drawOneLosses;
}

// This tests for 1 where the counters above test for 3. The two agree for the values 1 and 3, so
// callers should pass no others.
std::string CanfieldGame::GetStatsKey(int draws) const {
  return draws == 1 ? variant_.drawOneKey : variant_.drawThreeKey;
}

void CanfieldGame::ClearSession() {
  drawOneWins = drawOneLosses = drawThreeWins = drawThreeLosses = 0;
}

bool CanfieldGame::ShowStatistics() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  CanfieldStatsDialog model(*this);
  runner->Run(model);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Options

void CanfieldGame::LoadOptions() {
  const Registry* registry = GetHost().registry;
  const std::string key = SettingsKey();
  // The current value is passed as the default, so a setting that was never stored keeps what the
  // game already has.
  timing = ReadBool(registry, key, kTimingValue, timing);
  if (auto v = ReadDword(registry, key, kDrawsValue)) {
    // Only one and three are draw modes; anything else stored is read as the default.
    drawCount = *v == 1 ? 1 : kDrawThree;
  }
  // Canfield Rush counts its draws down from three; fewer would leave a pass that draws nothing.
  if (variant_.narrowingDraw) drawCount = kDrawThree;
  autocomplete = ReadBool(registry, key, kAutocompleteValue, autocomplete);
  // Done last, when drawCount is final, so the waste fan matches the draw size actually in force.
  waste.SetMaxVisible(drawCount);
  waste.SetVisibleCount(drawCount);
}

void CanfieldGame::SaveOptions() {
  Registry* registry = GetHost().registry;
  // The batch lives until the function returns and so spans all three writes.
  Registry::Batch batch(registry);
  const std::string key = SettingsKey();
  WriteBool(registry, key, kTimingValue, timing);
  WriteDword(registry, key, kDrawsValue, static_cast<std::uint32_t>(drawCount));
  WriteBool(registry, key, kAutocompleteValue, autocomplete);
}

// True means that Timing or the draw size changed. A change to Autocomplete alone is applied and
// saved but gives false, as does closing the dialog without Ok.
bool CanfieldGame::ShowOptions() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  CanfieldOptionsDialog model(CanfieldOptions{drawCount, timing, autocomplete},
                              variant_.narrowingDraw);
  runner->Run(model);
  const auto& chosen = model.Chosen();
  if (!chosen) return false;
  const int draws = variant_.narrowingDraw ? kDrawThree : chosen->drawCount;
  // Compared before the assignments below, which would make both sides equal.
  const bool changed = chosen->timing != timing || draws != drawCount;
  timing = chosen->timing;
  autocomplete = chosen->autocomplete;
  drawCount = draws;
  waste.SetMaxVisible(drawCount);
  SaveOptions();
  Render();
  return changed;
}

// ---------------------------------------------------------------------------------------------
// Saved game trailer

bool CanfieldGame::ReadState(BinaryReader& in) {
  if (Game::ReadState(in)) return true;
  // With a base of -1, CanPlace refuses every foundation and AutoMoves starts none, so a half-read
  // game cannot be built on.
  baseRank = -1;
  return false;
}

void CanfieldGame::OnTrailerApplied() {
  // The empty markers and the stock's cross are derived from baseRank and `redeals`, so they are
  // set again once those have been restored, just as Deal does for a new game.
  for (Pile& foundation : foundations) foundation.SetEmptyMarker(baseRank);
  UpdateStockMarker();
}

// ---------------------------------------------------------------------------------------------
// Dialog 131: options

const DialogTemplate& CanfieldOptionsDialog::Template() const {
  using C = ControlClass;
  namespace id = canfieldid;
  // Built on first use and shared from then on; what differs between games is set in OnInit.
  static const DialogTemplate kTemplate{
      kResourceId,
      "Options",
      {
          {C::kGroupBox, -1, "Draw", 5, 5, 150, 30},
          {C::kRadio, id::kDrawOne, "Draw one", 12, 17, 64, 12, ctlstyle::kGroupStart},
          {C::kRadio, id::kDrawThree, "Draw three", 82, 17, 64, 12},
          {C::kCheckBox, id::kTiming, "Timing", 10, 60, 140, 12, ctlstyle::kHidden},
          {C::kCheckBox, id::kAutocomplete, "Autocomplete", 10, 44, 140, 12},
          {C::kButton, dlgid::kOk, "Ok", 55, 136, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void CanfieldOptionsDialog::OnInit(Dialog& dialog) {
  namespace id = canfieldid;
  dialog.SetCheck(initial_.drawCount == 1 ? id::kDrawOne : id::kDrawThree, true);
  dialog.Enable(id::kDrawOne, !drawFixed_);
  dialog.Enable(id::kDrawThree, !drawFixed_);
  dialog.SetCheck(id::kAutocomplete, initial_.autocomplete);
  // The hidden box still carries the current value, and OnCommand reads it back, so pressing Ok
  // does not change a setting the player cannot see.
  dialog.SetCheck(id::kTiming, initial_.timing);
}

void CanfieldOptionsDialog::OnCommand(Dialog& dialog, int id) {
  if (id == dlgid::kOk) {
    CanfieldOptions chosen;
    chosen.drawCount = dialog.IsChecked(canfieldid::kDrawOne) ? 1 : kDrawThree;
    chosen.timing = dialog.IsChecked(canfieldid::kTiming);
    chosen.autocomplete = dialog.IsChecked(canfieldid::kAutocomplete);
    // Filled in only on Ok and before the base class handles the command, while the controls can
    // still be read.
    chosen_ = chosen;
  }
  DialogModel::OnCommand(dialog, id);
}

// ---------------------------------------------------------------------------------------------
// Dialog 132: statistics

CanfieldStatsDialog::CanfieldStatsDialog(CanfieldGame& game)
    : game_(game), template_(BaseTemplate()) {
  // The title goes into this dialog's own copy of the template. The static one is shared by all
  // the games and stays as it is.
  template_.title = StatsDialogTitle(game_);
}

const DialogTemplate& CanfieldStatsDialog::BaseTemplate() {
  using C = ControlClass;
  namespace id = canfieldid;
  const auto& one = id::kDrawOneFields;
  const auto& three = id::kDrawThreeFields;
  static const DialogTemplate kTemplate{
      kResourceId,
      "Statistics",
      {
          {C::kLabel, -1, "Draw 1", 70, 5, 40, 10},
          {C::kLabel, -1, "Draw 3", 115, 5, 40, 10},

          {C::kLabel, -1, "This session", 5, 18, 60, 10},
          {C::kLabel, one.sessionPercent, "", 70, 18, 25, 10},
          {C::kLabel, -1, "%", 96, 18, 10, 10},
          {C::kLabel, three.sessionPercent, "", 115, 18, 25, 10},
          {C::kLabel, -1, "%", 141, 18, 10, 10},
          {C::kLabel, -1, "won", 15, 30, 50, 10},
          {C::kLabel, one.sessionWon, "", 70, 30, 40, 10},
          {C::kLabel, three.sessionWon, "", 115, 30, 40, 10},
          {C::kLabel, -1, "lost", 15, 42, 50, 10},
          {C::kLabel, one.sessionLost, "", 70, 42, 40, 10},
          {C::kLabel, three.sessionLost, "", 115, 42, 40, 10},

          {C::kLabel, -1, "Total", 5, 58, 60, 10},
          {C::kLabel, one.totalPercent, "", 70, 58, 25, 10},
          {C::kLabel, -1, "%", 96, 58, 10, 10},
          {C::kLabel, three.totalPercent, "", 115, 58, 25, 10},
          {C::kLabel, -1, "%", 141, 58, 10, 10},
          {C::kLabel, -1, "won", 15, 70, 50, 10},
          {C::kLabel, one.totalWon, "", 70, 70, 40, 10},
          {C::kLabel, three.totalWon, "", 115, 70, 40, 10},
          {C::kLabel, -1, "lost", 15, 82, 50, 10},
          {C::kLabel, one.totalLost, "", 70, 82, 40, 10},
          {C::kLabel, three.totalLost, "", 115, 82, 40, 10},

          {C::kLabel, -1, "Streaks", 5, 98, 60, 10},
          {C::kLabel, -1, "won", 15, 110, 50, 10},
          {C::kLabel, one.longestWon, "", 70, 110, 40, 10},
          {C::kLabel, three.longestWon, "", 115, 110, 40, 10},
          {C::kLabel, -1, "lost", 15, 122, 50, 10},
          {C::kLabel, one.longestLost, "", 70, 122, 40, 10},
          {C::kLabel, three.longestLost, "", 115, 122, 40, 10},
          {C::kLabel, -1, "current", 15, 134, 50, 10},
          {C::kLabel, one.current, "", 70, 134, 40, 10},
          {C::kLabel, three.current, "", 115, 134, 40, 10},

          {C::kButton, id::kClear, "Clear", 20, 146, 50, 14},
          {C::kButton, dlgid::kOk, "Ok", 90, 146, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void CanfieldStatsDialog::OnInit(Dialog& dialog) { Fill(dialog); }

void CanfieldStatsDialog::OnCommand(Dialog& dialog, int id) {
  if (id == canfieldid::kClear) {
    // Refusing leaves counters, records and dialog untouched. Clear never reaches the base class
    // in either case.
    if (!ConfirmClearStats(game_)) return;
    game_.ClearSession();
    Registry* registry = game_.GetHost().registry;
    Registry::Batch batch(registry);
    WriteStats(registry, StatsRecord{}, game_.GetStatsKey(1));
    // Canfield Rush has one key for both modes, so there this writes the same empty record a
    // second time.
    WriteStats(registry, StatsRecord{}, game_.GetStatsKey(kDrawThree));
    // Reads everything back so the open dialog shows the cleared figures at once.
    Fill(dialog);
    return;
  }
  DialogModel::OnCommand(dialog, id);
}

void CanfieldStatsDialog::Fill(Dialog& dialog) const {
  FillMode(dialog, 1, canfieldid::kDrawOneFields);
  FillMode(dialog, kDrawThree, canfieldid::kDrawThreeFields);
}

void CanfieldStatsDialog::FillMode(Dialog& dialog, int draws,
                                   const canfieldid::StatsFields& f) const {
  // Lists all nine fields so that they can be blanked together, session figures included, when no
  // stored record can be read.
  const int ids[] = {f.sessionWon,   f.sessionLost, f.sessionPercent, f.totalWon, f.totalLost,
                     f.totalPercent, f.longestWon,  f.longestLost,    f.current};
  StatsRecord record;
  if (!ReadStats(game_.GetHost().registry, record, game_.GetStatsKey(draws))) {
    // A mode never played shows nothing rather than zeros.
    for (int id : ids) dialog.SetText(id, "");
    return;
  }
  // The session figures come from the game object and last only as long as it does; the totals and
  // streaks come from the stored record.
  const std::uint32_t won = game_.GetDrawWins(draws);
  const std::uint32_t lost = game_.GetDrawLosses(draws);
  auto show = [&dialog](int id, std::uint32_t value) { dialog.SetText(id, std::to_string(value)); };
  show(f.sessionWon, won);
  show(f.sessionLost, lost);
  dialog.SetText(f.sessionPercent, std::to_string(PercentWon(won, lost)));
  show(f.totalWon, record.wins);
  show(f.totalLost, record.losses);
  dialog.SetText(f.totalPercent, std::to_string(PercentWon(record.wins, record.losses)));
  show(f.longestWon, record.longestWinStreak);
  show(f.longestLost, record.longestLossStreak);
  // The streak is a bare length and currentType says which way it runs: 3 with type 1 reads "3
  // won", with any other type "3 loss".
  dialog.SetText(f.current,
                 std::to_string(record.current) + (record.currentType == 1 ? " won" : " loss"));
}

}  // namespace solvenna
