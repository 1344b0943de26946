// Tests of the pieces families are written in: the build and foundation rules, pile groups, the
// deal helpers, declared trailer fields and the clock start no family can skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/game.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/pile.h"
#include "model/rules.h"
#include "test_game.h"

namespace solvenna {
namespace {

// Exercises the rule objects and the declarative helpers a game is assembled from. The rule tests
// need only cards and piles. The table tests build small games whose constructors hand rows of
// pile groups to AddPileGroups, then look at the registered piles, play queued deals with
// FlushMoves, or pass trailer words through writer and reader. Trailer reading has two stages:
// Read checks and holds the words, Apply copies them into the bound variables. The games get clock
// and services from the fixture's `env`, so each test starts from fresh ones.
constexpr int kSpades = 0;  // black
constexpr int kClubs = 1;   // black
constexpr int kHearts = 2;  // red

// `below` is the card already lying in the pile and `above` the one laid on it, so a downward
// build wants `above` one rank lower. Each rule appears with pairs it must refuse, such as a wrong
// suit, a wrong direction or a step of two.
TEST(RulesTest, BuildsSayWhichCardMayFollowWhich) {
  struct Case {
    Build build;
    Card below;
    Card above;
    bool follows;
  };
  const Case cases[] = {
      {Build::AlternateDown, Up(7, kSpades), Up(6, kHearts), true},
      {Build::AlternateDown, Up(7, kSpades), Up(6, kClubs), false},
      {Build::AlternateDown, Up(7, kSpades), Up(8, kHearts), false},
      {Build::SameSuitDown, Up(7, kSpades), Up(6, kSpades), true},
      {Build::SameSuitDown, Up(7, kSpades), Up(6, kClubs), false},
      {Build::AnySuitDown, Up(7, kSpades), Up(6, kClubs), true},
      {Build::AnySuitUp, Up(7, kSpades), Up(8, kClubs), true},
      {Build::AnySuitUp, Up(7, kSpades), Up(6, kClubs), false},
      {Build::SameSuitEither, Up(7, kHearts), Up(8, kHearts), true},
      {Build::SameSuitEither, Up(7, kHearts), Up(6, kHearts), true},
      {Build::SameSuitEither, Up(7, kHearts), Up(9, kHearts), false},
      {Build{SuitRule::kSameColour, RankDirection::kDown}, Up(7, kSpades), Up(6, kClubs), true},
      {Build{SuitRule::kSameColour, RankDirection::kDown}, Up(7, kSpades), Up(6, kHearts), false},
      {Build{SuitRule::kOtherSuit, RankDirection::kDown}, Up(7, kSpades), Up(6, kClubs), true},
      {Build{SuitRule::kOtherSuit, RankDirection::kDown}, Up(7, kSpades), Up(6, kSpades), false},
      // King and Ace are neighbours only in a wrapping build.
      {Build::SameSuitUp, Up(kKing, kClubs), Up(kAce, kClubs), false},
      {Build::SameSuitUp.Wrapping(), Up(kKing, kClubs), Up(kAce, kClubs), true},
      {Build::AnySuitDown.Wrapping(), Up(kAce, kClubs), Up(kKing, kHearts), true},
      {Build::AnySuitDown, Up(kAce, kClubs), Up(kKing, kHearts), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.build.Follows(c.below, c.above), c.follows)
        << "below " << c.below.id << " above " << c.above.id;
  }
}

// Ranks count from the Ace as 0, so rank 1 is the Two: refused on an empty pile, taken once the
// Ace lies there.
TEST(RulesTest, FoundationsTakeTheirBaseThenBuildOnTheTop) {
  Pile foundation;
  const Foundation fromAce = Foundation::SuitUpFrom(kAce);
  EXPECT_TRUE(fromAce.Accepts(foundation, Up(kAce, kHearts)));
  EXPECT_FALSE(fromAce.Accepts(foundation, Up(1, kHearts)));
  Put(foundation, {Up(kAce, kHearts)});
  EXPECT_TRUE(fromAce.Accepts(foundation, Up(1, kHearts)));
  EXPECT_FALSE(fromAce.Accepts(foundation, Up(1, kSpades)));
  EXPECT_FALSE(fromAce.Accepts(foundation, Up(2, kHearts)));

  Pile down;
  const Foundation fromKing = Foundation::SuitDownFrom(kKing);
  EXPECT_TRUE(fromKing.Accepts(down, Up(kKing, kClubs)));
  EXPECT_FALSE(fromKing.Accepts(down, Up(kAce, kClubs)));

  // A game whose first foundation card sets the base of all: any rank while none is down, then
  // that rank only, and the build wraps from King to Ace.
  Pile first;
  // The optional third argument is the base rank already set on the table, and it binds empty
  // piles only. That is why the last check accepts an Ace although the base is King: the pile
  // already holds the King, and the wrapping build decides.
  const Foundation fromFirst = Foundation::SuitUpFromFirstCard();
  EXPECT_TRUE(fromFirst.Accepts(first, Up(5, kClubs)));
  EXPECT_TRUE(fromFirst.Accepts(first, Up(5, kClubs), 5));
  EXPECT_FALSE(fromFirst.Accepts(first, Up(6, kClubs), 5));
  Put(first, {Up(kKing, kClubs)});
  EXPECT_TRUE(fromFirst.Accepts(first, Up(kAce, kClubs), kKing));
}

// A game declared the new way: a pile table, a filled stock and a dealt pattern.
namespace kind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kColumn = 0x400;
constexpr int kWaste = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace kind

// The pile list passed to AddPileGroups must follow the rows of the table, one member per row and
// of the class the row names. A row may register fewer piles than its array holds: `columns[3]`
// never enters `piles`. The transit pile is passed separately and ends up last.
class TableGame final : public Game {
 public:
  explicit TableGame(const Host& host) : Game(host, gameid::kBakersDosen) {
    static constexpr PileGroup kPiles[] = {
        {kind::kStock, 1, PileClass::kPile, pileflag::kDefault | pileflag::kStockMarkers},
        {kind::kFoundation, 4, PileClass::kPile, pileflag::kDefault, 0},
        {kind::kColumn, 3, PileClass::kFanned},
        {kind::kWaste, 1, PileClass::kWaste},
    };
    AddPileGroups(kPiles, {stock, foundations, columns, waste}, transitPile, kind::kTransit);
    // The chain order is the word order in the stored trailer: score from 0 to 100, a reserved
    // word written as 7, then redeals from 0 to 3.
    trailer.Field(score, 0, 100).Reserved(7).Field(redeals, 0, 3);
  }

  // Two passes over three columns put six cards on the table, all face up. PilesOf takes the first
  // three columns, leaving out the unregistered fourth. As the deal is only queued, callers use
  // FlushMoves before they look at the columns.
  int Deal(int number) override {
    ClearPiles();
    const int seed = FillStock(stock, number, 1);
    QueueDeal(stock, PilesOf(columns, 3), {.passes = 2, .landingFace = face::kUp});
    BeginDeal(seed);
    return seed;
  }
  bool IsWon() override { return false; }
  using Game::trailer;
  // Does not call the base class version, so the clock test can show that the clock starts without
  // any help from this hook. A null move is not counted.
  void OnMoveDone(Move* move) override {
    if (move != nullptr) ++movesDone;
  }

  Pile stock;
  Pile foundations[4];
  FannedPile columns[4];  // one more than the table uses
  WastePile waste;
  FannedPile transitPile;
  std::int32_t score = 0;
  std::int32_t redeals = 0;
  int movesDone = 0;
};

class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCardGeometryForWidth(240); }
  TestEnv env;
};

// Kinds are the group code plus the index within the group, so the third column is 0x402; PlaceOf
// splits that into 0x400 and 2 again. The foundation row spells out an empty marker of 0, while
// the column row leaves it out and gets -1. A null pile belongs to no group.
TEST_F(VocabularyTest, PileGroupsAreRegisteredInTableOrderWithTheirKindsFlagsAndMarkers) {
  TableGame game(env.MakeHost());
  ASSERT_EQ(game.piles.size(), 1u + 4u + 3u + 1u + 1u);
  std::vector<int> kinds;
  for (const Pile* p : game.piles) kinds.push_back(p->kind);
  EXPECT_EQ(kinds, (std::vector<int>{0x100, 0x200, 0x201, 0x202, 0x203, 0x400, 0x401, 0x402, 0x800,
                                     0x1000}));
  EXPECT_TRUE(game.stock.HasFlag(pileflag::kStockMarkers));
  EXPECT_EQ(game.foundations[3].emptyMarker, 0);
  EXPECT_EQ(game.columns[0].emptyMarker, -1);
  EXPECT_EQ(game.transit, &game.transitPile);
  EXPECT_EQ(game.transitPile.flags, pileflag::kTransit);

  const PilePlace place = PlaceOf(&game.columns[2]);
  EXPECT_EQ(place.group, kind::kColumn);
  EXPECT_EQ(place.index, 2);
  EXPECT_TRUE(InGroup(&game.foundations[1], kind::kFoundation));
  EXPECT_FALSE(InGroup(&game.foundations[1], kind::kColumn));
  EXPECT_FALSE(InGroup(nullptr, kind::kColumn));
}

// A family that registers a pile after its transit pile names the transit pile as a row.
class TransitInsideGame final : public Game {
 public:
  explicit TransitInsideGame(const Host& host) : Game(host, gameid::kBakersDosen) {
    static constexpr PileGroup kPiles[] = {
        {kind::kColumn, 2, PileClass::kFanned},
        {kind::kTransit, 1, PileClass::kFanned, pileflag::kTransit},
        {kind::kStock, 1, PileClass::kPile, 0},
    };
    AddPileGroups(kPiles, {columns, transitPile, deck});
  }
  int Deal(int) override { return 0; }
  bool IsWon() override { return false; }
  FannedPile columns[2];
  FannedPile transitPile;
  Pile deck;
};

TEST_F(VocabularyTest, ATransitPileGivenAsARowKeepsItsPlaceInThePileOrder) {
  TransitInsideGame game(env.MakeHost());
  ASSERT_EQ(game.piles.size(), 4u);
  EXPECT_EQ(game.piles[2], &game.transitPile);
  EXPECT_EQ(game.piles[3], &game.deck);
  EXPECT_EQ(game.transit, &game.transitPile);
  EXPECT_EQ(game.transitPile.kind, kind::kTransit);
  EXPECT_EQ(game.transitPile.flags, pileflag::kTransit);
  EXPECT_EQ(game.deck.flags, 0);
}

// A table that disagrees with the members it names is a programming error caught at start-up.
class MismatchedGame final : public Game {
 public:
  explicit MismatchedGame(const Host& host) : Game(host, gameid::kBakersDosen) {
    static constexpr PileGroup kPiles[] = {{kind::kColumn, 3, PileClass::kPile}};
    AddPileGroups(kPiles, {columns}, transitPile, kind::kTransit);
  }
  int Deal(int) override { return 0; }
  bool IsWon() override { return false; }
  FannedPile columns[3];
  FannedPile transitPile;
};

TEST_F(VocabularyTest, AGroupWhoseClassDiffersFromItsMembersStopsTheProgram) {
  // The game is constructed in a child process, which has to die with this text in its error
  // output; the test process carries on.
  EXPECT_DEATH(MismatchedGame game(env.MakeHost()), "pile class differs");
}

// Compares the helpers with a deal spelled out move by move from the same number, 17. Equal seeds
// alone would not do: the cards in each column and in the remaining stock must match in order and
// in facing.
TEST_F(VocabularyTest, TheDealHelpersDealTheShuffledDeckAsTheHandWrittenDealDid) {
  TableGame game(env.MakeHost());
  game.Init();
  const int seed = game.Deal(17);
  game.FlushMoves();

  // The same deal written out the old way.
  Pile stock;
  FannedPile columns[3];
  FannedPile transit;
  transit.SetTransit(true);
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  EXPECT_EQ(stock.Shuffle(17), seed);
  LandingDealMove deal;
  deal.Init(&stock, {&columns[0], &columns[1], &columns[2]}, &transit, -1, 4);
  deal.passes = 2;
  deal.landingFace = face::kUp;
  // The step limit turns a deal that never finishes into a failed comparison instead of a hanging
  // test.
  for (int i = 0; !deal.IsDone() && i < 10000; ++i) deal.Step();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Cards(game.columns[i]), Cards(columns[i])) << i;
  EXPECT_EQ(Cards(game.stock), Cards(stock));
  EXPECT_TRUE(game.columns[3].IsEmpty());
}

// Both patterns end with face-up cards in the columns, so the final table cannot tell them apart;
// only a look at the card in flight can. The stock's new top must stay face down, which shows that
// just the dealt cards are turned.
TEST_F(VocabularyTest, ADealTurnsItsCardsAsTheyLeaveOnlyWhenThePatternSaysSo) {
  struct Case {
    int leaveFace;
    int landingFace;
    bool fliesFaceUp;
  };
  for (const Case& c : {Case{face::kUp, face::kKeep, true}, Case{face::kKeep, face::kUp, false}}) {
    SCOPED_TRACE(c.fliesFaceUp);
    TableGame game(env.MakeHost());
    game.Init();
    game.FillStock(game.stock, 5, 1);
    game.QueueDeal(game.stock, PilesOf(game.columns, 3),
                   {.landingFace = c.landingFace, .ticks = 4, .leaveFace = c.leaveFace});
    // A single step by hand lifts the first card into the transit pile. With four ticks to fly it
    // has not landed yet, whereas FlushMoves would carry the deal to its end.
    game.pending.front()->Step();
    ASSERT_EQ(game.transitPile.Count(), 1) << "the first card is in flight";
    EXPECT_EQ(game.transitPile.TopCard()->IsFaceUp(), c.fliesFaceUp);
    game.FlushMoves();
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(game.columns[i].Count(), 1);
      EXPECT_TRUE(game.columns[i].TopCard()->IsFaceUp()) << i;
    }
    EXPECT_TRUE(game.stock.TopCard()->IsFaceDown());
  }
}

TEST_F(VocabularyTest, TheClockStartsWithTheDealWhateverTheFamilysHookDoes) {
  TableGame game(env.MakeHost());
  game.Init();
  game.Deal(3);
  // Dealing only queues moves, so the clock start still holds its unset value of -1. The exact
  // comparison after the flush works because the manual clock stands still unless a test sets it.
  EXPECT_EQ(game.clockStart, -1);
  game.FlushMoves();
  EXPECT_EQ(game.clockStart, env.clock.NowMs());
  EXPECT_GT(game.movesDone, 0);
}

// Covers writing, reading and refusing. The words 42, 7, 2 are compared byte by byte with a plain
// sequence of 32-bit integers, so the trailer adds no header or count of its own. The refused
// cases lie just outside the inclusive ranges: 101 over 100, 4 over 3, -1 under 0.
TEST_F(VocabularyTest, DeclaredTrailerFieldsRoundTripAndRefuseWhatNoGameWrites) {
  TableGame game(env.MakeHost());
  game.score = 42;
  game.redeals = 2;
  BinaryWriter out;
  game.trailer.Write(out);
  BinaryWriter expected;
  for (std::int32_t w : {42, 7, 2}) expected.PutInt32(w);
  EXPECT_EQ(out.Bytes(), expected.Bytes());

  TableGame other(env.MakeHost());
  {
    BinaryReader in(out.Bytes());
    ASSERT_TRUE(other.trailer.Read(in));
    EXPECT_EQ(other.score, 0) << "reading changes nothing";
    other.trailer.Apply();
    EXPECT_EQ(other.score, 42);
    EXPECT_EQ(other.redeals, 2);
  }
  struct Bad {
    std::vector<std::int32_t> words;
    const char* why;
  };
  const Bad bads[] = {
      {{42, 7}, "short"},
      {{101, 0, 0}, "score above its range"},
      {{1, 0, 4}, "redeals above their range"},
      {{-1, 0, 0}, "score below its range"},
  };
  for (const Bad& bad : bads) {
    BinaryWriter w;
    for (std::int32_t v : bad.words) w.PutInt32(v);
    BinaryReader in(w.Bytes());
    // A new game for each case keeps its score at 0, so any value that Apply carried over from a
    // refused trailer would show.
    TableGame fresh(env.MakeHost());
    EXPECT_FALSE(fresh.trailer.Read(in)) << bad.why;
    fresh.trailer.Apply();
    EXPECT_EQ(fresh.score, 0) << bad.why;
  }
  // A reserved word may hold anything.
  BinaryWriter odd;
  for (std::int32_t v : {5, -99, 1}) odd.PutInt32(v);
  BinaryReader in(odd.Bytes());
  EXPECT_TRUE(other.trailer.Read(in));
}

// Apply runs after refused words too and must then leave `suits` alone. The last word accepted is
// 4 and the 5 after it is refused, so 4 remains.
TEST(TrailerFieldsTest, AWordOfAFewAllowedValuesRefusesTheOthers) {
  std::int32_t suits = 1;
  TrailerFields fields;
  fields.OneOf(suits, {1, 2, 4});
  for (std::int32_t stored : {0, 1, 2, 3, 4, 5}) {
    BinaryWriter w;
    w.PutInt32(stored);
    BinaryReader in(w.Bytes());
    EXPECT_EQ(fields.Read(in), stored == 1 || stored == 2 || stored == 4) << stored;
    fields.Apply();
  }
  EXPECT_EQ(suits, 4);
}

TEST(TrailerFieldsTest, ARuleAcrossTheWordsRefusesAFileAndKeepsNothingForApply) {
  std::int32_t used = 0;
  std::int32_t allowed = 0;
  TrailerFields fields;
  // `used` has a lower bound only. The check gets the words in the order they were declared, so
  // w[0] is `used` and w[1] is `allowed`.
  fields.Field(used, 0).Field(allowed, 0, 2).Check([](const std::vector<std::int32_t>& w) {
    return w[0] <= w[1];
  });
  struct Case {
    std::int32_t used, allowed;
    bool accepted;
  };
  // The two refusals have different causes: 2 of 1 is within both ranges but breaks the rule,
  // while 0 of 3 meets the rule but exceeds the range of `allowed`. The last good pair, 2 and 2,
  // is what must survive.
  for (const Case c : {Case{1, 2, true}, Case{2, 2, true}, Case{2, 1, false}, Case{0, 3, false}}) {
    BinaryWriter w;
    w.PutInt32(c.used);
    w.PutInt32(c.allowed);
    BinaryReader in(w.Bytes());
    EXPECT_EQ(fields.Read(in), c.accepted) << c.used << " of " << c.allowed;
    fields.Apply();
  }
  EXPECT_EQ(used, 2) << "the refused files after the last good one changed nothing";
  EXPECT_EQ(allowed, 2);
}

// The first column's top is already face up and is passed over. The second and third both show a
// face-down top, but one call turns only the second. The empty foundations offer nothing to turn,
// hence the null result at the end.
TEST_F(VocabularyTest, TheFaceDownTopTurnTakesTheFirstPileOfTheGroup) {
  TableGame game(env.MakeHost());
  Put(game.columns[0], {Up(3, kHearts)});
  Put(game.columns[1], {Up(4, kHearts), Down(5, kHearts)});
  Put(game.columns[2], {Down(6, kHearts)});
  FlipMove* turn = game.TurnUpFaceDownTop(kind::kColumn);
  ASSERT_NE(turn, nullptr);
  game.FlushMoves();
  EXPECT_TRUE(game.columns[1].TopCard()->IsFaceUp());
  EXPECT_TRUE(game.columns[2].TopCard()->IsFaceDown());
  EXPECT_EQ(game.TurnUpFaceDownTop(kind::kFoundation), nullptr);
}

}  // namespace
}  // namespace solvenna
