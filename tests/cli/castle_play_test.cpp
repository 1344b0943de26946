// The Beleaguered Castle family through the headless driver: layouts, deals, each variant's lift
// and build rules, automatic play, Selective Castle's base rank, the win and saved games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

constexpr int kCanister = 20;
constexpr int kBritishCanister = 21;
constexpr int kAmericanCanister = 22;
constexpr int kBeleagueredCastle = 24;
constexpr int kSelectiveCastle = 87;
// Games run by the tests that hold for the whole family. They share one pile list, so the same
// pile indices serve in each loop.
constexpr int kAllGames[] = {kCanister, kBritishCanister, kAmericanCanister, kBeleagueredCastle,
                             kSelectiveCastle};

// The pile list: foundations 0-3, columns 4-11, the deck pile 12, the transit pile 13.
constexpr int kColumn = 4;
constexpr int kDeck = 12;

// Reads the marker of foundations 0 to 3 in order. A marker is the zero-based rank a foundation
// starts with, so 0 is an Ace and 6 a Seven; -1 means that no base has been chosen yet.
std::vector<int> Markers(TableDriver& table) {
  std::vector<int> markers;
  const Json piles = table.State()["piles"];
  for (int i = 0; i < 4; ++i) markers.push_back(piles[i]["marker"].get<int>());
  return markers;
}

TEST(CastlePlayTest, DealsTheWholeDeckFaceUp) {
  TempDir dir("solvenna-castle-deal");
  PlayOptions options;
  // The counts below hold only while no card has left its dealt place, so automatic play is turned
  // off for the five games by name.
  options.settingsFile =
      SettingsFile(dir, AutocompleteOff({"Canister", "British Canister", "American Canister",
                                         "Beleaguered Castle", "Selective Castle"}));
  for (int game : kAllGames) {
    SCOPED_TRACE(game);
    TableDriver table(game, options);
    const Json state = table.State();
    ASSERT_EQ(state["piles"].size(), 14u);
    // Beleaguered Castle starts with its Aces on the foundations, leaving 48 cards for eight
    // columns of six. The other games deal all 52 into the columns: four of seven and four of six.
    const bool acesFirst = game == kBeleagueredCastle;
    // One counter per card id, 0 to 51. Comparing it with all ones at the end catches a missing
    // card and a duplicate alike, which the pile sizes alone would not.
    std::vector<int> seen(52, 0);
    for (int i = 0; i < 8; ++i) {
      const Json& column = state["piles"][kColumn + i];
      EXPECT_EQ(column["kind"], 0x800 + i);
      EXPECT_EQ(column["cards"].size(), acesFirst ? 6u : (i < 4 ? 7u : 6u)) << "column " << i;
      for (const Json& card : column["cards"]) {
        EXPECT_EQ(card[1], 0);
        ++seen[card[0].get<std::size_t>()];
      }
    }
    for (int i = 0; i < 4; ++i) {
      const Json& foundation = state["piles"][i];
      if (acesFirst) {
        ASSERT_EQ(foundation["cards"].size(), 1u);
        // A card is a pair of its id and a face value, where 0 is face up. Foundation i must hold
        // the Ace of suit i, so the order of the suits is checked too.
        EXPECT_EQ(foundation["cards"][0], Json::array({CardId(kAce, static_cast<Suit>(i)), 0}));
        ++seen[static_cast<std::size_t>(CardId(kAce, static_cast<Suit>(i)))];
      } else {
        EXPECT_TRUE(foundation["cards"].empty());
      }
      // Selective Castle has no base rank until a card reaches a foundation; the other games start
      // from the Ace, rank 0.
      EXPECT_EQ(foundation["marker"], game == kSelectiveCastle ? -1 : 0);
    }
    EXPECT_TRUE(state["piles"][kDeck]["cards"].empty());
    EXPECT_EQ(seen, std::vector<int>(52, 1));
  }
}

// The height stays at 320 while the width doubles from 240 to 480, and each expected number
// doubles with it: foundation 0 of Canister goes from (122, 2) to (244, 4). The scale therefore
// comes from the width here.
TEST(CastlePlayTest, LayoutFollowsTheWidth) {
  struct Case {
    int game;
    int width;
    int foundation[2][2];  // x, y of foundations 0 and 3
    int column[4][2];      // columns 0, 3, 4 and 7
    int deck[2];
    int columnExtent[2];  // width and height of column 0 (seven cards)
  };
  const Case cases[] = {
      {kCanister,
       240,
       {{122, 2}, {209, 2}},
       {{6, 45}, {93, 45}, {122, 45}, {209, 45}},
       {6, 2},
       {27, 101}},
      {kCanister,
       480,
       {{244, 4}, {418, 4}},
       {{12, 90}, {186, 90}, {244, 90}, {418, 90}},
       {12, 4},
       {54, 202}},
      {kSelectiveCastle,
       240,
       {{110, 5}, {110, 143}},
       {{5, 5}, {5, 143}, {142, 5}, {142, 143}},
       {110, 189},
       {63, 41}},
      {kSelectiveCastle,
       480,
       {{220, 10}, {220, 286}},
       {{10, 10}, {10, 286}, {284, 10}, {284, 286}},
       {220, 378},
       {126, 82}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " at " + std::to_string(c.width));
    TableDriver table(c.game, PlayOptions{c.width, 320, {}, {}});
    const Json piles = table.State()["piles"];
    auto expectAt = [&](int pile, const int(&xy)[2]) {
      EXPECT_EQ(piles[pile]["x"], xy[0]) << "pile " << pile;
      EXPECT_EQ(piles[pile]["y"], xy[1]) << "pile " << pile;
    };
    expectAt(0, c.foundation[0]);
    expectAt(3, c.foundation[1]);
    // The two ends of each group of four columns show how it runs. Canister has its columns in one
    // row, 29 apart at width 240, while Selective Castle stacks four on either side of a central
    // file of foundations.
    const int columns[] = {0, 3, 4, 7};
    for (int i = 0; i < 4; ++i) expectAt(kColumn + columns[i], c.column[i]);
    expectAt(kDeck, c.deck);
    // The extent shows which way a column fans. At width 240, seven cards in Canister measure 27
    // by 101, so they spread downwards; in Selective Castle they measure 63 by 41, so they spread
    // sideways.
    EXPECT_EQ(piles[kColumn]["w"], c.columnExtent[0]);
    EXPECT_EQ(piles[kColumn]["h"], c.columnExtent[1]);
  }
}

TEST(CastlePlayTest, EachVariantLiftsAndBuildsByItsOwnRule) {
  struct Case {
    const char* what;
    int game;
    std::vector<int> source;  // column 0
    int index;                // the card lifted
    int target;               // pile dropped on
    std::vector<int> onTarget;
    // Lifting and landing are separate answers. A drag can be lifted and still move nothing, when
    // the source rule allows the group but the target refuses it; then both piles must keep their
    // counts.
    bool lifted;
    int moved;
  };
  const int tenD = CardId(kTen, kDiamonds);
  const int tenS = CardId(kTen, kSpades);
  // Ranks fall by one but two red cards lie together. Canister lifts this run and American
  // Canister does not, so the same cards tell the two lift rules apart.
  const std::vector<int> mixedRun{CardId(kNine, kSpades), CardId(kEight, kHearts),
                                  CardId(kSeven, kHearts)};
  const std::vector<int> alternatingRun{CardId(kNine, kSpades), CardId(kEight, kHearts),
                                        CardId(kSeven, kClubs)};
  const int col0 = kColumn;
  const int col1 = kColumn + 1;
  // Refusals are set up so that one rule decides. With the Ace to Eight of spades on foundation 0,
  // the Nine at the bottom of the mixed run would fit, so moving 0 cards shows that the run's
  // length is the reason; the next case moves the same Nine alone.
  const Case cases[] = {
      {"Canister: any run on any Ten", kCanister, mixedRun, 0, col1, {tenS}, true, 3},
      {"Canister: runs do not go up", kCanister, mixedRun, 0, 0, FromAce(kSpades, 8), true, 0},
      {"Canister: one card does",
       kCanister,
       {CardId(kNine, kSpades)},
       0,
       0,
       FromAce(kSpades, 8),
       true,
       1},
      {"Canister: no gaps in a run",
       kCanister,
       {CardId(kNine, kSpades), CardId(kSeven, kHearts)},
       0,
       col1,
       {},
       false,
       0},
      {"Canister: anything on an empty column",
       kCanister,
       {CardId(kQueen, kClubs)},
       0,
       col1,
       {},
       true,
       1},
      {"British: top card only",
       kBritishCanister,
       {tenS, CardId(kNine, kHearts)},
       0,
       col1,
       {},
       false,
       0},
      {"British: other colour",
       kBritishCanister,
       {CardId(kNine, kHearts)},
       0,
       col1,
       {tenS},
       true,
       1},
      {"British: not the same colour",
       kBritishCanister,
       {CardId(kNine, kClubs)},
       0,
       col1,
       {tenS},
       true,
       0},
      {"British: no Queen on an empty column",
       kBritishCanister,
       {CardId(kQueen, kHearts)},
       0,
       col1,
       {},
       true,
       0},
      {"British: a King on an empty column",
       kBritishCanister,
       {CardId(kKing, kHearts)},
       0,
       col1,
       {},
       true,
       1},
      {"American: alternating runs", kAmericanCanister, alternatingRun, 0, col1, {tenD}, true, 3},
      {"American: no mixed runs", kAmericanCanister, mixedRun, 0, col1, {tenD}, false, 0},
      {"American: other colour",
       kAmericanCanister,
       {CardId(kNine, kClubs)},
       0,
       col1,
       {tenS},
       true,
       0},
      {"American: anything on an empty column",
       kAmericanCanister,
       {CardId(kQueen, kHearts)},
       0,
       col1,
       {},
       true,
       1},
      {"Beleaguered: any suit",
       kBeleagueredCastle,
       {CardId(kNine, kSpades)},
       0,
       col1,
       {tenS},
       true,
       1},
      {"Beleaguered: top card only",
       kBeleagueredCastle,
       {tenD, CardId(kNine, kSpades)},
       0,
       col1,
       {},
       false,
       0},
      {"Beleaguered: one rank lower",
       kBeleagueredCastle,
       {CardId(kEight, kSpades)},
       0,
       col1,
       {tenS},
       true,
       0},
      {"Beleaguered: anything on an empty column",
       kBeleagueredCastle,
       {CardId(kQueen, kHearts)},
       0,
       col1,
       {},
       true,
       1},
      {"Selective: a King on an Ace",
       kSelectiveCastle,
       {CardId(kKing, kHearts)},
       0,
       col1,
       {CardId(kAce, kSpades)},
       true,
       1},
      {"Selective: any suit", kSelectiveCastle, {CardId(kNine, kHearts)}, 0, col1, {tenD}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableDriver table(c.game);
    // Another card keeps the columns from being all empty, which would be a win.
    table.Position(
        {{col0, c.source}, {c.target, c.onTarget}, {kColumn + 7, {CardId(kFive, kClubs)}}});
    EXPECT_EQ(table.Drag(col0, c.index, c.target), c.lifted);
    // For the first case the target grows from 1 card to 1 + 3 = 4 and the source falls from 3 to
    // 0. Checking both ends shows that no card is lost or copied.
    EXPECT_EQ(table.Count(c.target), static_cast<int>(c.onTarget.size()) + c.moved);
    EXPECT_EQ(table.Count(col0), static_cast<int>(c.source.size()) - c.moved);
  }
}

TEST(CastlePlayTest, AutomaticPlayWaitsByEachFamilyRule) {
  // The Two of spades waits on foundation 0 while Aces are uncovered one after another: the
  // common rule needs both red Aces up, Canister's all three others, Selective Castle plays
  // nothing by itself.
  struct Step {
    int from;  // column whose top card the player moves, uncovering an Ace
    int to;
    int spadesUp;  // cards on foundation 0 afterwards
    int acesUp;    // cards on foundations 1-3 afterwards
  };
  // The order of the steps separates the rules. Uncovering clubs first leaves a red Ace buried, so
  // the Two waits under the common rule. Canister uncovers diamonds first: both red Aces are then
  // up, which would satisfy the common rule, yet the Two must still wait for clubs.
  struct Case {
    int game;
    std::vector<Step> steps;
  };
  const int clubsAce = kColumn + 3;     // under the Ten of diamonds
  const int diamondsAce = kColumn + 2;  // under the Ten of clubs
  // Each Ten goes to a Jack of the other colour, a move that British Canister's strict building
  // rule accepts as well as the looser games do.
  const int onJackS = kColumn + 5;
  const int onJackH = kColumn + 4;
  const Case cases[] = {
      {kBritishCanister, {{clubsAce, onJackS, 1, 2}, {diamondsAce, onJackH, 2, 3}}},
      {kBeleagueredCastle, {{clubsAce, onJackS, 1, 2}, {diamondsAce, onJackH, 2, 3}}},
      {kCanister, {{diamondsAce, onJackH, 1, 2}, {clubsAce, onJackS, 2, 3}}},
      {kSelectiveCastle, {{diamondsAce, onJackH, 1, 0}, {clubsAce, onJackS, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    TableDriver table(c.game);
    table.Position({{0, {CardId(kAce, kSpades)}},
                    {kColumn, {CardId(kTwo, kSpades)}},
                    {kColumn + 1, {CardId(kAce, kHearts)}},
                    {diamondsAce, {CardId(kAce, kDiamonds), CardId(kTen, kClubs)}},
                    {clubsAce, {CardId(kAce, kClubs), CardId(kTen, kDiamonds)}},
                    {onJackH, {CardId(kKing, kClubs), CardId(kJack, kHearts)}},
                    {onJackS, {CardId(kKing, kDiamonds), CardId(kJack, kSpades)}}});
    for (const Step& s : c.steps) {
      // Index 1 is the Ten, lying on the Ace at index 0.
      ASSERT_TRUE(table.Drag(s.from, 1, s.to));
      // King, Jack and the Ten just dropped make three. Without this check, a refused drop would
      // look like automatic play holding back.
      ASSERT_EQ(table.Count(s.to), 3) << "the player's move was refused";
      EXPECT_EQ(table.Count(0), s.spadesUp);
      // The sum leaves open which foundation each Ace takes. The Ace of hearts lies uncovered from
      // the start, so the first step brings up two Aces where automatic play is active.
      EXPECT_EQ(table.Count(1) + table.Count(2) + table.Count(3), s.acesUp);
    }
  }
}

TEST(CastlePlayTest, SelectiveCastlesFirstFoundationCardSetsTheBaseRank) {
  TableDriver table(kSelectiveCastle);
  const int seven = CardId(kSeven, kSpades);
  table.Position({{kColumn, {seven}},
                  {kColumn + 1, {CardId(kSeven, kHearts)}},
                  {kColumn + 2, {CardId(kEight, kHearts)}},
                  {kColumn + 3, {CardId(kFive, kClubs)}}});
  // A tap never chooses the base: the first foundation card is dragged.
  table.Tap(kColumn);
  EXPECT_EQ(table.Count(kColumn), 1);
  EXPECT_TRUE(table.Drag(kColumn, 0, 2));
  EXPECT_EQ(table.Ids(2), std::vector<int>{seven});
  // The base applies to the three empty foundations too, not just to foundation 2, where the Seven
  // was dropped.
  EXPECT_EQ(Markers(table), (std::vector<int>{6, 6, 6, 6}));
  // From now on an empty foundation takes a Seven only, by a drag or a tap.
  table.Drag(kColumn + 2, 0, 0);
  EXPECT_EQ(table.Count(0), 0);
  table.Tap(kColumn + 1);
  EXPECT_EQ(table.Ids(0), std::vector<int>{CardId(kSeven, kHearts)});
  // Two undos are enough: the first takes back the tapped Seven of hearts and the second the
  // dragged Seven of spades. The refused drag of the Eight left no step of its own.
  table.Ask("undo");
  table.Ask("undo");
  // Every foundation is empty again: the next card chooses afresh.
  EXPECT_EQ(Markers(table), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_TRUE(table.Drag(kColumn + 2, 0, 3));
  EXPECT_EQ(table.Count(3), 1);
  // The Eight was refused while the base was Seven; now it sets the base to rank 7, so undoing
  // must have cleared the old one.
  EXPECT_EQ(Markers(table), (std::vector<int>{7, 7, 7, 7}));
}

TEST(CastlePlayTest, SelectiveCastleFoundationsGoOnFromTheKingToTheAce) {
  TableDriver table(kSelectiveCastle);
  std::vector<int> sevenToKing;
  for (int rank = kSeven; rank <= kKing; ++rank) sevenToKing.push_back(CardId(rank, kSpades));
  table.Position({{0, sevenToKing},
                  {kColumn, {CardId(kAce, kSpades)}},
                  {kColumn + 1, {CardId(kTwo, kSpades)}}});
  // The Ace has to go first, because the Two can follow only once the Ace lies on the King.
  table.Tap(kColumn);
  table.Tap(kColumn + 1);
  // Seven to King is 7 cards, and the Ace and Two make 9.
  EXPECT_EQ(table.Count(0), 9);
  // The base is the foundation's bottom card (a Seven), not its top card (now a Two).
  EXPECT_EQ(Markers(table), (std::vector<int>{6, 6, 6, 6}));
}

TEST(CastlePlayTest, SelectiveCastleKeepsItsBaseRankAcrossASavedGame) {
  TempDir dir("solvenna-selective");
  PlayOptions options;
  // Both drivers get the same saves folder, which is how the second finds what the first wrote.
  options.savesDir = dir.Path();
  {
    TableDriver table(kSelectiveCastle, options);
    table.Position({{kColumn, {CardId(kSeven, kSpades)}},
                    {kColumn + 1, {CardId(kSeven, kHearts)}},
                    {kColumn + 2, {CardId(kEight, kHearts)}}});
    ASSERT_TRUE(table.Drag(kColumn, 0, 0));
    ASSERT_TRUE(table.Ask("save")["saved"].get<bool>());
  }
  // Opened without a deal, so a game in progress can come only from the save.
  TableDriver table(kSelectiveCastle, options, kNoDeal);
  ASSERT_TRUE(table.State()["inProgress"].get<bool>());
  EXPECT_EQ(Markers(table), (std::vector<int>{6, 6, 6, 6}));
  // With no base set, an Eight could start a foundation, so its refusal shows that the loaded base
  // is enforced and not merely displayed.
  table.Drag(kColumn + 2, 0, 1);
  EXPECT_EQ(table.Count(1), 0) << "an Eight may not start a foundation of Sevens";
  table.Drag(kColumn + 1, 0, 1);
  EXPECT_EQ(table.Count(1), 1);
}

TEST(CastlePlayTest, TheLastKingsGoUpAndWin) {
  for (int game : kAllGames) {
    SCOPED_TRACE(game);
    TableDriver table(game);
    std::vector<std::pair<int, std::vector<int>>> piles;
    // Foundations hold Ace to Queen and the Kings lie in columns 0, 2, 4 and 6, so one card per
    // suit is left to play.
    for (int i = 0; i < 4; ++i) {
      const Suit suit = static_cast<Suit>(i);
      piles.push_back({i, FromAce(suit, 12)});
      piles.push_back({kColumn + 2 * i, {CardId(kKing, suit)}});
    }
    table.Position(piles);
    // Selective Castle plays nothing by itself: each King is tapped.
    for (int i = 0; i < 4 && table.State()["inProgress"].get<bool>(); ++i) {
      // In games with automatic play the first tap can send the other Kings up too. The count
      // check skips a column already emptied, and the loop ends once the game is over.
      if (table.Count(kColumn + 2 * i) > 0) table.Tap(kColumn + 2 * i);
    }
    const Json state = table.State();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Count(i), 13);
    EXPECT_TRUE(state["won"].get<bool>());
    EXPECT_FALSE(state["inProgress"].get<bool>());
  }
}

}  // namespace
}  // namespace solvenna::testing
