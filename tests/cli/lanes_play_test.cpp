// Lanes, Q.C., Thirty Six and Floradora played through the headless driver: the deal (Lanes's
// Aces first), layout, the building and lifting rules, Q.C.'s waste feeding the columns,
// Floradora's King pile, the redeal and its undo, automatic play, the dead end, the win and the
// saved-game trailer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
constexpr int kQueen = 11;
constexpr int kKing = 12;

// Works out the pile numbers of the four games from the fields that differ. Columns come first at
// 0 to 5, then the foundations, waste, stock, the King pile where there is one, and transit last.
// With four foundations Lanes has its waste at 10, stock at 11 and transit at 12; Floradora has
// 14, 15 and 17, with the King pile at 16. KingPile() means something only when kingPile is set,
// since in the other games its number is that of the transit pile.
struct Game {
  int id;
  const char* name;
  int foundations;
  int redeals;
  bool kingPile;
  int Column(int i) const { return i; }
  int Foundation(int j) const { return 6 + j; }
  int Waste() const { return 6 + foundations; }
  int Stock() const { return Waste() + 1; }
  int KingPile() const { return Waste() + 2; }
  int Transit() const { return Waste() + (kingPile ? 3 : 2); }
};

constexpr Game kLanes{102, "Lanes", 4, 1, false};
constexpr Game kQC{103, "Q.C.", 8, 1, false};
constexpr Game kThirtySix{104, "Thirty Six", 4, 0, false};
constexpr Game kFloradora{105, "Floradora", 8, 0, true};
constexpr Game kGames[] = {kLanes, kQC, kThirtySix, kFloradora};

// Turns automatic play off for the four games, so that a card laid by a test does not go up to a
// foundation by itself. The settings are keyed by the game's name.
Json ManualFamily() {
  Json settings = Json::object();
  for (const Game& g : kGames) settings[g.name] = {{"Autocomplete", 0}};
  return settings;
}

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
std::string P(int pile) { return std::to_string(pile); }

// Ace up to `top` of `suit`.
std::string UpFromAce(int suit, int top) {
  // The top rank is included, so UpFromAce(kSpades, 3) gives four cards, Ace to Four.
  std::string cards;
  for (int r = 0; r <= top; ++r) cards += (r ? " " : "") + C(r, suit);
  return cards;
}

void Open(TableDriver& d, const Game& g, int number = 1) {
  d.Ask("game " + std::to_string(g.id));
  d.Ask("deal " + std::to_string(number));
}

bool Crossed(TableDriver& d, const Game& g) {
  return (d.State()["piles"][g.Stock()]["flags"].get<int>() & pileflag::kCross) != 0;
}

// Every column holds a Jack or a Ten, so nothing lands in an empty column behind a test's back.
std::vector<std::pair<int, std::string>> FullColumns() {
  std::vector<std::pair<int, std::string>> piles;
  // Jacks and two Tens the tests never lay themselves (a one-deck game holds each card once).
  constexpr int kCards[6][2] = {{10, kSpades},   {10, kClubs}, {10, kHearts},
                                {10, kDiamonds}, {9, kSpades}, {9, kDiamonds}};
  // Entry i is column i, and the tests count on that when they overwrite piles[0].second. Further
  // piles are added at the end and leave these positions alone.
  for (int i = 0; i < 6; ++i) piles.emplace_back(i, C(kCards[i][0], kCards[i][1]));
  return piles;
}

void LayWith(TableDriver& d, const std::vector<std::pair<int, std::string>>& piles) {
  const int count = static_cast<int>(d.State()["piles"].size());
  // The deal has filled the table, so every pile is emptied before the listed ones are set, and a
  // pile left out of the list ends up empty. The number of piles comes from the state because it
  // is not the same in the four games.
  for (int p = 0; p < count; ++p) d.Set(p, "");
  for (const auto& [pile, cards] : piles) d.Set(pile, cards);
}

TEST(LanesPlayTest, EachVariantDealsItsColumnsFaceUpAndLanesStartsWithTheAces) {
  struct Case {
    Game game;
    int perColumn;
    int stock;
    bool crossed;
  };
  // The cards add up to one or two decks: Lanes has 6 * 3 + 4 Aces + 30 = 52, Floradora 6 * 6 + 68
  // = 104. The stock is crossed from the start in the two games without a redeal.
  const Case cases[] = {
      {kLanes, 3, 30, false},
      {kQC, 4, 80, false},
      {kThirtySix, 6, 16, true},
      {kFloradora, 6, 68, true},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(g.name);
    Open(d, g, 6);
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), g.Transit() + 1);
    for (int i = 0; i < 6; ++i) {
      const Json& column = s["piles"][g.Column(i)];
      ASSERT_EQ(static_cast<int>(column["cards"].size()), c.perColumn) << "column " << i;
      for (const Json& card : column["cards"]) EXPECT_EQ(card[1], 0);
      EXPECT_EQ(column["marker"], 17);
    }
    // The Aces are not dealt in the order of the suit constants, so a plain loop from 0 to 3 would
    // expect the wrong ones.
    const int aceSuits[] = {kClubs, kDiamonds, kHearts, kSpades};
    for (int j = 0; j < g.foundations; ++j) {
      const Json& f = s["piles"][g.Foundation(j)];
      EXPECT_EQ(f["marker"], 0);
      if (g.id == kLanes.id) {
        ASSERT_EQ(f["cards"].size(), 1u);
        EXPECT_EQ(f["cards"][0][0], CardId(kAce, aceSuits[j])) << "foundation " << j;
        EXPECT_EQ(f["cards"][0][1], 0);
      } else {
        EXPECT_TRUE(f["cards"].empty());
      }
    }
    EXPECT_EQ(s["piles"][g.Waste()]["marker"], 16);
    EXPECT_EQ(d.Count(g.Waste()), 0);
    ASSERT_EQ(d.Count(g.Stock()), c.stock);
    for (const Json& card : s["piles"][g.Stock()]["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(Crossed(d, g), c.crossed);
    if (g.kingPile) {
      EXPECT_EQ(s["piles"][g.KingPile()]["marker"], 12);
    }
  }
}

TEST(LanesPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height;
    Game game;
    int pile, x, y;
  };
  // The one-deck places are not simply doubled at scale 2: the sixth stands at 5 + 5 * 40 = 205
  // and at 10 + 5 * 81 = 415. Q.C. begins its columns at the third of its eight places, 5 + 2 * 29
  // = 63.
  const Case cases[] = {
      // One deck: six places 40 apart from 5 (81 apart from 10 at scale 2).
      {240, 291, kLanes, 0, 5, 51},
      {240, 291, kLanes, 5, 205, 51},
      {240, 291, kLanes, kLanes.Stock(), 5, 5},
      {240, 291, kLanes, kLanes.Waste(), 45, 5},
      {240, 291, kLanes, kLanes.Foundation(0), 85, 5},
      {240, 291, kLanes, kLanes.Foundation(3), 205, 5},
      {480, 582, kThirtySix, 5, 415, 102},
      {480, 582, kThirtySix, kThirtySix.Foundation(0), 172, 10},
      // Two decks: eight places 29 apart from 5 (58 apart from 10 at scale 2).
      {240, 291, kQC, kQC.Foundation(7), 208, 5},
      {240, 291, kQC, 0, 63, 51},
      {240, 291, kQC, kQC.Stock(), 5, 51},
      {240, 291, kQC, kQC.Waste(), 5, 97},
      {240, 291, kFloradora, kFloradora.KingPile(), 5, 51},
      {240, 291, kFloradora, kFloradora.Stock(), 34, 51},
      {240, 291, kFloradora, kFloradora.Waste(), 34, 97},
      {480, 582, kFloradora, kFloradora.Stock(), 68, 102},
      {480, 582, kFloradora, kFloradora.Waste(), 68, 194},
      {480, 582, kFloradora, kFloradora.Foundation(7), 416, 10},
      {480, 582, kQC, 5, 416, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game.name) + " " + std::to_string(c.width) + " pile " +
                 std::to_string(c.pile));
    TableDriver d(ManualFamily(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game.id));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
}

TEST(LanesPlayTest, EachVariantBuildsItsColumnsByItsOwnRuleAndThirtySixLiftsRuns) {
  struct Case {
    Game game;
    std::string target;
    std::string mover;  // on top of a card that stays behind
    int index;          // of the lifted card in the mover's column
    bool lifts;
    bool accepted;
  };
  const std::string mixedRun = C(8, kHearts) + " " + C(7, kSpades) + " " + C(6, kDiamonds);
  // The index counts from the King put under the mover, so 1 is the mover's first card. From
  // mixedRun, index 1 lifts Nine, Eight and Seven onto the Ten, while index 2 lifts Eight and
  // Seven, and an Eight does not fit on a Ten. The Nine with a Seven on it is refused at the
  // pick-up because a rank is skipped.
  const Case cases[] = {
      {kLanes, C(8, kSpades), C(7, kHearts), 1, true, true},
      {kLanes, C(8, kDiamonds), C(7, kHearts), 1, true, false},
      {kLanes, C(8, kSpades), C(6, kHearts), 1, true, false},
      {kQC, C(8, kHearts), C(7, kHearts), 1, true, true},
      {kQC, C(8, kDiamonds), C(7, kHearts), 1, true, false},
      {kQC, C(8, kSpades), C(7, kHearts), 1, true, false},
      {kFloradora, C(8, kHearts), C(7, kHearts), 1, true, true},
      {kFloradora, C(8, kClubs), C(7, kSpades), 1, true, true},
      {kThirtySix, C(8, kHearts), C(7, kSpades), 1, true, true},
      {kThirtySix, C(8, kHearts), C(8, kSpades), 1, true, false},
      // An empty column takes any card.
      {kLanes, "", C(4, kDiamonds), 1, true, true},
      {kQC, "", C(11, kClubs), 1, true, true},
      // Thirty Six moves a run down by one rank in any suits onto any card one above it.
      {kThirtySix, C(9, kClubs), mixedRun, 1, true, true},
      {kThirtySix, C(9, kClubs), mixedRun, 2, true, false},
      {kThirtySix, C(9, kClubs), C(8, kHearts) + " " + C(6, kDiamonds), 1, false, false},
      {kLanes, C(9, kClubs), C(8, kHearts) + " " + C(7, kSpades), 1, false, false},
      {kFloradora, C(9, kClubs), C(8, kHearts) + " " + C(7, kSpades), 1, false, false},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(std::string(g.name) + ": [" + c.target + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    Open(d, g);
    auto piles = FullColumns();
    piles[0].second = c.target;
    piles[1].second = C(12, kDiamonds) + " " + c.mover;
    LayWith(d, piles);
    const int before = d.Count(0);
    // The number lifted is taken before the drag, and the target has to grow by all of it:
    // mixedRun from index 1 moves 4 - 1 = 3 cards, so column 0 goes from 1 to 4.
    const int lifted = d.Count(1) - c.index;
    const Json answer = d.Ask("drag 1 " + std::to_string(c.index) + " 0");
    EXPECT_EQ(answer.value("dragged", false), c.lifts);
    EXPECT_EQ(d.Count(0), c.accepted ? before + lifted : before);
  }
}

TEST(LanesPlayTest, FoundationsTakeSingleCardsUpInSuitAndFloradorasKingsGoToTheirOwnPile) {
  {
    const Game& g = kThirtySix;
    TableDriver d(ManualFamily());
    Open(d, g);
    auto piles = FullColumns();
    piles[0].second = C(3, kHearts) + " " + C(1, kSpades) + " " + C(0, kHearts);
    piles[1].second = C(2, kDiamonds);
    piles.emplace_back(g.Foundation(1), C(0, kSpades));
    piles.emplace_back(g.Waste(), C(0, kClubs));
    LayWith(d, piles);
    // The run's lowest card would fit, but a foundation takes one card at a time.
    d.Ask("drag 0 1 " + P(g.Foundation(1)));
    EXPECT_EQ(d.Count(g.Foundation(1)), 1);
    d.Ask("tap 0 1");  // a lower card: nothing
    EXPECT_EQ(d.Count(0), 3);
    d.Ask("tap 0");  // the top card goes to the first foundation that takes it
    EXPECT_EQ(d.Cards(g.Foundation(0)), C(0, kHearts));
    d.Ask("drag 0 1 " + P(g.Foundation(2)));
    EXPECT_EQ(d.Count(g.Foundation(2)), 0) << "an empty foundation takes only an Ace";
    d.Ask("drag 0 1 " + P(g.Foundation(0)));
    EXPECT_EQ(d.Count(g.Foundation(0)), 1) << "another suit";
    d.Ask("tap 0");
    EXPECT_EQ(d.Cards(g.Foundation(1)), C(0, kSpades) + " " + C(1, kSpades));
    // The first two foundations hold the Ace of Hearts and the Two of Spades, so the Ace of Clubs
    // goes past them to the third.
    d.Ask("tap " + P(g.Waste()));
    EXPECT_EQ(d.Cards(g.Foundation(2)), C(0, kClubs));
    d.Ask("drag " + P(g.Foundation(1)) + " 1 1");  // a foundation's top card comes back down
    EXPECT_EQ(d.Cards(1), C(2, kDiamonds) + " " + C(1, kSpades));
  }
  {
    const Game& g = kFloradora;
    TableDriver d(ManualFamily());
    Open(d, g);
    auto piles = FullColumns();
    piles[0].second = C(kKing, kClubs);
    piles[1].second = C(kKing, kHearts);
    piles[2].second = C(kQueen, kHearts);
    // Ace to Jack leaves the Queen in column 2 as the next card, so the King of Hearts can be
    // tried on a foundation that lacks nothing but him. Twelve cards are the most a Floradora
    // foundation takes.
    piles.emplace_back(g.Foundation(0), UpFromAce(kHearts, 10));
    LayWith(d, piles);
    d.Ask("drag 0 0 " + P(g.Foundation(0)));
    d.Ask("drag 0 0 " + P(g.Foundation(1)));
    EXPECT_EQ(d.Count(0), 1) << "a King never goes on a foundation";
    d.Ask("tap 2");
    EXPECT_EQ(d.Count(g.Foundation(0)), 12);
    d.Ask("drag 1 0 " + P(g.Foundation(0)));
    EXPECT_EQ(d.Count(1), 1) << "not even on a Queen";
    d.Ask("tap 0");
    EXPECT_EQ(d.Cards(g.KingPile()), C(kKing, kClubs));
    d.Ask("drag 1 0 " + P(g.KingPile()));
    EXPECT_EQ(d.Cards(g.KingPile()), C(kKing, kClubs) + " " + C(kKing, kHearts));
    // Column 3 still holds the Jack of Diamonds from FullColumns.
    d.Ask("drag 3 0 " + P(g.KingPile()));
    EXPECT_EQ(d.Count(g.KingPile()), 2) << "the King pile takes only Kings";
  }
}

TEST(LanesPlayTest, QCsWasteFeedsAnEmptyOrFittingColumnByItself) {
  const Game& g = kQC;
  TableDriver d(ManualFamily());
  Open(d, g);
  auto piles = FullColumns();
  piles[0].second = C(7, kSpades);
  piles[1].second = C(6, kSpades);
  piles[2].second = C(5, kHearts);
  piles.emplace_back(g.Stock(), C(4, kHearts) + "d " + C(2, kClubs) + "d");
  piles.emplace_back(g.Waste(), C(1, kDiamonds));
  LayWith(d, piles);
  const Json before = d.Table();
  // The Seven onto the Eight empties column 1: the waste's top card moves in at once.
  d.Ask("drag 1 0 0");
  EXPECT_EQ(d.Cards(0), C(7, kSpades) + " " + C(6, kSpades));
  EXPECT_EQ(d.Cards(1), C(1, kDiamonds));
  EXPECT_EQ(d.Count(g.Waste()), 0);
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before) << "one undo takes both back";
  // A card turned up that fits a column goes there by itself; one that fits nothing stays.
  d.Ask("drag 1 0 0");
  d.Ask("tap " + P(g.Stock()));
  EXPECT_EQ(d.Cards(g.Waste()), C(2, kClubs));
  // The Five of Hearts moves on to the Six of its suit, and the Three of Clubs is the waste's top
  // again with no column to take it.
  d.Ask("tap " + P(g.Stock()));
  EXPECT_EQ(d.Cards(2), C(5, kHearts) + " " + C(4, kHearts));
  EXPECT_EQ(d.Cards(g.Waste()), C(2, kClubs));
}

TEST(LanesPlayTest, TheWasteIsTurnedOverOnceInLanesAndQCAndUndoGivesTheRedealBack) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    Open(d, g);
    // An Ace to play keeps the game going once the stock is used up.
    auto piles = FullColumns();
    piles[5].second = C(0, kDiamonds);
    piles.emplace_back(g.Stock(), C(2, kClubs) + "d " + C(3, kClubs) + "d");
    LayWith(d, piles);
    const std::string tap = "tap " + P(g.Stock());
    d.Ask(tap);
    d.Ask(tap);
    EXPECT_EQ(d.Cards(g.Waste()), C(3, kClubs) + " " + C(2, kClubs));
    EXPECT_EQ(Crossed(d, g), g.redeals == 0);
    // With the stock empty this tap is the redeal. Turning the waste over puts the Four of Clubs
    // back on top, so the stock is in its first order. The cross appears at once, as the one
    // redeal has gone.
    d.Ask(tap);
    if (g.redeals == 0) {
      EXPECT_EQ(d.Count(g.Stock()), 0) << "no redeal";
      continue;
    }
    EXPECT_EQ(d.Cards(g.Stock()), C(2, kClubs) + "d " + C(3, kClubs) + "d");
    EXPECT_TRUE(Crossed(d, g));
    d.Ask(tap);
    d.Ask(tap);
    d.Ask(tap);
    EXPECT_EQ(d.Count(g.Stock()), 0) << "the one redeal is used";
    // The tap on the empty stock changed nothing and so left nothing to undo. The three undos take
    // back the two draws and the redeal, which lifts the cross, and the next tap can turn the
    // waste over again.
    d.Ask("undo");
    d.Ask("undo");
    d.Ask("undo");
    EXPECT_FALSE(Crossed(d, g));
    d.Ask(tap);
    EXPECT_EQ(d.Count(g.Stock()), 2);
  }
}

TEST(LanesPlayTest, ACardGoesUpByItselfOnceTheFoundationsItMightServeHaveCaughtUp) {
  struct Case {
    Game game;
    std::vector<std::string> foundations;
    std::string card;
    bool up;
  };
  // The card waits for those one rank lower that could still be built on it. For the Five of
  // Spades these are the red Fours in Lanes, so Clubs may lag at the Ace, and the other Four of
  // Spades in Q.C., however high the red suits are. In Thirty Six and Floradora the Fours of the
  // four suits count, so Clubs at the Three stops it in Thirty Six. Floradora's Kings have their
  // own pile and go at once.
  const Case cases[] = {
      {kLanes,
       {UpFromAce(kSpades, 3), UpFromAce(kClubs, 0), UpFromAce(kHearts, 3),
        UpFromAce(kDiamonds, 3)},
       C(4, kSpades),
       true},
      {kLanes,
       {UpFromAce(kSpades, 3), UpFromAce(kClubs, 0), UpFromAce(kHearts, 3),
        UpFromAce(kDiamonds, 2)},
       C(4, kSpades),
       false},
      {kLanes,
       {UpFromAce(kSpades, 0), UpFromAce(kClubs, 0), UpFromAce(kHearts, 0),
        UpFromAce(kDiamonds, 0)},
       C(1, kHearts),
       true},
      {kQC, {UpFromAce(kSpades, 3), UpFromAce(kSpades, 3)}, C(4, kSpades), true},
      {kQC,
       {UpFromAce(kSpades, 3), UpFromAce(kSpades, 2), UpFromAce(kHearts, 8),
        UpFromAce(kDiamonds, 8)},
       C(4, kSpades),
       false},
      {kThirtySix,
       {UpFromAce(kSpades, 3), UpFromAce(kClubs, 3), UpFromAce(kHearts, 3),
        UpFromAce(kDiamonds, 3)},
       C(4, kSpades),
       true},
      {kThirtySix,
       {UpFromAce(kSpades, 3), UpFromAce(kClubs, 2), UpFromAce(kHearts, 9),
        UpFromAce(kDiamonds, 9)},
       C(4, kSpades),
       false},
      {kFloradora,
       {UpFromAce(kSpades, 3), UpFromAce(kClubs, 3), UpFromAce(kHearts, 3), UpFromAce(kDiamonds, 3),
        UpFromAce(kSpades, 3), UpFromAce(kClubs, 3), UpFromAce(kHearts, 3),
        UpFromAce(kDiamonds, 3)},
       C(4, kSpades),
       true},
      {kFloradora, {UpFromAce(kSpades, 3)}, C(4, kSpades), false},
      {kFloradora, {}, C(kKing, kHearts), true},
  };
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(std::string(g.name) + " " + c.card);
    TableDriver d;  // Autocomplete on
    Open(d, g);
    auto piles = FullColumns();
    piles[0].second = c.card;
    piles[1].second = C(kKing, kSpades) + " " + C(11, kDiamonds);
    for (std::size_t j = 0; j < c.foundations.size(); ++j) {
      piles.emplace_back(g.Foundation(static_cast<int>(j)), c.foundations[j]);
    }
    LayWith(d, piles);
    // No command moves a card here, so Settle gives automatic play its turn. In Q.C. the emptied
    // column stays empty because the waste has nothing to feed it.
    d.Settle(1);
    EXPECT_EQ(d.Count(0), c.up ? 0 : 1);
  }
}

TEST(LanesPlayTest, WithTheStockAndTheRedealUsedUpAndNoMoveLeftTheGameIsLostButThirtySixWaits) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    Open(d, g);
    // Ranks two apart: no card goes on another; Lanes's Aces take no Two, the others take no Ace.
    const int lowest = g.id == kLanes.id ? 2 : 1;
    std::vector<std::pair<int, std::string>> piles;
    // With i from 0 to 5 Lanes runs from Three to King and the others from Two to Queen. Stopping
    // at the Queen matters in Floradora, whose King pile would take a King and so leave a move.
    for (int i = 0; i < 6; ++i) piles.emplace_back(i, C(lowest + 2 * i, i % 4));
    if (g.id == kLanes.id) {
      for (int j = 0; j < 4; ++j) piles.emplace_back(g.Foundation(j), C(0, j));
    }
    piles.emplace_back(g.Waste(), C(lowest, kHearts));
    LayWith(d, piles);
    const std::string tap = "tap " + P(g.Stock());
    if (g.redeals > 0) {
      // The waste's one card goes back to the stock, so there is still something to draw and the
      // game is on. The next tap draws it and leaves no stock, no redeal and no move.
      d.Ask(tap);  // the redeal
      EXPECT_TRUE(d.State()["inProgress"].get<bool>());
      d.Ask(tap);
    } else {
      d.Settle(0);
    }
    const Json s = d.State();
    // Thirty Six stays in progress in such a position: movesLeft is true there although no card
    // fits anywhere, and no loss is counted.
    const bool lost = g.id != kThirtySix.id;
    EXPECT_EQ(s["inProgress"].get<bool>(), !lost);
    EXPECT_EQ(s["movesLeft"].get<bool>(), !lost);
    EXPECT_EQ(d.Stored(g.name, "Loses"), lost ? 1 : -1);
  }
}

TEST(LanesPlayTest, TheLastCardsWinTheGame) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    // Plain settings leave automatic play on, which the single tap below depends on.
    TableDriver d;
    Open(d, g);
    std::vector<std::pair<int, std::string>> piles;
    for (int j = 0; j < g.foundations; ++j)
      piles.emplace_back(g.Foundation(j), UpFromAce(j % 4, kQueen));
    // Two decks have eight Kings for six columns. The loop uses up both Kings of Spades and of
    // Clubs but one each of Hearts and Diamonds, which is why the last two are a Heart and a
    // Diamond.
    const int kingsOnColumns = g.foundations == 8 ? 6 : 4;
    for (int i = 0; i < kingsOnColumns; ++i) piles.emplace_back(i, C(kKing, i % 4));
    // The two decks' last two Kings: on Floradora's King pile, in Q.C.'s waste.
    if (g.foundations == 8) {
      piles.emplace_back(g.kingPile ? g.KingPile() : g.Waste(),
                         C(kKing, kHearts) + " " + C(kKing, kDiamonds));
    }
    LayWith(d, piles);
    d.Ask("tap 0");  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(LanesPlayTest, TheTrailerKeepsTheRedealAndTheMarkersAreSetAgainOnLoading) {
  const Game& g = kLanes;
  TableDriver d(ManualFamily());
  Open(d, g, 3);
  auto piles = FullColumns();
  piles.emplace_back(g.Waste(), C(4, kClubs) + " " + C(5, kClubs));
  LayWith(d, piles);
  d.Ask("tap " + P(g.Stock()));  // the redeal
  ASSERT_TRUE(Crossed(d, g));
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
  ASSERT_GE(words.size(), 4u);
  // Lanes keeps its redeal count in the first of the four trailer words, which the edits below
  // reach as words.size() - 4.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{1, 0, 0, 0}));

  // The marker word of column 0's record (after the five-word header: kind, count, marker).
  d.Ask("game 104");
  // The header takes indexes 0 to 4, so the record's kind is at 5, its count at 6 and its marker
  // at 7. The 3 written here has to give way to the game's own 17 on loading.
  words[7] = 3;
  testing::WriteWords(d.SaveFile(g.name), words);
  d.Ask("game 102");
  ASSERT_TRUE(d.State()["inProgress"].get<bool>());
  EXPECT_TRUE(Crossed(d, g));
  EXPECT_EQ(d.State()["piles"][0]["marker"], 17);
  EXPECT_EQ(d.Cards(g.Stock()), C(5, kClubs) + "d " + C(4, kClubs) + "d");

  // Lanes allows one redeal, so 2 is over the limit and -1 below it.
  for (const std::int32_t used : {2, -1}) {
    SCOPED_TRACE(used);
    words[words.size() - 4] = used;
    testing::WriteWords(d.SaveFile(g.name), words);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  }
  // The file was saved with the stock crossed, so an uncrossed stock after this load has to come
  // from the count of 0.
  words[words.size() - 4] = 0;
  testing::WriteWords(d.SaveFile(g.name), words);
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_FALSE(Crossed(d, g)) << "the file's cross follows the redeals it holds";
  words.pop_back();
  testing::WriteWords(d.SaveFile(g.name), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";
}

}  // namespace
}  // namespace solvenna
