// Duke, Dutchess, Gate and Little Gate played through the headless driver: the deal, layout, the
// building and lifting rules, columns refilled from the reserves and the waste, Dutchess's chosen
// base rank and its undo, automatic play, the redeals, the win and the saved-game trailer.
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

struct Game {
  int id;
  const char* name;
  int reserves;
  int columns;
  int redeals;
  int Reserve(int i) const { return 4 + i; }
  int Column(int i) const { return 4 + reserves + i; }
  int Waste() const { return 4 + reserves + columns; }
  int Stock() const { return Waste() + 1; }
  int Transit() const { return Waste() + 2; }
};

constexpr Game kDuke{113, "Duke", 4, 4, 2};
constexpr Game kDutchess{115, "Dutchess", 4, 4, 1};
constexpr Game kGate{117, "Gate", 2, 8, 0};
constexpr Game kLittleGate{118, "Little Gate", 2, 4, 0};
constexpr Game kGames[] = {kDuke, kDutchess, kGate, kLittleGate};

Json ManualFamily() {
  Json settings = Json::object();
  for (const Game& g : kGames) settings[g.name] = {{"Autocomplete", 0}};
  return settings;
}

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

void Open(TableDriver& d, const Game& g, int number = 1) {
  d.Ask("game " + std::to_string(g.id));
  d.Ask("deal " + std::to_string(number));
}

std::string P(int pile) { return std::to_string(pile); }

bool Crossed(TableDriver& d, const Game& g) {
  return (d.State()["piles"][g.Stock()]["flags"].get<int>() & pileflag::kCross) != 0;
}

int Marker(TableDriver& d, int pile) { return d.State()["piles"][pile]["marker"].get<int>(); }

// Every column holds a card (Kings and Queens that take nothing from the tests' piles), so no
// column is refilled behind a test's back.
std::vector<std::pair<int, std::string>> FullColumns(const Game& g) {
  std::vector<std::pair<int, std::string>> piles;
  for (int i = 0; i < g.columns; ++i) piles.emplace_back(g.Column(i), C(12 - i / 4, i % 4));
  return piles;
}

void LayWith(TableDriver& d, std::vector<std::pair<int, std::string>> piles) {
  const int count = static_cast<int>(d.State()["piles"].size());
  for (int p = 0; p < count; ++p) d.Set(p, "");
  for (const auto& [pile, cards] : piles) d.Set(pile, cards);
}

TEST(DukePlayTest, EachVariantDealsOneCardAColumnAndItsReservesFaceUp) {
  struct Case {
    Game game;
    int perReserve;
    int stock;
    bool crossed;
    int foundationMarker;
  };
  const Case cases[] = {
      {kDuke, 3, 36, false, 0},
      {kDutchess, 3, 36, false, -1},
      {kGate, 5, 34, true, 0},
      {kLittleGate, 5, 38, true, 0},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(g.name);
    Open(d, g, 6);
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), g.Transit() + 1);
    for (int f = 0; f < 4; ++f) {
      EXPECT_TRUE(s["piles"][f]["cards"].empty());
      EXPECT_EQ(s["piles"][f]["marker"], c.foundationMarker);
    }
    for (int r = 0; r < g.reserves; ++r) {
      const Json& cards = s["piles"][g.Reserve(r)]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.perReserve) << "reserve " << r;
      for (const Json& card : cards) EXPECT_EQ(card[1], 0);
    }
    for (int i = 0; i < g.columns; ++i) {
      const Json& cards = s["piles"][g.Column(i)]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "column " << i;
      EXPECT_EQ(cards[0][1], 0);
    }
    EXPECT_EQ(d.Count(g.Waste()), 0);
    ASSERT_EQ(d.Count(g.Stock()), c.stock);
    for (const Json& card : s["piles"][g.Stock()]["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(Crossed(d, g), c.crossed);
  }
}

TEST(DukePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height;
    Game game;
    int pile, x, y, w, h;
  };
  // Eight places 29 apart from 5 (240 wide) or 59 apart from 6 (480 wide); rows a card height
  // and 5·s apart. Reserves fan right by 7·s (Little Gate: down by 10·s).
  const Case cases[] = {
      {240, 291, kDuke, kDuke.Stock(), 5, 5, 27, 41},
      {240, 291, kDuke, kDuke.Waste(), 63, 5, 27, 41},
      {240, 291, kDuke, 3, 208, 5, 27, 41},
      {240, 291, kDuke, kDuke.Column(0), 121, 51, 27, 41},
      {240, 291, kDuke, kDuke.Reserve(1), 63, 51, 41, 41},
      {240, 291, kDuke, kDuke.Reserve(2), 5, 97, 41, 41},
      {240, 291, kGate, kGate.Reserve(0), 5, 5, 55, 41},
      {240, 291, kGate, kGate.Reserve(1), 179, 5, 55, 41},
      {240, 291, kGate, 0, 63, 5, 27, 41},
      {240, 291, kGate, kGate.Column(7), 208, 51, 27, 41},
      {240, 291, kGate, kGate.Stock(), 92, 245, 27, 41},
      {240, 291, kGate, kGate.Waste(), 121, 245, 27, 41},
      {240, 291, kLittleGate, kLittleGate.Waste(), 34, 5, 27, 41},
      {240, 291, kLittleGate, kLittleGate.Reserve(1), 208, 51, 27, 81},
      {240, 291, kLittleGate, kLittleGate.Column(0), 63, 51, 27, 41},
      {480, 582, kDutchess, kDutchess.Reserve(3), 124, 194, 82, 82},
      {480, 582, kDutchess, kDutchess.Column(3), 419, 102, 54, 82},
      {480, 582, kGate, kGate.Reserve(1), 360, 10, 110, 82},
      {480, 582, kGate, kGate.Stock(), 183, 490, 54, 82},
      {480, 582, kLittleGate, kLittleGate.Reserve(1), 419, 102, 54, 162},
      {480, 582, kLittleGate, kLittleGate.Column(3), 301, 102, 54, 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game.name) + " " + std::to_string(c.width) + " pile " +
                 std::to_string(c.pile));
    TableDriver d(ManualFamily(), c.width, c.height);
    Open(d, c.game);
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
    EXPECT_EQ(pile["w"], c.w);
    EXPECT_EQ(pile["h"], c.h);
  }
}

TEST(DukePlayTest, ColumnsBuildDownInAlternatingColoursRoundTheCornerAndGiveAnyCardWithItsLoad) {
  struct Case {
    Game game;
    std::string target;
    std::string mover;  // on top of a card that stays behind
    int index;          // of the lifted card in the mover's column
    bool accepted;
  };
  const Case cases[] = {
      {kDuke, C(6, kSpades), C(5, kHearts), 1, true},
      {kDuke, C(6, kSpades), C(5, kClubs), 1, false},
      {kDuke, C(6, kSpades), C(4, kHearts), 1, false},
      {kDuke, C(6, kSpades), C(7, kHearts), 1, false},
      // Any card lifts everything above it, in order or not; its lowest card must fit.
      {kDuke, C(6, kSpades), C(5, kHearts) + " " + C(1, kClubs), 1, true},
      {kDuke, C(6, kSpades), C(1, kClubs) + " " + C(5, kHearts), 1, false},
      {kDuke, "", C(4, kHearts), 1, true},
      // A King of the other colour goes on an Ace, in every variant.
      {kDuke, C(0, kHearts), C(12, kClubs), 1, true},
      {kDuke, C(0, kHearts), C(12, kDiamonds), 1, false},
      {kDutchess, C(0, kSpades), C(12, kHearts), 1, true},
      {kGate, C(0, kDiamonds), C(12, kSpades), 1, true},
      {kLittleGate, C(0, kClubs), C(12, kDiamonds), 1, true},
      {kGate, C(9, kHearts), C(8, kClubs), 1, true},
      {kLittleGate, "", C(2, kClubs) + " " + C(9, kHearts), 1, true},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(std::string(g.name) + ": [" + c.target + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    Open(d, g);
    // Reserves and waste empty: nothing refills the columns the position leaves empty.
    d.Lay({{g.Column(0), c.target}, {g.Column(1), C(10, kDiamonds) + " " + c.mover}});
    const int before = d.Count(g.Column(0));
    const int lifted = d.Count(g.Column(1)) - c.index;
    const Json answer =
        d.Ask("drag " + P(g.Column(1)) + " " + std::to_string(c.index) + " " + P(g.Column(0)));
    EXPECT_TRUE(answer.value("dragged", false)) << "a column gives any card";
    EXPECT_EQ(d.Count(g.Column(0)), c.accepted ? before + lifted : before);
  }
}

TEST(DukePlayTest, FoundationsTakeSingleCardsUpInSuitAndReservesAndTheWasteTakeNothing) {
  const Game& g = kDuke;
  TableDriver d(ManualFamily());
  Open(d, g);
  auto piles = FullColumns(g);
  piles[0].second = C(10, kDiamonds) + " " + C(1, kHearts);
  piles[1].second = C(7, kSpades);
  piles[2].second = C(12, kHearts) + " " + C(0, kHearts) + " " + C(4, kClubs);
  piles[3].second = C(12, kDiamonds) + " " + C(5, kDiamonds);
  piles.emplace_back(g.Reserve(0), C(0, kClubs) + " " + C(0, kSpades));
  piles.emplace_back(g.Waste(), C(4, kDiamonds));
  LayWith(d, piles);
  // A foundation takes no two cards together, even when the lowest would fit.
  d.Ask("drag " + P(g.Column(2)) + " 1 0");
  EXPECT_EQ(d.Count(0), 0);
  d.Ask("drag " + P(g.Column(0)) + " 1 0");
  EXPECT_EQ(d.Count(0), 0) << "an empty foundation takes only an Ace";
  d.Ask("drag " + P(g.Column(2)) + " 2 " + P(g.Column(3)));
  d.Ask("drag " + P(g.Column(2)) + " 1 0");
  EXPECT_EQ(d.Cards(0), C(0, kHearts));
  d.Ask("drag " + P(g.Column(0)) + " 1 0");
  EXPECT_EQ(d.Cards(0), C(0, kHearts) + " " + C(1, kHearts));
  d.Ask("drag " + P(g.Column(1)) + " 0 0");
  EXPECT_EQ(d.Count(0), 2) << "another suit";
  // Only a reserve's top card lifts; nothing is put on a reserve or the waste.
  EXPECT_FALSE(d.Ask("drag " + P(g.Reserve(0)) + " 0 " + P(g.Column(0))).value("dragged", true));
  d.Ask("drag " + P(g.Column(1)) + " 0 " + P(g.Reserve(1)));
  d.Ask("drag " + P(g.Column(1)) + " 0 " + P(g.Waste()));
  EXPECT_EQ(d.Cards(g.Column(1)), C(7, kSpades));
  EXPECT_EQ(d.Count(g.Reserve(1)), 0);
  EXPECT_EQ(d.Cards(g.Waste()), C(4, kDiamonds));
  // A tap on the top card of a reserve sends it to the first foundation that takes it; a tap on
  // a lower card, or on a card no foundation takes, does nothing.
  d.Ask("tap " + P(g.Reserve(0)) + " 0");
  EXPECT_EQ(d.Count(g.Reserve(0)), 2);
  d.Ask("tap " + P(g.Reserve(0)));
  EXPECT_EQ(d.Cards(1), C(0, kSpades));
  d.Ask("tap " + P(g.Waste()));
  EXPECT_EQ(d.Cards(g.Waste()), C(4, kDiamonds));
  d.Ask("undo");
  EXPECT_EQ(d.Cards(g.Reserve(0)), C(0, kClubs) + " " + C(0, kSpades));
  EXPECT_EQ(d.Count(1), 0);
}

TEST(DukePlayTest, AnEmptyColumnTakesTheFirstReserveCardAndOutsideDukeThenTheWaste) {
  struct Case {
    Game game;
    bool reserveCards;  // reserve 1 (Duke: 2) holds two cards, the others none
    std::string filled;
  };
  const std::string reserveTop = C(3, kClubs);
  const std::string wasteTop = C(8, kHearts);
  const Case cases[] = {
      {kDuke, true, reserveTop},       {kDuke, false, ""},
      {kDutchess, true, reserveTop},   {kDutchess, false, wasteTop},
      {kGate, true, reserveTop},       {kGate, false, wasteTop},
      {kLittleGate, true, reserveTop}, {kLittleGate, false, wasteTop},
  };
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(std::string(g.name) + (c.reserveCards ? " with" : " without") + " reserves");
    TableDriver d(ManualFamily());
    Open(d, g);
    auto piles = FullColumns(g);
    piles[0].second = C(7, kClubs);
    piles[1].second = C(6, kDiamonds);
    piles.emplace_back(g.Waste(), C(4, kSpades) + " " + wasteTop);
    // Duke's filler is reserve 2, lying below two empty reserves.
    const int filler = g.reserves == 4 ? g.Reserve(2) : g.Reserve(1);
    if (c.reserveCards) piles.emplace_back(filler, C(9, kSpades) + " " + reserveTop);
    LayWith(d, piles);
    const Json before = d.Table();
    d.Ask("drag " + P(g.Column(1)) + " 0 " + P(g.Column(0)));
    EXPECT_EQ(d.Cards(g.Column(0)), C(7, kClubs) + " " + C(6, kDiamonds));
    EXPECT_EQ(d.Cards(g.Column(1)), c.filled);
    if (c.filled.empty()) {
      // An empty column then takes any card the player brings.
      d.Ask("drag " + P(g.Waste()) + " 1 " + P(g.Column(1)));
      EXPECT_EQ(d.Cards(g.Column(1)), wasteTop);
      d.Ask("undo");
    }
    // Filling belongs to the move that emptied the column: one undo takes both back.
    d.Ask("undo");
    EXPECT_EQ(d.Table(), before);
  }
}

TEST(DukePlayTest, DutchessFirstFoundationCardChoosesTheBaseOfAllFourAndUndoFreesIt) {
  const Game& g = kDutchess;
  TableDriver d(ManualFamily());
  Open(d, g);
  auto piles = FullColumns(g);
  piles[0].second = C(6, kHearts);                          // a Seven
  piles[1].second = C(4, kClubs);                           // a Five
  piles[2].second = C(6, kSpades);                          // a Seven
  piles[3].second = C(8, kDiamonds) + " " + C(7, kHearts);  // a Nine, an Eight
  piles.emplace_back(g.Reserve(0), C(12, kSpades) + " " + C(11, kSpades));
  LayWith(d, piles);
  d.Ask("drag " + P(g.Column(0)) + " 0 2");
  EXPECT_EQ(d.Cards(2), C(6, kHearts)) << "any rank may start";
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Marker(d, f), 6) << "foundation " << f;
  d.Ask("drag " + P(g.Column(1)) + " 0 0");
  EXPECT_EQ(d.Count(0), 0) << "only a Seven starts another foundation";
  d.Ask("drag " + P(g.Column(2)) + " 0 0");
  EXPECT_EQ(d.Cards(0), C(6, kSpades));
  d.Ask("drag " + P(g.Column(3)) + " 1 2");
  EXPECT_EQ(d.Cards(2), C(6, kHearts) + " " + C(7, kHearts));

  // Undo down to the first card: the foundations take any rank again, with plain markers.
  d.Ask("undo");
  d.Ask("undo");
  EXPECT_EQ(Marker(d, 1), 6) << "the base stays while its first card is up";
  d.Ask("undo");
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Marker(d, f), -1) << "foundation " << f;
  d.Ask("drag " + P(g.Column(1)) + " 0 3");
  EXPECT_EQ(d.Cards(3), C(4, kClubs));
  EXPECT_EQ(Marker(d, 0), 4);
}

TEST(DukePlayTest, DutchessKeepsItsBaseWhenAnUndoOnlyPassesEmptyFoundations) {
  const Game& g = kDutchess;
  TableDriver d(ManualFamily());
  Open(d, g);
  auto piles = FullColumns(g);
  piles[0].second = C(6, kHearts);
  piles[1].second = C(7, kSpades);
  piles[2].second = C(4, kClubs);
  piles[3].second = C(5, kDiamonds);
  LayWith(d, piles);
  d.Ask("drag " + P(g.Column(0)) + " 0 0");  // the red Seven chooses the base
  d.Ask("drag 0 0 " + P(g.Column(1)));       // and goes back down onto the black Eight
  d.Ask("drag " + P(g.Column(2)) + " 0 " + P(g.Column(3)));
  ASSERT_EQ(d.Cards(g.Column(3)), C(5, kDiamonds) + " " + C(4, kClubs));
  ASSERT_EQ(d.Cards(g.Column(1)), C(7, kSpades) + " " + C(6, kHearts));
  // Taking back a move made while the foundations stood empty leaves the choice alone, so the
  // Seven, when it comes back up, never shares the table with a foundation of another base.
  d.Ask("undo");
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Marker(d, f), 6) << "foundation " << f;
  d.Ask("drag " + P(g.Column(2)) + " 0 0");
  EXPECT_EQ(d.Count(0), 0) << "still only a Seven";
  d.Ask("undo");
  EXPECT_EQ(d.Cards(0), C(6, kHearts));
  EXPECT_EQ(Marker(d, 1), 6);
  // Taking back the move that chose the base frees it.
  d.Ask("undo");
  EXPECT_EQ(d.Count(0), 0);
  EXPECT_EQ(Marker(d, 1), -1);
  d.Ask("drag " + P(g.Column(2)) + " 0 1");
  EXPECT_EQ(d.Cards(1), C(4, kClubs));
}

TEST(DukePlayTest, DutchessFoundationsRunRoundTheCornerFromABaseAboveTheAce) {
  struct Case {
    Game game;
    bool chooseSeven;
    bool aceOnKing;
  };
  const Case cases[] = {{kDutchess, true, true}, {kDuke, false, false}};
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    Open(d, g);
    auto piles = FullColumns(g);
    piles[0].second = C(0, kDiamonds);
    piles[1].second = C(6, kDiamonds);
    LayWith(d, piles);
    if (c.chooseSeven) d.Ask("drag " + P(g.Column(1)) + " 0 1");
    std::string run;
    for (int r = 6; r <= 12; ++r) run += (run.empty() ? "" : " ") + C(r, kDiamonds);
    d.Set(0, run);
    d.Ask("drag " + P(g.Column(0)) + " 0 0");
    EXPECT_EQ(d.Count(0), c.aceOnKing ? 8 : 7);
  }
}

TEST(DukePlayTest, CardsGoUpByThemselvesOnceBothFoundationsOfTheOtherColourCaughtUp) {
  struct Case {
    Game game;
    std::vector<std::string> foundations;
    std::string card;
    bool up;
  };
  const std::string aceTwoHearts = C(0, kHearts) + " " + C(1, kHearts);
  const std::string aceTwoDiamonds = C(0, kDiamonds) + " " + C(1, kDiamonds);
  const Case cases[] = {
      {kDuke, {}, C(0, kClubs), true},
      {kGate, {C(0, kSpades)}, C(1, kSpades), true},
      {kDuke, {aceTwoHearts, "", C(0, kSpades) + " " + C(1, kSpades)}, C(2, kSpades), false},
      {kDuke,
       {aceTwoHearts, aceTwoDiamonds, C(0, kSpades) + " " + C(1, kSpades)},
       C(2, kSpades),
       true},
      {kLittleGate,
       {aceTwoHearts, C(0, kDiamonds), C(0, kSpades) + " " + C(1, kSpades)},
       C(2, kSpades),
       false},
      // Dutchess waits for the player to choose the base, even for an Ace.
      {kDutchess, {}, C(0, kClubs), false},
  };
  for (const Case& c : cases) {
    const Game& g = c.game;
    SCOPED_TRACE(std::string(g.name) + " " + c.card);
    TableDriver d;  // Autocomplete on
    Open(d, g);
    auto piles = FullColumns(g);
    piles[0].second = c.card;
    piles[1].second = C(11, kHearts) + " " + C(10, kClubs);
    for (std::size_t f = 0; f < c.foundations.size(); ++f) {
      piles.emplace_back(static_cast<int>(f), c.foundations[f]);
    }
    LayWith(d, piles);
    d.Settle(g.Column(1));
    EXPECT_EQ(d.Count(g.Column(0)), c.up ? 0 : 1);
  }
}

TEST(DukePlayTest, DutchessPlaysByItselfFromTheChosenBaseOnceTheOtherColourHoldsTheRankBelow) {
  const Game& g = kDutchess;
  TableDriver d;  // Autocomplete on
  Open(d, g);
  auto piles = FullColumns(g);
  piles[0].second = C(8, kClubs);
  piles[1].second = C(8, kSpades);
  piles[2].second = C(9, kHearts);
  piles[3].second = C(12, kDiamonds) + " " + C(8, kHearts);
  LayWith(d, piles);
  d.Settle(g.Column(0));
  EXPECT_EQ(d.Count(0), 0) << "nothing goes up before the base is chosen";
  d.Ask("tap " + P(g.Column(0)));
  EXPECT_EQ(d.Cards(0), C(8, kClubs)) << "a tap starts foundation 0 and chooses the Nine";
  EXPECT_EQ(Marker(d, 3), 8);
  d.Ask("tap " + P(g.Column(1)));
  EXPECT_EQ(d.Cards(1), C(8, kSpades));
  // The red Nine waits (no black foundation holds an Eight); tapped up, the red Ten follows by
  // itself, both black foundations holding a Nine.
  EXPECT_EQ(d.Count(g.Column(3)), 2);
  d.Ask("tap " + P(g.Column(3)));
  EXPECT_EQ(d.Cards(2), C(8, kHearts) + " " + C(9, kHearts));
  EXPECT_EQ(d.Count(g.Column(2)), 0);
}

TEST(DukePlayTest, TheWasteIsTurnedOverAsOftenAsTheVariantAllowsAndUndoGivesARedealBack) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    Open(d, g);
    auto piles = FullColumns(g);
    piles.emplace_back(g.Stock(), C(2, kClubs) + "d " + C(3, kClubs) + "d");
    LayWith(d, piles);
    const std::string tap = "tap " + P(g.Stock());
    d.Ask(tap);
    d.Ask(tap);
    EXPECT_EQ(d.Cards(g.Waste()), C(3, kClubs) + " " + C(2, kClubs)) << "face up, one a tap";
    for (int redeal = 1; redeal <= g.redeals; ++redeal) {
      EXPECT_FALSE(Crossed(d, g));
      d.Ask(tap);
      EXPECT_EQ(d.Cards(g.Stock()), C(2, kClubs) + "d " + C(3, kClubs) + "d") << redeal;
      EXPECT_EQ(d.Count(g.Waste()), 0);
      d.Ask(tap);
      d.Ask(tap);
    }
    EXPECT_TRUE(Crossed(d, g));
    d.Ask(tap);
    EXPECT_EQ(d.Count(g.Stock()), 0) << "no redeal left";
    EXPECT_EQ(d.Count(g.Waste()), 2);
    if (g.redeals > 0) {
      d.Ask("undo");
      d.Ask("undo");
      d.Ask("undo");  // the last redeal
      EXPECT_EQ(d.Count(g.Waste()), 2);
      EXPECT_FALSE(Crossed(d, g));
      d.Ask(tap);
      EXPECT_EQ(d.Count(g.Stock()), 2);
      EXPECT_TRUE(Crossed(d, g));
    }
  }
}

TEST(DukePlayTest, AStuckTableIsNeverCountedAsLost) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    Open(d, g);
    // Black cards only, none a rank below another: no column takes a card, and stock, waste and
    // reserves are empty.
    std::vector<std::pair<int, std::string>> piles;
    for (int i = 0; i < g.columns; ++i) piles.emplace_back(g.Column(i), C(12 - i, kSpades));
    piles[0].second = C(0, kHearts) + " " + C(2, kHearts);
    LayWith(d, piles);
    d.Ask("tap " + P(g.Stock()));
    d.Settle(g.Column(0));
    const Json s = d.State();
    EXPECT_TRUE(s["inProgress"].get<bool>());
    EXPECT_TRUE(s["movesLeft"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Loses"), -1);
  }
}

TEST(DukePlayTest, TheLastKingsWinTheGame) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    Open(d, g);
    std::vector<std::pair<int, std::string>> piles;
    for (int f = 0; f < 4; ++f) {
      std::string cards;
      for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + C(r, f);
      piles.emplace_back(f, cards);
      piles.emplace_back(g.Column(f), C(12, f));
    }
    LayWith(d, piles);
    d.Ask("tap " + P(g.Column(0)));  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(DukePlayTest, TheTrailerKeepsRedealsAndBaseAndRefusesValuesTheGameCannotReach) {
  const Game& g = kDutchess;
  TableDriver d(ManualFamily());
  Open(d, g, 4);
  auto piles = FullColumns(g);
  piles[0].second = C(3, kHearts);
  piles[1].second = C(4, kHearts);
  piles.emplace_back(g.Waste(), C(5, kClubs));
  LayWith(d, piles);
  d.Ask("tap " + P(g.Stock()));  // the redeal
  d.Ask("drag " + P(g.Column(0)) + " 0 2");
  d.Ask("drag " + P(g.Column(1)) + " 0 2");
  ASSERT_EQ(d.Cards(2), C(3, kHearts) + " " + C(4, kHearts));
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 3, 0}));

  d.Ask("game 113");
  d.Ask("game 115");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_TRUE(Crossed(d, g));
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Marker(d, f), 3) << "foundation " << f;
  d.Set(g.Column(1), C(4, kClubs));
  d.Set(g.Column(2), C(3, kSpades));
  d.Ask("drag " + P(g.Column(1)) + " 0 0");
  EXPECT_EQ(d.Count(0), 0) << "a Five does not start a foundation when the Four is the base";
  d.Ask("drag " + P(g.Column(2)) + " 0 0");
  EXPECT_EQ(d.Cards(0), C(3, kSpades));

  struct Tamper {
    int fromEnd;  // 3: redeals used, 2: base rank
    std::int32_t value;
    bool loads;
    int marker;  // of the empty foundations after a load
  };
  // A file without a base although a foundation holds cards takes the card that foundation
  // started with, not its top card.
  const Tamper tampers[] = {{2, 12, true, 12}, {2, -1, true, 3}, {2, 13, false, 0},
                            {2, -2, false, 0}, {3, 2, false, 0}, {3, -1, false, 0}};
  for (const Tamper& t : tampers) {
    SCOPED_TRACE(std::to_string(t.fromEnd) + " = " + std::to_string(t.value));
    std::vector<std::int32_t> changed = words;
    changed[changed.size() - static_cast<std::size_t>(t.fromEnd)] = t.value;
    testing::WriteWords(d.SaveFile(g.name), changed);
    ASSERT_EQ(d.Ask("load")["loaded"].get<bool>(), t.loads);
    if (t.loads) {
      EXPECT_EQ(Marker(d, 0), t.marker);
    }
  }
  words.pop_back();
  testing::WriteWords(d.SaveFile(g.name), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";

  // The variants that never choose a base only ever write -1 there.
  d.Ask("game 113");
  d.Ask("deal 2");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  words = testing::ReadWords(d.SaveFile("Duke"));
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, -1, 0}));
  words[words.size() - 2] = 5;
  testing::WriteWords(d.SaveFile("Duke"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
}

}  // namespace
}  // namespace solvenna
