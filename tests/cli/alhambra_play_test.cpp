// The Alhambra family played through the headless driver: the deal of Aces, Kings and reserves,
// the layout, foundations up and down in suit, the waste built up or down around the corner, the
// stock with its two redeals, automatic play, lost and won games and the saved trailer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kAlhambra = 34;
constexpr int kGranada = 35;
constexpr int kReserves = 36;
// A bit in the stock pile's flags word. Crossed masks it out, so other bits set in the same word
// don't affect the result.
constexpr int kCrossFlag = 0x08;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

// Pile numbers follow one order: foundations 0 to 7, the reserves from 8, the stock, the wastes,
// then the transit pile. Granada has 8 reserves and 4 wastes, so its stock is 8 + 8 = 16, its
// wastes are 17 to 20 and its transit pile is 21. Changing a count here moves the piles after it.
// Several tests write Alhambra's 16, 17 and 18 as plain numbers and would need the same change.
struct Game {
  int id;
  const char* name;
  int reserves;
  int reserveCards;
  int wastes;
  int Stock() const { return 8 + reserves; }
  int Waste(int i = 0) const { return Stock() + 1 + i; }
  int Transit() const { return Stock() + 1 + wastes; }
};

constexpr Game kGames[] = {
    {kAlhambra, "Alhambra", 8, 4, 1},
    {kGranada, "Granada", 8, 4, 4},
    {kReserves, "Reserves", 4, 12, 1},
};

// The reference points into kGames and stays valid for the whole run. An id not in the table
// yields the first entry, Alhambra.
const Game& GameOf(int id) {
  for (const Game& g : kGames) {
    if (g.id == id) return g;
  }
  return kGames[0];
}

// Ranks count from 0 for the Ace to 12 for the King, so C(7, kSpades) is an Eight. The text is a
// card number as Lay and Set take it; a "d" appended lays the card face down.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
std::string Tap(int pile) { return "tap " + std::to_string(pile); }

void Open(TableDriver& d, int game, int number = 1) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

bool Crossed(TableDriver& d, const Game& g) {
  return (d.State()["piles"][g.Stock()]["flags"].get<int>() & kCrossFlag) != 0;
}

// A variant added to kGames needs its name here as well, because the looping tests open each
// variant with these settings.
Json ManualPlay() { return testing::ManualPlay({"Alhambra", "Granada", "Reserves"}); }

TEST(AlhambraPlayTest, EachVariantDealsAcesKingsAndItsReserves) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualPlay());
    Open(d, g.id, 11);
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), g.Transit() + 1);
    EXPECT_EQ(s["undo"], 0);
    // The foundations run clubs, diamonds, hearts, spades, which is not the order of the suit
    // constants, where spades are 0. The expected cards are therefore listed and not computed from
    // the pile number.
    const int starts[8] = {CardId(kAce, kClubs),   CardId(kAce, kDiamonds),
                           CardId(kAce, kHearts),  CardId(kAce, kSpades),
                           CardId(kKing, kClubs),  CardId(kKing, kDiamonds),
                           CardId(kKing, kHearts), CardId(kKing, kSpades)};
    for (int f = 0; f < 8; ++f) {
      const Json& pile = s["piles"][f];
      ASSERT_EQ(pile["cards"].size(), 1u) << "foundation " << f;
      EXPECT_EQ(pile["cards"][0][0], starts[f]);
      EXPECT_EQ(pile["cards"][0][1], 0);
      EXPECT_EQ(pile["marker"], f < 4 ? 0 : 12);
    }
    // Counts over all piles at once, so a card lost or dealt twice shows up wherever it lies. Two
    // packs mean each of the 52 numbers must appear exactly twice.
    std::vector<int> copies(52, 0);
    for (const Json& pile : s["piles"]) {
      for (const Json& card : pile["cards"]) ++copies[card[0].get<std::size_t>()];
    }
    for (int id = 0; id < 52; ++id) EXPECT_EQ(copies[static_cast<std::size_t>(id)], 2) << id;
    for (int r = 8; r < g.Stock(); ++r) {
      const Json& cards = s["piles"][r]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), g.reserveCards);
      for (const Json& card : cards) EXPECT_EQ(card[1], 0);
    }
    const Json& stock = s["piles"][g.Stock()]["cards"];
    // Two packs less the eight foundation cards and the reserves: Alhambra and Granada keep 104 -
    // 8 - 32 = 64, Reserves 104 - 8 - 48 = 48.
    EXPECT_EQ(static_cast<int>(stock.size()), 104 - 8 - g.reserves * g.reserveCards);
    for (const Json& card : stock) EXPECT_EQ(card[1], 1);
    for (int w = 0; w < g.wastes; ++w) EXPECT_TRUE(s["piles"][g.Waste(w)]["cards"].empty());
    EXPECT_FALSE(Crossed(d, g));
  }
}

TEST(AlhambraPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int game, width, pile, x, y;
  };
  // The wide window's values are written out because they are not always exactly double the narrow
  // ones: Alhambra's stock has y 145 at width 240 but 291 at width 480.
  const Case cases[] = {
      {kAlhambra, 240, 0, 5, 5},      {kAlhambra, 240, 7, 208, 5},
      {kAlhambra, 240, 8, 5, 51},     {kAlhambra, 240, 16, 150, 145},
      {kAlhambra, 240, 17, 208, 145}, {kAlhambra, 480, 7, 416, 10},
      {kAlhambra, 480, 15, 416, 102}, {kAlhambra, 480, 16, 300, 291},
      {kGranada, 240, 16, 63, 145},   {kGranada, 240, 17, 121, 145},
      {kGranada, 240, 20, 208, 145},  {kGranada, 480, 20, 416, 291},
      {kReserves, 240, 3, 5, 143},    {kReserves, 240, 4, 208, 5},
      {kReserves, 240, 7, 208, 143},  {kReserves, 240, 8, 34, 5},
      {kReserves, 240, 11, 179, 5},   {kReserves, 240, 12, 92, 50},
      {kReserves, 240, 13, 121, 50},  {kReserves, 480, 3, 10, 286},
      {kReserves, 480, 4, 416, 10},   {kReserves, 480, 10, 300, 10},
      {kReserves, 480, 12, 184, 100}, {kReserves, 480, 13, 242, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " at " + std::to_string(c.width) + " pile " +
                 std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.width == 240 ? 291 : 582);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  TableDriver d(ManualPlay());
  Open(d, kAlhambra);
  // One full card of 82 plus a step of 20 for each of the three cards fanned below it, 142 for the
  // four reserve cards.
  EXPECT_EQ(d.State()["piles"][8]["h"], 82 + 3 * 20) << "face-up reserve cards fan down by 10s";
}

TEST(AlhambraPlayTest, FoundationsGoUpOrDownInSuitWithoutTurningTheCorner) {
  struct Case {
    int foundation;
    std::string top;  // "" empty
    int rank, suit;
    bool fits;
  };
  // The corner is tried from both ends: no Ace goes on a King, whether the pile builds up or down.
  // An emptied foundation takes nothing, not even the Ace or King that would start it.
  const Case cases[] = {
      {0, C(0, kClubs), 1, kClubs, true},   {0, C(0, kClubs), 1, kSpades, false},
      {0, C(0, kClubs), 2, kClubs, false},  {4, C(12, kClubs), 11, kClubs, true},
      {4, C(12, kClubs), 0, kClubs, false}, {4, C(12, kClubs), 11, kHearts, false},
      {0, C(12, kClubs), 0, kClubs, false}, {0, "", 0, kClubs, false},
      {5, "", 12, kHearts, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foundation) + ": " + c.top + " <- " + C(c.rank, c.suit));
    for (const bool byTap : {true, false}) {
      TableDriver d(ManualPlay());
      Open(d, kAlhambra);
      // Lay empties the piles it does not name, so no other foundation can take the card. The
      // stock card keeps the position from being lost when nothing fits, since with stock and
      // waste both empty a redeal is no move. The card 40 lies underneath to show that just one
      // card leaves the reserve.
      d.Lay({{c.foundation, c.top}, {9, "40 " + C(c.rank, c.suit)}, {16, "51d"}});
      // A drag names the source pile, the card's index from the bottom and the target pile, so
      // index 1 is the top of the two cards.
      d.Ask(byTap ? Tap(9) : "drag 9 1 " + std::to_string(c.foundation));
      EXPECT_EQ(d.Count(9), c.fits ? 1 : 2);
      // Pile 18 is Alhambra's transit pile. It must be empty after a refused drag too, which means
      // the card went back to its reserve.
      EXPECT_EQ(d.Count(18), 0);
    }
  }
  // A tap sends the waste's top card to the first foundation that takes it.
  TableDriver d(ManualPlay());
  Open(d, kAlhambra);
  // Both foundations show the Ace of hearts, so the Two fits either and pile order decides. Pile 1
  // was dealt a diamond, yet it takes the heart: the card on top sets the suit.
  d.Lay({{1, C(0, kHearts)}, {3, C(0, kHearts)}, {17, C(1, kHearts)}, {16, "51d"}});
  d.Ask(Tap(17));
  EXPECT_EQ(d.Count(1), 2);
  EXPECT_EQ(d.Count(3), 1);
}

TEST(AlhambraPlayTest, TheWasteBuildsUpOrDownAroundTheCornerByEachVariantsRule) {
  struct Case {
    int game;
    std::string waste;  // "" empty
    int rank, suit;
    bool fits;
  };
  // Alhambra wants the next rank either way in the same suit, with King and Ace adjacent. Reserves
  // wants the same ranks but takes any suit, so its Queen of hearts goes on the King of spades. An
  // empty waste refuses the card in both, while Granada's empty waste takes it.
  const Case cases[] = {
      {kAlhambra, C(12, kHearts), 11, kHearts, true},
      {kAlhambra, C(10, kHearts), 11, kHearts, true},
      {kAlhambra, C(12, kSpades), 11, kHearts, false},
      {kAlhambra, C(0, kHearts), 12, kHearts, true},
      {kAlhambra, C(12, kHearts), 0, kHearts, true},
      {kAlhambra, C(9, kHearts), 11, kHearts, false},
      {kAlhambra, "", 11, kHearts, false},
      {kReserves, C(12, kSpades), 11, kHearts, true},
      {kReserves, C(0, kClubs), 12, kHearts, true},
      {kReserves, C(5, kClubs), 11, kHearts, false},
      {kReserves, "", 11, kHearts, false},
      {kGranada, "", 11, kHearts, true},
      {kGranada, C(12, kSpades), 11, kHearts, false},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + ": " + c.waste + " <- " + C(c.rank, c.suit));
    TableDriver d(ManualPlay());
    Open(d, c.game);
    d.Lay({{g.Waste(), c.waste}, {8, "40 " + C(c.rank, c.suit)}, {g.Stock(), "51d"}});
    d.Ask("drag 8 1 " + std::to_string(g.Waste()));
    EXPECT_EQ(d.Count(8), c.fits ? 1 : 2);
    // The waste was laid with one card or none, so the expected count is that number plus one if
    // the drag was accepted.
    EXPECT_EQ(d.Count(g.Waste()), (c.waste.empty() ? 0 : 1) + (c.fits ? 1 : 0));
  }
  // Reserves take nothing; only top cards are lifted; the stock gives none.
  TableDriver d(ManualPlay());
  Open(d, kAlhambra);
  // The Six and Seven of hearts are neighbours that a waste would accept, so the refusal comes
  // from the target being a reserve.
  d.Lay({{8, C(4, kHearts) + " " + C(5, kHearts)}, {9, C(6, kHearts)}, {16, "51d 50d"}});
  d.Ask("drag 9 0 8");
  EXPECT_EQ(d.Count(8), 2);
  // Alhambra's empty waste would refuse these cards anyway, so the driver's "dragged" answer is
  // checked to show that they were never lifted.
  EXPECT_FALSE(d.Ask("drag 8 0 17")["dragged"].get<bool>());
  EXPECT_FALSE(d.Ask("drag 16 1 17")["dragged"].get<bool>());
}

// Tapping the stock deals while it holds cards and redeals once it is empty, so each pass must be
// drained before the tap that gathers the wastes.
TEST(AlhambraPlayTest, TheStockTurnsThreeTimesThroughThenIsCrossed) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualPlay());
    Open(d, g.id, 4);
    const std::string stock = "20d 21d 22d 23d 24d";
    // The last card listed is the top one, so 24 is dealt first. Granada's first tap puts 24, 23,
    // 22 and 21 on its four wastes and leaves 20 for another tap.
    d.Lay({{0, C(0, kSpades)}, {g.Stock(), stock}});
    d.Ask(Tap(g.Stock()));
    if (g.wastes == 1) {
      EXPECT_EQ(d.Cards(g.Waste()), "24") << "one card face up";
    } else {
      for (int w = 0; w < 4; ++w) EXPECT_EQ(d.Cards(g.Waste(w)), std::to_string(24 - w));
    }
    while (d.Count(g.Stock()) > 0) d.Ask(Tap(g.Stock()));
    const Json dealt = d.Table();
    d.Ask(Tap(g.Stock()));  // the first redeal
    EXPECT_EQ(d.Count(g.Stock()), 5);
    // Held in a local so the state lives for the whole loop that walks its cards.
    const Json redealt = d.State();
    for (const Json& card : redealt["piles"][g.Stock()]["cards"]) EXPECT_EQ(card[1], 1);
    for (int w = 0; w < g.wastes; ++w) EXPECT_EQ(d.Count(g.Waste(w)), 0);
    EXPECT_FALSE(Crossed(d, g));
    // Undo puts every waste back as it was.
    d.Ask("undo");
    EXPECT_EQ(d.Table(), dealt);
    d.Ask(Tap(g.Stock()));
    // With one waste, turning it over restores the laid order exactly. For Granada, which gathers
    // four piles, only the number of cards is checked.
    if (g.wastes == 1) {
      EXPECT_EQ(d.Cards(g.Stock()), stock) << "back in the order drawn";
    }
    while (d.Count(g.Stock()) > 0) d.Ask(Tap(g.Stock()));
    d.Ask(Tap(g.Stock()));  // the second redeal
    // The cross means that no redeal is left, not that the stock is empty: it appears while the
    // five cards are back in the stock.
    EXPECT_TRUE(Crossed(d, g));
    d.Ask("undo");
    EXPECT_FALSE(Crossed(d, g)) << "undo gives the redeal back";
    d.Ask(Tap(g.Stock()));
    EXPECT_TRUE(Crossed(d, g));
    while (d.Count(g.Stock()) > 0) d.Ask(Tap(g.Stock()));
    const Json last = d.Table();
    d.Ask(Tap(g.Stock()));
    EXPECT_EQ(d.Table(), last) << "no third redeal";
  }
}

TEST(AlhambraPlayTest, OnlyAlhambraPlaysFreeCardsUpByItselfAndOnlyWithAutocomplete) {
  struct Case {
    int game;
    bool autocomplete;
    bool plays;
  };
  const Case cases[] = {
      {kAlhambra, true, true},
      {kAlhambra, false, false},
      {kGranada, true, false},
      {kReserves, true, false},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + (c.autocomplete ? " on" : " off"));
    TableDriver d(Json{{g.name, {{"Autocomplete", c.autocomplete ? 1 : 0}}}});
    Open(d, c.game);
    // One card is ready on a reserve and another on the waste, one for an upward and one for a
    // downward foundation, so automatic play has to look at both sources and both directions.
    d.Lay({{0, C(0, kSpades)},
           {4, C(12, kHearts)},
           {8, C(1, kSpades)},
           {g.Waste(), C(11, kHearts)},
           {g.Stock(), "51d"}});
    d.Settle(0);
    EXPECT_EQ(d.Count(0), c.plays ? 2 : 1);
    EXPECT_EQ(d.Count(4), c.plays ? 2 : 1);
  }
}

TEST(AlhambraPlayTest, TheGameIsLostOnlyWhenNoRedealOrPlayIsLeft) {
  struct Case {
    const char* why;
    std::string waste;
    int reserveRank;  // of the spade on reserve 0, with the Ace of spades up
    int redeals;      // used before the position is tried
    bool lost;
  };
  // With rank 6, a Seven of spades, the Ace of spades cannot take the reserve card, and neither
  // can the Eight of diamonds on the waste. Rank 1 fits the Ace, and an Eight of spades on the
  // waste takes the Seven. In the last case one redeal is still unused, but there are no waste
  // cards to gather, so the game is lost.
  const Case cases[] = {
      {"a redeal is left", C(7, kDiamonds), 6, 1, false},
      {"nothing fits", C(7, kDiamonds), 6, 2, true},
      {"a reserve card goes up", C(7, kDiamonds), 1, 2, false},
      {"a reserve card goes on the waste", C(7, kSpades), 6, 2, false},
      {"a redeal of empty wastes is no move", "", 6, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TableDriver d(ManualPlay());
    Open(d, kAlhambra);
    // Pass through a one-card stock to use up the redeals, with a Two to play meanwhile.
    d.Lay({{0, C(0, kSpades)}, {8, C(1, kSpades)}, {16, C(3, kHearts) + "d"}});
    d.Ask(Tap(16));
    // The stock is empty when the loop starts. The first tap in each round redeals the single
    // waste card and the second deals it again, so every round uses one redeal and ends with the
    // stock empty.
    for (int r = 0; r < c.redeals; ++r) {
      d.Ask(Tap(16));
      d.Ask(Tap(16));
    }
    // Set changes single piles and keeps the redeals already used, which the lost cases depend on.
    // The position is judged when Settle runs, after both piles are in place.
    d.Set(17, c.waste);
    d.Set(8, C(9, kClubs) + " " + C(c.reserveRank, kSpades));
    d.Settle(8);
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), !c.lost);
    // Stored gives -1 when no loss has been recorded. Each case has its own driver, so counts
    // don't carry over.
    EXPECT_EQ(d.Stored("Alhambra", "Loses"), c.lost ? 1 : -1);
  }
}

TEST(AlhambraPlayTest, TheLastCardUpWinsTheGame) {
  TableDriver d(ManualPlay());
  Open(d, kReserves, 2);
  for (int suit = 0; suit < 4; ++suit) {
    std::string up;
    std::string down;
    for (int rank = 0; rank < 13; ++rank) {
      up += (up.empty() ? "" : " ") + C(rank, suit);
      // The second pile runs from King to Ace. For diamonds the skipped rank 12 would add 12 - 12
      // = 0, so the Ace of diamonds is the one card held back.
      if (!(suit == kDiamonds && rank == 12))
        down = (down.empty() ? "" : down + " ") + C(12 - rank, suit);
    }
    // Suits go on piles by their constants, spades first, unlike the deal. This works because a
    // foundation goes by its top card.
    d.Set(suit, up);
    d.Set(4 + suit, down);
  }
  // Set leaves the dealt cards elsewhere, so the four reserves, stock, waste and transit pile (8
  // to 14) are cleared by hand.
  for (int p = 8; p < 15; ++p) d.Set(p, "");
  d.Set(9, C(0, kDiamonds));
  EXPECT_FALSE(d.State()["won"].get<bool>());
  d.Ask(Tap(9));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Reserves", "Wins"), 1);
}

TEST(AlhambraPlayTest, ASavedGameKeepsTheRedealsAndRefusesATrailerNoGameWrites) {
  const Game& g = GameOf(kGranada);
  TableDriver d(ManualPlay());
  Open(d, kGranada, 6);
  // The stock is left empty, so the tap below is the first redeal and gathers the two cards from
  // the third waste.
  d.Lay({{0, C(0, kSpades)}, {8, C(5, kClubs)}, {g.Waste(2), "20 21"}});
  d.Ask(Tap(g.Stock()));
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("Granada");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  ASSERT_GE(words.size(), 4u);
  // The second of the last four words holds the redeals used, here 1.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));
  const Json before = d.Table();
  // Another deal replaces the table, so the comparison after loading can only match if the file
  // restored it.
  d.Ask("deal 8");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_FALSE(Crossed(d, g));

  struct Case {
    std::int32_t redeals;
    bool loaded;
  };
  for (const Case& c : {Case{2, true}, Case{3, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.redeals);
    std::vector<std::int32_t> changed = words;
    // Third from the end is the redeal count. 2 is the highest accepted value and must load with
    // the stock crossed; 3 and -1 lie just outside the range.
    changed[changed.size() - 3] = c.redeals;
    testing::WriteWords(file, changed);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
    if (c.loaded) {
      EXPECT_TRUE(Crossed(d, g));
    }
    // Removes the .bad file beside the save before the next try. Removing a path that does not
    // exist is no error, so this also works after a successful load.
    std::filesystem::remove(file.string() + ".bad");
  }
  // One file has a card of pile 0 moved to the transit pile, the other is one word short.
  const std::vector<std::vector<std::int32_t>> damaged = {
      testing::MoveSavedCard(words, 0, g.Transit()),
      std::vector<std::int32_t>(words.begin(), words.end() - 1),
  };
  for (const auto& bad : damaged) {
    testing::WriteWords(file, bad);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    const Json refused = d.State();
    EXPECT_FALSE(refused["inProgress"].get<bool>());
    // A refused load leaves neither the earlier table nor a partly read one: every pile is empty
    // and no game is in progress.
    for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
    std::filesystem::remove(file.string() + ".bad");
  }
}

}  // namespace
}  // namespace solvenna
