// Osmosis, Peek, Four By Five, Diffusion and Bridesmaids through the headless driver: deals,
// layouts, the foundation rule, taps, the stock and its redeals with their undo, automatic turns
// of the reserves, the win, a dead end that stays open, and saved games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

constexpr int kOsmosis = 19;
constexpr int kPeek = 69;
constexpr int kFourByFive = 70;
constexpr int kDiffusion = 71;
constexpr int kBridesmaids = 72;
constexpr int kAllGames[] = {kOsmosis, kPeek, kFourByFive, kDiffusion, kBridesmaids};

constexpr int kCrossFlag = 0x08;

// The pile list: foundations 0-3, reserves 4-7 (none in Bridesmaids), the waste piles, the stock
// and the transit pile.
constexpr int kReserve = 4;
int Waste(int game) { return game == kBridesmaids ? 4 : 8; }
int Stock(int game) {
  if (game == kBridesmaids) return 5;
  return game == kDiffusion ? 11 : 9;
}

const char* Name(int game) {
  switch (game) {
    case kOsmosis:
      return "Osmosis";
    case kPeek:
      return "Peek";
    case kFourByFive:
      return "Four By Five";
    case kDiffusion:
      return "Diffusion";
    default:
      return "Bridesmaids";
  }
}

// A card by 0-based rank (wrapping round the King) and suit.
int Card(int rank, int suit) { return (suit % 4) * 13 + (rank % 13); }

// The cards of every pile, bottom first.
Json Cards(TableDriver& table) {
  Json cards = Json::array();
  const Json state = table.State();
  for (const Json& pile : state["piles"]) cards.push_back(pile["cards"]);
  return cards;
}

bool InProgress(TableDriver& table) { return table.State()["inProgress"].get<bool>(); }
bool Crossed(TableDriver& table, int pile) {
  return (table.State()["piles"][pile]["flags"].get<int>() & kCrossFlag) != 0;
}

TEST(OsmosisPlayTest, EachGameDealsItsReservesAndTheFirstFoundationCard) {
  struct Case {
    int game;
    int reserveCards;
    bool allUp;
    int stock;
  };
  const Case cases[] = {{kOsmosis, 4, false, 35},
                        {kPeek, 4, true, 35},
                        {kFourByFive, 5, false, 31},
                        {kDiffusion, 3, false, 39},
                        {kBridesmaids, 0, false, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.game));
    TableDriver table(c.game, PlayOptions{}, 9);
    const Json state = table.State();
    const Json& piles = state["piles"];
    ASSERT_EQ(piles.size(), static_cast<std::size_t>(Stock(c.game) + 2));
    ASSERT_EQ(piles[0]["cards"].size(), 1u);
    EXPECT_EQ(piles[0]["cards"][0][1], 0);
    const int base = piles[0]["cards"][0][0].get<int>() % 13;
    for (int f = 0; f < 4; ++f) {
      EXPECT_EQ(piles[f]["marker"], base) << "foundation " << f;
      if (f > 0) {
        EXPECT_TRUE(piles[f]["cards"].empty());
      }
    }
    for (int r = 0; r < (c.reserveCards > 0 ? 4 : 0); ++r) {
      const Json& cards = piles[kReserve + r]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.reserveCards) << "reserve " << r;
      for (std::size_t k = 0; k < cards.size(); ++k) {
        const int down = !c.allUp && k + 1 < cards.size() ? 1 : 0;
        EXPECT_EQ(cards[k][1], down) << "reserve " << r << " card " << k;
      }
    }
    const Json& stock = piles[Stock(c.game)]["cards"];
    EXPECT_EQ(static_cast<int>(stock.size()), c.stock);
    for (const Json& card : stock) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(piles[Stock(c.game)]["flags"].get<int>() & kCrossFlag, 0);
    EXPECT_TRUE(state["inProgress"].get<bool>());
  }
}

TEST(OsmosisPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // Rows 21 apart at 240 x 291; the stock column at 200.
      {240, 291, kOsmosis, 1, 70, 83},
      {240, 291, kOsmosis, 6, 10, 145},
      {240, 291, kOsmosis, 9, 200, 21},
      {240, 291, kOsmosis, 8, 200, 83},
      {240, 291, kBridesmaids, 3, 40, 207},
      {480, 582, kFourByFive, 3, 140, 414},
      {480, 582, kBridesmaids, 5, 400, 42},
      {480, 582, kBridesmaids, 4, 400, 166},
      // Diffusion: the stock and three waste piles in a row above the reserves.
      {240, 291, kDiffusion, 0, 70, 63},
      {240, 291, kDiffusion, 7, 10, 219},
      {240, 291, kDiffusion, 11, 112, 11},
      {240, 291, kDiffusion, 10, 208, 11},
      {480, 582, kDiffusion, 11, 224, 22},
      {480, 582, kDiffusion, 8, 288, 22},
      {480, 582, kDiffusion, 4, 20, 126},
  };
  for (const Case& c : cases) {
    PlayOptions options;
    options.width = c.width;
    options.height = c.height;
    TableDriver table(c.game, options, kNoDeal);
    const Json pile = table.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " " << Name(c.game) << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " " << Name(c.game) << " pile " << c.pile;
  }
}

TEST(OsmosisPlayTest, EachFoundationFollowsTheOneBeforeIt) {
  for (int game : {kOsmosis, kBridesmaids}) {
    SCOPED_TRACE(Name(game));
    TableDriver table(game);
    const int first = table.Ids(0)[0];
    const int base = first % 13;
    const int s0 = first / 13;
    const int waste = Waste(game);
    const auto offer = [&](int card) {
      table.Set(waste, {card});
      table.Tap(waste);
      return table.Count(waste) == 0;
    };
    table.Position({{0, {first}}});
    // Foundation 0 takes any card of its suit; foundation 1 only a card of the base rank.
    EXPECT_FALSE(offer(Card(base + 4, s0 + 1)));
    EXPECT_TRUE(offer(Card(base + 2, s0)));
    // A foundation after an empty one takes nothing, not even a card of the base rank.
    table.Set(waste, {Card(base, s0 + 1)});
    EXPECT_TRUE(table.Drag(waste, 0, 2));
    EXPECT_EQ(table.Count(2), 0);
    EXPECT_TRUE(table.Drag(waste, 0, 1));
    EXPECT_EQ(table.Ids(1), std::vector<int>{Card(base, s0 + 1)});
    // A card of the suit goes on only after the same rank lies on the foundation before.
    EXPECT_FALSE(offer(Card(base + 4, s0 + 1)));
    EXPECT_TRUE(offer(Card(base + 4, s0)));
    EXPECT_TRUE(offer(Card(base + 4, s0 + 1)));
    EXPECT_EQ(table.Ids(1), (std::vector<int>{Card(base, s0 + 1), Card(base + 4, s0 + 1)}));
    // The next foundation then opens with the base rank of a third suit.
    EXPECT_TRUE(offer(Card(base, s0 + 2)));
    EXPECT_EQ(table.Count(2), 1);
    EXPECT_TRUE(InProgress(table));
  }
}

TEST(OsmosisPlayTest, AnUncoveredReserveCardIsTurnedUpAndUndoTurnsItBack) {
  TableDriver table(kOsmosis);
  const int first = table.Ids(0)[0];
  const int base = first % 13;
  const int s0 = first / 13;
  table.Position({{0, {first}}});
  const int hidden = Card(base + 5, s0 + 1);
  const int top = Card(base + 3, s0 + 1);
  ASSERT_TRUE(
      table.Ask("set 4 " + std::to_string(hidden) + "d " + std::to_string(top)).contains("ok"));
  const Json before = Cards(table);
  // Nothing takes the top card: the tap changes nothing.
  table.Tap(kReserve);
  EXPECT_EQ(Cards(table), before);
  // A card that fits goes up, and the card below it is turned over.
  table.Set(kReserve, std::vector<int>{});
  ASSERT_TRUE(
      table.Ask("set 4 " + std::to_string(hidden) + "d " + std::to_string(Card(base + 3, s0)))
          .contains("ok"));
  const Json laid = Cards(table);
  table.Tap(kReserve);
  const Json after = table.State()["piles"];
  EXPECT_EQ(after[0]["cards"].size(), 2u);
  EXPECT_EQ(after[kReserve]["cards"], Json::parse("[[" + std::to_string(hidden) + ",0]]"));
  table.Ask("undo");
  EXPECT_EQ(Cards(table), laid);
}

TEST(OsmosisPlayTest, TheStockDealsItsCountAndTheWasteTurnsBackLastCardUnder) {
  struct Case {
    int game;
    int draw;
  };
  for (const Case& c : {Case{kOsmosis, 1}, Case{kFourByFive, 3}, Case{kBridesmaids, 3}}) {
    SCOPED_TRACE(Name(c.game));
    TableDriver table(c.game);
    const int stock = Stock(c.game);
    const int waste = Waste(c.game);
    std::vector<int> cards = table.Ids(stock);
    cards.resize(4);
    std::string line = "set " + std::to_string(stock);
    for (int id : cards) line += " " + std::to_string(id) + "d";
    ASSERT_TRUE(table.Ask(line).contains("ok"));
    table.Set(waste, std::vector<int>{});
    const Json full = table.State()["piles"][stock];

    table.Tap(stock);
    const Json dealt = table.State()["piles"];
    EXPECT_EQ(static_cast<int>(dealt[waste]["cards"].size()), c.draw);
    EXPECT_EQ(dealt[waste]["cards"].back()[0], cards[static_cast<std::size_t>(4 - c.draw)]);
    for (const Json& card : dealt[waste]["cards"]) EXPECT_EQ(card[1], 0);
    while (table.Count(stock) > 0) table.Tap(stock);
    ASSERT_EQ(table.Count(waste), 4);
    // The turned-back waste is the stock it was: the first card dealt comes again first.
    table.Tap(stock);
    EXPECT_EQ(table.State()["piles"][stock], full);
    EXPECT_EQ(table.Count(waste), 0);
    EXPECT_FALSE(Crossed(table, stock));
    table.Ask("undo");
    EXPECT_EQ(table.Count(waste), 4);
    // Both empty: there is nothing to turn back, and no redeal is used.
    table.Set(waste, std::vector<int>{});
    table.Tap(stock);
    EXPECT_EQ(table.Count(stock), 0);
    EXPECT_TRUE(InProgress(table));
  }
}

TEST(OsmosisPlayTest, DiffusionDealsToThreeWastesAndRedealsOnce) {
  TableDriver table(kDiffusion);
  const int stock = Stock(kDiffusion);
  std::vector<int> cards = table.Ids(stock);
  cards.resize(5);
  std::string line = "set " + std::to_string(stock);
  for (int id : cards) line += " " + std::to_string(id) + "d";
  ASSERT_TRUE(table.Ask(line).contains("ok"));

  table.Tap(stock);
  for (int w = 8; w <= 10; ++w) EXPECT_EQ(table.Count(w), 1) << "waste " << w;
  EXPECT_EQ(table.Ids(8), std::vector<int>{cards[4]});
  table.Tap(stock);  // two cards left: the third waste gets none
  EXPECT_EQ(table.Count(8), 2);
  EXPECT_EQ(table.Count(9), 2);
  EXPECT_EQ(table.Count(10), 1);
  const Json beforeRedeal = Cards(table);

  table.Tap(stock);  // the one redeal
  EXPECT_EQ(table.Count(stock), 5);
  const Json redealt = table.State();
  for (const Json& card : redealt["piles"][stock]["cards"]) EXPECT_EQ(card[1], 1);
  table.Tap(stock);
  table.Tap(stock);
  ASSERT_EQ(table.Count(stock), 0);
  const Json spent = Cards(table);
  table.Tap(stock);  // no redeal left: the crossed marker, nothing moves
  EXPECT_EQ(Cards(table), spent);
  EXPECT_TRUE(Crossed(table, stock));

  // Undoing the redeal gives it back.
  table.Ask("undo");
  table.Ask("undo");
  table.Ask("undo");
  EXPECT_EQ(Cards(table), beforeRedeal);
  EXPECT_FALSE(Crossed(table, stock));
  table.Tap(stock);
  EXPECT_EQ(table.Count(stock), 5);
}

TEST(OsmosisPlayTest, TheLastCardWinsAndADeadEndStaysOpen) {
  for (int game : kAllGames) {
    SCOPED_TRACE(Name(game));
    TempDir dir(std::string("solvenna-osmosis-") + std::to_string(game));
    PlayOptions options;
    options.settingsFile = SettingsFile(dir, "{}");
    TableDriver table(game, options);
    const int first = table.Ids(0)[0];
    const int base = first % 13;
    const int s0 = first / 13;
    std::vector<std::pair<int, std::vector<int>>> piles;
    for (int f = 0; f < 4; ++f) {
      std::vector<int> cards;
      for (int r = 0; r < (f == 3 ? 12 : 13); ++r) cards.push_back(Card(base + r, s0 + f));
      piles.push_back({f, cards});
    }
    const int last = Card(base + 12, s0 + 3);
    piles.push_back({kReserve + (game == kBridesmaids ? 0 : 2), {last}});
    table.Position(piles);
    // The last card lies where it cannot move: nothing happens, the game is not lost.
    if (game != kBridesmaids) {
      table.Set(kReserve + 2, std::vector<int>{});
      ASSERT_TRUE(table.Ask("set " + std::to_string(Stock(game)) + " " + std::to_string(last) + "d")
                      .contains("ok"));
      table.Drag(0, 12, 0);
      Json state = table.State();
      EXPECT_TRUE(state["inProgress"].get<bool>());
      EXPECT_TRUE(state["movesLeft"].get<bool>());
      table.Set(Stock(game), std::vector<int>{});
      table.Set(kReserve + 2, {last});
    }
    table.Tap(kReserve + (game == kBridesmaids ? 0 : 2));
    const Json state = table.State();
    EXPECT_EQ(table.Count(3), 13);
    EXPECT_TRUE(state["won"].get<bool>());
    EXPECT_FALSE(state["inProgress"].get<bool>());
    EXPECT_EQ(StoredValue(options.settingsFile, Name(game), "Wins"), 1);
    EXPECT_EQ(StoredValue(options.settingsFile, Name(game), "Loses"), 0);
  }
}

TEST(OsmosisPlayTest, SavedGamesKeepTheBaseRankAndRedealsAndRefuseOthers) {
  for (int game : kAllGames) {
    SCOPED_TRACE(Name(game));
  }
  TempDir dir("solvenna-osmosis-save");
  PlayOptions options;
  options.savesDir = dir.Path();
  const std::string file = dir.Path() + "/Diffusion.sav";
  const int stock = Stock(kDiffusion);
  int base = 0;
  {
    TableDriver table(kDiffusion, options, 4);
    base = table.Ids(0)[0] % 13;
    while (table.Count(stock) > 0) table.Tap(stock);
    table.Tap(stock);  // the one redeal
    table.Set(stock, std::vector<int>{});
    ASSERT_TRUE(table.Ask("save")["saved"].get<bool>());
  }
  const std::vector<std::int32_t> words = ReadWords(file);
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, base, 0}));
  {
    // Taken back with its redeal used: the empty stock offers no other.
    TableDriver table(kDiffusion, options, kNoDeal);
    ASSERT_TRUE(InProgress(table));
    EXPECT_TRUE(Crossed(table, stock));
    const Json before = Cards(table);
    table.Tap(stock);
    EXPECT_EQ(Cards(table), before);
  }
  // Values no deal produces are refused: a base rank off the cards, redeals beyond the limit.
  struct Bad {
    std::size_t fromEnd;
    std::int32_t value;
  };
  for (const Bad& bad : {Bad{2, 13}, Bad{2, -1}, Bad{3, 2}, Bad{3, -1}}) {
    SCOPED_TRACE(std::to_string(bad.fromEnd) + " = " + std::to_string(bad.value));
    std::vector<std::int32_t> damaged = words;
    damaged[damaged.size() - bad.fromEnd] = bad.value;
    WriteWords(file, damaged);
    TableDriver table(kDiffusion, options, kNoDeal);
    EXPECT_FALSE(InProgress(table));
  }
}

}  // namespace
}  // namespace solvenna::testing
