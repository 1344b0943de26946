// Box Kite and St Helena played through the headless driver: the deal of the bases and piles,
// layout, the building rules, St Helena's redeals, the end of a game and saved games.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::kClubs;
using testing::kDiamonds;
using testing::kEight;
using testing::kFive;
using testing::kFour;
using testing::kHearts;
using testing::kNine;
using testing::kSeven;
using testing::kSix;
using testing::kSpades;
using testing::kTen;
using testing::kThree;
using testing::kTwo;
using testing::TableDriver;

// Pile list: foundations 0-7 (Kings 0-3, Aces 4-7), piles 8-19, the stock, the transit pile.
constexpr int kFirstPile = 8;
constexpr int kStock = 20;
constexpr int kTransit = 21;
constexpr int kBoxKite = 67;
constexpr int kStHelena = 68;

// The rank counts from zero here as well, Ace 0 to King 12, while the named ranks from the test
// support are used where the code spells a card out.
std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

TEST(BoxKitePlayTest, TheDealPutsTheBasesOutAndEightCardsOnEachPile) {
  for (const int game : {kBoxKite, kStHelena}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 9");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 22u);
    // Each of the 52 ids must turn up exactly twice over all the piles. The totals agree: 8 bases
    // and 12 piles of 8 are 104 cards, which is why the stock has to be empty.
    std::vector<int> copies(52, 0);
    for (const Json& pile : s["piles"]) {
      for (const Json& card : pile["cards"]) ++copies[card[0].get<std::size_t>()];
    }
    EXPECT_EQ(copies, std::vector<int>(52, 2));
    // The bases lie in the order spades, hearts, diamonds, clubs, which is not the numeric order
    // of the suits. Kings and Aces use the same order, so foundations f and 4 + f share a suit.
    const int suits[] = {0, 2, 3, 1};
    for (int f = 0; f < 4; ++f) {
      EXPECT_EQ(s["piles"][f]["cards"], Json::array({{CardId(kKing, suits[f]), 0}})) << f;
      EXPECT_EQ(s["piles"][4 + f]["cards"], Json::array({{CardId(kAce, suits[f]), 0}})) << f;
    }
    for (int p = kFirstPile; p < kStock; ++p) {
      const Json& cards = s["piles"][p]["cards"];
      ASSERT_EQ(cards.size(), 8u) << "pile " << p;
      for (const Json& card : cards) EXPECT_EQ(card[1], 0);
      EXPECT_EQ(s["piles"][p]["h"], 82) << "only the top card shows";
    }
    EXPECT_TRUE(s["piles"][kStock]["cards"].empty());
    // The mask includes bit 0x08, which the redeal tests expect only when no redeal is left. It
    // must be clear at the deal: 0x31 doesn't contain it.
    EXPECT_EQ(s["piles"][kStock]["flags"].get<int>() & 0x39, game == kStHelena ? 0x31 : 0);
    EXPECT_EQ(s["undo"], 0);
  }
}

TEST(BoxKitePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // At width 240 a slot is 38 wide, so pile 19 in the fifth slot is at 10 + 4 * 38 = 162. At 480
  // the slots are 77 apart and the same pile is at 20 + 4 * 77 = 328, not at twice 162. The wide
  // positions can't be had by doubling the narrow ones, though the heights do double.
  const Case cases[] = {
      // 240 wide: six slots from 10 with gap 11, rows 46 apart.
      {240, 291, kStock, 10, 5},
      {240, 291, kFirstPile, 48, 5},
      {240, 291, 0, 48, 51},
      {240, 291, 4, 48, 97},
      {240, 291, kFirstPile + 5, 200, 51},
      {240, 291, kFirstPile + 11, 162, 143},
      // 480 wide, scale 2.
      {480, 582, kFirstPile + 4, 20, 102},
      {480, 582, 7, 328, 194},
      {480, 582, kFirstPile + 11, 328, 286},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 68");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(BoxKitePlayTest, CardsGoOnePlaceUpOrDownAndBoxKiteTurnsTheCorner) {
  struct Case {
    int game;
    int target;
    std::string targetCards;
    std::string mover;  // pile 9
    bool accepted;
  };
  // On the piles suits don't matter, as the Seven of Hearts goes on a Seven's neighbour of any
  // colour and in Box Kite on the Eight of Hearts. An empty pile takes nothing. King and Ace count
  // as neighbours only in Box Kite, and only on the piles: its King foundation still refuses an
  // Ace.
  const Case cases[] = {
      {kStHelena, kFirstPile, Card(5, 0), Card(6, 2), true},
      {kStHelena, kFirstPile, Card(7, 3), Card(6, 2), true},
      {kBoxKite, kFirstPile, Card(7, 2), Card(6, 2), true},
      {kBoxKite, kFirstPile, Card(8, 2), Card(6, 2), false},
      {kStHelena, kFirstPile, "", Card(6, 2), false},
      {kBoxKite, kFirstPile, Card(0, 1), Card(12, 3), true},
      {kBoxKite, kFirstPile, Card(12, 1), Card(0, 3), true},
      {kStHelena, kFirstPile, Card(0, 1), Card(12, 3), false},
      {kStHelena, kFirstPile, Card(12, 1), Card(0, 3), false},
      // King foundations down in suit, Ace foundations up in suit.
      {kStHelena, 0, Card(12, 0), Card(11, 0), true},
      {kStHelena, 0, Card(12, 0), Card(11, 1), false},
      {kBoxKite, 0, Card(12, 0), Card(0, 0), false},
      {kStHelena, 4, Card(0, 0), Card(1, 0), true},
      {kStHelena, 4, Card(0, 0) + " " + Card(1, 0), Card(0, 0), false},
      {kStHelena, kStock, "", Card(6, 2), false},
  };
  // One driver serves all cases. Each of them picks its game and deals again before laying its
  // cards, so nothing carries over from the case before.
  TableDriver d;
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + ": [" + c.targetCards + "] on pile " +
                 std::to_string(c.target) + " <- " + c.mover);
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{c.target, c.targetCards}, {kFirstPile + 1, c.mover}});
    const int before = d.Count(c.target);
    d.Ask("drag 9 0 " + std::to_string(c.target));
    // The count is taken at the target here, so an accepted card shows as one more.
    EXPECT_EQ(d.Count(c.target), c.accepted ? before + 1 : before);
  }
}

TEST(BoxKitePlayTest, BasesStayButTheCardsOnThemMayComeBack) {
  TableDriver d;
  d.Ask("game 67");
  d.Ask("deal 1");
  // The Jack of Hearts on pile 9 is there to receive the Queen of Spades from foundation 0. The
  // Jack at the bottom of pile 8 would later fit on that Queen too, so the last refusal is due to
  // the card covering it.
  d.Lay({{0, Card(12, 0) + " " + Card(11, 0)},
         {4, Card(0, 1)},
         {kFirstPile, Card(10, 2) + " " + Card(4, 3)},
         {kFirstPile + 1, Card(10, 2)}});
  EXPECT_FALSE(d.Ask("drag 4 0 8").value("dragged", false));
  EXPECT_EQ(d.Cards(4), Card(0, 1));
  d.Ask("drag 0 1 9");
  EXPECT_EQ(d.Cards(0), Card(12, 0));
  EXPECT_EQ(d.Cards(kFirstPile + 1), Card(10, 2) + " " + Card(11, 0));
  // Pile 9 now ends in the Queen of Spades, which would take a King by rank. The refusal shows
  // that the base itself is fixed.
  EXPECT_FALSE(d.Ask("drag 0 0 9").value("dragged", false));
  // Only the top card of a pile plays.
  EXPECT_FALSE(d.Ask("drag 8 0 9").value("dragged", false));
}

TEST(BoxKitePlayTest, OnlyATapSendsACardHome) {
  TableDriver d;  // Autocomplete as stored: on
  d.Ask("game 68");
  d.Ask("deal 1");
  // The Queen of Spades could go on the King at once, and the Two of Clubs below it on the Ace.
  // With autocomplete on, a game that played cards by itself would have moved them while settling.
  d.Lay({{0, Card(12, 0)},
         {4, Card(0, 1)},
         {kFirstPile, Card(1, 1) + " " + Card(11, 0)},
         {kFirstPile + 1, Card(5, 2)}});
  d.Settle(kFirstPile + 1);
  EXPECT_EQ(d.Count(0), 1) << "nothing goes up by itself";
  // The second number names a card in the pile. Index 0 is the covered Two, whose foundation is
  // ready for it, yet it must stay.
  d.Ask("tap 8 0");  // not the top card
  EXPECT_EQ(d.Count(kFirstPile), 2);
  d.Ask("tap 9");  // nowhere to go
  EXPECT_EQ(d.Count(kFirstPile + 1), 1);
  d.Ask("tap 8");
  d.Ask("tap 8");
  EXPECT_EQ(d.Cards(0), Card(12, 0) + " " + Card(11, 0));
  EXPECT_EQ(d.Cards(4), Card(0, 1) + " " + Card(1, 1));
  EXPECT_EQ(d.Count(kFirstPile), 0);
  // Each tap is a step of its own, so only the Two comes back and the Queen stays home.
  d.Ask("undo");
  EXPECT_EQ(d.Cards(kFirstPile), Card(1, 1));
}

// The piles after a redeal: gathered in pile order, each turned over onto the stock, then dealt
// from the stock's top one card a pile in turn, eight rounds at most.
std::vector<std::vector<int>> Redealt(const std::vector<std::vector<int>>& piles) {
  // Built apart from the game as the expected result. For piles {1, 2} and {3} the stock becomes
  // 2, 1, 3. Dealing from its end puts 3 on the first pile, 1 on the second and 2 on the first
  // again, giving {3, 2} and {1}.
  std::vector<int> stock;
  for (const auto& pile : piles) stock.insert(stock.end(), pile.rbegin(), pile.rend());
  std::vector<std::vector<int>> out(piles.size());
  // The loop runs until the stock is used up, so a count that doesn't divide by the number of
  // piles leaves the first ones a card longer.
  for (std::size_t n = 0; !stock.empty(); ++n) {
    out[n % piles.size()].push_back(stock.back());
    stock.pop_back();
  }
  return out;
}

TEST(BoxKitePlayTest, StHelenaRedealsTwiceAndForgetsTheMovesBefore) {
  TableDriver d;
  d.Ask("game 68");
  d.Ask("deal 4");
  // Piles of uneven length, most of them empty, make a mistake in the gathering order visible.
  // After the Two of Hearts has gone home 13 cards remain, so the first redeal gives pile 8 two
  // cards, the Two of Spades and the Ten of Hearts, and the others one each.
  std::vector<std::vector<int>> piles(12);
  piles[0] = {CardId(kFour, kSpades), CardId(kFive, kClubs), CardId(kTen, kHearts)};
  piles[5] = {CardId(kSeven, kDiamonds), CardId(kTwo, kHearts)};
  piles[11] = {CardId(kTwo, kSpades),  CardId(kThree, kSpades), CardId(kFour, kClubs),
               CardId(kFive, kHearts), CardId(kSix, kDiamonds), CardId(kSeven, kSpades),
               CardId(kEight, kClubs), CardId(kNine, kHearts),  CardId(kTen, kDiamonds)};
  auto text = [](const std::vector<int>& ids) {
    std::string t;
    for (int id : ids) t += (t.empty() ? "" : " ") + std::to_string(id);
    return t;
  };
  // Replaces the dealt base of the first Ace foundation, so that the Two of Hearts on pile 13 has
  // a place to go.
  d.Set(4, std::to_string(CardId(kAce, kHearts)));
  for (int p = 0; p < 12; ++p) d.Set(kFirstPile + p, text(piles[p]));
  d.Ask("tap 13");  // the Two of hearts goes home: a move a redeal makes final
  ASSERT_EQ(d.State()["undo"], 1);

  for (int redeal = 1; redeal <= 2; ++redeal) {
    SCOPED_TRACE(redeal);
    // Read from the table in each round, because the second redeal starts from what the first one
    // left.
    std::vector<std::vector<int>> now(12);
    const Json before = d.State();
    for (int p = 0; p < 12; ++p) {
      for (const Json& c : before["piles"][kFirstPile + p]["cards"]) {
        now[p].push_back(c[0].get<int>());
      }
    }
    d.Ask("tap 20");
    const Json s = d.State();
    const auto expected = Redealt(now);
    for (int p = 0; p < 12; ++p) {
      std::vector<int> ids;
      for (const Json& c : s["piles"][kFirstPile + p]["cards"]) {
        ids.push_back(c[0].get<int>());
        EXPECT_EQ(c[1], 0);
      }
      EXPECT_EQ(ids, expected[p]) << "pile " << p;
    }
    EXPECT_TRUE(s["piles"][kStock]["cards"].empty());
    // The history is emptied each time, so neither the redeal nor the Two's move before it can be
    // undone.
    EXPECT_EQ(s["undo"], 0);
    EXPECT_EQ((s["piles"][kStock]["flags"].get<int>() & 0x08) != 0, redeal == 2);
    EXPECT_TRUE(s["inProgress"].get<bool>());
  }
  // Taken after the second redeal, when the stock carries its cross. A third tap must leave the
  // whole table as it is.
  const Json spent = d.Table();
  d.Ask("tap 20");
  EXPECT_EQ(d.Table(), spent);
}

TEST(BoxKitePlayTest, BoxKitesStockDoesNothing) {
  TableDriver d;
  d.Ask("game 67");
  d.Ask("deal 4");
  const Json dealt = d.Table();
  d.Ask("tap 20");
  EXPECT_EQ(d.Table(), dealt);
}

TEST(BoxKitePlayTest, AllCardsHomeWinAndAStuckTableIsNeverLost) {
  TableDriver d;
  d.Ask("game 67");
  d.Ask("deal 2");
  const int suits[] = {0, 2, 3, 1};
  // King foundations run down to the Ace and are full, while Ace foundations stop at the Queen: 4
  // * 13 + 4 * 12 = 100 cards. The four missing Kings are laid on piles 8 and 15.
  for (int f = 0; f < 4; ++f) {
    std::string kings, aces;
    for (int r = 12; r >= 0; --r) kings += (r == 12 ? "" : " ") + Card(r, suits[f]);
    for (int r = 0; r < 12; ++r) aces += (r ? " " : "") + Card(r, suits[f]);
    d.Set(f, kings);
    d.Set(4 + f, aces);
  }
  for (int p = kFirstPile; p < kStock; ++p) d.Set(p, "");
  d.Set(kFirstPile, Card(12, 0) + " " + Card(12, 2));
  d.Set(kFirstPile + 7, Card(12, 3) + " " + Card(12, 1));
  // Each pile is tapped twice, since its upper King has to go before the lower one can. The check
  // before each tap makes sure that the win isn't declared until the 104th card is home.
  for (const int pile : {8, 8, 15, 15}) {
    EXPECT_FALSE(d.State()["won"].get<bool>());
    d.Ask("tap " + std::to_string(pile));
  }
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Box Kite", "Wins"), 1);

  d.Ask("deal 3");
  // The Six and the Ten are not neighbours, neither fits on the King, and an empty pile takes no
  // card, so nothing can be played.
  d.Lay({{0, Card(12, 0)}, {kFirstPile, Card(5, 0)}, {kFirstPile + 1, Card(9, 1)}});
  d.Settle(kFirstPile);
  EXPECT_TRUE(d.State()["inProgress"].get<bool>());
  EXPECT_TRUE(d.State()["movesLeft"].get<bool>());
}

TEST(BoxKitePlayTest, ASavedGameKeepsTheRedealsAndDamagedOnesAreRefused) {
  TableDriver d;
  d.Ask("game 68");
  d.Ask("deal 11");
  // One of the two redeals is used before saving, so the trailer has a count other than 0 to
  // carry.
  d.Ask("tap 20");
  const Json saved = d.State();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("St Helena");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));

  d.Ask("game 68");  // a fresh game object takes the file back
  Json loaded = d.State();
  EXPECT_TRUE(loaded["inProgress"].get<bool>());
  for (std::size_t p = 0; p < saved["piles"].size(); ++p) {
    EXPECT_EQ(loaded["piles"][p]["cards"], saved["piles"][p]["cards"]) << "pile " << p;
  }
  d.Ask("tap 20");  // the one redeal left
  EXPECT_NE(d.State()["piles"][kStock]["flags"].get<int>() & 0x08, 0);
  const Json spent = d.Table();
  d.Ask("tap 20");
  EXPECT_EQ(d.Table(), spent);

  // Two redeals are the limit, so 3 is one more than a game can reach, and a negative count can't
  // arise at all. Both changes touch only the third word from the end.
  std::vector<std::int32_t> tooMany = words;
  tooMany[tooMany.size() - 3] = 3;
  std::vector<std::int32_t> negative = words;
  negative[negative.size() - 3] = -1;
  const std::vector<std::vector<std::int32_t>> damaged = {
      testing::MoveSavedCard(words, kFirstPile, kTransit),
      std::vector<std::int32_t>(words.begin(), words.end() - 1),
      tooMany,
      negative,
  };
  for (const auto& bad : damaged) {
    // Each damaged version replaces the whole save file, and all of them derive from the same
    // intact words.
    testing::WriteWords(file, bad);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    const Json refused = d.State();
    EXPECT_FALSE(refused["inProgress"].get<bool>());
    for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
    // Clears any file of that name left beside the save before the next round. If there is none,
    // remove just returns false.
    std::filesystem::remove(file.string() + ".bad");
  }
}

}  // namespace
}  // namespace solvenna
