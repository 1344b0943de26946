// Klondike and Athena: layout, deals, play, scoring, records, saved-game trailer, dialogs.
#include "games/klondike.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/stats_dialog.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "platform/registry.h"
#include "records/settings.h"

namespace solvenna {

namespace {

// The Klondike deal, row by row. Deal moves are numbered by each family; the framework's kinds
// start at 4.
constexpr int kRowDealKind = 2;

// The draw count is either 1 or this. LoadOptions turns any other stored number into 1, and the
// trailer uses it as the upper limit for the number of waste cards shown.
constexpr int kMaxDrawCount = 3;
constexpr int kAthenaPasses = 4;
constexpr int kAthenaDealTicks = 3;
constexpr int kNearDealTicks = 2;  // columns 0-3 lie close to the stock
constexpr int kFarDealTicks = 3;
constexpr int kNearColumns = 4;
constexpr int kDrawTicks = 2;
// Charged by Deal at the start of a Vegas game. At 5 a card, ten cards on the foundations still
// leave the player at -2, and the eleventh brings the game to +3.
constexpr int kVegasStake = 52;
constexpr int kTimePenalty = 2;
constexpr int kTimeBucketSeconds = 10;
constexpr int kTrailerReserved = 0;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
// The cautious rule lets the Aces and Twos go up at once: nothing can be built on them.
constexpr int kAlwaysSafeRank = 2;
// IsSafeAutoPlay counts the foundations of the opposite colour that have grown far enough, and
// this many must have done so before a higher card counts as safe.
constexpr int kOtherColourFoundations = 2;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kGap = 5;             // between neighbouring piles
constexpr int kUpStep = 10;         // fan of face-up column cards and of the waste
constexpr int kDownStep = 4;        // fan of face-down column cards
constexpr int kAthenaDownStep = 8;  // Athena's columns show more of their hidden cards

// Standard points.
constexpr int kWasteToColumn = 5;
constexpr int kToFoundation = 10;
// Larger than the gain for going up, so taking a card down and playing it up again loses 5 points
// and cannot be repeated for profit.
constexpr int kOffFoundation = -15;
constexpr int kTurnColumnCard = 5;
constexpr int kRedealDrawOne = -100;
constexpr int kRedealDrawThree = -20;
// Drawing three, the first two redeals cost nothing and the third is the first to cost
// kRedealDrawThree. Drawing one, there are no free redeals.
constexpr int kFreeRedealsDrawThree = 2;
// Vegas points.
constexpr int kVegasToFoundation = 5;
constexpr int kVegasOffFoundation = -5;

// A FlipMove does not tell which piles it turned: the one that turns a single column card carries
// this mark in its tag until scoring replaces it by its points.
constexpr int kColumnFlipMark = 1;

// A sample score line. DrawOverlay sizes both text boxes by it rather than by the current text, so
// the boxes keep their place while the numbers change.
constexpr char kMeasureText[] = "Scores: $99999";
constexpr int kFallbackCharWidth = 7;
constexpr int kFallbackTextHeight = 12;
constexpr int kTimeBoxX = 2;

// Value names of the game's settings key.
constexpr char kCumulateValue[] = "Cumulate scores";
constexpr char kTimingValue[] = "Timing";
constexpr char kScoreSystemValue[] = "Score system";
constexpr char kDrawsValue[] = "Draws";
constexpr char kAutocompleteValue[] = "Autocomplete";
constexpr char kBestScoresValue[] = "Best scores";
constexpr char kBestVegasValue[] = "Best Vegas scores";
// The running Vegas balance, which may be negative. RecordEnd stores it whether or not the game
// was won, and Deal reads it back when scores are cumulated. The value above holds the best gain
// of a single game instead.
constexpr char kVegasScoresValue[] = "Vegas scores";
constexpr char kBestTimeValue[] = "Best time";

// Callers do the sum in 64 bits and pass it here, so a score at the edge of the 32-bit range stays
// there instead of wrapping to the other sign. For example, 2147483647 + 10 gives 2147483647.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Deals row r (0..6) to columns r..6, left to right, so column i ends with i + 1 cards.
class RowDealMove final : public CardSequenceMove {
 public:
  RowDealMove(Pile* source, std::vector<Pile*> columns, Pile* transitPile)
      : CardSequenceMove(kRowDealKind), source_(source), columns_(std::move(columns)) {
    transit = transitPile;
    startsClock = true;
    // A deal is never taken back.
    SetFlag(moveflag::kRecord, false);
  }

 protected:
  // Hands out one card per call until the rows or the source run out. With seven columns that is 7
  // + 6 + ... + 1 = 28 cards. The row test comes before columns_ is indexed, so an empty column
  // list ends the deal at once.
  bool NextTransfer(Transfer& next) override {
    const std::size_t n = columns_.size();
    if (row_ >= n || source_ == nullptr || source_->IsEmpty()) return false;
    next.from = source_;
    next.to = columns_[column_];
    next.ticks = column_ < kNearColumns ? kNearDealTicks : kFarDealTicks;
    next.leaveFace = face::kKeep;
    // After the last column the next row starts one column further right. With seven columns, row
    // 0 ends when column_ reaches 7, and both indices become 1. After row 6 both are 7, and the
    // test at the top stops the next call.
    if (++column_ >= n) column_ = ++row_;
    return true;
  }

 private:
  Pile* source_;
  std::vector<Pile*> columns_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
};

// The ends of a card-carrying move the game made: a drag, or a single-card flight.
bool MoveEnds(const Move& move, const Pile*& from, const Pile*& to) {
  if (move.GetKind() == movekind::kDrag) {
    const auto& drag = static_cast<const DragMove&>(move);
    from = drag.Source();
    to = drag.Destination();
    return from != nullptr && to != nullptr;
  }
  if (move.GetKind() == movekind::kCard) {
    const auto* flight = dynamic_cast<const CardSequenceMove*>(&move);
    // A flight that has carried nothing yet has no ends to report, and front() on an empty list
    // would be undefined.
    if (flight == nullptr || flight->Done().empty()) return false;
    from = flight->Done().front().from;
    to = flight->Done().front().to;
    return true;
  }
  // Stack moves only arise here as the inverse of a drag, which is scored by its tag.
  return false;
}

}  // namespace

// A 0 stored under the game's own key counts as found and hides the shared value. The records
// dialog relies on this when it clears a record by writing 0.
std::optional<std::uint32_t> ReadSolitaireValue(const Registry* registry, std::string_view gameKey,
                                                std::string_view value) {
  // Value by value: a key that holds only some values (one cleared record, say) must not hide
  // the others still stored under the shared key.
  if (auto own = ReadDword(registry, gameKey, value)) return own;
  return ReadDword(registry, kSharedSolitaireKey, value);
}

// ---------------------------------------------------------------------------------------------
// KlondikeGame: piles and layout

KlondikeGame::KlondikeGame(const Host& host, GameId id) : Game(host, id) {
  hasOptions = true;
  static constexpr PileGroup kPiles[] = {
      {.kind = klondikekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = klondikekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = klondikekind::kStock,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = klondikekind::kWaste,
       .count = 1,
       .pileClass = PileClass::kWaste,
       .role = PileRole::kWaste},
  };
  // The pile arrays are listed in the same order as the groups in kPiles: foundations, columns,
  // stock, waste. Keep the two lists in step when adding or moving a group.
  AddPileGroups(kPiles, {foundations, tableau, stock, waste}, transitPile, klondikekind::kTransit);
  // Starts from the default draw count. LoadOptions and ShowOptions set the limit again whenever
  // they assign drawCount, so the waste fans out as many cards as one draw turns.
  waste.maxVisible = drawCount;
  // The score and the deal's starting money decide no move; the redeal count only does in Vegas.
  trailer.Field(score)
      .ScoreOnly()
      .Field(redeals, 0)
      .ScoreOnly([this] { return scoreSystem != scoresystem::kVegas; })
      .Field(startScore)
      .ScoreOnly()
      .Field([this] { return scoreSystem; },
             [this](std::int32_t v) { scoreSystem = dealScoreSystem_ = v; }, scoresystem::kNone,
             scoresystem::kVegas)
      .Field([this] { return std::max(1, waste.ShownCount()); },
             [this](std::int32_t v) { waste.SetVisibleCount(v); }, 1, kMaxDrawCount)
      .Reserved(kTrailerReserved);
}

// The layout is anchored to the right edge of the client area, so it has to be worked out again
// when the width, the card size or the scale changes.
void KlondikeGame::Init() {
  const int s = displayScale;
  const int margin = kMargin * s;
  const int pitch = cardWidth + kGap * s;
  const int width = ClientWidth();
  for (int i = 0; i < kFoundations; ++i) {
    // The last foundation lands at width - pitch - margin, the same x as the last column below, so
    // the two rows line up at the right.
    foundations[i].x = width - kFoundations * pitch - margin + i * pitch;
    foundations[i].y = margin;
  }
  const int downStep = (IsAthena() ? kAthenaDownStep : kDownStep) * s;
  for (int i = 0; i < kColumns; ++i) {
    tableau[i].x = width - (kColumns - i) * pitch - margin;
    // One margin above the top row and one between that row and the columns.
    tableau[i].y = cardHeight + 2 * margin;
    tableau[i].SetFan(0, kUpStep * s, downStep);
  }
  // The stock and the waste stand over the first two columns, so the column positions must be set
  // before these lines.
  stock.x = tableau[0].x;
  stock.y = margin;
  stock.SetFan(1, 0, 0);
  waste.x = tableau[1].x;
  waste.y = margin;
  waste.step = kUpStep * s;
  waste.direction = 1;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool KlondikeGame::RedealLimitReached() const {
  // Vegas allows one redeal when drawing one (two passes through the stock) and two when drawing
  // three (three passes). The other scoring systems have no limit.
  return scoreSystem == scoresystem::kVegas && (redeals >= 2 || (redeals > 0 && drawCount == 1));
}

// ---------------------------------------------------------------------------------------------
// Deal

int KlondikeGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  const std::vector<Pile*> columns = PilesOf(tableau);
  if (IsAthena()) {
    QueueDeal(
        stock, columns,
        {.shape = DealShape::kAlternating, .passes = kAthenaPasses, .ticks = kAthenaDealTicks});
  } else {
    QueueMove(std::make_unique<RowDealMove>(&stock, columns, transit));
    auto turn = std::make_unique<FlipMove>();
    // Turns the top card of each column once the rows are down. The row deal leaves cards with the
    // face they had in the stock, so this separate move must be queued after it.
    turn->Init(columns, 1);
    turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
  }

  BeginDeal(seed);
  score = redeals = startScore = 0;
  stock.SetCross(false);
  // ShowOptions can change scoreSystem while this deal is still on the table. RecordEnd uses this
  // copy, so the result is filed under the system the deal began with.
  dealScoreSystem_ = scoreSystem;
  if (scoreSystem == scoresystem::kVegas) {
    if (cumulate) score = ReadSigned(kVegasScoresValue);
    // Taken before the stake is charged, so the stake counts against the game's gain. With a
    // balance of 20, the score opens at -32. Playing up all 52 cards adds 260 and ends at 228, a
    // gain of 208.
    startScore = score;
    AddScore(-kVegasStake);
  }
  return seed;
}

bool KlondikeGame::IsWon() {
  // The foundations are not inspected: the game counts as won once stock, waste and columns hold
  // no cards.
  if (!stock.IsEmpty() || !waste.IsEmpty()) return false;
  return std::all_of(std::begin(tableau), std::end(tableau),
                     [](const FannedPile& column) { return column.IsEmpty(); });
}

// ---------------------------------------------------------------------------------------------
// Taps and drags

void KlondikeGame::OnPileTapped(Pile* pile, int) {
  if (pile == nullptr) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  // Foundations are left out, so tapping one does nothing. A tap on a column or the waste plays
  // its top card, whichever card of the fan was hit, because the index is ignored.
  if (pile != &waste && !InGroup(pile, klondikekind::kColumn)) return;
  if (!pending.empty() || pile->IsEmpty() || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, pile->Count() - 1, klondikekind::kFoundation, false);
}

void KlondikeGame::TapStock() {
  // Also for the empty stock: a turn-over queued behind a move that is still filling the waste
  // would be scored on cards it never saw.
  if (!pending.empty()) return;
  if (!stock.IsEmpty()) {
    // The last draw may be short: with two cards left and a draw of three, n is 2. The turn-up
    // below uses the same n, so it does not touch cards that were already on the waste.
    const int n = std::min(drawCount, stock.Count());
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &waste, transit, n, kDrawTicks);
    // The draw opens a new group and the turn-up queued after it carries no such flag, so the two
    // belong together as one step. The redeal below is built the same way.
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&waste}, n, face::kUp);
    QueueMove(std::move(turn));
    return;
  }
  // Tapping the empty stock past the limit just marks it with a cross. Score takes the cross off
  // again when a redeal is undone.
  if (RedealLimitReached()) {
    stock.SetCross(true);
    Render();
    return;
  }
  // Nothing to turn over: a turn-over of no cards would still count (and cost) a redeal.
  if (waste.IsEmpty()) return;
  // Counted before the transfer is queued, because the turn-down needs the number of cards that
  // will arrive on the stock. The redeal itself is counted and charged in Score, when the transfer
  // is done.
  const int n = waste.Count();
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kKeep);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  auto turn = std::make_unique<FlipMove>();
  turn->Init({&stock}, n, face::kDown);
  QueueMove(std::move(turn));
}

// The waste and the foundations give up their top card alone. A column gives up any face-up run
// from index to its top that descends in alternating colours. The stock cannot be dragged from.
bool KlondikeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &waste || InGroup(pile, klondikekind::kFoundation)) {
    return index == pile->Count() - 1;
  }
  if (InGroup(pile, klondikekind::kColumn)) {
    return pile->CardAt(index)->IsFaceUp() && pile->IsSequence(index, Build::AlternateDown);
  }
  return false;
}

bool KlondikeGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  // Foundations are built one card at a time.
  if (InGroup(to, klondikekind::kFoundation) && (carried == nullptr || carried->Count() != 1))
    return false;
  return Game::TryMove(carried, from, to);
}

bool KlondikeGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, klondikekind::kFoundation)) return kFoundationRule.Accepts(*target, *card);
  if (InGroup(target, klondikekind::kColumn)) {
    // An empty column has no top card to compare with, so this case must be settled before
    // TopCard() is used below.
    if (target->IsEmpty()) return card->Rank() == kKing;
    const Card* top = target->TopCard();
    // A face-down top accepts nothing until AutoMoves has turned it up.
    return top->IsFaceUp() && Build::AlternateDown.Follows(*top, *card);
  }
  return target != &stock && target != &waste;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool KlondikeGame::IsSafeAutoPlay(int rank, int suit) {
  // The answer depends on the foundations alone. A red card of rank 5, for instance, is safe once
  // both black foundations hold at least five cards. One black foundation with four cards is
  // enough to hold it back.
  if (rank < kAlwaysSafeRank) return true;
  // Not while the other colour lags behind: both its foundations hold the card below this one.
  const int colour = Card::Of(rank, suit).Colour();
  int ahead = 0;
  for (const Pile& other : foundations) {
    // Empty foundations are skipped because they have no top card to give a suit or colour, so
    // they count as lagging behind.
    if (other.IsEmpty() || other.TopCard()->Suit() == suit) continue;
    if (other.Count() >= rank && other.TopCard()->Colour() != colour) ++ahead;
  }
  return ahead >= kOtherColourFoundations;
}

// Starts at most one action per call, in order of priority: turn up an uncovered column card, then
// play from the waste, then from a column. The turn-up happens even with autocomplete off, since
// the game cannot go on without it.
void KlondikeGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(klondikekind::kColumn)) {
    // Set before the move is scored. StandardPoints tells this turn from those of the waste and
    // the stock by the mark, and Score then overwrites the mark with the points.
    turn->tag = kColumnFlipMark;
    return;
  }
  if (!autocomplete) return;
  // Drawing three, a waste card may still be needed to reach the stock cards under it.
  if ((drawCount == 1 || stock.IsEmpty()) &&
      AutoPlayAny(klondikekind::kWaste, klondikekind::kFoundation)) {
    return;
  }
  AutoPlayAny(klondikekind::kColumn, klondikekind::kFoundation);
}

// ---------------------------------------------------------------------------------------------
// Scoring

void KlondikeGame::AddScore(std::int64_t points) { score = Saturate(score + points); }

int KlondikeGame::StandardPoints(const Move& move) const {
  switch (move.GetKind()) {
    case movekind::kDrag:
    case movekind::kCard:
    case movekind::kStack: {
      const Pile* from = nullptr;
      const Pile* to = nullptr;
      if (!MoveEnds(move, from, to)) return 0;
      // The pairs are tested in order. Waste to column earns 5, anything but a foundation to a
      // foundation 10, and a card taken off a foundation -15. Moves between columns or between
      // foundations fall through to 0.
      if (from == &waste && InGroup(to, klondikekind::kColumn)) return kWasteToColumn;
      if (InGroup(to, klondikekind::kFoundation) && !InGroup(from, klondikekind::kFoundation))
        return kToFoundation;
      if (InGroup(from, klondikekind::kFoundation) && !InGroup(to, klondikekind::kFoundation))
        return kOffFoundation;
      return 0;
    }
    case movekind::kFlip:
      return move.tag == kColumnFlipMark ? kTurnColumnCard : 0;
    default:
      return 0;
  }
}

int KlondikeGame::VegasPoints(const Move& move) const {
  const Pile* from = nullptr;
  const Pile* to = nullptr;
  if (!MoveEnds(move, from, to)) return 0;
  // A card moved between two foundations earns nothing, or dragging an Ace back and forth
  // would pay each time.
  if (InGroup(to, klondikekind::kFoundation) && !InGroup(from, klondikekind::kFoundation))
    return kVegasToFoundation;
  if (InGroup(from, klondikekind::kFoundation) && !InGroup(to, klondikekind::kFoundation))
    return kVegasOffFoundation;
  return 0;
}

// Keeps the rule that a scored move's tag holds exactly the points it was given, so that undoing
// it can subtract the same amount even if the draw count has changed since.
void KlondikeGame::Score(Move& move) {
  if (scoreSystem == scoresystem::kNone) return;
  const bool turnOver = move.GetKind() == movekind::kPileTransfer;
  if (move.isUndo) {
    // An inverse inherits the points of the move it takes back.
    AddScore(-static_cast<std::int64_t>(move.tag));
    // Undoing a Vegas redeal gives that redeal back. The count is lowered first, so the limit is
    // tested against the new number before the cross goes.
    if (turnOver && scoreSystem == scoresystem::kVegas && redeals > 0) {
      --redeals;
      if (!RedealLimitReached()) stock.SetCross(false);
    }
    return;
  }
  int points = 0;
  if (turnOver) {
    // The only whole-pile transfer this game makes is the waste turned over onto the stock.
    ++redeals;
    if (scoreSystem == scoresystem::kStandard) {
      // redeals already includes this one. Drawing three, the values 1 and 2 are free and 3 is the
      // first to cost 20. Drawing one, each redeal costs 100. In Vegas points stays 0, as redeals
      // are limited there instead.
      if (drawCount == 1) {
        points = kRedealDrawOne;
      } else if (redeals > kFreeRedealsDrawThree) {
        points = kRedealDrawThree;
      }
    }
  } else {
    points = scoreSystem == scoresystem::kStandard ? StandardPoints(move) : VegasPoints(move);
  }
  // Replaces the column-flip mark as well: a turned column card arrives with tag 1 and leaves with
  // 5 in Standard or 0 in Vegas.
  move.tag = points;
  AddScore(points);
}

void KlondikeGame::OnMoveDone(Move* move) {
  if (move != nullptr && move->IsUndoable()) Score(*move);
}

void KlondikeGame::OnTimer() {
  Game::OnTimer();
  if (!timing || scoreSystem != scoresystem::kStandard || clockStart < 0) return;
  // Whole tens of seconds: 10 to 19 give 1, and 20 gives 2. Timer calls within the same ten
  // seconds cost nothing, and a late call that skips several tens still costs 2 points once.
  const auto bucket = static_cast<std::int32_t>(ElapsedSeconds() / kTimeBucketSeconds);
  if (bucket != lastTimeBucket) {
    lastTimeBucket = bucket;
    AddScore(-kTimePenalty);
  }
}

// ---------------------------------------------------------------------------------------------
// End of game and records

void KlondikeGame::EndGame(bool uncounted) {
  // Runs before the base class ends the game, because RecordEnd still reads the score, the piles
  // and the clock.
  if (inProgress && !uncounted) RecordEnd();
  Game::EndGame(uncounted);
}

void KlondikeGame::RecordEnd() {
  // The scores and the time of one game reach the settings file together, before any box waits
  // for the player.
  Registry::Batch batch(GetHost().registry);
  const std::int32_t system = dealScoreSystem_;
  if (system == scoresystem::kVegas) {
    // Stored as raw 32 bits, which ReadSigned turns back into a signed number: -32 is written as
    // 4294967264 and read as -32.
    WriteValue(kVegasScoresValue, static_cast<std::uint32_t>(score));
  }
  const bool won = IsWon();
  MessageBoxes* boxes = GetHost().boxes;
  bool bestScores = false;
  std::int32_t previousBest = 0;
  if (system != scoresystem::kNone) {
    const char* name = system == scoresystem::kVegas ? kBestVegasValue : kBestScoresValue;
    // In Standard startScore is 0, so the gain is the score itself. In Vegas it leaves out the
    // balance carried over from earlier games.
    const std::int64_t gain = static_cast<std::int64_t>(score) - startScore;
    previousBest = ReadSigned(name);
    // A missing record reads as 0, so with nothing stored a game must end above 0 to set one.
    // Equalling the record does not count.
    if (gain > previousBest) {
      WriteValue(name, static_cast<std::uint32_t>(Saturate(gain)));
      bestScores = true;
    }
  }
  // A game that ends on the table shows its records in the end display, after the last card
  // has landed; one abandoned for a new deal has no display and says so in a box.
  const auto announce = [&](const char* record) {
    if (EndsOnTable()) {
      NoteRecord(record);
    } else if (boxes != nullptr) {
      boxes->Inform(MessageBoxes::kCaption, record);
    }
  };
  // An unfinished game can still set a best score, but it is announced only if there was a
  // positive record to beat. The first one is stored silently.
  if (!won) {
    batch.Commit();
    if (bestScores && previousBest > 0) announce("Best scores!");
    return;
  }
  if (timing) {
    const std::int64_t seconds = ElapsedSeconds();
    const std::uint32_t best = ReadValue(kBestTimeValue).value_or(0);
    // 0 stands for "no best time", so a game won within its first second sets none.
    if (seconds > 0 && seconds <= std::numeric_limits<std::uint32_t>::max() &&
        (best == 0 || seconds < best)) {
      WriteBestTime(GetHost().registry, SettingsKey(), static_cast<std::uint32_t>(seconds));
      announce("Best time!");
    }
  }
  if (bestScores) announce("Best scores!");
  batch.Commit();
}

// ---------------------------------------------------------------------------------------------
// Overlay

void KlondikeGame::DrawOverlay(Bitmap& target) {
  const int s = displayScale;
  // Without a text renderer the size is estimated: the sample has 14 characters without its
  // closing zero, so at scale 1 the box is 98 wide and 12 high.
  TextRenderer* renderer = GetHost().text;
  Size size = renderer != nullptr
                  ? renderer->Measure(kMeasureText)
                  : Size{kFallbackCharWidth * s * static_cast<int>(sizeof kMeasureText - 1),
                         kFallbackTextHeight * s};
  const int left = (ClientWidth() - size.width) / 2;
  Rect box{left, ClientHeight() - size.height, left + size.width, ClientHeight()};
  const Colour colour = CurrentTableLook().TextColour();
  // Captures box by reference, so the time line below can move the box and call this again. The
  // text is noted even when there is no renderer to draw it.
  auto draw = [&](const std::string& text) {
    if (renderer != nullptr) {
      renderer->DrawText(target, box, text, colour, text::kLeft | text::kSingleLine);
    }
    NoteOverlayText(text);
  };
  if (scoreSystem != scoresystem::kNone) {
    draw(std::string("Scores: ") + (scoreSystem == scoresystem::kVegas ? "$" : "") +
         std::to_string(score));
  }
  if (timing) {
    box.right = kTimeBoxX + size.width;
    box.left = kTimeBoxX;
    // A negative clockStart means the clock has not started, and the time then shows as 0.
    draw("Time: " + std::to_string(clockStart < 0 ? 0 : ElapsedSeconds()));
  }
}

// ---------------------------------------------------------------------------------------------
// Options

std::optional<std::uint32_t> KlondikeGame::ReadValue(std::string_view value) const {
  return ReadSolitaireValue(GetHost().registry, SettingsKey(), value);
}

std::int32_t KlondikeGame::ReadSigned(std::string_view value) const {
  return static_cast<std::int32_t>(ReadValue(value).value_or(0));
}

void KlondikeGame::WriteValue(std::string_view value, std::uint32_t data) const {
  WriteDword(GetHost().registry, SettingsKey(), value, data);
}

// Values missing from both keys leave the current setting as it is. A flag counts as on only if it
// is stored as exactly 1.
void KlondikeGame::LoadOptions() {
  if (auto v = ReadValue(kCumulateValue)) cumulate = *v == 1;
  if (auto v = ReadValue(kTimingValue)) timing = *v == 1;
  if (auto v = ReadValue(kScoreSystemValue)) {
    // The stored number is unsigned, so this one comparison also catches negative values, and
    // anything out of range switches scoring off.
    scoreSystem = *v <= scoresystem::kVegas ? static_cast<std::int32_t>(*v) : scoresystem::kNone;
  }
  if (auto v = ReadValue(kDrawsValue)) drawCount = *v == kMaxDrawCount ? kMaxDrawCount : 1;
  if (auto v = ReadValue(kAutocompleteValue)) autocomplete = *v == 1;
  waste.SetMaxVisible(drawCount);
}

void KlondikeGame::SaveOptions() {
  Registry::Batch batch(GetHost().registry);
  WriteValue(kCumulateValue, cumulate ? 1 : 0);
  WriteValue(kTimingValue, timing ? 1 : 0);
  WriteValue(kScoreSystemValue, static_cast<std::uint32_t>(scoreSystem));
  WriteValue(kDrawsValue, static_cast<std::uint32_t>(drawCount));
  WriteValue(kAutocompleteValue, autocomplete ? 1 : 0);
}

bool KlondikeGame::ShowOptions() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  KlondikeOptionsDialog model(
      KlondikeOptions{drawCount, scoreSystem, timing, cumulate, autocomplete});
  runner->Run(model);
  const auto& chosen = model.Chosen();
  // Chosen() is filled only by the Ok button. Closing the dialog any other way changes and saves
  // nothing.
  if (!chosen) return false;
  // Must be compared before the assignments below. Changes to the cumulate and autocomplete
  // settings are saved too but are not reported to the caller.
  const bool changed = chosen->timing != timing || chosen->scoreSystem != scoreSystem ||
                       chosen->drawCount != drawCount;
  timing = chosen->timing;
  cumulate = chosen->cumulate;
  autocomplete = chosen->autocomplete;
  scoreSystem = chosen->scoreSystem;
  drawCount = chosen->drawCount;
  waste.SetMaxVisible(drawCount);
  SaveOptions();
  Render();
  return changed;
}

bool KlondikeGame::ShowStatistics() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  KlondikeStatsDialog model(*this, SettingsKey());
  runner->Run(model);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Saved game trailer

void KlondikeGame::OnTrailerApplied() {
  // The cross is not stored in the trailer, so it is worked out again from the restored redeal
  // count and scoring system.
  if (RedealLimitReached()) stock.SetCross(true);
}

// ---------------------------------------------------------------------------------------------
// Dialog 119: options

const DialogTemplate& KlondikeOptionsDialog::Template() const {
  using C = ControlClass;
  namespace id = klondikeid;
  static const DialogTemplate kTemplate{
      kResourceId,
      "Options",
      {
          {C::kGroupBox, -1, "Draw", 5, 5, 150, 30},
          {C::kRadio, id::kDrawOne, "Draw one", 12, 17, 64, 12, ctlstyle::kGroupStart},
          {C::kRadio, id::kDrawThree, "Draw three", 82, 17, 64, 12},
          {C::kGroupBox, -1, "Scoring", 5, 40, 150, 30},
          {C::kRadio, id::kStandard, "Standard", 9, 52, 51, 12, ctlstyle::kGroupStart},
          {C::kRadio, id::kVegas, "Vegas", 62, 52, 40, 12},
          {C::kRadio, id::kNone, "None", 106, 52, 44, 12},
          {C::kCheckBox, id::kTiming, "Timing", 10, 78, 140, 12},
          {C::kCheckBox, id::kCumulative, "Cumulative scores", 10, 94, 140, 12},
          {C::kCheckBox, id::kAutocomplete, "Autocomplete", 10, 110, 140, 12},
          {C::kButton, dlgid::kOk, "Ok", 55, 136, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void KlondikeOptionsDialog::OnInit(Dialog& dialog) {
  namespace id = klondikeid;
  dialog.SetCheck(initial_.drawCount == kMaxDrawCount ? id::kDrawThree : id::kDrawOne, true);
  const int scoring = initial_.scoreSystem == scoresystem::kStandard ? id::kStandard
                      : initial_.scoreSystem == scoresystem::kVegas  ? id::kVegas
                                                                     : id::kNone;
  dialog.SetCheck(scoring, true);
  dialog.SetCheck(id::kTiming, initial_.timing);
  dialog.SetCheck(id::kCumulative, initial_.cumulate);
  // Cumulating applies to Vegas alone, and OnCommand keeps the box in step when the player picks
  // another system.
  dialog.Enable(id::kCumulative, initial_.scoreSystem == scoresystem::kVegas);
  dialog.SetCheck(id::kAutocomplete, initial_.autocomplete);
}

void KlondikeOptionsDialog::OnCommand(Dialog& dialog, int id) {
  namespace ids = klondikeid;
  switch (id) {
    case ids::kStandard:
    case ids::kNone:
      dialog.SetCheck(ids::kCumulative, false);
      dialog.Enable(ids::kCumulative, false);
      break;
    case ids::kVegas:
      // Choosing Vegas ticks the box as well as enabling it, so cumulating is the default there
      // and the player has to opt out.
      dialog.SetCheck(ids::kCumulative, true);
      dialog.Enable(ids::kCumulative, true);
      break;
    case dlgid::kOk: {
      KlondikeOptions chosen;
      chosen.drawCount = dialog.IsChecked(ids::kDrawThree) ? kMaxDrawCount : 1;
      chosen.scoreSystem = dialog.IsChecked(ids::kVegas)      ? scoresystem::kVegas
                           : dialog.IsChecked(ids::kStandard) ? scoresystem::kStandard
                                                              : scoresystem::kNone;
      chosen.timing = dialog.IsChecked(ids::kTiming);
      chosen.cumulate = dialog.IsChecked(ids::kCumulative);
      chosen.autocomplete = dialog.IsChecked(ids::kAutocomplete);
      chosen_ = chosen;
      break;
    }
    default:
      break;
  }
  // Called last, so the controls have been read into chosen_ before the base class acts on the Ok
  // button.
  DialogModel::OnCommand(dialog, id);
}

// ---------------------------------------------------------------------------------------------
// Dialog 120: records

namespace {

// Each shown value, the name it is stored under, and the button that clears it.
struct RecordField {
  int field;
  const char* value;
  int clearButton;
};

// OnInit and OnCommand both walk this table. A new record needs a row here, and a label and a
// button with the same ids in BaseTemplate.
constexpr RecordField kRecordFields[] = {
    {klondikeid::kBestScores, kBestScoresValue, klondikeid::kClearScores},
    {klondikeid::kBestTime, kBestTimeValue, klondikeid::kClearTime},
    {klondikeid::kVegasScores, kVegasScoresValue, klondikeid::kClearVegas},
    {klondikeid::kBestGame, kBestVegasValue, klondikeid::kClearBestGame},
};

}  // namespace

KlondikeStatsDialog::KlondikeStatsDialog(const Game& game, std::string gameKey)
    : game_(game),
      registry_(game.GetHost().registry),
      gameKey_(std::move(gameKey)),
      template_(BaseTemplate()) {
  // template_ is this dialog's own copy, so setting the title leaves the shared static template
  // unchanged.
  template_.title = StatsDialogTitle(game_);
}

const DialogTemplate& KlondikeStatsDialog::BaseTemplate() {
  using C = ControlClass;
  namespace id = klondikeid;
  static const DialogTemplate kTemplate{
      kResourceId,
      "Statistic",
      {
          {C::kGroupBox, -1, "Standard", 5, 5, 150, 60},
          {C::kLabel, -1, "Best scores", 12, 18, 70, 10},
          {C::kLabel, id::kBestScores, "", 85, 18, 60, 10},
          {C::kLabel, -1, "Best time", 12, 31, 70, 10},
          {C::kLabel, id::kBestTime, "", 85, 31, 60, 10},
          {C::kButton, id::kClearScores, "Clear scores", 12, 45, 64, 14},
          {C::kButton, id::kClearTime, "Clear time", 84, 45, 64, 14},
          {C::kGroupBox, -1, "Vegas", 5, 70, 150, 60},
          {C::kLabel, -1, "Scores", 12, 83, 70, 10},
          {C::kLabel, id::kVegasScores, "", 85, 83, 60, 10},
          {C::kLabel, -1, "Best game", 12, 96, 70, 10},
          {C::kLabel, id::kBestGame, "", 85, 96, 60, 10},
          {C::kButton, id::kClearVegas, "Clear", 12, 110, 64, 14},
          {C::kButton, id::kClearBestGame, "Clear best game", 84, 110, 64, 14},
          {C::kButton, dlgid::kOk, "Ok", 55, 138, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void KlondikeStatsDialog::OnInit(Dialog& dialog) {
  for (const RecordField& f : kRecordFields) {
    const std::uint32_t stored = ReadSolitaireValue(registry_, gameKey_, f.value).value_or(0);
    // Scores may be negative (the Vegas bank); a time is a count of seconds.
    const std::int64_t shown = f.field == klondikeid::kBestTime
                                   ? static_cast<std::int64_t>(stored)
                                   : static_cast<std::int64_t>(static_cast<std::int32_t>(stored));
    dialog.SetText(f.field, std::to_string(shown));
  }
}

void KlondikeStatsDialog::OnCommand(Dialog& dialog, int id) {
  for (const RecordField& f : kRecordFields) {
    if (id != f.clearButton) continue;
    // Declining returns at once, so the record stays and the base class does not see the command.
    if (!ConfirmClearStats(game_)) return;
    // Writes 0 instead of removing the value: with no value of its own, the game would fall back
    // to the one under the shared key and the old record would reappear.
    WriteDword(registry_, gameKey_, f.value, 0);
    dialog.SetText(f.field, "0");
  }
  DialogModel::OnCommand(dialog, id);
}

}  // namespace solvenna
