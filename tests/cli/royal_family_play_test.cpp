// Royal Family, Indefatigable and Bisley played through the headless driver: the deal with the
// foundation bases, layout, the building rules, the redeals and their undo, taps that send a
// card home, no automatic moves, the win and the saved game's trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// Each test drives the game through text commands on a TableDriver and then reads the outcome back
// as JSON state, pile contents or saved words. A test opens a numbered deal, usually replaces it
// with a small hand-laid position, makes one or two drags or taps, and compares counts or whole
// tables. The three variants share one pile order, so a single table of game descriptions turns
// foundation, column and stock numbers into pile indexes. Game choice has to come before the deal,
// and the deal before any laid position. Drivers are mostly made afresh for each case, so redeals
// used and stored wins do not leak between cases.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
// Ranks count from 0, so rank 1 is the Two, 3 the Four and 11 the Queen. A card number modulo 13
// gives its rank back.
constexpr int kAce = 0;
constexpr int kKing = 12;
// Single bits of the flags word that the state reports for a pile. The tests mask them one by one,
// so other bits in the word do not matter.
constexpr int kOutlineFlag = 0x01;
constexpr int kCrossFlag = 0x08;
constexpr int kHitTestFlag = 0x20;

// Piles are numbered foundations first, then twelve columns, the stock and the transit pile. With
// 4 foundations the columns are 4 to 15, the stock 16 and the transit pile 17; with Bisley's 8
// they are 8 to 19, 20 and 21. Tests that write bare pile numbers rely on this order.
struct Game {
  int id;
  const char* name;
  int foundations;  // also the index of the first column
  int base;         // rank dealt onto foundations 0..3
  // How many times the stock may be tapped to redeal. Zero means the stock shows its cross from
  // the start.
  int redeals;
  int Column(int i) const { return foundations + i; }
  int Stock() const { return foundations + 12; }
  int Transit() const { return foundations + 13; }
};

constexpr Game kRoyalFamily{84, "Royal Family", 4, kKing, 1};
constexpr Game kIndefatigable{85, "Indefatigable", 4, kAce, 2};
constexpr Game kBisley{86, "Bisley", 8, kAce, 0};
constexpr Game kGames[] = {kRoyalFamily, kIndefatigable, kBisley};

// The card number as text, ready to be joined with spaces into the pile strings that Lay and Set
// take, bottom card first.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// The separator goes in front of each card but the first, so an empty list gives an empty string,
// the notation for an empty pile.
std::string Join(const std::vector<std::string>& cards) {
  std::string text;
  for (const std::string& c : cards) text += (text.empty() ? "" : " ") + c;
  return text;
}

// The fixed default number makes a test start from the same deal on each run. Tests that lay their
// own cards still need this call, because it selects the game and starts play.
TableDriver* Open(TableDriver& d, const Game& g, int number = 7) {
  d.Ask("game " + std::to_string(g.id));
  d.Ask("deal " + std::to_string(number));
  return &d;
}

TEST(RoyalFamilyPlayTest, EachVariantDealsItsBasesFirstThenFourFaceUpCardsAColumn) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    Open(d, g);
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), g.Transit() + 1);
    // The suits in which the deal fills foundations 0 to 3. This belongs to the deal only: other
    // tests put different suits on the same foundations, since an empty one takes its base rank in
    // whatever suit comes.
    const int suits[] = {kClubs, kDiamonds, kHearts, kSpades};
    for (int f = 0; f < 4; ++f) {
      const Json& cards = s["piles"][f]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "foundation " << f;
      EXPECT_EQ(cards[0][0], CardId(g.base, suits[f]));
      EXPECT_EQ(cards[0][1], 0);
      EXPECT_EQ(s["piles"][f]["marker"], g.base);
    }
    // Runs only for Bisley, whose foundations 4 to 7 start empty and wait for Kings. With four
    // foundations the loop has no turns.
    for (int f = 4; f < g.foundations; ++f) {
      EXPECT_TRUE(s["piles"][f]["cards"].empty());
      EXPECT_EQ(s["piles"][f]["marker"], kKing) << "foundation " << f;
    }
    // Twelve columns of four make 48 cards, which with the four bases is the full pack of 52.
    for (int c = 0; c < 12; ++c) {
      const Json& cards = s["piles"][g.Column(c)]["cards"];
      ASSERT_EQ(cards.size(), 4u) << "column " << c;
      for (const Json& card : cards) {
        EXPECT_EQ(card[1], 0);
        // All four cards of the base rank are already on the foundations, so none may turn up in a
        // column.
        EXPECT_NE(card[0].get<int>() % 13, g.base);
      }
    }
    const Json& stock = s["piles"][g.Stock()];
    EXPECT_TRUE(stock["cards"].empty());
    const int flags = stock["flags"].get<int>();
    // The stock is empty in every variant, so its flags alone tell whether a redeal is left: a
    // cross and no hit testing when there is none, an outline and hit testing when there is.
    EXPECT_EQ((flags & kCrossFlag) != 0, g.redeals == 0);
    EXPECT_EQ((flags & kOutlineFlag) != 0, g.redeals > 0);
    EXPECT_EQ((flags & kHitTestFlag) != 0, g.redeals > 0);
    EXPECT_EQ(s["undo"], 0);
    EXPECT_TRUE(s["inProgress"].get<bool>());
  }
}

TEST(RoyalFamilyPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  // Expected corners follow from slot and row steps. At 240 wide, slot 7 is 5 + 7 * 29 = 208, and
  // foundation 3 lies three steps of 46 below the first, 5 + 3 * 46 = 143. At 480 wide the
  // foundation step doubles to 92, so the same pile is at 10 + 3 * 92 = 286.
  const Case cases[] = {
      // Eight slots 29 apart from x = 5; rows at y = 5 and 120.
      {240, 291, 84, 16, 5, 5},     // stock
      {240, 291, 84, 4, 34, 5},     // column 0
      {240, 291, 84, 9, 179, 5},    // column 5
      {240, 291, 84, 10, 34, 120},  // column 6
      {240, 291, 85, 15, 179, 120},
      {240, 291, 84, 0, 208, 5},  // foundations down the last slot
      {240, 291, 84, 3, 208, 143},
      // Bisley: columns from the first slot, two foundation slots, the stock at the bottom.
      {240, 291, 86, 8, 5, 5},
      {240, 291, 86, 14, 5, 120},
      {240, 291, 86, 0, 179, 5},
      {240, 291, 86, 7, 208, 143},
      {240, 291, 86, 20, 106, 236},
      // 480 wide, scale 2: slots 59 apart from x = 6.
      {480, 582, 84, 16, 6, 10},
      {480, 582, 84, 10, 65, 240},
      {480, 582, 84, 3, 419, 286},
      {480, 582, 86, 4, 419, 10},
      {480, 582, 86, 20, 213, 472},
  };
  for (const Case& c : cases) {
    // The window size is fixed when the driver is built, so each case needs its own. No deal is
    // asked for: the positions are there once the game is chosen.
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(RoyalFamilyPlayTest, ColumnsTakeOneRankEitherWayByEachVariantsRule) {
  struct Case {
    const Game* game;
    // An empty string stands for an empty column.
    std::string target;
    std::string mover;  // the lifted card is the top one
    bool accepted;
  };
  const Case cases[] = {
      {&kRoyalFamily, C(5, kHearts), C(6, kSpades), true},
      {&kRoyalFamily, C(5, kHearts), C(4, kClubs), true},
      {&kRoyalFamily, C(5, kHearts), C(6, kDiamonds), false},
      {&kRoyalFamily, C(5, kHearts), C(7, kSpades), false},
      {&kIndefatigable, C(5, kHearts), C(6, kHearts), true},
      {&kIndefatigable, C(5, kHearts), C(4, kHearts), true},
      {&kIndefatigable, C(5, kHearts), C(6, kSpades), false},
      {&kBisley, C(5, kClubs), C(4, kClubs), true},
      {&kBisley, C(5, kClubs), C(6, kSpades), false},
      // An empty column takes any card except in Bisley.
      {&kRoyalFamily, "", C(9, kDiamonds), true},
      {&kIndefatigable, "", C(2, kSpades), true},
      {&kBisley, "", C(kKing, kSpades), false},
  };
  for (const Case& c : cases) {
    const Game& g = *c.game;
    SCOPED_TRACE(std::string(g.name) + ": [" + c.target + "] <- [" + c.mover + "]");
    TableDriver d;
    Open(d, g);
    const int target = g.Column(0);
    const int source = g.Column(1);
    // A Two of spades lies under the mover, so the mover has index 1 in the drag below and the
    // source column does not run empty.
    d.Lay({{target, c.target}, {source, C(1, kSpades) + " " + c.mover}});
    const int before = d.Count(target);
    d.Ask("drag " + std::to_string(source) + " 1 " + std::to_string(target));
    // A refused drop sends the card back, so the target's count tells acceptance from refusal,
    // also for an empty target, where it goes from 0 to 1 or stays 0.
    EXPECT_EQ(d.Count(target), c.accepted ? before + 1 : before);
  }
  // Only the top card is lifted.
  TableDriver d;
  Open(d, kRoyalFamily);
  // The Seven of spades would fit on the Six of hearts, as the first case above shows. Here a Two
  // covers it, so the refusal can only come from its not being the top card.
  d.Lay({{4, C(5, kHearts)}, {5, C(6, kSpades) + " " + C(1, kClubs)}});
  EXPECT_FALSE(d.Ask("drag 5 0 4").value("dragged", false));
  EXPECT_EQ(d.Count(4), 1);
}

TEST(RoyalFamilyPlayTest, FoundationsBuildFromTheirBaseInSuit) {
  struct Case {
    const Game* game;
    int foundation;
    std::string cards;
    std::string mover;
    bool accepted;
  };
  const Case cases[] = {
      // Royal Family builds down from the King.
      {&kRoyalFamily, 0, C(kKing, kClubs), C(11, kClubs), true},
      {&kRoyalFamily, 0, C(kKing, kClubs), C(11, kSpades), false},
      {&kRoyalFamily, 0, "", C(kKing, kHearts), true},
      {&kRoyalFamily, 0, "", C(kAce, kHearts), false},
      // Indefatigable and Bisley build up from the Ace.
      {&kIndefatigable, 1, C(kAce, kHearts), C(1, kHearts), true},
      // Only Royal Family also takes the card below the top (as on a position built by hand).
      {&kIndefatigable, 1, C(4, kHearts), C(3, kHearts), false},
      {&kRoyalFamily, 1, C(4, kHearts), C(3, kHearts), true},
      {&kRoyalFamily, 1, C(4, kHearts), C(5, kHearts), true},
      {&kIndefatigable, 1, "", C(kAce, kSpades), true},
      {&kIndefatigable, 1, "", C(kKing, kSpades), false},
      {&kBisley, 2, "", C(kAce, kDiamonds), true},
      {&kBisley, 2, "", C(kKing, kDiamonds), false},
      // Bisley's other four take any King, then build down in its suit.
      {&kBisley, 4, "", C(kKing, kHearts), true},
      {&kBisley, 7, "", C(kKing, kClubs), true},
      {&kBisley, 5, "", C(kAce, kClubs), false},
      {&kBisley, 5, C(kKing, kHearts), C(11, kHearts), true},
      {&kBisley, 5, C(kKing, kHearts), C(11, kDiamonds), false},
      {&kBisley, 5, C(kKing, kHearts) + " " + C(11, kHearts), C(kKing, kHearts), false},
  };
  // Laid positions need not be possible in real play. The last case has the King of hearts both in
  // the foundation and in the column, to show that a King foundation does not build upward again
  // from its Queen.
  for (const Case& c : cases) {
    const Game& g = *c.game;
    SCOPED_TRACE(std::string(g.name) + " foundation " + std::to_string(c.foundation) + ": [" +
                 c.cards + "] <- " + c.mover);
    TableDriver d;
    Open(d, g);
    const int column = g.Column(0);
    // The mover is alone in its column, hence index 0 in the drag.
    d.Lay({{c.foundation, c.cards}, {column, c.mover}});
    const int before = d.Count(c.foundation);
    d.Ask("drag " + std::to_string(column) + " 0 " + std::to_string(c.foundation));
    EXPECT_EQ(d.Count(c.foundation), c.accepted ? before + 1 : before);
  }
}

TEST(RoyalFamilyPlayTest, BisleyPassesATopCardBetweenTheFoundationsOfASuit) {
  TableDriver d;
  Open(d, kBisley);
  // The whole suit is split three ways: Ace to Three on foundation 0, the nine cards King to Five
  // on foundation 4, and the Four in the first column. The Four fits both foundations, and once on
  // the King pile it is the tenth card, index 9.
  d.Lay({{0, Join({C(0, kSpades), C(1, kSpades), C(2, kSpades)})},
         {4, Join({C(kKing, kSpades), C(11, kSpades), C(10, kSpades), C(9, kSpades), C(8, kSpades),
                   C(7, kSpades), C(6, kSpades), C(5, kSpades), C(4, kSpades)})},
         {8, C(3, kSpades)}});
  d.Ask("drag 8 0 4");  // the Four onto the King foundation's Five
  EXPECT_EQ(d.Count(4), 10);
  d.Ask("drag 4 9 0");  // and back onto the Ace foundation's Three
  EXPECT_EQ(d.Cards(0), Join({C(0, kSpades), C(1, kSpades), C(2, kSpades), C(3, kSpades)}));
  EXPECT_EQ(d.Count(4), 9);
}

TEST(RoyalFamilyPlayTest, ATapSendsAColumnsTopCardToTheFirstFoundationTakingIt) {
  TableDriver d;
  Open(d, kBisley);
  // Foundation 4 is left empty between the Ace piles and the King of hearts on 5, so a tap has to
  // pass over a place that takes only Kings when the card is a Queen.
  d.Lay({{0, C(kAce, kSpades)},
         {1, C(kAce, kHearts)},
         {5, C(kKing, kHearts)},
         {8, C(11, kHearts) + " " + C(1, kHearts)},
         {9, C(kKing, kClubs)}});
  d.Ask("tap 8 0");  // below the top: nothing
  EXPECT_EQ(d.Count(8), 2);
  // Without a card index the tap means the top card. Foundation 0 refuses the Two of hearts for
  // its suit, so it goes on to foundation 1.
  d.Ask("tap 8");
  EXPECT_EQ(d.Cards(1), C(kAce, kHearts) + " " + C(1, kHearts));
  d.Ask("tap 8");  // the Queen goes on the King of its suit, not the first free King place
  EXPECT_EQ(d.Cards(5), C(kKing, kHearts) + " " + C(11, kHearts));
  d.Ask("tap 9");  // a King takes the first empty King place
  EXPECT_EQ(d.Cards(4), C(kKing, kClubs));
  d.Ask("undo");
  EXPECT_EQ(d.Cards(9), C(kKing, kClubs));
  // A card no foundation takes, and an empty column, stay as they are.
  d.Lay({{0, C(kAce, kSpades)}, {8, C(5, kHearts)}});
  const Json table = d.Table();
  d.Ask("tap 8");
  d.Ask("tap 9");
  EXPECT_EQ(d.Table(), table);
}

TEST(RoyalFamilyPlayTest, ARedealGathersTheColumnsAndDealsThemOutAgainUnshuffled) {
  TableDriver d;
  Open(d, kRoyalFamily);
  // Column 0 holds a; column 1 holds b under c. The gathering takes the highest layer first
  // (c, then a, then b), so b is on top of the stock and goes to column 0.
  const std::string a = C(3, kHearts), b = C(4, kSpades), c = C(8, kClubs);
  d.Lay({{0, C(kKing, kClubs)}, {4, a}, {5, b + " " + c}});
  const Json before = d.Table();
  // One tap does both halves, gathering into the stock and dealing out. Dealing from the top of
  // the stock gives b, a, c to columns 0, 1 and 2, and the stock ends empty.
  d.Ask("tap 16");
  EXPECT_EQ(d.Cards(4), b);
  EXPECT_EQ(d.Cards(5), a);
  EXPECT_EQ(d.Cards(6), c);
  for (int col = 7; col < 16; ++col) EXPECT_EQ(d.Count(col), 0);
  EXPECT_EQ(d.Count(16), 0);
  // Royal Family's only redeal is now spent, so the cross appears.
  EXPECT_NE(d.State()["piles"][16]["flags"].get<int>() & kCrossFlag, 0);
  const Json redealt = d.Table();
  d.Ask("tap 16");
  EXPECT_EQ(d.Table(), redealt) << "the one redeal is used";

  // One undo takes back both moves and gives the redeal back.
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before);
  EXPECT_EQ(d.State()["piles"][16]["flags"].get<int>() & kCrossFlag, 0);
  // The redeal does not shuffle, so tapping again after the undo must give exactly the same table.
  d.Ask("tap 16");
  EXPECT_EQ(d.Table(), redealt);
}

TEST(RoyalFamilyPlayTest, AFullRedealGivesEveryColumnFourCardsFaceUpInTurn) {
  TableDriver d;
  Open(d, kRoyalFamily, 12);
  // The cards change columns in a redeal, so both lists are sorted before they are compared. Equal
  // lists mean that none of the 48 cards was lost or doubled.
  std::vector<int> all;
  const Json dealt = d.State();
  for (int col = 4; col < 16; ++col) {
    for (const Json& card : dealt["piles"][col]["cards"]) all.push_back(card[0].get<int>());
  }
  d.Ask("tap 16");
  const Json s = d.State();
  std::vector<int> after;
  for (int col = 4; col < 16; ++col) {
    const Json& cards = s["piles"][col]["cards"];
    ASSERT_EQ(cards.size(), 4u);
    for (const Json& card : cards) {
      EXPECT_EQ(card[1], 0);
      after.push_back(card[0].get<int>());
    }
  }
  std::sort(all.begin(), all.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, all);
}

TEST(RoyalFamilyPlayTest, IndefatigableRedealsTwiceAndBisleyNever) {
  TableDriver d;
  Open(d, kIndefatigable);
  const int stock = kIndefatigable.Stock();
  for (int k = 1; k <= 3; ++k) {
    // The position is laid anew for each tap, but the count of redeals used carries on, or the
    // third tap would redeal too. Two cards in one column make a redeal visible: they spread over
    // two columns, while a refused tap leaves both where they are.
    d.Lay({{4, C(5, kHearts) + " " + C(9, kClubs)}});
    d.Ask("tap " + std::to_string(stock));
    const bool redealt = d.Count(4) == 1;  // the two cards now lie in columns 0 and 1
    EXPECT_EQ(redealt, k <= 2) << "tap " << k;
    // The cross comes with the second redeal, not with the first refused tap.
    EXPECT_EQ((d.State()["piles"][stock]["flags"].get<int>() & kCrossFlag) != 0, k >= 2);
  }
  // The same driver switches to another game here. The new deal must leave Bisley's stock dead,
  // whatever was used before.
  Open(d, kBisley);
  const Json table = d.Table();
  d.Ask("tap " + std::to_string(kBisley.Stock()));
  EXPECT_EQ(d.Table(), table);
}

TEST(RoyalFamilyPlayTest, NoCardGoesHomeByItselfEvenWithAutocompleteOn) {
  TableDriver d;
  Open(d, kIndefatigable);
  // Two cards could go home at once: the Two of spades onto its Ace, and the Ace of hearts onto an
  // empty foundation.
  d.Lay({{0, C(kAce, kSpades)}, {4, C(1, kSpades)}, {5, C(kAce, kHearts)}, {6, C(7, kClubs)}});
  // A real move to an empty column, after which an automatic move would have its chance. The count
  // of pile 7 proves that the move took place.
  d.Ask("drag 6 0 7");
  EXPECT_EQ(d.Count(7), 1);
  EXPECT_EQ(d.Count(4), 1);
  EXPECT_EQ(d.Count(5), 1);
  EXPECT_EQ(d.Count(0), 1);
}

TEST(RoyalFamilyPlayTest, AllCardsHomeWinAndADeadEndIsNeverLost) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    Open(d, g);
    d.Lay({});
    const int suits[] = {kSpades, kClubs, kHearts, kDiamonds};
    for (int f = 0; f < 4; ++f) {
      std::vector<std::string> run;
      for (int k = 0; k < 12; ++k) {
        // Twelve cards in the variant's own direction: King down to Two for a King base, Ace up to
        // Queen for an Ace base. Each suit then lacks just one card, an Ace or a King, which is
        // put in a column below.
        run.push_back(C(g.base == kKing ? kKing - k : k, suits[f]));
      }
      d.Set(f, Join(run));
    }
    d.Set(g.Column(0), C(g.base == kKing ? kAce : kKing, kSpades));
    d.Set(g.Column(1), C(g.base == kKing ? kAce : kKing, kClubs));
    d.Set(g.Column(2), C(g.base == kKing ? kAce : kKing, kHearts));
    d.Set(g.Column(3), C(g.base == kKing ? kAce : kKing, kDiamonds));
    // Dropping the card on its own column changes nothing on the table, so the state read next is
    // still one tap per suit away from the win.
    d.Ask("drag " + std::to_string(g.Column(3)) + " 0 " + std::to_string(g.Column(3)));
    EXPECT_TRUE(d.State()["movesLeft"].get<bool>()) << "never declared lost";
    EXPECT_TRUE(d.State()["inProgress"].get<bool>());
    // Each tap finds the foundation of its own suit. In Bisley the Kings finish the Ace
    // foundations, which come before the empty King places, so the game is won with foundations 4
    // to 7 empty.
    for (int col = 0; col < 4; ++col) d.Ask("tap " + std::to_string(g.Column(col)));
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(RoyalFamilyPlayTest, ASavedGameKeepsTheRedealsUsed) {
  TableDriver d;
  Open(d, kIndefatigable);
  d.Ask("tap 16");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Indefatigable"));
  ASSERT_GE(words.size(), 4u);
  // The second of the last four words is the number of redeals used, here 1 after a single tap on
  // the stock.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  // No cross after loading, because one of the two redeals is still left.
  EXPECT_EQ(d.State()["piles"][16]["flags"].get<int>() & kCrossFlag, 0);
  d.Ask("tap 16");  // the second redeal is still there
  EXPECT_NE(d.State()["piles"][16]["flags"].get<int>() & kCrossFlag, 0);
  // Saved again with both redeals used: the cross must come back from the loaded count, and a
  // further tap must do nothing.
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_NE(d.State()["piles"][16]["flags"].get<int>() & kCrossFlag, 0);
  const Json used = d.Table();
  d.Ask("tap 16");
  EXPECT_EQ(d.Table(), used);
}

TEST(RoyalFamilyPlayTest, ASavedGameTheGameCannotHaveWrittenIsRefused) {
  struct Case {
    const Game* game;
    std::int32_t redeals;
    bool loaded;
  };
  const Case cases[] = {
      {&kRoyalFamily, 1, true},   {&kRoyalFamily, 2, false},   {&kRoyalFamily, -1, false},
      {&kIndefatigable, 2, true}, {&kIndefatigable, 3, false}, {&kBisley, 1, false},
  };
  for (const Case& c : cases) {
    const Game& g = *c.game;
    SCOPED_TRACE(std::string(g.name) + " redeals " + std::to_string(c.redeals));
    TableDriver d;
    Open(d, g);
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
    // Third word from the end, the redeals used. It is accepted up to the variant's own limit, so
    // 2 loads in Indefatigable but not in Royal Family, and a negative count is refused.
    words[words.size() - 3] = c.redeals;
    testing::WriteWords(d.SaveFile(g.name), words);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    // A refused load does not fall back to the deal that was on the table: no game is in progress
    // afterwards.
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
  }
  // Saves a real Royal Family deal, lets the given function alter its words, and expects the load
  // to fail and leave every pile empty.
  auto attempt = [](auto&& change) {
    TableDriver d;
    Open(d, kRoyalFamily);
    d.Ask("save");
    testing::WriteWords(d.SaveFile("Royal Family"),
                        change(testing::ReadWords(d.SaveFile("Royal Family"))));
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    const Json s = d.State();
    EXPECT_FALSE(s["inProgress"].get<bool>());
    for (const Json& pile : s["piles"]) EXPECT_TRUE(pile["cards"].empty());
  };
  // One word short at the end, so the trailer is incomplete.
  attempt([](std::vector<std::int32_t> w) {
    w.pop_back();
    return w;
  });
  // The transit pile may not hold a card in a saved game, even when that card has been taken from
  // a column.
  attempt([](std::vector<std::int32_t> w) {
    return testing::MoveSavedCard(std::move(w), kRoyalFamily.Column(0), kRoyalFamily.Transit());
  });
}

}  // namespace
}  // namespace solvenna
