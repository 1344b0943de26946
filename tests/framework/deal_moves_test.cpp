// Tests of the shared deal moves: landing faces, the triangle and the alternating deal.
#include "framework/deal_moves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/card_art.h"
#include "model/deck.h"
#include "model/pile.h"
#include "test_game.h"

namespace solvenna {
namespace {

// A face-down deck and `n` columns side by side.
struct DealTable {
  explicit DealTable(int n) : columns(static_cast<std::size_t>(n)) {
    SetCardGeometryForWidth(240);
    CreateDeck(&stock, 1);
    stock.SetFaceRange(1, 0, -1);
    for (int i = 0; i < n; ++i) {
      columns[static_cast<std::size_t>(i)].x = 5 + 33 * i;
      columns[static_cast<std::size_t>(i)].y = 60;
      // The vector gets its full size in the initializer list, so these addresses stay good;
      // growing columns later could leave targets pointing at freed memory.
      targets.push_back(&columns[static_cast<std::size_t>(i)]);
    }
    transit.flags = 0;
    transit.SetTransit(true);
  }

  // The step limit turns a move that never finishes into a test failure instead of a hang. The
  // fatal assertion leaves only this method, so the caller's own checks still run afterwards.
  void Play(Move& move) {
    for (int i = 0; !move.IsDone() && i < 10000; ++i) move.Step();
    ASSERT_TRUE(move.IsDone());
  }

  // Faces of column i bottom to top: 'd' down, 'u' up.
  std::string Faces(int i) const {
    std::string faces;
    for (const Card& c : columns[static_cast<std::size_t>(i)].cards)
      faces += c.IsFaceDown() ? 'd' : 'u';
    return faces;
  }

  Pile stock;
  std::vector<FannedPile> columns;
  std::vector<Pile*> targets;
  FannedPile transit;
};

TEST(DealMovesTest, LandingFaceDecidesTheFaceOfEveryDealtCard) {
  struct Case {
    int landingFace;
    int leaveFace;
    char face;
  };
  const Case cases[] = {
      {face::kUp, face::kKeep, 'u'},
      {face::kKeep, face::kKeep, 'd'},  // cards keep the face they had in the stock
      {face::kDown, face::kUp, 'd'},    // the landing rule has the last word
      {face::kKeep, face::kUp, 'u'},
  };
  for (const Case& c : cases) {
    DealTable t(3);
    LandingDealMove deal;
    deal.Init(&t.stock, t.targets, &t.transit, -1, 3);
    deal.passes = 2;
    deal.landingFace = c.landingFace;
    deal.SetLeaveFace(c.leaveFace);
    t.Play(deal);
    // Two passes over three columns deal six cards, two to each column, so a column must read "uu"
    // or "dd"; a rule applied in only one of the passes would show as a mixed string.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Faces(i), std::string(2, c.face)) << c.landingFace;
    EXPECT_EQ(t.stock.Count(), 52 - 6);
  }
}

TEST(DealMovesTest, ATriangleGivesColumnJOneCardMoreThanColumnJMinusOne) {
  DealTable t(7);
  TriangleDealMove deal;
  deal.Init(&t.stock, t.targets, &t.transit, -1, 2);
  deal.passes = 7;
  t.Play(deal);
  // The columns end with 1, 2 and so on up to 7 cards, which sums to the 28 missing from the stock
  // below.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.columns[static_cast<std::size_t>(i)].Count(), i + 1);
  EXPECT_EQ(t.stock.Count(), 52 - 28);
}

TEST(DealMovesTest, AnAlternatingDealTurnsEachPassTheOtherWay) {
  struct Case {
    int landingFace;
    int passes;
    const char* faces;
  };
  // The landing face sets the first pass and each later pass flips it, with kKeep starting face
  // down just like kDown. An odd number of passes that starts face up therefore also ends face up.
  const Case cases[] = {
      {face::kKeep, 4, "dudu"},
      {face::kDown, 4, "dudu"},
      {face::kUp, 7, "udududu"},
  };
  for (const Case& c : cases) {
    DealTable t(4);
    AlternatingDealMove deal;
    deal.Init(&t.stock, t.targets, &t.transit, -1, 2);
    deal.passes = c.passes;
    deal.landingFace = c.landingFace;
    t.Play(deal);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.Faces(i), c.faces) << c.landingFace;
  }
}

}  // namespace
}  // namespace solvenna
