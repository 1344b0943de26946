// Tests of the deck order, the deal shuffle and the choice of a deal's seed.
#include "model/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/pile.h"
#include "platform/clock.h"

namespace solvenna {
namespace {

// Pins down how a deck is filled, how a numbered shuffle reorders it and how a deal number becomes
// a seed. The pile tests fill with CreateDeck, shuffle and then compare orders by card id. Shuffle
// returns the seed it used, and feeding that seed into another full deck must repeat the deal.
// Clocks are set by hand, which makes the random deal predictable.
std::vector<int> Ids(const std::vector<Card>& cards) {
  std::vector<int> ids;
  for (const Card& card : cards) ids.push_back(card.id);
  return ids;
}

// Sorts its own copy, so two decks can be compared by content while the callers keep their order.
std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(CreateDeck, OneDeckInIdOrderFaceUpReplacingWhatWasThere) {
  Pile pile;
  pile.cards = {Card{7, 1}};
  // Cleared by hand so that the last check proves CreateDeck set the bit.
  pile.flags &= ~pileflag::kDirty;
  CreateDeck(&pile, 1);
  ASSERT_EQ(pile.Count(), 52);
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(pile.cards[static_cast<std::size_t>(i)].id, i);
    EXPECT_TRUE(pile.cards[static_cast<std::size_t>(i)].IsFaceUp());
  }
  EXPECT_TRUE(pile.IsDirty());
}

TEST(CreateDeck, TwoDecksHoldEachIdTwiceDeckAfterDeck) {
  Pile pile;
  CreateDeck(&pile, 2);
  ASSERT_EQ(pile.Count(), 104);
  std::vector<int> counts(52, 0);
  for (const Card& card : pile.cards) ++counts[static_cast<std::size_t>(card.id)];
  EXPECT_EQ(counts, std::vector<int>(52, 2));
  EXPECT_EQ(pile.cards[51].id, 51);
  EXPECT_EQ(pile.cards[52].id, 0);
}

TEST(CreateDeck, NoDecksLeavesAnEmptyPile) {
  Pile pile;
  pile.cards = {Card{7, 0}};
  CreateDeck(&pile, 0);
  EXPECT_TRUE(pile.IsEmpty());
  // A negative number of decks counts as none.
  CreateDeck(&pile, -1);
  EXPECT_TRUE(pile.IsEmpty());
  CreateDeck(nullptr, 1);  // nothing to fill, nothing to crash
}

TEST(ShuffleCards, FollowsTheGeneratorByHand) {
  // Seed 1 gives 41, 18467, 6334, 26500: j = 41 % 2 = 1, 18467 % 3 = 2 (both stay),
  // 6334 % 4 = 2 (swap 3 and 2), 26500 % 5 = 0 (swap 4 and 0).
  std::vector<Card> cards = {Card{0, 0}, Card{1, 0}, Card{2, 0}, Card{3, 0}, Card{4, 0}};
  ShuffleCards(cards, 1);
  // After the step for index 3 the ids read 0 1 3 2 4; the last swap then gives 4 1 3 2 0.
  EXPECT_EQ(Ids(cards), (std::vector<int>{4, 1, 3, 2, 0}));
}

TEST(ShuffleCards, SwapsBothFieldsOfACard) {
  std::vector<Card> cards = {Card{0, 1}, Card{1, 0}, Card{2, 0}, Card{3, 0}, Card{4, 0}};
  // The last swap for seed 1 exchanges positions 4 and 0, so card 0 must take its face-down state
  // to the top.
  ShuffleCards(cards, 1);
  EXPECT_EQ(cards[4].id, 0);
  EXPECT_EQ(cards[4].faceDown, 1);
  EXPECT_EQ(cards[0].faceDown, 0);
}

TEST(ShuffleCards, ZeroOrOneCardStaysAsItIs) {
  std::vector<Card> none;
  ShuffleCards(none, 5);
  EXPECT_TRUE(none.empty());
  std::vector<Card> one = {Card{17, 1}};
  ShuffleCards(one, 5);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].id, 17);
  EXPECT_EQ(one[0].faceDown, 1);
}

// Deal 1 of every one-deck game, pinned so that a change of generator or shuffle shows at once:
// players share deals by number.
TEST(PileShuffle, DealOneHasAFixedOrder) {
  Pile pile;
  CreateDeck(&pile, 1);
  pile.flags &= ~pileflag::kDirty;
  EXPECT_EQ(pile.Shuffle(1), 1);
  EXPECT_TRUE(pile.IsDirty());
  const std::vector<int> expected = {12, 1,  9,  49, 0,  27, 36, 31, 29, 45, 18, 46, 32,
                                     40, 23, 51, 26, 41, 48, 17, 8,  47, 22, 34, 30, 7,
                                     6,  11, 5,  4,  2,  21, 42, 35, 50, 39, 25, 3,  43,
                                     16, 38, 37, 14, 13, 24, 15, 28, 19, 20, 44, 10, 33};
  EXPECT_EQ(Ids(pile.cards), expected);
}

TEST(PileShuffle, SameNumberSameDealAndNoCardLost) {
  Pile first;
  Pile second;
  CreateDeck(&first, 2);
  CreateDeck(&second, 2);
  EXPECT_EQ(first.Shuffle(777), 777);
  second.Shuffle(777);
  EXPECT_EQ(Ids(first.cards), Ids(second.cards));
  Pile fresh;
  CreateDeck(&fresh, 2);
  // Sorting removes the order, so a lost or doubled card would show up as a difference.
  EXPECT_EQ(Sorted(Ids(first.cards)), Sorted(Ids(fresh.cards)));
  Pile other;
  CreateDeck(&other, 2);
  other.Shuffle(778);
  EXPECT_NE(Ids(first.cards), Ids(other.cards));
}

TEST(PileShuffle, ZeroIsAValidNumber) {
  Pile pile;
  CreateDeck(&pile, 1);
  EXPECT_EQ(pile.Shuffle(0), 0);
  // Shuffle works in place, so the first order is copied before the pile is dealt again.
  std::vector<Card> cards = pile.cards;
  CreateDeck(&pile, 1);
  pile.Shuffle(0);
  EXPECT_EQ(Ids(pile.cards), Ids(cards));
}

// A random deal takes its number from the process clock and can be replayed from it.
TEST(PileShuffle, RandomDealUsesTheClockAndIsReplayable) {
  ManualClock clock(123456789);
  SetDefaultClock(&clock);
  Pile random;
  CreateDeck(&random, 1);
  // A negative number asks for a random deal, here 123456789 % 1000000 = 456789.
  const int seed = random.Shuffle(-1);
  // The global pointer must not outlive the local clock.
  SetDefaultClock(nullptr);
  EXPECT_EQ(seed, 456789);
  Pile replay;
  CreateDeck(&replay, 1);
  replay.Shuffle(seed);
  EXPECT_EQ(Ids(random.cards), Ids(replay.cards));
}

// A number of 0 or more is the seed as it stands, even above a million; a negative one gives now %
// 1000000, so 1234567 ticks yield 234567.
struct SeedCase {
  int number;
  std::int64_t now;
  int seed;
};

TEST(DealSeed, NumberOrTicksModuloAMillion) {
  const std::vector<SeedCase> cases = {
      {0, 5555, 0},
      {42, 5555, 42},
      {2000000, 5555, 2000000},
      {-1, 1234567, 234567},
      {-7, 999999, 999999},
      {-1, 1000000, 0},
      {-1, 0, 0},
      {-1, INT64_MAX, static_cast<int>(INT64_MAX % 1000000)},
  };
  for (const SeedCase& c : cases) {
    ManualClock clock(c.now);
    EXPECT_EQ(DealSeed(c.number, clock), c.seed) << "number " << c.number << " at " << c.now;
  }
}

}  // namespace
}  // namespace solvenna
