// The Canfield family played through the headless driver: deals and the base rank, layout, the
// building rules of columns and foundations, the stock with its draws and redeals, the reserve
// filling empty columns, automatic play, the end of a game and the saved game's trailer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// Checks four Canfield games by sending commands to TableDriver and reading piles, flags,
// statistics and save files back. The foundations' starting rank is fixed by the deal, so tests
// that depend on it first call DealWithBase and only then lay their own cards; Lay empties the
// piles it is not given but leaves that rank in force. Settle then lets automatic play run on a
// laid position, while a drag or tap makes a move of its own. Drivers built with ManualPlay keep
// cards from going up by themselves.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
// Bit in a pile's flags, tested on the stock, where it means that the waste cannot be turned over
// again. It can be set while the stock still holds cards.
constexpr int kCrossFlag = 0x08;

// One row for each variant, from which the tests work out every pile number and card count. The
// piles are numbered foundations, columns, stock, waste, reserve, transit; for Canfield the last
// four are 8, 9, 10 and 11, so the table has Transit() + 1 = 12 piles.
struct Game {
  int id;
  const char* name;
  int foundations;  // also the index of the first column
  int columns;
  int reserveCards;
  int decks;
  int Stock() const { return foundations + columns; }
  int Waste() const { return Stock() + 1; }
  int Reserve() const { return Stock() + 2; }
  int Transit() const { return Stock() + 3; }
};

constexpr Game kGames[] = {
    {18, "Canfield", 4, 4, 13, 1},
    {41, "American Toad", 8, 8, 19, 2},
    {42, "Double Canfield", 8, 5, 13, 2},
    {88, "Canfield Rush", 4, 4, 13, 1},
};

const Game& GameOf(int id) {
  for (const Game& g : kGames) {
    if (g.id == id) return g;
  }
  // An id that is not in the table gets Canfield's row instead of an error, so a mistyped id in a
  // case would be tested with Canfield's pile numbers.
  return kGames[0];
}

// The inner call must stay qualified; without it the name would find this function, which takes no
// arguments.
Json ManualPlay() {
  return testing::ManualPlay({"Canfield", "American Toad", "Double Canfield", "Canfield Rush"});
}

// Card number as text, for joining into the strings that Lay and Set take.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// `count` ranks of `suit` up from `from`, wrapping from King to Ace, in `set` notation.
std::string SuitRun(int from, int count, int suit) {
  std::string text;
  // SuitRun(6, 7, s) gives ranks 6 to 12, Seven to King, and SuitRun(6, 13, s) goes on through the
  // Ace to the Six. The space goes before each card but the first.
  for (int k = 0; k < count; ++k) text += (k ? " " : "") + C((from + k) % 13, suit);
  return text;
}

// Opens `game` and deals the first deal whose first card has `rank`, so every foundation starts
// there.
void DealWithBase(TableDriver& d, int game, int rank) {
  // Shared by all tests in the process, so each pair of game and rank is searched for once. This
  // relies on a deal number giving the same cards every time.
  static std::map<std::pair<int, int>, int> found;
  d.Ask("game " + std::to_string(game));
  const auto key = std::make_pair(game, rank);
  // A known number is dealt directly. The driver then passes over no other deals, so its
  // statistics can differ from those after a search.
  if (auto it = found.find(key); it != found.end()) {
    d.Ask("deal " + std::to_string(it->second));
    return;
  }
  for (int number = 1; number < 1000; ++number) {
    d.Ask("deal " + std::to_string(number));
    // Right after a deal foundation 0 holds only the card that sets the base, and its number
    // modulo 13 is the rank. On a match the wanted deal is already on the table.
    if (d.State()["piles"][0]["cards"][0][0].get<int>() % 13 == rank) {
      found[key] = number;
      return;
    }
  }
  // FAIL returns from this helper only; the calling test carries on with the last deal tried.
  FAIL() << "no deal starts with rank " << rank;
}

TEST(CanfieldPlayTest, EachVariantDealsItsPilesFromTheFirstCardsRank) {
  TableDriver d(ManualPlay());
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 11");
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), g.Transit() + 1);
    const Json& base = s["piles"][0]["cards"];
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0][1], 0);
    const int rank = base[0][0].get<int>() % 13;
    for (int f = 0; f < g.foundations; ++f) {
      // Every foundation shows the rank it must start with, including those that are still empty.
      EXPECT_EQ(s["piles"][f]["marker"], rank) << "foundation " << f;
      if (f > 0) {
        EXPECT_TRUE(s["piles"][f]["cards"].empty());
      }
    }
    // Starts at 1 for the card already on foundation 0.
    int total = 1;
    for (int c = 0; c < g.columns; ++c) {
      const Json& cards = s["piles"][g.foundations + c]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "column " << c;
      EXPECT_EQ(cards[0][1], 0);
      ++total;
    }
    const Json& reserve = s["piles"][g.Reserve()]["cards"];
    EXPECT_EQ(static_cast<int>(reserve.size()), g.reserveCards);
    for (const Json& card : reserve) EXPECT_EQ(card[1], 0);
    const Json& stock = s["piles"][g.Stock()];
    // What is left of the decks: 52 - 5 - 13 = 34 for Canfield, and 104 - 9 - 19 = 76 for American
    // Toad.
    EXPECT_EQ(static_cast<int>(stock["cards"].size()), 52 * g.decks - total - g.reserveCards);
    for (const Json& card : stock["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(stock["flags"].get<int>() & kCrossFlag, 0);
    EXPECT_TRUE(s["piles"][g.Waste()]["cards"].empty());
    EXPECT_EQ(s["undo"], 0) << "a deal is not taken back";
  }
}

TEST(CanfieldPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  // In Canfield the foundations are 32 apart, so foundation 3 is at 107 + 3 * 32 = 203. American
  // Toad's eight slots are 29 apart, the last at 5 + 7 * 29 = 208, and Double Canfield's five
  // columns are 43 apart, the last at 20 + 4 * 43 = 192. At 480 each expected value is exactly
  // twice the one at 240.
  const Case cases[] = {
      // One deck at 240: foundations over the columns at the right, reserve under the waste.
      {240, 291, 18, 0, 107, 5},
      {240, 291, 18, 3, 203, 5},
      {240, 291, 18, 7, 203, 51},
      {240, 291, 18, 8, 5, 5},
      {240, 291, 18, 9, 37, 5},
      {240, 291, 18, 10, 37, 51},
      {240, 291, 88, 4, 107, 51},
      // Two decks: the reserve fans right of the waste, foundations and columns in two rows.
      {240, 291, 41, 0, 5, 51},
      {240, 291, 41, 7, 208, 51},
      {240, 291, 41, 15, 208, 97},
      {240, 291, 41, 18, 106, 5},
      {240, 291, 42, 8, 20, 97},
      {240, 291, 42, 12, 192, 97},
      // 480 wide, scale 2.
      {480, 582, 18, 0, 214, 10},
      {480, 582, 18, 7, 406, 102},
      {480, 582, 18, 10, 74, 102},
      {480, 582, 41, 7, 416, 102},
      {480, 582, 41, 15, 416, 194},
      {480, 582, 41, 18, 212, 10},
      {480, 582, 42, 12, 384, 194},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(CanfieldPlayTest, ColumnsBuildDownByEachVariantsRuleAndWrapOnlyAboveAnAceBase) {
  struct Case {
    int game;
    int base;
    std::string target;
    std::string mover;
    int index;
    bool accepted;
  };
  // Ranks count from 0, so C(5, kHearts) is the Six of hearts. In the refused two-card run the
  // lower card would fit the Seven of spades by itself; it is the pair of hearts inside the run
  // that stops it. In the same way an Ace with a King on it is a valid run with base 6 but not
  // with base 0, where nothing goes below the Ace.
  const Case cases[] = {
      // Down in alternating colours.
      {18, 0, C(5, kHearts), C(4, kSpades), 0, true},
      {18, 0, C(5, kHearts), C(4, kDiamonds), 0, false},
      {18, 0, C(5, kHearts), C(3, kSpades), 0, false},
      {42, 0, C(5, kHearts), C(4, kClubs), 0, true},
      {88, 0, C(5, kHearts), C(4, kHearts), 0, false},
      // Runs of any length move together.
      {18, 0, C(6, kSpades), C(5, kHearts) + " " + C(4, kClubs) + " " + C(3, kDiamonds), 0, true},
      {18, 0, C(6, kSpades), C(5, kHearts) + " " + C(4, kHearts), 0, false},
      // A King on an Ace only when the foundations wrap.
      {18, 6, C(0, kHearts), C(12, kSpades), 0, true},
      {18, 0, C(0, kHearts), C(12, kSpades), 0, false},
      {18, 6, C(1, kHearts), C(0, kSpades) + " " + C(12, kHearts), 0, true},
      {18, 0, C(1, kHearts), C(0, kSpades) + " " + C(12, kHearts), 0, false},
      // American Toad: down in suit.
      {41, 0, C(5, kHearts), C(4, kHearts), 0, true},
      {41, 0, C(5, kHearts), C(4, kSpades), 0, false},
      {41, 0, C(7, kClubs), C(6, kClubs) + " " + C(5, kClubs), 0, true},
      {41, 6, C(0, kClubs), C(12, kClubs), 0, true},
      // An empty column (with the reserve empty) takes any card or run.
      {18, 0, "", C(7, kDiamonds), 0, true},
      {41, 0, "", C(3, kSpades) + " " + C(2, kSpades), 0, true},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + " base " + std::to_string(c.base) + ": [" + c.target +
                 "] <- [" + c.mover + "]");
    // The base rank comes from the deal and cannot be laid, so it has to be set before the cards
    // are replaced.
    DealWithBase(d, c.game, c.base);
    const int target = g.foundations;
    const int source = g.foundations + 1;
    // The reserve is left empty on purpose: with a card in it, the empty target column would be
    // filled before the drag.
    d.Lay({{target, c.target}, {source, c.mover}});
    const int before = d.Count(target);
    // Everything from `index` to the top moves as one run, so an accepted three-card run takes the
    // target from 1 card to 4.
    const int lifted = d.Count(source) - c.index;
    d.Ask("drag " + std::to_string(source) + " " + std::to_string(c.index) + " " +
          std::to_string(target));
    EXPECT_EQ(d.Count(target), c.accepted ? before + lifted : before);
  }
}

TEST(CanfieldPlayTest, FoundationsStartAtTheBaseRankAndGoUpInSuitPastTheKing) {
  struct Case {
    int game;
    int base;
    std::string foundation;
    std::string mover;
    int index;
    bool accepted;
  };
  // With base 6 the run Seven to King is seven cards long and then wants the Ace of its suit. The
  // full run of 13 ends on the Six, so a second Seven would follow by rank; only the count can
  // refuse it, and American Toad has the second deck that supplies such a card.
  const Case cases[] = {
      {18, 6, "", C(6, kSpades), 0, true},
      {18, 6, "", C(7, kSpades), 0, false},
      {18, 6, "", C(0, kSpades), 0, false},
      {18, 6, SuitRun(6, 7, kSpades), C(0, kSpades), 0, true},
      {18, 6, SuitRun(6, 7, kSpades), C(0, kHearts), 0, false},
      {18, 0, SuitRun(0, 3, kHearts), C(3, kHearts), 0, true},
      // A full foundation takes nothing, though the next rank of its suit is there.
      {41, 6, SuitRun(6, 13, kSpades), C(6, kSpades), 0, false},
      // One card at a time.
      {18, 6, "", C(6, kSpades) + " " + C(5, kHearts), 0, false},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + " base " + std::to_string(c.base) + ": [" + c.foundation +
                 "] <- [" + c.mover + "]");
    DealWithBase(d, c.game, c.base);
    const int column = g.foundations;
    d.Lay({{0, c.foundation}, {column, c.mover}});
    const int before = d.Count(0);
    d.Ask("drag " + std::to_string(column) + " " + std::to_string(c.index) + " 0");
    // A foundation grows by at most one card, so the two-card lift must leave it unchanged
    // although its lower card is the base rank.
    EXPECT_EQ(d.Count(0), c.accepted ? before + 1 : before);
  }
}

TEST(CanfieldPlayTest, ATapSendsTheTopCardOfTheReserveWasteOrAColumnToTheFirstFoundationTaking) {
  TableDriver d(ManualPlay());
  DealWithBase(d, 18, 6);
  const Game& g = GameOf(18);
  // The last of the three is pile 6, which the list below names twice; the test needs the later
  // entry to win, giving the pile two cards.
  for (const int pile : {g.Reserve(), g.Waste(), g.foundations + 2}) {
    SCOPED_TRACE(pile);
    // Every column holds a card, so the reserve stays where it is.
    d.Lay({{0, C(6, kSpades)},
           {4, C(9, kSpades)},
           {5, C(9, kClubs)},
           {6, C(9, kHearts)},
           {7, C(9, kDiamonds)},
           {pile, C(1, kClubs) + " " + C(6, kHearts)}});
    d.Ask("tap " + std::to_string(pile) + " 0");  // not the top card: nothing
    EXPECT_EQ(d.Count(pile), 2);
    // Without an index the tap plays the top card. Foundation 0 already holds the Seven of spades,
    // so the Seven of hearts starts foundation 1.
    d.Ask("tap " + std::to_string(pile));
    EXPECT_EQ(d.Cards(1), C(6, kHearts));
    EXPECT_EQ(d.Cards(pile), C(1, kClubs));
  }
  // Taps on empty piles do nothing.
  d.Lay({{1, C(6, kHearts)}});
  // Comparing the whole table catches a card moved to any pile, not only to the ones tapped.
  const Json table = d.Table();
  for (const int pile : {g.Reserve(), g.Waste(), g.foundations}) {
    d.Ask("tap " + std::to_string(pile));
  }
  EXPECT_EQ(d.Table(), table);
}

TEST(CanfieldPlayTest, TheReserveFillsAnEmptyColumnEvenWithAutocompleteOffAndUndoTakesItBack) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualPlay());
    DealWithBase(d, g.id, 0);
    const int first = g.foundations;
    // The Jack of diamonds is last and so on top; it is the card that must move into the gap.
    d.Lay({{g.Reserve(), C(9, kClubs) + " " + C(10, kDiamonds)}});
    // The remaining columns are filled so that the drag leaves only one gap for the reserve to
    // fill.
    for (int k = 2; k < g.columns; ++k) d.Set(first + k, C(8, k % 4));
    d.Set(first, C(5, kHearts));
    // American Toad builds in suit, so its Five must be a heart like the Six below it; the other
    // games need a black Five.
    d.Set(first + 1, C(4, g.id == 41 ? kHearts : kSpades));
    const Json before = d.Table();
    d.Ask("drag " + std::to_string(first + 1) + " 0 " + std::to_string(first));
    EXPECT_EQ(d.Count(first), 2);
    EXPECT_EQ(d.Cards(first + 1), C(10, kDiamonds));
    EXPECT_EQ(d.Cards(g.Reserve()), C(9, kClubs));
    // One undo must take back both the drag and the card that came from the reserve.
    d.Ask("undo");
    EXPECT_EQ(d.Table(), before);
  }
}

// After each tap on the stock: the cards in the stock and in the waste.
struct Pass {
  int stock;
  int waste;
};

TEST(CanfieldPlayTest, TheStockDrawsByTheDrawModeAndTurnsTheWasteOverUpToTheLimit) {
  struct Case {
    int game;
    long long draws;  // stored "Draws"; -1 none
    std::vector<Pass> taps;
    bool crossedAtEnd;
  };
  // Drawing three from seven cards leaves 4, then 1, and the third tap takes the single card that
  // remains. The next tap turns the waste over, so {0, 7} becomes {7, 0}. When no redeal is left
  // that tap changes nothing and the pair is repeated. In Canfield Rush the five cards come as 3
  // and 2, then 2, 2 and 1, then one at a time, whatever is stored.
  const Case cases[] = {
      // Draw three by default, turned over without limit.
      {18, -1, {{4, 3}, {1, 6}, {0, 7}, {7, 0}, {4, 3}, {1, 6}, {0, 7}, {7, 0}}, false},
      {18, 1, {{6, 1}, {5, 2}}, false},
      // A stored value other than one or three is read as three.
      {42, 2, {{4, 3}}, false},
      // American Toad turns the waste over once.
      {41, 3, {{4, 3}, {1, 6}, {0, 7}, {7, 0}, {4, 3}, {1, 6}, {0, 7}, {0, 7}}, true},
      // Canfield Rush: three, two, then one card a pass, twice turned over; never drawing one.
      {88,
       1,
       {{2, 3},
        {0, 5},
        {5, 0},
        {3, 2},
        {1, 4},
        {0, 5},
        {5, 0},
        {4, 1},
        {3, 2},
        {2, 3},
        {1, 4},
        {0, 5},
        {0, 5}},
       true},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + " draws " + std::to_string(c.draws));
    Json settings = ManualPlay();
    // A value of -1 leaves the key out altogether, which tests the default rather than a stored
    // number.
    if (c.draws >= 0) settings[g.name]["Draws"] = c.draws;
    TableDriver d(settings);
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 2");
    // Taps only move cards between stock and waste, so the first expected pair gives the total: 4
    // + 3 = 7, or 2 + 3 = 5 for Canfield Rush.
    const int cards = c.taps.front().stock + c.taps.front().waste;
    std::string stock;
    for (int k = 0; k < cards; ++k) stock += (k ? " " : "") + std::to_string(k + 20) + "d";
    d.Lay({{g.Stock(), stock}});
    for (std::size_t t = 0; t < c.taps.size(); ++t) {
      d.Ask("tap " + std::to_string(g.Stock()));
      EXPECT_EQ(d.Count(g.Stock()), c.taps[t].stock) << "tap " << t;
      EXPECT_EQ(d.Count(g.Waste()), c.taps[t].waste) << "tap " << t;
    }
    const Json s = d.State();
    EXPECT_EQ((s["piles"][g.Stock()]["flags"].get<int>() & kCrossFlag) != 0, c.crossedAtEnd);
    for (const Json& card : s["piles"][g.Waste()]["cards"]) EXPECT_EQ(card[1], 0);
  }
}

TEST(CanfieldPlayTest, ATurnedOverWasteComesBackInOrderAndItsUndoGivesTheRedealBack) {
  TableDriver d(ManualPlay());
  const Game& g = GameOf(41);
  d.Ask("game 41");
  d.Ask("deal 2");
  d.Lay({{g.Stock(), "20d 21d 22d 23d"}});
  d.Ask("tap " + std::to_string(g.Stock()));
  d.Ask("tap " + std::to_string(g.Stock()));
  // Cards are turned one on another, 23 first, so the waste holds them in reverse. Turning it over
  // reverses them again and restores the first order.
  EXPECT_EQ(d.Cards(g.Waste()), "23 22 21 20");
  const Json drawn = d.Table();
  d.Ask("tap " + std::to_string(g.Stock()));
  EXPECT_EQ(d.Cards(g.Stock()), "20d 21d 22d 23d");
  // American Toad's only redeal is now spent, so the cross appears at once, with the stock full
  // again.
  EXPECT_NE(d.State()["piles"][g.Stock()]["flags"].get<int>() & kCrossFlag, 0);
  d.Ask("undo");
  EXPECT_EQ(d.Table(), drawn);
  // The undo must give back the redeal count as well as the cards; otherwise the next tap would do
  // nothing.
  EXPECT_EQ(d.State()["piles"][g.Stock()]["flags"].get<int>() & kCrossFlag, 0);
  d.Ask("tap " + std::to_string(g.Stock()));
  EXPECT_EQ(d.Count(g.Stock()), 4) << "the redeal is there again";
}

TEST(CanfieldPlayTest, AWantedCardGoesUpByItselfOnlyWhenSafe) {
  struct Case {
    int game;
    int base;
    std::vector<std::string> foundations;  // from foundation 0
    std::string card;                      // on the first column
    bool up;
    bool manual = false;
  };
  const std::string as = C(0, kSpades);
  const std::string ah = C(0, kHearts);
  const std::string ad = C(0, kDiamonds);
  // A card counts as safe once every foundation of the opposite colour has reached the rank below
  // it: two of them with one deck, four with two. SuitRun(6, 5, kHearts) ends on the Jack, so the
  // King of spades has to wait; one more card brings the Queen and lets it go. In Double Canfield
  // {as, ah, ad, ah} has only three red Aces, and the fifth entry supplies the fourth.
  const Case cases[] = {
      // The Two of spades needs two red foundations holding the Ace.
      {18, 0, {as, ah, ad}, C(1, kSpades), true},
      {18, 0, {as, ah}, C(1, kSpades), false},
      {18, 0, {as, ah, ad}, C(1, kSpades), false, true},
      // Aces are always safe, wherever the foundations start.
      {18, 6, {SuitRun(6, 7, kSpades)}, C(0, kSpades), true},
      // The King of spades after the Queen: both red foundations must hold a Queen.
      {18,
       6,
       {SuitRun(6, 6, kSpades), SuitRun(6, 5, kHearts), SuitRun(6, 6, kDiamonds)},
       C(12, kSpades),
       false},
      {18,
       6,
       {SuitRun(6, 6, kSpades), SuitRun(6, 6, kHearts), SuitRun(6, 6, kDiamonds)},
       C(12, kSpades),
       true},
      // Two decks: four red foundations.
      {42, 0, {as, ah, ad, ah}, C(1, kSpades), false},
      {42, 0, {as, ah, ad, ah, ad}, C(1, kSpades), true},
      {41, 0, {as, ah, ad, ah, ad}, C(1, kSpades), true},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + " base " + std::to_string(c.base) + " " + c.card +
                 (c.up ? " up" : " stays"));
    TableDriver d(c.manual ? ManualPlay() : Json::object());
    DealWithBase(d, c.game, c.base);
    // Lay clears the table, so it must come before the foundations are set one by one.
    d.Lay({{g.foundations, c.card}});
    for (std::size_t f = 0; f < c.foundations.size(); ++f) {
      d.Set(static_cast<int>(f), c.foundations[f]);
    }
    d.Settle(g.foundations);
    // The reserve is empty, so nothing refills the column and a count of 0 means that the card
    // went up.
    EXPECT_EQ(d.Count(g.foundations), c.up ? 0 : 1);
  }
}

TEST(CanfieldPlayTest, AnEmptyFoundationWantsTheBaseRankOfTheLowestSuitNotStarted) {
  TableDriver d;
  const Game& g = GameOf(18);
  DealWithBase(d, 18, 0);
  // The Ace of hearts lies in an earlier column than the Ace of clubs, so taking cards in column
  // order would put hearts on foundation 1. The expected order is by suit number instead: clubs 1,
  // hearts 2, diamonds 3.
  d.Lay({{0, C(0, kSpades)},
         {g.foundations, C(0, kHearts)},
         {g.foundations + 1, C(0, kClubs)},
         {g.Reserve(), C(0, kDiamonds)}});
  d.Settle(g.foundations);
  EXPECT_EQ(d.Cards(1), C(0, kClubs));
  EXPECT_EQ(d.Cards(2), C(0, kHearts));
  EXPECT_EQ(d.Cards(3), C(0, kDiamonds));
}

TEST(CanfieldPlayTest, TheLastKingsWinTheGameUnderTheDrawModesStatisticsKey) {
  struct Case {
    int game;
    const char* wonKey;
    const char* otherKey;
  };
  // Wins are kept under the name without spaces followed by the number of cards drawn, three by
  // default. Canfield Rush has no draw mode to choose and uses its plain name.
  const Case cases[] = {
      {18, "Canfield3", "Canfield1"},
      {41, "AmericanToad3", "AmericanToad1"},
      {42, "DoubleCanfield3", "DoubleCanfield1"},
      {88, "Canfield Rush", "Canfield1"},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(g.name);
    TableDriver d;
    DealWithBase(d, c.game, 0);
    d.Lay({});
    for (int f = 0; f < g.foundations; ++f) {
      d.Set(f, SuitRun(0, 12, f % 4));
      // Double Canfield has eight foundations but five columns, so its last three Kings go on top
      // of Kings already placed. The present contents are read first because Set replaces a pile.
      const int column = g.foundations + f % g.columns;
      const std::string below = d.Cards(column);
      d.Set(column, below + (below.empty() ? "" : " ") + C(12, f % 4));
    }
    d.Ask("tap " + std::to_string(g.foundations));  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(c.wonKey, "Wins"), 1);
    // Stored gives -1 for a key that was never written, so this shows that the other mode's
    // statistics were left alone.
    EXPECT_EQ(d.Stored(c.otherKey, "Wins"), -1);
    // For Canfield Rush the winning key is the game's name itself, which has just been checked to
    // hold 1.
    if (std::string(c.wonKey) != g.name) {
      EXPECT_EQ(d.Stored(g.name, "Wins"), -1);
    }
  }
}

TEST(CanfieldPlayTest, ADeadEndIsNeverDeclaredLost) {
  TableDriver d(ManualPlay());
  DealWithBase(d, 18, 0);
  // With an Ace base and empty foundations neither Two can go up, and as equal ranks neither can
  // go on the other.
  d.Lay({{4, C(1, kSpades)}, {5, C(1, kHearts)}});
  // The search for a deal may have added losses already, and how many depends on whether the
  // number was known, so the test compares with this value instead of with zero.
  const long long losses = d.Stored("Canfield3", "Loses");  // deals passed over on the way
  d.Settle(4);
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_EQ(d.Stored("Canfield3", "Loses"), losses);
}

TEST(CanfieldPlayTest, ASavedGameKeepsRedealsBaseRankAndDrawMode) {
  const Game& g = GameOf(41);
  TableDriver d(ManualPlay());
  DealWithBase(d, 41, 6);
  d.Lay({{g.Waste(), "20 21 22"}, {g.foundations, C(3, kClubs)}});
  // The stock was left empty by Lay, so this tap turns the three waste cards over instead of
  // drawing.
  d.Ask("tap " + std::to_string(g.Stock()));  // the one redeal
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
  ASSERT_GE(words.size(), 4u);
  // The first three trailer words are the redeals made, the base rank and the draw count: 1, 6 and
  // 3. The fourth is left out of the comparison.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end() - 1),
            (std::vector<std::int32_t>{1, 6, 3}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  const Json s = d.State();
  EXPECT_NE(s["piles"][g.Stock()]["flags"].get<int>() & kCrossFlag, 0);
  for (int f = 0; f < g.foundations; ++f) EXPECT_EQ(s["piles"][f]["marker"], 6);
  // Draws all three cards, which empties the stock and leaves the next tap nothing to do but ask
  // for a redeal.
  d.Ask("tap " + std::to_string(g.Stock()));
  EXPECT_EQ(d.Count(g.Waste()), 3);
  d.Ask("tap " + std::to_string(g.Stock()));
  EXPECT_EQ(d.Count(g.Stock()), 0) << "no second redeal after loading";
  // The base rank came back: a Seven starts a foundation.
  d.Set(g.foundations, C(6, kHearts));
  d.Ask("tap " + std::to_string(g.foundations));
  EXPECT_EQ(d.Cards(0), C(6, kHearts));
}

TEST(CanfieldPlayTest, ASavedGameWithATrailerNoGameCanWriteIsRefused) {
  struct Case {
    int game;
    int word;  // of the four trailer words: redeals, base rank, draw count, waste shown
    std::int32_t value;
    bool loaded;
  };
  // American Toad may have made one redeal, so 1 loads and 2 does not. The base rank must lie
  // between 0 and 12. Canfield takes a draw count of 0 but not 2 or -3, and Canfield Rush refuses
  // 1. The waste count is never a reason to refuse, even at 99.
  const Case cases[] = {
      {18, 0, -1, false}, {41, 0, 2, false}, {41, 0, 1, true},   {18, 1, 13, false},
      {18, 1, -1, false}, {18, 2, 2, false}, {18, 2, -3, false}, {18, 2, 0, true},
      {88, 2, 1, false},  {18, 3, 0, true},  {18, 3, 99, true},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + " word " + std::to_string(c.word) + " = " +
                 std::to_string(c.value));
    TableDriver d(ManualPlay());
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 3");
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
    // The trailer is the last four words, so word 0 is at size - 4 and word 3 is the last one in
    // the file.
    words[words.size() - 4 + static_cast<std::size_t>(c.word)] = c.value;
    testing::WriteWords(d.SaveFile(g.name), words);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    // A refused load also ends the game that was being played before it; the driver does not go
    // back to that game.
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
  }
  // A stored draw count of 0 is drawing one; a shown count beyond the draw is cut to it.
  TableDriver d(ManualPlay());
  d.Ask("game 18");
  d.Ask("deal 3");
  d.Ask("save");
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Canfield"));
  // Second word from the end, which is trailer word 2, the draw count.
  words[words.size() - 2] = 0;
  testing::WriteWords(d.SaveFile("Canfield"), words);
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  // Piles 8 and 9 are Canfield's stock and waste; a single card in the waste shows that the loaded
  // count took the place of the default three.
  d.Ask("tap 8");
  EXPECT_EQ(d.Count(9), 1);
}

}  // namespace
}  // namespace solvenna
