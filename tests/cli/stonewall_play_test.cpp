// Stonewall, Flower Garden and Brigade played through the headless driver: deals, layout, the
// reserve taps, each variant's building and lifting rules, automatic play, the end of a game and
// saved games.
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
using testing::ManualPlay;
using testing::TableDriver;

// Pile list: foundations 0-3, columns 4.., then the reserve and the transit pile.
constexpr int kFirstColumn = 4;
// The numbers the `game` command takes. Several tests below send them as literals ("game 73"), so
// a change here has to be made there too.
constexpr int kStonewall = 73;
constexpr int kFlowerGarden = 74;
constexpr int kBrigade = 75;

// The reserve follows the last column: 4 + 6 = 10 for Stonewall and Flower Garden, 4 + 7 = 11 for
// Brigade, with the transit pile one higher. Some tests write 10 and 11 directly.
int ReservePile(int game) { return kFirstColumn + (game == kBrigade ? 7 : 6); }

// With Autocomplete off, cards do not go up by themselves, so a laid position changes only through
// the commands a test sends. An exposed face-down card still turns.
Json AllManual() { return ManualPlay({"Stonewall", "Flower Garden", "Brigade"}); }

// Rank 0 is the Ace and 12 the King; suits 0 to 3 are spades, clubs, hearts and diamonds. The
// result is text for `Lay`, where cards are listed bottom first and a "d" appended to a card lays
// it face down.
std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

TEST(StonewallPlayTest, EachVariantDealsItsColumnsFacesAndFannedReserve) {
  struct Case {
    int game;
    int columns;
    int rows;
    bool alternating;
  };
  const Case cases[] = {
      {kStonewall, 6, 6, true}, {kFlowerGarden, 6, 6, false}, {kBrigade, 7, 5, false}};
  TableDriver d(AllManual());  // 480 wide: scale 2
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 7");
    const Json s = d.State();
    // Four foundations, the columns, the reserve and the transit pile: 12 piles, or 13 for
    // Brigade. This is an ASSERT because the indexing below relies on it.
    ASSERT_EQ(s["piles"].size(), static_cast<std::size_t>(kFirstColumn + c.columns + 2));
    // Collects distinct ids over all piles. Together with the exact pile sizes checked below,
    // which add up to 52, finding 52 different ids proves that no card is missing or dealt twice.
    std::set<int> seen;
    for (const Json& pile : s["piles"]) {
      for (const Json& card : pile["cards"]) seen.insert(card[0].get<int>());
    }
    EXPECT_EQ(seen.size(), 52u);
    for (int f = 0; f < 4; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int col = 0; col < c.columns; ++col) {
      const Json& cards = s["piles"][kFirstColumn + col]["cards"];
      ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.rows)) << "column " << col;
      for (int k = 0; k < c.rows; ++k) {
        // Counting from the bottom, cards 0, 2 and 4 of a Stonewall column lie face down and 1, 3
        // and 5 face up, so the top card of six is open.
        const int down = c.alternating && k % 2 == 0 ? 1 : 0;
        EXPECT_EQ(cards[k][1], down) << "column " << col << " card " << k;
      }
    }
    const Json& reserve = s["piles"][ReservePile(c.game)];
    // 52 - 36 = 16 cards, or 52 - 35 = 17 for Brigade, which makes the expected heights 82 + 15 *
    // 20 = 382 and 82 + 16 * 20 = 402.
    const int left = 52 - c.columns * c.rows;
    ASSERT_EQ(reserve["cards"].size(), static_cast<std::size_t>(left));
    for (const Json& card : reserve["cards"]) EXPECT_EQ(card[1], 0);
    // Spread downward 20 pixels a card, so that every reserve card shows.
    EXPECT_EQ(reserve["h"], 82 + (left - 1) * 20);
    EXPECT_TRUE(s["piles"][ReservePile(c.game) + 1]["cards"].empty());
  }
}

TEST(StonewallPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  // At width 240 the slots are 33 apart, or 28 in Brigade. Stonewall's reserve takes slot 0, its
  // columns start at slot 1 (7 + 33 = 40) and its foundations at slot 2 (7 + 66 = 73). Brigade's
  // foundations start at slot 3 (7 + 84 = 91). At width 480 each of these numbers doubles.
  const Case cases[] = {
      // 240 wide: seven slots from 7 with gap 6; Brigade eight slots with gap 1.
      {240, 291, kStonewall, 10, 7, 5},
      {240, 291, kStonewall, 0, 73, 5},
      {240, 291, kStonewall, 3, 172, 5},
      {240, 291, kStonewall, 4, 40, 53},
      {240, 291, kFlowerGarden, 9, 205, 53},
      {240, 291, kBrigade, 11, 7, 5},
      {240, 291, kBrigade, 0, 91, 5},
      {240, 291, kBrigade, 10, 203, 53},
      // 480 wide, scale 2.
      {480, 582, kStonewall, 10, 14, 10},
      {480, 582, kStonewall, 0, 146, 10},
      {480, 582, kFlowerGarden, 4, 80, 106},
      {480, 582, kBrigade, 0, 182, 10},
      {480, 582, kBrigade, 10, 406, 106},
  };
  for (const Case& c : cases) {
    // The window size is given to the driver when it is built, so each case needs its own. No deal
    // is made: the positions must be right on an empty table too.
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(StonewallPlayTest, ATappedReserveCardComesToTheTopAndOneUndoPutsItBack) {
  for (const int game : {kStonewall, kBrigade}) {
    SCOPED_TRACE(game);
    TableDriver d(AllManual());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    const int reserve = ReservePile(game);
    const Json before = d.Table();
    std::vector<Json> cards = before[reserve].get<std::vector<Json>>();
    d.Ask("tap " + std::to_string(reserve) + " 4");
    // The other cards keep their order and close the gap. For a reserve of 16 the expected order
    // is 0 to 3, 5 to 15, then 4.
    Json expected = Json::array();
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (i != 4) expected.push_back(cards[i]);
    }
    expected.push_back(cards[4]);
    EXPECT_EQ(d.Table()[reserve], expected);
    // Bringing the card up must count as one step, or the single undo below would not restore the
    // table.
    EXPECT_EQ(d.State()["undo"], 1);
    d.Ask("undo");
    EXPECT_EQ(d.Table(), before);
  }
}

TEST(StonewallPlayTest, TappingTopCardsSendsThemHomeAndOthersStay) {
  TableDriver d(AllManual());
  d.Ask("game 74");
  d.Ask("deal 1");
  // The last card of each list is the top one, so the Six of clubs covers the Ace of hearts and
  // the Ace of diamonds covers the Two of clubs.
  d.Lay({{kFirstColumn, Card(0, 2) + " " + Card(5, 1)},
         {kFirstColumn + 1, Card(0, 1)},
         {10, Card(1, 1) + " " + Card(0, 3)}});
  d.Ask("tap 4 0");  // below the top: nothing
  EXPECT_EQ(d.Count(kFirstColumn), 2);
  // The Ace of clubs takes foundation 0, the first empty one, and the Ace of diamonds then takes
  // foundation 1. The suit does not decide the foundation.
  d.Ask("tap 5");
  d.Ask("tap 10");
  EXPECT_EQ(d.Cards(0), Card(0, 1));
  EXPECT_EQ(d.Cards(1), Card(0, 3));
  d.Ask("tap 10");  // the Two of clubs follows its Ace
  EXPECT_EQ(d.Cards(0), Card(0, 1) + " " + Card(1, 1));
  d.Ask("tap 4");  // a Six with nowhere to go
  EXPECT_EQ(d.Count(kFirstColumn), 2);
  // The tap on the Six moved nothing and left no step to undo, so this takes back the Two of clubs
  // from the tap before it.
  d.Ask("undo");
  EXPECT_EQ(d.Cards(10), Card(1, 1));
}

TEST(StonewallPlayTest, EachVariantBuildsAndLiftsByItsOwnRule) {
  struct Case {
    int game;
    std::string target;  // column 0, or a foundation with `toFoundation`
    std::string mover;   // column 1
    int index;           // the card lifted
    bool toFoundation;
    bool accepted;
  };
  const std::string eightS = Card(7, 0), eightH = Card(7, 2), sevenC = Card(6, 1),
                    sevenD = Card(6, 3), sixH = Card(5, 2);
  // Refused cases mostly differ in one point from an accepted one: the Seven of clubs fails on the
  // Eight of spades in Stonewall where the Seven of diamonds succeeds, and the run 7-6 fails once
  // its Six is also red.
  const Case cases[] = {
      // A Seven on any Eight in Flower Garden and Brigade, only the top card lifted.
      {kFlowerGarden, eightS, sevenC, 0, false, true},
      {kBrigade, eightH, sevenC, 0, false, true},
      {kFlowerGarden, eightS, eightH, 0, false, false},
      {kFlowerGarden, eightS, sevenC + " " + sixH, 0, false, false},
      {kBrigade, "", sevenD, 0, false, true},
      // Stonewall: other colour only; runs in alternating colours lift, face-down cards do not.
      {kStonewall, eightS, sevenC, 0, false, false},
      {kStonewall, eightS, sevenD, 0, false, true},
      {kStonewall, eightS, sevenD + " " + Card(5, 0), 0, false, true},
      {kStonewall, eightS, sevenD + " " + sixH, 0, false, false},
      {kStonewall, eightS, sevenD + "d " + Card(5, 0), 0, false, false},
      {kStonewall, "", sevenD + " " + Card(5, 0), 0, false, true},
      // A foundation takes one card, the next of its suit.
      {kStonewall, Card(0, 3), Card(1, 3) + " " + Card(0, 0), 0, true, false},
      {kStonewall, Card(0, 3), Card(1, 3), 0, true, true},
      {kFlowerGarden, Card(0, 3), Card(1, 2), 0, true, false},
      {kFlowerGarden, "", Card(0, 2), 0, true, true},
  };
  TableDriver d(AllManual());
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + ": [" + c.target + "] <- [" + c.mover +
                 "] from " + std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    const int target = c.toFoundation ? 0 : kFirstColumn;
    // The moved cards lie in pile 6. The King of spades in pile 7 takes no part in the move, so a
    // card is still in play after the last one goes to a foundation.
    d.Lay({{target, c.target}, {kFirstColumn + 2, c.mover}, {kFirstColumn + 3, Card(12, 0)}});
    const int before = d.Count(target);
    // Everything from the lifted card to the top travels together. For "7D 6S" lifted at 0 onto
    // the Eight of spades that is 2 cards, so the target goes from 1 to 3; a refused drag leaves
    // it at 1.
    const int lifted = d.Count(kFirstColumn + 2) - c.index;
    d.Ask("drag " + std::to_string(kFirstColumn + 2) + " " + std::to_string(c.index) + " " +
          std::to_string(target));
    EXPECT_EQ(d.Count(target), c.accepted ? before + lifted : before);
  }
}

TEST(StonewallPlayTest, TheReserveGivesOnlyItsTopCardAndTakesNothing) {
  TableDriver d(AllManual());
  d.Ask("game 73");
  d.Ask("deal 1");
  d.Lay({{kFirstColumn, Card(7, 0)}, {10, Card(6, 3) + " " + Card(6, 2)}, {5, Card(5, 2)}});
  // A reply without a "dragged" field counts as false here, so the card count on the next line
  // confirms that nothing moved.
  EXPECT_FALSE(d.Ask("drag 10 0 4").value("dragged", false));  // not the top card
  EXPECT_EQ(d.Count(kFirstColumn), 1);
  // The position is laid again so that the second drag does not depend on how the refused one
  // ended.
  d.Lay({{kFirstColumn, Card(7, 0)}, {10, Card(6, 3) + " " + Card(6, 2)}, {5, Card(5, 2)}});
  d.Ask("drag 10 1 4");
  EXPECT_EQ(d.Cards(kFirstColumn), Card(7, 0) + " " + Card(6, 2));
  // The Seven of hearts has left, so the reserve holds one Seven of diamonds and must still hold
  // just that after the Six is dropped on it.
  d.Ask("drag 5 0 10");
  EXPECT_EQ(d.Cards(10), Card(6, 3));
}

TEST(StonewallPlayTest, AnExposedFaceDownCardTurnsEvenWithAutocompleteOff) {
  TableDriver d(AllManual());
  d.Ask("game 73");
  d.Ask("deal 1");
  d.Lay({{kFirstColumn, Card(3, 0) + "d " + Card(9, 2)}, {kFirstColumn + 1, Card(10, 0)}});
  // The Ten of hearts goes onto the Jack of spades and uncovers the Four of spades. `Cards` then
  // gives the Four without its "d", which shows that it was turned.
  d.Ask("drag 4 1 5");
  EXPECT_EQ(d.Cards(kFirstColumn), Card(3, 0));
  // One undo must both return the Ten and turn the Four face down again, because the turn belongs
  // to the move that caused it.
  d.Ask("undo");
  EXPECT_EQ(d.Cards(kFirstColumn), Card(3, 0) + "d " + Card(9, 2));
  EXPECT_EQ(d.Cards(kFirstColumn + 1), Card(10, 0));
}

TEST(StonewallPlayTest, CardsGoUpByThemselvesOnlyWhenNoBuildNeedsThem) {
  struct Case {
    int game;
    std::vector<std::string> foundations;
    std::string column;
    bool up;
  };
  // Builds a foundation's text from the Ace up: upTo(0, 3) lists the Ace, Two and Three of spades.
  auto upTo = [](int suit, int count) {
    std::string cards;
    for (int r = 0; r < count; ++r) cards += (r ? " " : "") + Card(r, suit);
    return cards;
  };
  // A card waits while a lower card that could be built on it is still out. With clubs at the Two
  // in Stonewall, the Four of hearts stays for the Three of clubs, while the Four of spades goes
  // up because hearts and diamonds both show a Three. In Flower Garden any suit can be built on a
  // Three, so one foundation at the Ace holds it back. Brigade's Two goes up with three
  // foundations empty.
  const Case cases[] = {
      // Flower Garden: a Three only when all four foundations show at least a Two.
      {kFlowerGarden, {upTo(0, 2), upTo(1, 2), upTo(2, 2), upTo(3, 1)}, Card(2, 0), false},
      {kFlowerGarden, {upTo(0, 2), upTo(1, 2), upTo(2, 2), upTo(3, 2)}, Card(2, 0), true},
      {kFlowerGarden, {"", "", "", ""}, Card(0, 2), true},
      {kBrigade, {upTo(0, 1), "", "", ""}, Card(1, 0), true},
      // Stonewall: a Four when both foundations of the other colour show a Three or higher.
      {kStonewall, {upTo(0, 3), upTo(1, 3), upTo(2, 3), ""}, Card(3, 2), true},
      {kStonewall, {upTo(0, 3), upTo(1, 2), upTo(2, 3), upTo(3, 3)}, Card(3, 2), false},
      {kStonewall, {upTo(0, 3), upTo(1, 2), upTo(2, 3), upTo(3, 3)}, Card(3, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + " card " + c.column);
    TableDriver d;  // Autocomplete on
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{0, c.foundations[0]},
           {1, c.foundations[1]},
           {2, c.foundations[2]},
           {3, c.foundations[3]},
           {kFirstColumn, c.column},
           {kFirstColumn + 1, Card(12, 0)}});
    // Laying cards starts no automatic play. Dropping the King back on its own pile ends a move,
    // and that lets the automatic moves run.
    d.Settle(kFirstColumn + 1);
    EXPECT_EQ(d.Count(kFirstColumn), c.up ? 0 : 1);
  }
}

TEST(StonewallPlayTest, TwoAcesFreeAtOnceGoToTwoFoundations) {
  TableDriver d;  // Autocomplete on
  d.Ask("game 74");
  d.Ask("deal 1");
  d.Lay({{kFirstColumn, Card(0, 2)},
         {kFirstColumn + 1, Card(0, 0)},
         {10, Card(0, 3)},
         {kFirstColumn + 2, Card(12, 0)}});
  d.Settle(kFirstColumn + 2);
  // The Aces go up in pile order, the columns from the left and then the reserve, each to the
  // first empty foundation. A different search order would change these three lines.
  EXPECT_EQ(d.Cards(0), Card(0, 2));
  EXPECT_EQ(d.Cards(1), Card(0, 0));
  EXPECT_EQ(d.Cards(2), Card(0, 3));
  EXPECT_EQ(d.Count(3), 0);
  EXPECT_EQ(d.Count(10), 0);
}

TEST(StonewallPlayTest, TheLastKingsWinAndAStuckTableIsNeverLost) {
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic ? "autocomplete" : "taps");
    TableDriver d(automatic ? Json::object() : AllManual());
    d.Ask("game 75");
    d.Ask("deal 2");
    // Twelve cards, Ace to Queen. Four such foundations and the four Kings make up the full 52.
    auto upToQueen = [](int suit) {
      std::string cards;
      for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + Card(r, suit);
      return cards;
    };
    d.Lay({{0, upToQueen(0)},
           {1, upToQueen(1)},
           {2, upToQueen(2)},
           {3, upToQueen(3)},
           {kFirstColumn, Card(12, 0)},
           {11, Card(12, 1) + " " + Card(12, 2) + " " + Card(12, 3)}});
    if (automatic) {
      d.Settle(kFirstColumn);
    } else {
      // The reserve gives up its three Kings one at a time from the top, and the column's King
      // goes last. The game must not count as won before any of the four taps.
      for (const int pile : {11, 11, 11, kFirstColumn}) {
        EXPECT_FALSE(d.State()["won"].get<bool>());
        d.Ask("tap " + std::to_string(pile));
      }
    }
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    // Each driver writes a settings file of its own, so the count starts afresh in both rounds and
    // a win recorded twice would show as 2.
    EXPECT_EQ(d.Stored("Brigade", "Wins"), 1);
  }

  TableDriver d(AllManual());
  d.Ask("game 73");
  d.Ask("deal 3");
  // Two black Twos cannot be built on each other, and no Ace is on the table. The game must still
  // report itself in progress with moves left.
  d.Lay({{kFirstColumn, Card(1, 0)}, {kFirstColumn + 1, Card(1, 1)}});
  d.Settle(kFirstColumn);
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
}

TEST(StonewallPlayTest, ASavedGameComesBackWholeAndDamagedOnesAreRefused) {
  for (const int game : {kStonewall, kBrigade}) {
    SCOPED_TRACE(game);
    const std::string name = game == kStonewall ? "Stonewall" : "Brigade";
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 11");
    // Reorders the reserve, so the saved table differs from the plain deal and a load that merely
    // dealt number 11 again would fail.
    d.Ask("tap " + std::to_string(ReservePile(game)) + " 2");
    const Json saved = d.State();
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    const auto file = d.SaveFile(name);
    const std::vector<std::int32_t> words = testing::ReadWords(file);
    ASSERT_GE(words.size(), 4u);
    // The file ends in four extra words, all zero for these games. The count above is asserted
    // first because stepping back four words from the end needs at least that many.
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              std::vector<std::int32_t>(4, 0));

    d.Ask("game " + std::to_string(game));  // a fresh game object takes the file back
    const Json loaded = d.State();
    EXPECT_TRUE(loaded["inProgress"].get<bool>());
    for (std::size_t p = 0; p < saved["piles"].size(); ++p) {
      EXPECT_EQ(loaded["piles"][p]["cards"], saved["piles"][p]["cards"]) << "pile " << p;
    }
    EXPECT_EQ(loaded["piles"][ReservePile(game)]["h"], saved["piles"][ReservePile(game)]["h"]);

    const int transitPile = ReservePile(game) + 1;
    // One file has a card placed in the transit pile, which is empty between moves; the other is
    // one word short. Both are made from the intact `words`, so the damage does not add up.
    const std::vector<std::vector<std::int32_t>> damaged = {
        testing::MoveSavedCard(words, kFirstColumn, transitPile),
        std::vector<std::int32_t>(words.begin(), words.end() - 1),
    };
    for (const auto& bad : damaged) {
      testing::WriteWords(file, bad);
      EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
      // A refused load must not leave part of a table behind: no game is in progress and all piles
      // are empty.
      const Json refused = d.State();
      EXPECT_FALSE(refused["inProgress"].get<bool>());
      for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
      // Clears the ".bad" file beside the save before the next damaged one is tried. Removing a
      // file that does not exist is no error.
      std::filesystem::remove(file.string() + ".bad");
    }
  }
}

}  // namespace
}  // namespace solvenna
