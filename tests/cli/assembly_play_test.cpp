// Assembly and Anno Domini played through the headless driver: the deals with Anno Domini's four
// starting cards, layout, the foundation and column rules of each game, lifting runs round the
// corner, the stock and its redeals, the cards that go up by themselves, a win and the saved
// game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// Runs two related games through the same tests, with tables that name the game for each case, so
// their differences stand side by side. Each test opens a game by number, deals, replaces the
// cards with a small layout and then drags or taps, judging a move mostly by which pile ends up
// with the card. Most tests switch Autocomplete off, since cards that go up by themselves would
// change the layout under test; the test of those automatic moves leaves it on. Saved games are
// checked by editing words in the file and loading it again.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

constexpr int kAssembly = 43;
constexpr int kAnnoDomini = 44;
constexpr int kColumn = 4;  // the first of four
constexpr int kStock = 8;
constexpr int kWaste = 9;

// Returns the id as text for layouts and comparisons. Ranks count from 0: C(1, s) is a Two, C(10,
// s) a Jack, C(12, s) a King.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
// A face-down card under the tests' own cards keeps the stock from being empty; no test lays it.
const std::string kStockFiller = C(10, kSpades) + "d";
// `count` cards of `suit` up from `rank`, round the corner after the King.
std::string Rising(int rank, int suit, int count) {
  std::string run;
  for (int k = 0; k < count; ++k) run += (k ? " " : "") + C((rank + k) % 13, suit);
  return run;
}

const char* NameOf(int game) { return game == kAssembly ? "Assembly" : "Anno Domini"; }

// Settings with Autocomplete off for both games, so that only the moves a test asks for take
// place.
Json Manual() { return testing::ManualPlay({"Assembly", "Anno Domini"}); }

// The game has to be chosen before the deal. Tests that lay their own cards do not care which deal
// they replace and use the default number.
void Open(TableDriver& d, int game, int number = 3) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

// Reads the state afresh on each call, so it can be asked before and after a move. The cross means
// that no redeal is left, whether or not the stock still has cards.
bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & pileflag::kCross) != 0;
}

TEST(AssemblyPlayTest, DealsOneCardAColumnAndAnnoDominisFoundationsStartTwoJackJackFive) {
  for (int game : {kAssembly, kAnnoDomini}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d(Manual());
    Open(d, game, 17);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 11u);
    // The starting cards lie in the order Spades, Hearts, Diamonds, Clubs, which is not the
    // numeric order of the suit constants. Code that fills these foundations has to map index to
    // suit.
    const std::vector<std::string> bases =
        game == kAnnoDomini ? std::vector<std::string>{C(1, kSpades), C(10, kHearts),
                                                       C(10, kDiamonds), C(4, kClubs)}
                            : std::vector<std::string>{"", "", "", ""};
    // The row is picked by the comparison's result, 0 for Assembly and 1 for Anno Domini.
    // Assembly's empty foundations carry marker 0, the Ace they wait for.
    const int markers[2][4] = {{0, 0, 0, 0}, {1, 10, 10, 4}};
    for (int f = 0; f < 4; ++f) {
      EXPECT_EQ(d.Cards(f), bases[static_cast<std::size_t>(f)]) << "foundation " << f;
      EXPECT_EQ(s["piles"][f]["marker"], markers[game == kAnnoDomini][f]);
    }
    for (int c = kColumn; c < kColumn + 4; ++c) {
      ASSERT_EQ(d.Count(c), 1);
      EXPECT_EQ(s["piles"][c]["cards"][0][1], 0) << "face up";
    }
    // Four column cards leave 52 - 4 = 48 in the stock; Anno Domini's four starting cards bring
    // that down to 44.
    EXPECT_EQ(d.Count(kStock), game == kAnnoDomini ? 44 : 48);
    for (const Json& card : s["piles"][kStock]["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(d.Count(kWaste), 0);
    // Assembly has no redeal at all, so its stock is crossed from the deal on.
    EXPECT_EQ(Crossed(d), game == kAssembly) << "only Anno Domini may turn the waste back";
    // The same number deals the same table.
    const Json table = d.Table();
    d.Ask("deal 17");
    EXPECT_EQ(d.Table(), table);
  }
}

TEST(AssemblyPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // Doubling the window doubles each coordinate: foundation 3 moves from (203, 5) to (406, 10).
  const Case cases[] = {
      {240, 291, 0, 107, 5},      {240, 291, 3, 203, 5},      {240, 291, kColumn, 107, 51},
      {240, 291, 7, 203, 51},     {240, 291, kStock, 5, 5},   {240, 291, kWaste, 37, 5},
      {480, 582, 0, 214, 10},     {480, 582, 3, 406, 10},     {480, 582, 7, 406, 102},
      {480, 582, kStock, 10, 10}, {480, 582, kWaste, 74, 10},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 44");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(AssemblyPlayTest, FoundationsBuildAsEachGameSays) {
  struct Case {
    int game;
    std::string foundation;
    std::string card;
    bool accepted;
  };
  // Assembly builds up from an Ace in any suit and stops at the King. Anno Domini follows suit
  // from its starting card and goes round the corner: nine Clubs from the Five end on the King and
  // take the Ace, ten end on the Ace and take the Two.
  const Case cases[] = {
      {kAssembly, "", C(0, kHearts), true},
      {kAssembly, "", C(1, kHearts), false},
      {kAssembly, C(0, kSpades), C(1, kHearts), true},  // regardless of suit
      {kAssembly, C(0, kSpades), C(2, kSpades), false},
      {kAssembly, Rising(0, kClubs, 13), C(0, kClubs), false},
      {kAnnoDomini, Rising(4, kClubs, 1), C(5, kClubs), true},
      {kAnnoDomini, Rising(4, kClubs, 1), C(5, kSpades), false},
      {kAnnoDomini, Rising(4, kClubs, 9), C(0, kClubs), true},  // an Ace on the King
      {kAnnoDomini, Rising(4, kClubs, 10), C(1, kClubs), true},
      {kAnnoDomini, "", C(0, kClubs), false},  // an empty foundation takes no Ace
      {kAnnoDomini, "", C(1, kClubs), false},  // nor another Two than its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " [" + c.foundation + "] <- " + c.card);
    TableDriver d(Manual());
    Open(d, c.game);
    // Foundation 0 (Anno Domini: the one on the Two of Spades) or 3 (on the Five of Clubs).
    const int f = c.game == kAnnoDomini && !c.foundation.empty() ? 3 : 0;
    d.Lay({{f, c.foundation}, {kWaste, c.card}, {kStock, kStockFiller}});
    d.Ask("drag 9 0 " + std::to_string(f));
    EXPECT_EQ(d.Count(kWaste), c.accepted ? 0 : 1);
  }
  // The starting card taken back to a column may return to its own foundation.
  TableDriver d(Manual());
  Open(d, kAnnoDomini);
  // The black Two can leave its foundation because it fits the red Three in the column. The
  // foundation is then empty, and the tap shows that it still accepts the card it started with.
  d.Lay({{0, C(1, kSpades)}, {kColumn, C(2, kHearts)}, {kStock, kStockFiller}});
  d.Ask("drag 0 0 4");
  EXPECT_EQ(d.Cards(kColumn), C(2, kHearts) + " " + C(1, kSpades));
  d.Ask("tap 4");
  EXPECT_EQ(d.Cards(0), C(1, kSpades));
}

TEST(AssemblyPlayTest, ColumnsBuildDownAsEachGameSays) {
  struct Case {
    int game;
    std::string target;
    int from;  // the waste or a column
    std::string mover;
    bool accepted;
  };
  // Assembly ignores suit and colour in the columns, while Anno Domini needs alternating colours.
  // Going down past the Ace leads to the King, so a black King goes on a red Ace, but an Ace does
  // not go on a King, where a Queen is due.
  const Case cases[] = {
      {kAssembly, C(6, kHearts), kColumn + 1, C(5, kHearts), true},
      {kAssembly, C(6, kHearts), kColumn + 1, C(5, kSpades), true},
      {kAssembly, C(6, kHearts), kWaste, C(5, kClubs), true},
      {kAssembly, C(6, kHearts), kColumn + 1, C(4, kSpades), false},
      {kAssembly, C(6, kHearts), kColumn + 1, C(7, kSpades), false},
      {kAssembly, "", kWaste, C(9, kSpades), true},  // an empty column from the waste only
      {kAssembly, "", kColumn + 1, C(9, kSpades), false},
      {kAnnoDomini, C(6, kHearts), kColumn + 1, C(5, kSpades), true},
      {kAnnoDomini, C(6, kHearts), kColumn + 1, C(5, kDiamonds), false},
      {kAnnoDomini, C(0, kHearts), kColumn + 1, C(12, kSpades), true},  // a King on an Ace
      {kAnnoDomini, C(0, kHearts), kColumn + 1, C(12, kDiamonds), false},
      {kAnnoDomini, C(12, kHearts), kColumn + 1, C(0, kSpades), false},
      {kAnnoDomini, "", kColumn + 1, C(9, kSpades), true},
      {kAnnoDomini, "", kWaste, C(3, kDiamonds), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " [" + c.target + "] <- " + c.mover + " from " +
                 std::to_string(c.from));
    TableDriver d(Manual());
    Open(d, c.game);
    d.Lay({{kColumn, c.target}, {c.from, c.mover}, {kStock, kStockFiller}});
    d.Ask("drag " + std::to_string(c.from) + " 0 4");
    // A refused card goes back to where it came from, so the count of the source pile alone tells
    // the two outcomes apart.
    EXPECT_EQ(d.Count(c.from), c.accepted ? 0 : 1);
  }
}

TEST(AssemblyPlayTest, OnlyAnnoDominiLiftsRunsAndFoundationsTakeOneCardAtATime) {
  struct Case {
    int game;
    std::string column;
    int cards;
    bool lifted;
  };
  // Assembly refuses to lift two cards even where they form a proper column sequence. In Anno
  // Domini each neighbouring pair must step down by one in alternating colours, also across the
  // corner: Ace of Hearts, King of Spades, Queen of Hearts lifts as one run.
  const Case cases[] = {
      {kAssembly, C(6, kHearts) + " " + C(5, kHearts), 2, false},
      {kAnnoDomini, C(6, kHearts) + " " + C(5, kSpades) + " " + C(4, kDiamonds), 3, true},
      {kAnnoDomini, C(0, kHearts) + " " + C(12, kSpades) + " " + C(11, kHearts), 3, true},
      {kAnnoDomini, C(6, kHearts) + " " + C(5, kHearts), 2, false},
      {kAnnoDomini, C(6, kHearts) + " " + C(4, kSpades), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " [" + c.column + "]");
    TableDriver d(Manual());
    Open(d, c.game);
    d.Lay({{kColumn, c.column}, {kStock, kStockFiller}});
    // Position 0 is the bottom card, so the drag asks for the whole column, and a single bad pair
    // anywhere in it prevents the lift.
    const Json answer = d.Ask("drag 4 0 5");
    EXPECT_EQ(answer.value("dragged", false), c.lifted);
    // An empty column takes the whole run.
    EXPECT_EQ(d.Count(kColumn + 1), c.lifted ? c.cards : 0);
    EXPECT_EQ(d.Count(kColumn), c.lifted ? 0 : c.cards);
  }
  // A run whose bottom card fits a foundation stays where it is; its top card alone goes up.
  TableDriver d(Manual());
  Open(d, kAnnoDomini);
  d.Lay({{3, Rising(4, kClubs, 1)},
         {kColumn, C(7, kHearts) + " " + C(6, kClubs) + " " + C(5, kHearts)},
         {kStock, kStockFiller}});
  d.Ask("drag 4 1 3");
  EXPECT_EQ(d.Count(3), 1);
  EXPECT_EQ(d.Count(kColumn), 3);
  // Here the Six of Clubs is the top card, so position 1 lifts it alone and it lands on the Five.
  d.Lay({{3, Rising(4, kClubs, 1)},
         {kColumn, C(6, kHearts) + " " + C(5, kClubs)},
         {kStock, kStockFiller}});
  d.Ask("drag 4 1 3");
  EXPECT_EQ(d.Cards(3), Rising(4, kClubs, 2));
}

TEST(AssemblyPlayTest, AnnoDominiTurnsTheWasteBackTwiceAndUndoGivesARedealBack) {
  TableDriver d(Manual());
  Open(d, kAnnoDomini);
  // The Nine of Hearts lies on top of the stock and is turned first, which puts it at the bottom
  // of the waste. Each redeal reverses the pile again, so both rounds start from the same stock.
  d.Lay({{kStock, C(3, kClubs) + "d " + C(8, kHearts) + "d"}, {kColumn, C(12, kSpades)}});
  EXPECT_FALSE(Crossed(d));
  for (int redeal = 1; redeal <= 2; ++redeal) {
    SCOPED_TRACE(redeal);
    d.Ask("tap 8");
    d.Ask("tap 8");
    EXPECT_EQ(d.Cards(kWaste), C(8, kHearts) + " " + C(3, kClubs));
    d.Ask("tap 8");
    EXPECT_EQ(d.Cards(kStock), C(3, kClubs) + "d " + C(8, kHearts) + "d");
    EXPECT_EQ(d.Count(kWaste), 0);
  }
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 8");
  d.Ask("tap 8");
  d.Ask("tap 8");  // no third redeal
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kWaste), 2);
  // The refused third redeal leaves no undo step. The first two undos take back the turned cards
  // and the third the redeal itself, which returns both waste cards and removes the cross.
  d.Ask("undo");
  d.Ask("undo");
  d.Ask("undo");  // the second redeal taken back
  EXPECT_FALSE(Crossed(d));
  EXPECT_EQ(d.Count(kWaste), 2);
  d.Ask("tap 8");
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_TRUE(Crossed(d));

  // Assembly goes through the stock once.
  Open(d, kAssembly);
  // The stock is left out and so is empty. A tap would be a redeal, which Assembly does not have,
  // so the waste card stays.
  d.Lay({{kWaste, C(3, kClubs)}, {kColumn, C(12, kSpades)}});
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 8");
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kWaste), 1);
}

TEST(AssemblyPlayTest, LowCardsGoUpByThemselvesAndHigherOnesWhenNoColumnCanWantThem) {
  struct Case {
    int game;
    std::vector<std::string> foundations;
    std::string card;
    int foundation;  // where it fits
    bool up;
  };
  // In Assembly a Three waits until all four Twos are up, since a Two of any suit could still be
  // placed on it. Anno Domini's Six of Clubs waits for the other three suits to reach their Fives:
  // four cards from the Two of Spades, or eight from a red Jack. Seven Diamonds end on the Four,
  // and three Spades also end on the Four, so in both cases the Six stays, even though Spades
  // share its colour.
  const Case cases[] = {
      {kAssembly, {}, C(0, kHearts), 0, true},
      {kAssembly, {C(0, kSpades)}, C(1, kHearts), 0, true},
      {kAssembly,
       {Rising(0, kSpades, 2), Rising(0, kHearts, 2), Rising(0, kClubs, 2)},
       C(2, kHearts),
       0,
       false},
      {kAssembly,
       {Rising(0, kSpades, 2), Rising(0, kHearts, 2), Rising(0, kClubs, 2),
        Rising(0, kDiamonds, 2)},
       C(2, kHearts),
       0,
       true},
      // Anno Domini: each foundation counted from its own starting card.
      {kAnnoDomini,
       {Rising(1, kSpades, 4), Rising(10, kHearts, 8), Rising(10, kDiamonds, 8),
        Rising(4, kClubs, 1)},
       C(5, kClubs),
       3,
       true},
      {kAnnoDomini,
       {Rising(1, kSpades, 4), Rising(10, kHearts, 8), Rising(10, kDiamonds, 7),
        Rising(4, kClubs, 1)},
       C(5, kClubs),
       3,
       false},
      {kAnnoDomini,
       {Rising(1, kSpades, 3), Rising(10, kHearts, 8), Rising(10, kDiamonds, 8),
        Rising(4, kClubs, 1)},
       C(5, kClubs),
       3,
       false},
      {kAnnoDomini,
       {Rising(1, kSpades, 1), Rising(10, kHearts, 3), Rising(10, kDiamonds, 1),
        Rising(4, kClubs, 1)},
       C(0, kHearts),
       1,
       true},  // an Ace always
  };
  for (const Case& c : cases) {
    for (int source : {kColumn + 2, kWaste}) {
      SCOPED_TRACE(std::string(NameOf(c.game)) + " " + c.card + " from " + std::to_string(source));
      TableDriver d;  // Autocomplete on
      Open(d, c.game);
      d.Lay({{source, c.card}, {kStock, kStockFiller}, {kColumn + 3, C(12, kClubs)}});
      // The foundations are set on top of the finished layout, and those a case does not list stay
      // empty.
      for (std::size_t f = 0; f < c.foundations.size(); ++f) {
        d.Set(static_cast<int>(f), c.foundations[f]);
      }
      const int before = d.Count(c.foundation);
      // The test never moves the card itself, so a change in the counts comes from an automatic
      // move. The King of Clubs in the last column fits none of the foundations laid here and
      // cannot blur the result.
      d.Settle(kColumn + 3);
      EXPECT_EQ(d.Count(source), c.up ? 0 : 1);
      EXPECT_EQ(d.Count(c.foundation), before + (c.up ? 1 : 0));
    }
  }
  // With Autocomplete off nothing goes up by itself.
  TableDriver d(Manual());
  Open(d, kAssembly);
  d.Lay({{kColumn, C(0, kHearts)}, {kStock, kStockFiller}});
  d.Settle(kColumn);
  EXPECT_EQ(d.Count(kColumn), 1);
}

TEST(AssemblyPlayTest, TheLastCardWinsAndADeadEndIsNeverLost) {
  for (int game : {kAssembly, kAnnoDomini}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d(Manual());
    Open(d, game);
    // Anno Domini's foundations run from a Two, two Jacks and a Five of these suits.
    const int first[] = {1, 10, 10, 4};
    const int suits[] = {kSpades, kHearts, kDiamonds, kClubs};
    // Clears the dealt table first, because the loop fills only foundations and columns and the
    // stock must be empty for the 52 cards to come out right.
    d.Lay({});
    for (int f = 0; f < 4; ++f) {
      const int suit = game == kAnnoDomini ? suits[f] : f;
      const int start = game == kAnnoDomini ? first[f] : 0;
      d.Set(f, Rising(start, suit, 12));
      // The thirteenth card of each run goes to a column: the King when the run starts with an
      // Ace, but (4 + 12) % 13 = 3, the Four of Clubs, when it starts with the Five. The four taps
      // then complete the foundations one after another.
      d.Set(kColumn + f, C((start + 12) % 13, suit));
    }
    for (int f = 0; f < 4; ++f) d.Ask("tap " + std::to_string(kColumn + f));
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_EQ(d.Stored(NameOf(game), "Wins"), 1);

    Open(d, game);
    // With stock, waste and foundations empty, neither the Six nor the Ten can be built on
    // anything. The tap on the stock has nothing to turn, and the game still reports itself in
    // progress with moves left.
    d.Lay({{kColumn, C(5, kHearts)}, {kColumn + 1, C(9, kSpades)}});
    d.Ask("tap 8");
    EXPECT_TRUE(d.State()["inProgress"].get<bool>());
    EXPECT_TRUE(d.State()["movesLeft"].get<bool>());
  }
}

TEST(AssemblyPlayTest, ASavedGameKeepsTheRedealsAndRefusesWhatNoGameWrites) {
  TableDriver d(Manual());
  Open(d, kAnnoDomini);
  d.Lay({{kWaste, C(5, kSpades)}, {kColumn, C(3, kClubs)}});
  // The laid table has no stock, so this single tap is a redeal at once.
  d.Ask("tap 8");  // one redeal
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Anno Domini"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  // One of the two redeals is still unused after loading, so the stock must not be crossed.
  EXPECT_FALSE(Crossed(d));

  struct Case {
    int game;
    std::int32_t redeals;
    bool loaded;
  };
  // A count is accepted from 0 up to the game's own limit, 2 for Anno Domini and 0 for Assembly.
  // One redeal is valid in the first game and refused in the second.
  const Case cases[] = {
      {kAnnoDomini, 2, true}, {kAnnoDomini, 3, false}, {kAnnoDomini, -1, false},
      {kAssembly, 0, true},   {kAssembly, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " " + std::to_string(c.redeals));
    TableDriver t;
    Open(t, c.game);
    ASSERT_TRUE(t.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> w = testing::ReadWords(t.SaveFile(NameOf(c.game)));
    // The redeal count sits third from the end, the same word that held 1 in the trailer above.
    // The rest of the file stays as the game wrote it, so a refusal can only come from this value.
    w[w.size() - 3] = c.redeals;
    testing::WriteWords(t.SaveFile(NameOf(c.game)), w);
    EXPECT_EQ(t.Ask("load")["loaded"].get<bool>(), c.loaded);
    // Both accepted counts are their game's limit, so a cross is expected after each successful
    // load.
    if (c.loaded) {
      EXPECT_TRUE(Crossed(t)) << "at the limit the stock is crossed";
    }
  }
}

}  // namespace
}  // namespace solvenna
