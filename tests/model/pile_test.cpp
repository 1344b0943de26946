// Tests of the piles: card operations, dirty bits, geometry, hit testing, drawing and saved form.
#include "model/pile.h"
#include "model/rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_painter.h"
#include "model/card_art.h"

namespace solvenna {
namespace {

// Exercises stacked, fanned and waste piles, from moving single cards to drawing and saving whole
// piles. Tests that care about redraws clear the dirty bit, run one operation and look at the bit
// again. Positions, extents, hit tests and drawn pixels are checked against the same layouts,
// because they must agree on where a card lies. The painter and the card size are global, so the
// fixture sets both before each test. The saved-form tests turn word lists into bytes and back,
// which lets a record be read as plain numbers.
constexpr int kCw = 27;
// Width and height match the card size at scale 1 and are written out, so the expected positions
// do not depend on the globals under test.
constexpr int kCh = 41;

// The second field of a card is its face: 0 is up, 1 is down.
Card Up(int id) { return Card{id, 0}; }
Card Down(int id) { return Card{id, 1}; }

// Lists the ids from the bottom card to the top one.
std::vector<int> Ids(const Pile& pile) {
  std::vector<int> ids;
  for (const Card& card : pile.cards) ids.push_back(card.id);
  return ids;
}

// One character per card from the bottom up, so 01100 means that the second and third cards lie
// face down.
std::string Faces(const Pile& pile) {
  std::string faces;
  for (const Card& card : pile.cards) faces += card.IsFaceDown() ? '1' : '0';
  return faces;
}

// Assigning the cards directly bypasses the pile's own methods, so the dirty bit has to be set
// here. The visible count of a waste stays as it was, and tests that need another count set it
// themselves.
void Fill(Pile& pile, const std::vector<Card>& cards) {
  pile.cards = cards;
  pile.MarkDirty();
}

// Every test starts from the normal-resolution card size and no painter.
class PileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCardGeometryForWidth(240);
    InstallCardPainter(nullptr);
  }
  // Painters live in a derived fixture or a test body, so the global pointer is dropped before a
  // fixture's painter is destroyed.
  void TearDown() override { InstallCardPainter(nullptr); }
};

// ---------------------------------------------------------------------------------------------
// Card operations

TEST_F(PileTest, ConstructedPilesHaveTheirTypeAndDefaults) {
  Pile pile;
  FannedPile fan;
  WastePile waste;
  EXPECT_EQ(pile.type, PileType::kStacked);
  EXPECT_EQ(fan.type, PileType::kFanned);
  EXPECT_EQ(waste.type, PileType::kWaste);
  EXPECT_EQ(pile.flags, 0x25);
  // A marker of -1 selects no frame, so an empty pile falls back to the plain one.
  EXPECT_EQ(pile.emptyMarker, -1);
  // Room for one whole deck is reserved at construction, so filling a pile up to 52 cards need not
  // reallocate.
  EXPECT_GE(pile.cards.capacity(), 52u);
  EXPECT_EQ(fan.downStep, 4);
  EXPECT_EQ(waste.maxVisible, 3);
  EXPECT_EQ(waste.visible, 3);
}

// source and target hold the ids expected after the move, starting from 0 1 2 3 and 9. changes
// tells whether both piles must end up dirty.
struct MoveTopCase {
  const char* name;
  int count;
  std::vector<int> source;
  std::vector<int> target;
  bool changes;
};

// The moved cards keep their order, so taking two gives 9 2 3 with the old top card on top again.
// A count above the pile size takes the whole pile: 10 asked of 4 cards moves 4. Zero and negative
// counts must leave both dirty bits alone, or an unchanged pile would be rendered again.
TEST_F(PileTest, MoveTopCardsToKeepsOrderAndTakesAtMostThePile) {
  const std::vector<MoveTopCase> cases = {
      {"two", 2, {0, 1}, {9, 2, 3}, true},
      {"more than held", 10, {}, {9, 0, 1, 2, 3}, true},
      {"zero", 0, {0, 1, 2, 3}, {9}, false},
      {"negative", -3, {0, 1, 2, 3}, {9}, false},
  };
  for (const MoveTopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pile src;
    Pile dst;
    Fill(src, {Up(0), Up(1), Up(2), Up(3)});
    Fill(dst, {Up(9)});
    // Fill has marked both piles dirty; without clearing the bits the two dirty checks below would
    // prove nothing.
    src.flags &= ~pileflag::kDirty;
    dst.flags &= ~pileflag::kDirty;
    src.MoveTopCardsTo(c.count, &dst);
    EXPECT_EQ(Ids(src), c.source);
    EXPECT_EQ(Ids(dst), c.target);
    EXPECT_EQ(src.IsDirty(), c.changes);
    EXPECT_EQ(dst.IsDirty(), c.changes);
  }
}

TEST_F(PileTest, MoveTopCardsToNullDropsTheCards) {
  Pile src;
  Fill(src, {Up(0), Up(1), Up(2)});
  // A null target discards the cards instead of refusing the move, so only the bottom card is
  // left.
  src.MoveTopCardsTo(2, nullptr);
  EXPECT_EQ(Ids(src), std::vector<int>{0});
}

TEST_F(PileTest, MoveTopCardsToAnEmptySourceDoesNothing) {
  Pile src;
  Pile dst;
  src.flags &= ~pileflag::kDirty;
  // Nothing can be taken, so the source must not be marked for redrawing either.
  src.MoveTopCardsTo(1, &dst);
  EXPECT_FALSE(src.IsDirty());
  EXPECT_TRUE(dst.IsEmpty());
}

// Without keep the top card goes over first, so 0 1 2 onto 9 becomes 9 2 1 0. The cards already in
// the target stay at the bottom in both modes.
TEST_F(PileTest, MoveAllToReversesUnlessKeepingOrder) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keep order" : "reverse");
    Pile src;
    Pile dst;
    Fill(src, {Up(0), Up(1), Down(2)});
    Fill(dst, {Up(9)});
    dst.flags &= ~pileflag::kDirty;
    src.MoveAllTo(&dst, keep);
    EXPECT_TRUE(src.IsEmpty());
    EXPECT_TRUE(src.IsDirty());
    EXPECT_TRUE(dst.IsDirty());
    EXPECT_EQ(Ids(dst), keep ? (std::vector<int>{9, 0, 1, 2}) : (std::vector<int>{9, 2, 1, 0}));
    // Card 2 is the one lying face down and its face travels with it: last in the string when the
    // order is kept, second when it is reversed.
    EXPECT_EQ(Faces(dst), keep ? "0001" : "0100");
  }
}

// A pile may be its own target. Reversing turns 0 1 2 into 2 1 0, and moving the top two cards
// onto the same pile changes nothing. Code that appended to the vector while reading from it, or
// cleared it afterwards, would double or lose cards here.
TEST_F(PileTest, MoveAllToItselfLosesNoCard) {
  Pile pile;
  Fill(pile, {Up(0), Up(1), Up(2)});
  pile.MoveAllTo(&pile, false);
  EXPECT_EQ(Ids(pile), (std::vector<int>{2, 1, 0}));
  pile.MoveTopCardsTo(2, &pile);
  EXPECT_EQ(Ids(pile), (std::vector<int>{2, 1, 0}));
}

// Valid indices run from 0 to Count() - 1. On failure the getters also overwrite the caller's card
// with id -1, so an old value cannot be mistaken for a result. The operations without a return
// value do nothing.
TEST_F(PileTest, IndexOperationsRefuseOutOfRangeAndChangeNothing) {
  Pile pile;
  Fill(pile, {Up(0), Up(1), Up(2)});
  Card card = Up(7);
  EXPECT_FALSE(pile.GetCard(3, card));
  EXPECT_EQ(card.id, -1);
  // Set afresh, since the refused call above has already changed the id to -1.
  card = Up(7);
  EXPECT_FALSE(pile.GetCard(-1, card));
  EXPECT_EQ(card.id, -1);
  EXPECT_FALSE(pile.SetCard(3, Up(8)));
  EXPECT_FALSE(pile.SetCard(-1, Up(8)));
  // InsertCard needs an existing index as well: 3 equals the count and is refused, so it cannot be
  // used to append. AddCard does that.
  pile.InsertCard(3, Up(8));
  pile.InsertCard(-1, Up(8));
  pile.RemoveCardAt(3);
  pile.RemoveCardAt(-1);
  pile.RemoveCard(5, 0);   // absent
  pile.RemoveCard(13, 0);  // would alias the Ace of suit 1
  EXPECT_EQ(Ids(pile), (std::vector<int>{0, 1, 2}));

  Pile empty;
  EXPECT_FALSE(empty.GetTopCard(card));
  EXPECT_EQ(card.id, -1);
}

TEST_F(PileTest, IndexOperationsInRange) {
  Pile pile;
  Fill(pile, {Up(0), Up(1), Up(2), Up(1)});
  pile.InsertCard(0, Up(7));
  EXPECT_EQ(Ids(pile), (std::vector<int>{7, 0, 1, 2, 1}));
  pile.RemoveCard(1, 0);  // the first card with id 1 only
  EXPECT_EQ(Ids(pile), (std::vector<int>{7, 0, 2, 1}));
  // This leaves 0 2 1, so index 1 in the next call is card 2, which card 30 replaces. Card 1 stays
  // on top.
  pile.RemoveCardAt(0);
  EXPECT_TRUE(pile.SetCard(1, Down(30)));
  Card card;
  EXPECT_TRUE(pile.GetCard(1, card));
  EXPECT_EQ(card.id, 30);
  EXPECT_TRUE(card.IsFaceDown());
  EXPECT_TRUE(pile.GetTopCard(card));
  EXPECT_EQ(card.id, 1);
}

// faces is the string expected from Faces for five cards that start face up; a 1 marks a card that
// the call has turned down.
struct FaceRangeCase {
  int from;
  int count;
  const char* faces;
};

// A count of -1 reaches to the top card, so from 3 it turns cards 3 and 4. A negative start uses
// up part of the count: from -2 with count 3 covers -2, -1 and 0, so only card 0 turns. From 1
// with INT_MAX the sum of both would overflow an int, so the end has to be clipped without forming
// it.
TEST_F(PileTest, SetFaceRangeClipsToThePile) {
  const std::vector<FaceRangeCase> cases = {
      {1, 2, "01100"},  {3, -1, "00011"}, {0, -1, "11111"}, {3, 10, "00011"},
      {-2, 3, "10000"}, {7, 2, "00000"},  {2, 0, "00000"},  {1, INT_MAX, "01111"},
  };
  for (const FaceRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " count " << c.count);
    Pile pile;
    Fill(pile, {Up(0), Up(1), Up(2), Up(3), Up(4)});
    pile.SetFaceRange(1, c.from, c.count);
    EXPECT_EQ(Faces(pile), c.faces);
  }
  // The cases above only turn cards down; this pile starts face down and is turned up.
  Pile pile;
  Fill(pile, {Down(0), Down(1)});
  pile.SetFaceRange(0, 0, -1);
  EXPECT_EQ(Faces(pile), "00");
}

// Setting transit also takes the drop-target bit away, and clearing transit does not restore it. A
// caller that wants the pile to be a drop target again must set the bit itself. Clearing transit
// on a pile that has the bit leaves it alone.
TEST_F(PileTest, TransitBitClearsDropTargetButNotBack) {
  Pile pile;
  pile.SetTransit(true);
  EXPECT_TRUE(pile.HasFlag(pileflag::kTransit));
  EXPECT_FALSE(pile.HasFlag(pileflag::kDropTarget));
  pile.SetTransit(false);
  EXPECT_FALSE(pile.HasFlag(pileflag::kTransit));
  EXPECT_FALSE(pile.HasFlag(pileflag::kDropTarget));
  pile.flags |= pileflag::kDropTarget;
  pile.SetTransit(false);
  EXPECT_TRUE(pile.HasFlag(pileflag::kDropTarget));
}

// op runs on a waste of three face-up cards whose dirty bit has just been cleared, and dirty is
// the state expected afterwards. A waste is used because it has the visible-count setters as well
// as the common pile methods.
struct DirtyCase {
  const char* name;
  std::function<void(WastePile&)> op;
  bool dirty;
};

// The image cache is only rebuilt when the dirty bit says so, so which operations set it is part of
// the contract: the single-card ones leave it to their callers.
TEST_F(PileTest, OperationsThatSetTheDirtyBit) {
  // SetCross and SetMaxVisible mark the pile only when the value really changes. SetVisibleCount
  // marks it even here, where 3 is set on a count that is already 3.
  const std::vector<DirtyCase> cases = {
      {"Shuffle", [](WastePile& p) { p.Shuffle(3); }, true},
      {"Clear", [](WastePile& p) { p.Clear(); }, true},
      {"MoveTopCardsTo", [](WastePile& p) { p.MoveTopCardsTo(1, nullptr); }, true},
      {"MoveAllTo", [](WastePile& p) { p.MoveAllTo(nullptr, true); }, true},
      {"SetFaceRange", [](WastePile& p) { p.SetFaceRange(1, 0, 1); }, true},
      {"SetEmptyMarker", [](WastePile& p) { p.SetEmptyMarker(4); }, true},
      {"SetCross on", [](WastePile& p) { p.SetCross(true); }, true},
      {"SetCross unchanged", [](WastePile& p) { p.SetCross(false); }, false},
      {"SetVisibleCount", [](WastePile& p) { p.SetVisibleCount(3); }, true},
      {"SetMaxVisible changed", [](WastePile& p) { p.SetMaxVisible(1); }, true},
      {"SetMaxVisible unchanged", [](WastePile& p) { p.SetMaxVisible(3); }, false},
      {"AddCard", [](WastePile& p) { p.AddCard(Up(9)); }, false},
      {"InsertCard", [](WastePile& p) { p.InsertCard(0, Up(9)); }, false},
      {"AddCards",
       [](WastePile& p) {
         const Card two[] = {Up(9), Up(10)};
         p.AddCards(2, two);
       },
       false},
      {"SetCard", [](WastePile& p) { p.SetCard(0, Up(9)); }, false},
      {"RemoveCardAt", [](WastePile& p) { p.RemoveCardAt(0); }, false},
      {"RemoveCard", [](WastePile& p) { p.RemoveCard(1, 0); }, false},
      {"SetTransit", [](WastePile& p) { p.SetTransit(true); }, false},
  };
  for (const DirtyCase& c : cases) {
    SCOPED_TRACE(c.name);
    WastePile pile;
    pile.cards = {Up(0), Up(1), Up(2)};
    pile.flags &= ~pileflag::kDirty;
    c.op(pile);
    EXPECT_EQ(pile.IsDirty(), c.dirty);
  }
}

// ---------------------------------------------------------------------------------------------
// Builds

struct SequenceCase {
  const char* name;
  // Bottom card first; a run is checked from index from up to the last card in this list.
  std::vector<Card> cards;
  int from;
  int direction;
  int colourRule;
  // Whether King and Ace count as neighbours, so that a run may pass from one to the other.
  bool wrap;
  bool expected;
};

// A lone card at the end of the pile counts as a run, while an empty pile or an index outside it
// does not. Descending means that each card is one rank below the card beneath it. Wrap joins King
// and Ace only in the direction of the run: going down a King may follow an Ace, going up an Ace
// may follow a King. It does not loosen the colour rule, as the two spades show.
TEST_F(PileTest, IsSequence) {
  // Suits 0 and 1 are black, 2 and 3 red.
  const Card sevenSpades = Card::Of(6, 0);
  // Ranks count from 0, so rank 5 is a Six and rank 1 a Two.
  const Card sixHearts = Card::Of(5, 2);
  const Card sixClubs = Card::Of(5, 1);
  const Card sixSpades = Card::Of(5, 0);
  const Card fiveClubs = Card::Of(4, 1);
  const Card aceSpades = Card::Of(kAce, 0);
  const Card kingHearts = Card::Of(kKing, 2);
  const Card kingSpades = Card::Of(kKing, 0);
  const Card twoDiamonds = Card::Of(1, 3);
  const std::vector<SequenceCase> cases = {
      {"empty pile", {}, 0, 1, 0, false, false},
      {"single top card", {sevenSpades}, 0, 1, 1, false, true},
      {"from the top card", {sevenSpades, sevenSpades}, 1, 1, 1, false, true},
      {"from past the top", {sevenSpades}, 1, 1, 0, false, false},
      {"negative from", {sevenSpades}, -1, 1, 0, false, false},
      {"descending alternating", {sevenSpades, sixHearts, fiveClubs}, 0, 1, 1, false, true},
      {"descending same colour, rule 1", {sevenSpades, sixClubs}, 0, 1, 1, false, false},
      {"descending same colour, no rule", {sevenSpades, sixClubs}, 0, 1, 0, false, true},
      {"same suit, rule 2", {sevenSpades, sixSpades}, 0, 1, 2, false, true},
      {"other suit of the same colour, rule 2", {sevenSpades, sixClubs}, 0, 1, 2, false, false},
      {"gap in ranks", {sevenSpades, fiveClubs}, 0, 1, 0, false, false},
      {"ascending", {fiveClubs, sixHearts, sevenSpades}, 0, 0, 1, false, true},
      {"ascending read as descending", {fiveClubs, sixHearts}, 0, 1, 0, false, false},
      {"king on ace without wrap", {aceSpades, kingHearts}, 0, 1, 1, false, false},
      {"king on ace with wrap", {aceSpades, kingHearts, Card::Of(kQueen, 0)}, 0, 1, 1, true, true},
      {"wrap still checks colour", {aceSpades, kingSpades}, 0, 1, 1, true, false},
      {"ace on king ascending with wrap",
       {kingHearts, aceSpades, twoDiamonds},
       0,
       0,
       1,
       true,
       true},
      {"ace on king descending with wrap", {kingHearts, aceSpades}, 0, 1, 1, true, false},
      {"bad pair below from is ignored", {fiveClubs, sevenSpades, sixHearts}, 1, 1, 1, false, true},
      {"bad pair above from counts", {sevenSpades, sixHearts, sixClubs}, 0, 1, 0, false, false},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pile pile;
    pile.cards = c.cards;
    // direction 1 down, 0 up; colour rule 0 any suit, 1 alternate colours, 2 same suit.
    const Build build{c.colourRule == 0   ? SuitRule::kAnySuit
                      : c.colourRule == 1 ? SuitRule::kAlternateColours
                                          : SuitRule::kSameSuit,
                      c.direction == 1 ? RankDirection::kDown : RankDirection::kUp,
                      c.wrap ? Wrap::kYes : Wrap::kNo};
    EXPECT_EQ(pile.IsSequence(c.from, build), c.expected);
  }
}

// suitPerRank is indexed by rank and must cover all 13 ranks. The King is pushed first, so the
// suit in entry 0 belongs to the Ace on top.
std::vector<Card> KingDownToAce(const std::vector<int>& suitPerRank) {
  std::vector<Card> run;
  for (int rank = kKing; rank >= kAce; --rank) {
    run.push_back(Card::Of(rank, suitPerRank[static_cast<std::size_t>(rank)]));
  }
  return run;
}

TEST_F(PileTest, FullRuns) {
  const std::vector<Card> suitRun = KingDownToAce(std::vector<int>(13, 3));
  // Suits 0 and 1 are black, 2 and 3 red, so repeating 0 2 1 3 changes the colour at every rank.
  const std::vector<Card> alternating = KingDownToAce({0, 2, 1, 3, 0, 2, 1, 3, 0, 2, 1, 3, 0});
  Pile pile;
  pile.cards = suitRun;
  // The two checks exclude each other: a single suit has a single colour, and alternating colours
  // need more than one suit.
  EXPECT_TRUE(pile.IsFullSuitRun());
  EXPECT_FALSE(pile.IsFullAlternatingRun());
  pile.cards = alternating;
  EXPECT_TRUE(pile.IsFullAlternatingRun());
  EXPECT_FALSE(pile.IsFullSuitRun());

  pile.cards = suitRun;
  pile.cards.pop_back();  // King to Two
  EXPECT_FALSE(pile.IsFullSuitRun());
  pile.cards = suitRun;
  pile.cards.insert(pile.cards.begin(), Card::Of(kAce, 3));  // an Ace under the King
  EXPECT_FALSE(pile.IsFullSuitRun());
  pile.cards = suitRun;
  // The pile still holds 13 cards of one suit afterwards, so neither the length nor the suit can
  // reject it; the order of ranks has to.
  pile.cards.erase(pile.cards.begin());  // Queen to Ace plus a stray King on top
  pile.cards.push_back(Card::Of(kKing, 3));
  EXPECT_FALSE(pile.IsFullSuitRun());
}

// ---------------------------------------------------------------------------------------------
// Geometry and hit testing

TEST_F(PileTest, StackedPileGeometry) {
  Pile pile;
  pile.x = 10;
  pile.y = 20;
  EXPECT_EQ(pile.HitCard(11, 21), -1) << "an empty pile has no card to hit";
  Fill(pile, {Up(0), Up(1), Up(2)});
  EXPECT_EQ(pile.GetRect(), (Rect{10, 20, 10 + kCw, 20 + kCh}));
  // A start value outside the layout tells a written point from an untouched one.
  Point pos{-5, -5};
  EXPECT_TRUE(pile.GetCardPos(0, pos));
  EXPECT_EQ(pos, (Point{10, 20}));
  EXPECT_TRUE(pile.GetCardPos(2, pos));
  EXPECT_EQ(pos, (Point{10, 20}));
  // GetCard overwrites its card on failure, but GetCardPos must leave the caller's point as it
  // was.
  pos = {-5, -5};
  EXPECT_FALSE(pile.GetCardPos(3, pos));
  EXPECT_FALSE(pile.GetCardPos(-1, pos));
  EXPECT_EQ(pos, (Point{-5, -5}));
  int px = 0;
  int py = 0;
  pile.GetNextCardPos(px, py);
  // All cards of a stack share one place, so the next one lands on the corner too.
  EXPECT_EQ((Point{px, py}), (Point{10, 20}));
  // The top card covers the others, so index 2 is found anywhere inside. The right edge is
  // exclusive: 10 + 27 = 37 is the first column that misses.
  EXPECT_EQ(pile.HitCard(10, 20), 2);
  EXPECT_EQ(pile.HitCard(10 + kCw - 1, 20 + kCh - 1), 2);
  EXPECT_EQ(pile.HitCard(10 + kCw, 20), -1);
  EXPECT_EQ(pile.HitCard(9, 20), -1);
  Card card;
  EXPECT_TRUE(pile.GetCardAt(12, 22, card));
  EXPECT_EQ(card.id, 2);
  EXPECT_FALSE(pile.GetCardAt(0, 0, card));
  EXPECT_EQ(card.id, -1);
}

TEST_F(PileTest, EmptyFanIsOneCardButHitsNothing) {
  FannedPile fan;
  fan.x = 4;
  fan.y = 6;
  fan.SetFan(0, 10, 4);
  Size size;
  // An empty fan still reports the extent of one card, its slot, although a hit test finds no card
  // there.
  fan.GetExtent(size);
  EXPECT_EQ(size, (Size{kCw, kCh}));
  EXPECT_EQ(fan.HitCard(5, 7), -1);
  int px = 0;
  int py = 0;
  fan.GetNextCardPos(px, py);
  EXPECT_EQ((Point{px, py}), (Point{4, 6})) << "the first card lands on the slot itself";
}

// Three face-down cards under two face-up ones, steps 10 up / 4 down, in both directions.
class FanGeometryTest : public PileTest, public ::testing::WithParamInterface<int> {
 protected:
  // The two coordinates differ and neither is zero, so swapped axes or a forgotten corner would
  // show.
  static constexpr int kX = 30;
  static constexpr int kY = 50;

  // SetFan takes the direction, the face-up step and the face-down step in that order. The base
  // SetUp has to run first, because it sets the card size on which the extents rest.
  void SetUp() override {
    PileTest::SetUp();
    fan.x = kX;
    fan.y = kY;
    fan.SetFan(GetParam(), 10, 4);
    Fill(fan, {Down(0), Down(1), Down(2), Up(3), Up(4)});
  }
  bool Rightward() const { return GetParam() == 1; }
  // The point `along` pixels down (or right) of the pile's corner and `across` pixels across.
  Point At(int along, int across) const {
    return Rightward() ? Point{kX + along, kY + across} : Point{kX + across, kY + along};
  }

  FannedPile fan;
};

TEST_P(FanGeometryTest, PositionsAndExtent) {
  // Each step depends on the face of the card beneath: three face-down cards give 4, 8 and 12, and
  // the face-up card 3 adds 10 for 22.
  const std::vector<int> offsets = {0, 4, 8, 12, 22};
  for (int i = 0; i < 5; ++i) {
    Point pos;
    ASSERT_TRUE(fan.GetCardPos(i, pos));
    EXPECT_EQ(pos, At(offsets[static_cast<std::size_t>(i)], 0)) << "card " << i;
  }
  Point pos;
  EXPECT_FALSE(fan.GetCardPos(5, pos));
  Size size;
  fan.GetExtent(size);
  // The top card lies uncovered at offset 22, so the fan is one card plus 22 pixels long and a
  // single card across.
  EXPECT_EQ(size, Rightward() ? (Size{kCw + 22, kCh}) : (Size{kCw, kCh + 22}));
  const Point corner = At(0, 0);
  EXPECT_EQ(fan.GetRect(),
            (Rect{corner.x, corner.y, corner.x + size.width, corner.y + size.height}));
  int px = 0;
  int py = 0;
  fan.GetNextCardPos(px, py);
  // The top card is face up, so the next one goes to 22 + 10 = 32.
  EXPECT_EQ((Point{px, py}), At(32, 0));
}

TEST_P(FanGeometryTest, HitFindsTheUppermostVisibleCard) {
  // Extent along the spread and across it; card width and height change places with the direction.
  const int length = (Rightward() ? kCw : kCh) + 22;
  const int width = Rightward() ? kCh : kCw;
  struct Probe {
    int along;
    int across;
    int expected;
  };
  // A card owns the strip up to the start of the next one: offset 7 is still card 1, offset 8 is
  // card 2. The top card owns its full length, so length - 1 hits card 4 and length misses. The
  // last two probes miss sideways.
  const std::vector<Probe> probes = {
      {0, 0, 0},   {3, width - 1, 0}, {4, 0, 1},   {7, 0, 1},          {8, 0, 2},
      {12, 0, 3},  {21, 0, 3},        {22, 0, 4},  {length - 1, 0, 4}, {length, 0, -1},
      {-1, 0, -1}, {5, width, -1},    {5, -1, -1},
  };
  for (const Probe& p : probes) {
    const Point at = At(p.along, p.across);
    EXPECT_EQ(fan.HitCard(at.x, at.y), p.expected) << "along " << p.along << " across " << p.across;
  }
}

// Runs the fan tests once per direction, with 0 shown as Down and 1 as Rightward in the test
// names.
INSTANTIATE_TEST_SUITE_P(Directions, FanGeometryTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "Rightward" : "Down"; });

TEST_F(PileTest, FanWithoutFaceUpStepStillHitsItsTopCard) {
  // The default fan: face-up cards stacked, face-down ones 4 apart; the top card lies at the far
  // end even though no face-up step spreads it.
  FannedPile fan;
  fan.x = 0;
  fan.y = 0;
  Fill(fan, {Down(0), Down(1), Up(2), Up(3)});
  // Only the two face-down cards spread, which puts the cards at 0, 4, 8 and 8 and makes the fan 8
  // pixels longer than a card.
  EXPECT_EQ(fan.GetRect(), (Rect{0, 0, kCw, kCh + 8}));
  EXPECT_EQ(fan.HitCard(1, kCh + 7), 3);
  // Cards 2 and 3 both start at 8 and the later one lies on top, so card 2 cannot be hit at all.
  EXPECT_EQ(fan.HitCard(1, 8), 3);
  EXPECT_EQ(fan.HitCard(1, 5), 1);
  EXPECT_EQ(fan.HitCard(1, 0), 0);
}

TEST_F(PileTest, NextCardAfterAFaceDownTopTakesTheDownStep) {
  FannedPile fan;
  fan.SetFan(0, 10, 4);
  Fill(fan, {Down(0), Down(1)});
  int px = 0;
  int py = 0;
  fan.GetNextCardPos(px, py);
  // Two face-down cards push the next one to 4 + 4 = 8. The face-up step of 10 plays no part,
  // since the card underneath decides.
  EXPECT_EQ((Point{px, py}), (Point{0, 8}));
  fan.AddCard(Up(2));
  Point landed;
  // The announced position must be the one the card takes once it is added, even though the new
  // card is face up.
  ASSERT_TRUE(fan.GetCardPos(2, landed));
  EXPECT_EQ(landed, (Point{px, py}));
}

TEST_F(PileTest, WasteShowsOneTwoThreeThenOne) {
  WastePile waste;
  waste.x = 100;
  waste.y = 10;
  waste.step = 10;
  waste.direction = 1;
  // Starts the count at 0. Each card then raises the number shown until three lie open, and the
  // fourth starts a new group with one shown.
  waste.OnBeginDeal();
  EXPECT_EQ(waste.visible, 0);
  const std::vector<int> shown = {1, 2, 3, 1, 2};
  for (int n = 0; n < static_cast<int>(shown.size()); ++n) {
    SCOPED_TRACE(testing::Message() << "card " << n);
    int px = 0;
    int py = 0;
    // Asked before the card is added, so the call has to foresee the new group: card 3 lands at x
    // = 100 again, not at 130.
    waste.GetNextCardPos(px, py);
    waste.AddCard(Up(n));
    const int v = shown[static_cast<std::size_t>(n)];
    EXPECT_EQ(waste.ShownCount(), v);
    Size size;
    waste.GetExtent(size);
    // Only the shown cards widen the waste: two of them give 27 + 10 = 37.
    EXPECT_EQ(size, (Size{kCw + (v - 1) * 10, kCh}));
    Point top;
    ASSERT_TRUE(waste.GetCardPos(n, top));
    EXPECT_EQ(top, (Point{100 + (v - 1) * 10, 10}));
    EXPECT_EQ(top, (Point{px, py})) << "the card lands where GetNextCardPos said";
  }
  // Cards under the shown ones lie hidden under the oldest shown card.
  Point pos;
  ASSERT_TRUE(waste.GetCardPos(0, pos));
  EXPECT_EQ(pos, (Point{100, 10}));
}

TEST_F(PileTest, WasteCountsWhatLeavesAndWhatArrives) {
  WastePile waste;
  Fill(waste, {Up(0), Up(1), Up(2), Up(3), Up(4)});
  // Fill does not go through AddCard, so the count is set by hand to three shown cards.
  waste.visible = 3;
  waste.MoveTopCardsTo(2, nullptr);
  EXPECT_EQ(waste.visible, 1);
  waste.MoveTopCardsTo(10, nullptr);
  // The count drops by the cards that really left, 3 of the 10 asked for, and may fall below zero:
  // 1 - 3 = -2. ShownCount still reports 0, so positions and drawing should use that and not the
  // raw field.
  EXPECT_EQ(waste.visible, -2);
  EXPECT_EQ(waste.ShownCount(), 0);
  waste.MoveTopCardsTo(0, nullptr);
  EXPECT_EQ(waste.visible, -2);

  // A transfer into the waste goes card by card through AddCard, so the count climbs from the
  // deal's start.
  Pile stock;
  Fill(stock, {Up(5), Up(6), Up(7)});
  waste.OnBeginDeal();
  stock.MoveTopCardsTo(3, &waste);
  waste.OnEndDeal();
  EXPECT_EQ(waste.visible, 3);
  EXPECT_EQ(Ids(waste), (std::vector<int>{5, 6, 7}));
}

struct WasteHitCase {
  // Signed: a negative step puts newer cards to the left of the pile's corner, or above it.
  int step;
  int along;      // from the pile's (x, y) along the spread
  bool plusCard;  // plus one card length (width rightward, height downward)
  int expected;
};

// With step 10 the shown cards start at 0, 10 and 20, so 9 is still card 2 and 10 is card 3. With
// step -10 they start at 0, -10 and -20. Card 4 then ends 20 pixels before the far end of card 2,
// which leaves a strip of 10 pixels each to cards 3 and 2 there.
TEST_F(PileTest, WasteHitGivesTheNewestCardFromItsLeadingEdge) {
  // Five cards, the top three shown: cards 2, 3 and 4.
  const std::vector<WasteHitCase> cases = {
      {10, 0, false, 2},    {10, 9, false, 2},   {10, 10, false, 3},  {10, 19, false, 3},
      {10, 20, false, 4},   {10, 19, true, 4},   {10, 20, true, -1},  {10, -1, false, -1},
      {-10, -20, false, 4}, {-10, -21, true, 4}, {-10, -20, true, 3}, {-10, -11, true, 3},
      {-10, -10, true, 2},  {-10, -1, true, 2},  {-10, 0, true, -1},  {-10, -21, false, -1},
  };
  for (int direction : {0, 1}) {
    const int length = direction == 1 ? kCw : kCh;
    for (const WasteHitCase& c : cases) {
      const int along = c.along + (c.plusCard ? length : 0);
      SCOPED_TRACE(testing::Message()
                   << "direction " << direction << " step " << c.step << " at " << along);
      WastePile waste;
      waste.x = 200;
      waste.y = 300;
      waste.step = c.step;
      waste.direction = direction;
      Fill(waste, {Up(0), Up(1), Up(2), Up(3), Up(4)});
      waste.visible = 3;
      // Direction 1 spreads along x and 0 along y; the other coordinate stays one pixel inside the
      // pile, so only the spread decides.
      const int px = direction == 1 ? 200 + along : 201;
      const int py = direction == 1 ? 301 : 300 + along;
      EXPECT_EQ(waste.HitCard(px, py), c.expected);
    }
  }
}

TEST_F(PileTest, WasteSpreadingLeftMovesItsCorner) {
  WastePile waste;
  waste.x = 200;
  waste.y = 300;
  waste.step = -10;
  waste.direction = 1;
  Fill(waste, {Up(0), Up(1), Up(2)});
  waste.visible = 3;
  // x is where the oldest shown card lies, not the left edge. The newest card is two steps further
  // left, so the rectangle starts at 200 - 20 = 180.
  EXPECT_EQ(waste.GetRect(), (Rect{180, 300, 180 + kCw + 20, 300 + kCh}));
  Point pos;
  ASSERT_TRUE(waste.GetCardPos(2, pos));
  EXPECT_EQ(pos, (Point{180, 300}));
  ASSERT_TRUE(waste.GetCardPos(0, pos));
  EXPECT_EQ(pos, (Point{200, 300}));
}

TEST_F(PileTest, WasteWithOneCardIgnoresItsStep) {
  WastePile waste;
  waste.x = 50;
  waste.y = 60;
  waste.step = -10;
  // A single card has no spread, so the negative step must not shift the rectangle away from (50,
  // 60).
  waste.AddCard(Up(0));
  EXPECT_EQ(waste.GetRect(), (Rect{50, 60, 50 + kCw, 60 + kCh}));
  EXPECT_EQ(waste.HitCard(50, 60), 0);
  waste.Clear();
  EXPECT_EQ(waste.HitCard(50, 60), -1);
}

// ---------------------------------------------------------------------------------------------
// Drawing

class PileDrawTest : public PileTest {
 protected:
  // No fake card or marker has this colour, so finding it means that none was drawn there.
  static constexpr Colour kTable = Rgb(0, 90, 0);

  void SetUp() override {
    PileTest::SetUp();
    // Must follow the base SetUp, which removes any installed painter.
    InstallCardPainter(&painter);
  }

  FakePainter painter;
  Bitmap target{400, 400, kTable};
};

TEST_F(PileDrawTest, StackedPileShowsItsTopCardAndKeepsTheCacheUntilDirty) {
  Pile pile;
  pile.x = 10;
  pile.y = 20;
  Fill(pile, {Up(3), Down(4)});
  // Drawing renders the dirty pile into its cache, clears the bit and puts the image on the
  // target. Only the top card shows, here a back.
  pile.Draw(target);
  EXPECT_FALSE(pile.IsDirty());
  EXPECT_EQ(pile.CacheImage().GetSize(), (Size{kCw, kCh}));
  EXPECT_EQ(target.PixelAt(10, 20), FakePainter::kBack);
  EXPECT_EQ(target.PixelAt(10 + kCw - 1, 20 + kCh - 1), FakePainter::kBack);
  EXPECT_EQ(target.PixelAt(10 + kCw, 20), kTable);

  // AddCard leaves the cache alone: the caller decides when the pile is redrawn.
  pile.AddCard(Up(5));
  pile.Draw(target);
  EXPECT_EQ(target.PixelAt(10, 20), FakePainter::kBack);
  pile.MarkDirty();
  pile.Draw(target);
  // With the bit set the cache is rebuilt, and the face-up card 5 replaces the old back.
  EXPECT_EQ(target.PixelAt(10, 20), FakePainter::FaceColour(5));
}

TEST_F(PileDrawTest, RenderCacheNeedsADirtyNonEmptyPile) {
  Pile pile;
  pile.MarkDirty();
  pile.RenderCache();
  EXPECT_TRUE(pile.CacheImage().IsNull());
  EXPECT_TRUE(pile.IsDirty()) << "an empty pile keeps its dirty bit for the cards to come";
  FannedPile fan;
  Fill(fan, {Up(1)});
  // The other half of the condition: there is a card, but a clear bit means that the cache counts
  // as current and the painter is not called.
  fan.flags &= ~pileflag::kDirty;
  fan.RenderCache();
  EXPECT_EQ(painter.cardsDrawn, 0);
}

// Whatever a pile draws must be what its hit test reports: every pixel along the spread shows the
// card HitCard finds there.
struct SpreadCase {
  const char* name;
  // Gives a fresh pile with its layout set; the loop adds position and cards.
  std::function<std::unique_ptr<Pile>()> make;
};

TEST_F(PileDrawTest, DrawnCardsMatchTheHitTest) {
  const std::vector<Card> cards = {Down(0), Down(1), Up(2), Up(3), Up(4)};
  const std::vector<SpreadCase> cases = {
      {"stacked", [] { return std::make_unique<Pile>(); }},
      {"fan down",
       [] {
         auto fan = std::make_unique<FannedPile>();
         fan->SetFan(0, 10, 4);
         return fan;
       }},
      {"fan right",
       [] {
         auto fan = std::make_unique<FannedPile>();
         fan->SetFan(1, 6, 3);
         return fan;
       }},
      {"waste right",
       [] {
         auto waste = std::make_unique<WastePile>();
         waste->direction = 1;
         waste->step = 10;
         return waste;
       }},
      {"waste left",
       [] {
         auto waste = std::make_unique<WastePile>();
         waste->direction = 1;
         waste->step = -10;
         return waste;
       }},
      {"waste up",
       [] {
         auto waste = std::make_unique<WastePile>();
         waste->step = -12;
         return waste;
       }},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Pile> pile = c.make();
    // Far enough from the edges of the canvas for the spreads that go left or up.
    pile->x = 150;
    pile->y = 150;
    // Fill leaves the visible count of a waste at its initial 3, so in the waste cases cards 0 and
    // 1 stay hidden and the spread begins with card 2.
    Fill(*pile, cards);
    Bitmap canvas(400, 400, kTable);
    pile->Draw(canvas);
    const Rect rect = pile->GetRect();
    EXPECT_EQ(pile->CacheImage().GetSize(), (Size{rect.Width(), rect.Height()}));
    // The scan goes one pixel beyond the pile on every side. Right and bottom are exclusive, so
    // the <= bounds reach a row and a column that must still show the table.
    for (int py = rect.top - 1; py <= rect.bottom; ++py) {
      for (int px = rect.left - 1; px <= rect.right; ++px) {
        const int hit = pile->HitCard(px, py);
        const Colour expected =
            hit < 0
                ? kTable
                : (pile->cards[static_cast<std::size_t>(hit)].IsFaceDown()
                       ? FakePainter::kBack
                       : FakePainter::FaceColour(pile->cards[static_cast<std::size_t>(hit)].id));
        // ASSERT ends the test at the first wrong pixel; EXPECT would report thousands for one
        // misplaced card.
        ASSERT_EQ(canvas.PixelAt(px, py), expected) << "at " << px << "," << py;
      }
    }
  }
}

TEST_F(PileDrawTest, FanCacheDrawsEveryCardFromItsCorner) {
  FannedPile fan;
  fan.SetFan(0, 10, 4);
  Fill(fan, {Down(0), Down(1), Down(2), Up(3), Up(4)});
  // Renders without a target; the cache uses coordinates relative to the pile's corner.
  fan.RenderCache();
  const Bitmap& cache = fan.CacheImage();
  EXPECT_EQ(cache.GetSize(), (Size{kCw, kCh + 22}));
  EXPECT_EQ(cache.PixelAt(0, 0), FakePainter::kBack);
  // Card 3 begins at 4 + 4 + 4 = 12 and stays visible through 21; card 4 covers it from 22 on.
  EXPECT_EQ(cache.PixelAt(0, 12), FakePainter::FaceColour(3));
  EXPECT_EQ(cache.PixelAt(0, 21), FakePainter::FaceColour(3));
  EXPECT_EQ(cache.PixelAt(0, 22), FakePainter::FaceColour(4));
  // All five are painted, each over the one before, although only strips of the lower four remain
  // visible.
  EXPECT_EQ(painter.cardsDrawn, 5);
}

TEST_F(PileDrawTest, WasteCacheHoldsOnlyTheShownCards) {
  WastePile waste;
  waste.direction = 1;
  waste.step = -10;
  Fill(waste, {Up(0), Up(1), Up(2), Up(3)});
  waste.visible = 2;
  waste.RenderCache();
  // Two of four cards are shown, so the hidden cards 0 and 1 are not painted at all.
  EXPECT_EQ(painter.cardsDrawn, 2);
  const Bitmap& cache = waste.CacheImage();
  EXPECT_EQ(cache.GetSize(), (Size{kCw + 10, kCh}));
  // Spreading left, the image starts with the newest card: card 3 fills x 0 to 26 and card 2 shows
  // at 27 to 36.
  EXPECT_EQ(cache.PixelAt(0, 0), FakePainter::FaceColour(3));
  EXPECT_EQ(cache.PixelAt(kCw + 9, 0), FakePainter::FaceColour(2));
}

// frame is what MarkerFrame must choose for an empty pile with these flags and this marker.
struct MarkerCase {
  int flags;
  int marker;
  int frame;
};

TEST_F(PileDrawTest, EmptyPileMarkerFrames) {
  using namespace pileflag;
  // The stock flag decides first: the cross then picks between redeal and no redeal, and the
  // stored marker is ignored. Without that flag a marker from 0 to 20 is used as the frame, and a
  // value outside that range gives the plain one. A cross alone does not change the frame.
  const std::vector<MarkerCase> cases = {
      {kOutline | kStockMarkers | kCross, -1, marker::kStockNoRedeal},
      {kOutline | kStockMarkers | kCross, 4, marker::kStockNoRedeal},
      {kOutline | kStockMarkers, 4, marker::kStockRedeal},
      {kOutline, 4, 4},
      {kOutline, 0, 0},
      {kOutline, 20, 20},
      {kOutline | kCross, -1, marker::kPlain},
      {kOutline, -1, marker::kPlain},
      {kOutline, 21, marker::kPlain},
      {kOutline, 32767, marker::kPlain},
      {kOutline, -5, marker::kPlain},
  };
  painter.hasMarkers = true;
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " marker " << c.marker);
    Pile pile;
    pile.x = 40;
    pile.y = 60;
    pile.flags = c.flags;
    // Assigning the flags whole has replaced the dirty bit along with the rest; this setter marks
    // the pile dirty again.
    pile.SetEmptyMarker(c.marker);
    EXPECT_EQ(pile.MarkerFrame(), c.frame);
    // One painter serves all cases, so the frames recorded for the previous case are dropped
    // first.
    painter.markersDrawn.clear();
    pile.Draw(target);
    EXPECT_EQ(painter.markersDrawn, std::vector<int>{c.frame});
    EXPECT_EQ(target.PixelAt(40, 60), FakePainter::MarkerColour(c.frame));
  }
}

TEST_F(PileDrawTest, EmptyPileWithoutOutlineDrawsNothing) {
  for (bool markers : {false, true}) {
    painter.hasMarkers = markers;
    Pile pile;
    // Cross and stock markers are set but the outline bit is not, and without it an empty pile
    // leaves the target untouched, whether or not the painter has markers.
    pile.flags = pileflag::kCross | pileflag::kStockMarkers;
    pile.Draw(target);
    EXPECT_TRUE(painter.markersDrawn.empty());
    for (Colour pixel : target.Pixels()) ASSERT_EQ(pixel, kTable);
  }
}

TEST_F(PileDrawTest, EmptyPileWithoutMarkersShowsThePatternAndTheCross) {
  for (bool painterInstalled : {true, false}) {
    SCOPED_TRACE(painterInstalled ? "painter without markers" : "no painter");
    // Both ways of lacking marker art must lead to the same fallback: a painter whose
    // HasPileMarkers returns false, and no painter at all.
    InstallCardPainter(painterInstalled ? &painter : nullptr);
    for (bool cross : {false, true}) {
      SCOPED_TRACE(cross ? "cross" : "no cross");
      Bitmap canvas(200, 200, kTable);
      Pile pile;
      pile.x = 20;
      pile.y = 30;
      pile.SetCross(cross);
      pile.Draw(canvas);
      EXPECT_FALSE(pile.IsDirty());
      const Colour black = Rgb(0, 0, 0);
      const Colour red = Rgb(255, 0, 0);
      // The pattern is tiled from the pile's corner: dots where (x + y) % 4 == 0.
      EXPECT_EQ(canvas.PixelAt(20 + 2, 30 + 2), black);
      // The offsets 3 + 2 = 5, 13 + 1 = 14 and 26 + 40 = 66 leave remainders of 1, 2 and 2, so
      // these three pixels fall between the dots.
      EXPECT_EQ(canvas.PixelAt(20 + 3, 30 + 2), kEmptyPileBackground);
      EXPECT_EQ(canvas.PixelAt(20 + 13, 30 + 1), kEmptyPileBackground);
      EXPECT_EQ(canvas.PixelAt(20 + kCw - 1, 30 + kCh - 1), kEmptyPileBackground);
      EXPECT_EQ(canvas.PixelAt(20 + kCw, 30), kTable);
      // The two strokes start 3 pixels in from the sides and 5 from the top.
      EXPECT_EQ(canvas.PixelAt(20 + 3, 30 + 5) == red, cross);
      // Comparing against cross checks both cases at once: red with the cross and any other colour
      // without it.
      EXPECT_EQ(canvas.PixelAt(20 + kCw - 3, 30 + 5) == red, cross);
      EXPECT_EQ(canvas.PixelAt(20 + 3, 30 + kCh - 5) == red, cross);
      // Row 1 lies above the start of the strokes, so it shows no red in either case.
      EXPECT_NE(canvas.PixelAt(20 + kCw / 2, 30 + 1), red);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Saved form

std::vector<std::uint8_t> BytesOf(const std::vector<std::int32_t>& words) {
  // Uses the same writer type as Save, so a test can spell out a record as plain numbers.
  BinaryWriter out;
  for (std::int32_t word : words) out.PutInt32(word);
  return out.Bytes();
}

std::vector<std::int32_t> WordsOf(const std::vector<std::uint8_t>& bytes) {
  // Reads until GetInt32 fails, which turns a saved record back into a list of numbers.
  BinaryReader in(bytes);
  std::vector<std::int32_t> words;
  std::int32_t word = 0;
  while (in.GetInt32(word)) words.push_back(word);
  return words;
}

TEST_F(PileTest, SaveWritesTheRecordWordForWord) {
  FannedPile pile;
  pile.kind = 0x801;
  pile.flags = 0x2D;
  Fill(pile, {Down(51), Up(0)});
  // Takes back the bit that Fill has set, so the flags are again the 0x2D expected in the record.
  pile.flags &= ~pileflag::kDirty;
  BinaryWriter out;
  pile.Save(out);
  // Four header words come first: kind, card count, empty marker and flags. Then follow id and
  // face of each card from the bottom, here 51 face down and 0 face up.
  EXPECT_EQ(WordsOf(out.Bytes()), (std::vector<std::int32_t>{0x801, 2, -1, 0x2D, 51, 1, 0, 0}));
}

TEST_F(PileTest, SavedPileLoadsBack) {
  Pile saved;
  saved.kind = 0x400;
  saved.SetEmptyMarker(-1);
  // kKeepInside goes into the file only to show later that loading does not take it over.
  saved.flags |= pileflag::kCross | pileflag::kGame2 | pileflag::kKeepInside;
  Fill(saved, {Up(12), Down(25), Up(38)});
  BinaryWriter out;
  saved.Save(out);
  // The second record differs from the first only in its marker, which tells the two apart when
  // they are read.
  saved.emptyMarker = 7;
  saved.Save(out);

  Pile loaded;
  loaded.kind = 0x400;
  loaded.flags = pileflag::kOutline | pileflag::kGame1;
  BinaryReader in(out.Bytes());
  ASSERT_TRUE(loaded.Load(in, 52));
  EXPECT_EQ(Ids(loaded), (std::vector<int>{12, 25, 38}));
  EXPECT_EQ(Faces(loaded), "010");
  EXPECT_EQ(loaded.emptyMarker, -1);
  // Only the cross and the game bits come from the file, and loading never clears a bit.
  EXPECT_EQ(loaded.flags, pileflag::kOutline | pileflag::kGame1 | pileflag::kCross |
                              pileflag::kGame2 | pileflag::kDirty);
  // Load stops right after its own record, so a second call on the same reader picks up the next
  // one.
  ASSERT_TRUE(loaded.Load(in, 52));
  EXPECT_EQ(loaded.emptyMarker, 7);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(PileTest, ApplyRecordKeepsTheLowSixteenBitsOfTheMarker) {
  // The low half is taken as a signed 16-bit number: 0x12345 keeps 0x2345, 0xFFFF becomes -1 and
  // 0x8000 becomes -32768.
  const std::vector<std::pair<std::int32_t, int>> markers = {
      {0x12345, 0x2345}, {0xFFFF, -1}, {-1, -1}, {0x8000, -32768}, {13, 13}};
  for (const auto& [stored, expected] : markers) {
    Pile pile;
    PileRecord record;
    record.emptyMarker = stored;
    pile.ApplyRecord(record);
    EXPECT_EQ(pile.emptyMarker, expected) << "stored " << stored;
  }
}

// words is the record as it lies in the file, and maxCards is the card limit handed to the reader.
struct BadRecordCase {
  const char* name;
  std::vector<std::int32_t> words;
  int maxCards;
};

// A record needs a count from 0 to maxCards, ids from 0 to 51, faces of 0 or 1 and all the words
// its count announces. The case with face 2 fails only at the second card, so nothing may be
// stored before the whole record has been read. In the last case the limit lets the huge count
// pass; reserving room for it up front would ask for some 2 billion cards.
TEST_F(PileTest, ReadRecordRefusesBadRecordsAndChangesNothing) {
  const std::vector<BadRecordCase> cases = {
      {"no bytes", {}, 52},
      {"short header", {0x100, 0, -1}, 52},
      {"negative count", {0x100, -1, -1, 0x25}, 52},
      {"count over the deck", {0x100, 53, -1, 0x25}, 52},
      {"count over a small deck", {0x100, 2, -1, 0x25, 1, 0, 2, 0}, 1},
      {"missing card", {0x100, 2, -1, 0x25, 1, 0}, 52},
      {"half a card", {0x100, 1, -1, 0x25, 1}, 52},
      {"negative id", {0x100, 1, -1, 0x25, -1, 0}, 52},
      {"id past the deck", {0x100, 1, -1, 0x25, 52, 0}, 52},
      {"face 2", {0x100, 2, -1, 0x25, 3, 0, 4, 2}, 52},
      {"negative face", {0x100, 1, -1, 0x25, 3, -1}, 52},
      {"huge count", {0x100, INT32_MAX, -1, 0x25}, INT_MAX},
  };
  for (const BadRecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    PileRecord record;
    // No case uses this kind, so a refused read that writes to the record would show.
    record.kind = 77;
    record.cards = {Up(5)};
    BinaryReader in(BytesOf(c.words));
    EXPECT_FALSE(Pile::ReadRecord(in, c.maxCards, record));
    EXPECT_EQ(record.kind, 77);
    ASSERT_EQ(record.cards.size(), 1u);

    Pile pile;
    // Matches the kind in the records, so Load has to fail on their content and not on the kind.
    pile.kind = 0x100;
    pile.flags = pileflag::kOutline;
    pile.emptyMarker = 3;
    pile.cards = {Up(5)};
    // The first reader has already used up words, so Load gets one that starts at the beginning.
    BinaryReader again(BytesOf(c.words));
    EXPECT_FALSE(pile.Load(again, c.maxCards));
    EXPECT_EQ(Ids(pile), std::vector<int>{5});
    EXPECT_EQ(pile.flags, pileflag::kOutline);
    EXPECT_EQ(pile.emptyMarker, 3);
  }
}

TEST_F(PileTest, ReadRecordAcceptsTheEdgesOfTheRange) {
  PileRecord record;
  // Two records in a row. The first holds as many cards as the limit allows, with the lowest and
  // the highest id; the limit of 2 applies to the count and not to the ids, since 51 passes.
  BinaryReader in(BytesOf({0x100, 2, 5, 0x25, 0, 0, 51, 1, 0x200, 0, -1, 0}));
  ASSERT_TRUE(Pile::ReadRecord(in, 2, record));
  EXPECT_EQ(record.kind, 0x100);
  EXPECT_EQ(record.emptyMarker, 5);
  EXPECT_EQ(record.flags, 0x25);
  ASSERT_EQ(record.cards.size(), 2u);
  EXPECT_EQ(record.cards[1].id, 51);
  EXPECT_EQ(record.cards[1].faceDown, 1);
  // The same record is filled again, so its two old cards must be replaced. A count of 0 is valid
  // even with a limit of 0.
  ASSERT_TRUE(Pile::ReadRecord(in, 0, record));
  EXPECT_TRUE(record.cards.empty());
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(PileTest, LoadRefusesAnotherKind) {
  Pile saved;
  saved.kind = 0x801;
  Fill(saved, {Up(1)});
  BinaryWriter out;
  saved.Save(out);
  Pile other;
  other.kind = 0x802;
  other.cards = {Up(9), Up(10)};
  other.flags &= ~pileflag::kDirty;
  BinaryReader in(out.Bytes());
  // The record itself is well formed, but 0x801 does not match the pile's 0x802, so cards and
  // dirty bit must stay as they were.
  EXPECT_FALSE(other.Load(in, 52));
  EXPECT_EQ(Ids(other), (std::vector<int>{9, 10}));
  EXPECT_FALSE(other.IsDirty());
}

}  // namespace
}  // namespace solvenna
