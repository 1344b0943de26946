// The Eagle Wing family played through the headless driver: deals and options that shape them,
// layout, building around the corner, the short columns, the trunk refilling the wings, the
// stock with its redeals, automatic moves, the end of a game and the saved game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::ManualPlay;
using testing::ReadWords;
using testing::TableDriver;
using testing::WriteWords;

constexpr int kFirstColumn = 4;
constexpr int kStock = 12;
constexpr int kWaste = 13;
constexpr int kReserve = 14;
constexpr int kTransit = 15;
constexpr int kCrossFlag = 0x08;

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag) != 0;
}

Json ManualFamily() { return ManualPlay({"Bald Eagle", "Eagle Wing", "Wings"}); }

// Deals numbers from 1 until one whose foundations start at `rank`; returns that number.
int DealWithBase(TableDriver& d, int rank) {
  for (int n = 1; n < 500; ++n) {
    d.Ask("deal " + std::to_string(n));
    if (d.State()["piles"][0]["marker"] == rank) return n;
  }
  ADD_FAILURE() << "no deal with base rank " << rank;
  return 0;
}

TEST(BaldEaglePlayTest, EachVariantAndItsOptionsDealTheTrunkAndStock) {
  struct Case {
    int id;
    Json options;  // stored under the game's key besides Autocomplete off
    int reserve;
    int stock;
    bool crossed;
  };
  const Case cases[] = {
      {59, Json::object(), 17, 26, false},
      {60, Json::object(), 13, 30, false},
      {61, Json::object(), 13, 30, true},
      {60, {{"ReserveCards", 17}, {"Redeals", 0}}, 17, 26, true},
      {60, {{"ReserveCards", 14}}, 14, 29, false},  // not in the list, kept all the same
      {60, {{"ReserveCards", 60}}, 13, 30, false},  // more than the deck leaves: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Json settings = ManualFamily();
    for (const auto& [name, value] : c.options.items()) {
      const char* game = c.id == 59 ? "Bald Eagle" : c.id == 60 ? "Eagle Wing" : "Wings";
      settings[game][name] = value;
    }
    TableDriver d(settings);
    d.Ask("game " + std::to_string(c.id));
    d.Ask("deal 6");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 16u);
    const Json& first = s["piles"][0]["cards"];
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0][1], 0);
    const int base = first[0][0].get<int>() % 13;
    for (int f = 0; f < 4; ++f) {
      EXPECT_EQ(s["piles"][f]["marker"], base);
      if (f > 0) {
        EXPECT_TRUE(s["piles"][f]["cards"].empty());
      }
    }
    for (int col = kFirstColumn; col < kStock; ++col) {
      const Json& cards = s["piles"][col]["cards"];
      ASSERT_EQ(cards.size(), 1u);
      EXPECT_EQ(cards[0][1], 0);
    }
    const Json& reserve = s["piles"][kReserve]["cards"];
    EXPECT_EQ(static_cast<int>(reserve.size()), c.reserve);
    for (const Json& card : reserve) EXPECT_EQ(card[1], 0);
    const Json& stock = s["piles"][kStock]["cards"];
    EXPECT_EQ(static_cast<int>(stock.size()), c.stock);
    for (const Json& card : stock) EXPECT_EQ(card[1], 1);
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    EXPECT_EQ(Crossed(d), c.crossed);
  }
}

TEST(BaldEaglePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      // 240 wide: eight slots from 5, 29 apart; the wings drop by half a card towards the middle.
      {240, 291, 0, 63, 5},
      {240, 291, 3, 150, 5},
      {240, 291, kReserve, 106, 51},
      {240, 291, 4, 5, 51},
      {240, 291, 7, 92, 111},
      {240, 291, 8, 121, 111},
      {240, 291, 11, 208, 51},
      {240, 291, kStock, 88, 240},
      {240, 291, kWaste, 125, 240},
      // 480 wide, scale 2.
      {480, 582, 0, 126, 10},
      {480, 582, kReserve, 213, 102},
      {480, 582, 6, 126, 184},
      {480, 582, kStock, 176, 480},
      {480, 582, kWaste, 250, 480},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 60");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(BaldEaglePlayTest, ColumnsBuildDownInSuitWithinEachVariantsLimits) {
  struct Case {
    int game;
    const char* onTarget;  // column 4
    const char* mover;     // column 5
    int index;
    bool accepted;
  };
  const Case cases[] = {
      {59, "6", "5", 0, true},
      {59, "6", "18", 0, false},  // another suit
      {59, "6", "4", 0, false},   // two ranks lower
      {59, "7 6", "5", 0, true},  // the third card
      {59, "7 6", "5 4", 0, false},
      {59, "8 7 6", "5", 0, false},
      {59, "6", "5 4", 0, true},
      {59, "", "5 4", 0, true},
      {59, "0", "12", 0, true},  // a King on an Ace
      {59, "6", "5 17", 0, false},
      {60, "7 6", "5 4", 0, false},
      {60, "7 6", "5", 0, true},
      // Wings: one card at a time, as high as the suit goes.
      {61, "10 9 8 7 6", "5", 0, true},
      {61, "6", "5 4", 0, false},
      {61, "6", "5 4", 1, false},
      {61, "", "5", 0, true},
      // Waste, reserve and stock take nothing (checked with the waste).
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": [" + c.onTarget + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{4, c.onTarget}, {5, c.mover}});
    const int before = d.Count(4);
    const int lifted = d.Count(5) - c.index;
    d.Ask("drag 5 " + std::to_string(c.index) + " 4");
    EXPECT_EQ(d.Count(4), c.accepted ? before + lifted : before);
  }
  d.Ask("game 59");
  d.Ask("deal 1");
  for (const int target : {kWaste, kReserve, kStock}) {
    d.Lay({{5, "5"}});
    d.Ask("drag 5 0 " + std::to_string(target));
    EXPECT_EQ(d.Count(5), 1) << target;
  }
}

TEST(BaldEaglePlayTest, AKingOnAnAceLiftsTogetherUnlessTheAceIsTheBase) {
  for (const int base : {0, 4}) {
    SCOPED_TRACE(base);
    TableDriver d(ManualFamily());
    d.Ask("game 60");
    DealWithBase(d, base);
    d.Lay({{5, "0 12"}});
    d.Ask("drag 5 0 4");
    EXPECT_EQ(d.Count(4), base == 0 ? 0 : 2);
  }
}

TEST(BaldEaglePlayTest, FoundationsStartAtTheBaseAndTurnTheCorner) {
  TableDriver d(ManualFamily());
  d.Ask("game 61");
  DealWithBase(d, 10);  // Jack
  d.Lay({{4, "0"}, {5, "24"}, {6, "10 36"}});
  d.Ask("drag 4 0 0");
  EXPECT_EQ(d.Count(0), 0) << "an Ace is not the base";
  d.Ask("drag 6 1 0");
  EXPECT_EQ(d.Cards(0), "36");  // the Jack of hearts
  d.Set(1, "10 11 12");
  d.Ask("tap 4");
  EXPECT_EQ(d.Cards(1), "10 11 12 0") << "Ace on King";
  d.Ask("tap 5");
  EXPECT_EQ(d.Count(5), 1) << "a Queen does not follow the Ace";
  // Runs go to a foundation one card at a time.
  d.Lay({{1, "10 11 12 0"}, {5, "2 1"}});
  d.Ask("drag 5 0 1");
  EXPECT_EQ(d.Count(1), 4);
}

TEST(BaldEaglePlayTest, TheTrunkRefillsAnEmptiedWingEvenWithAutocompleteOff) {
  TableDriver d(ManualFamily());
  d.Ask("game 60");
  d.Ask("deal 2");
  // Every other wing holds a card, so only the one emptied takes from the trunk.
  d.Lay({{4, "6"}, {5, "5"}, {kReserve, "20 30"}});
  for (int col = 6; col < kStock; ++col) d.Set(col, Card(col - 5, 3));
  const Json before = d.Table();
  d.Ask("drag 5 0 4");
  EXPECT_EQ(d.Cards(4), "6 5");
  EXPECT_EQ(d.Cards(5), "30");
  EXPECT_EQ(d.Cards(kReserve), "20");
  d.Ask("undo");  // the refill goes back with the move that emptied the wing
  EXPECT_EQ(d.Table(), before);
  // Once the trunk is empty an emptied wing stays empty and takes any card.
  d.Set(kReserve, "");
  d.Set(4, "6");
  d.Set(5, "5");
  d.Ask("drag 5 0 4");
  EXPECT_EQ(d.Count(5), 0);
  d.Ask("drag 6 0 5");
  EXPECT_EQ(d.Cards(5), Card(1, 3));
}

TEST(BaldEaglePlayTest, BaldEagleDrawsFewerAfterEachRedealAndAnUndoneRedealStaysCounted) {
  TableDriver d(ManualFamily());
  d.Ask("game 59");
  d.Ask("deal 3");
  d.Ask("tap 12");
  EXPECT_EQ(d.Count(kWaste), 3);
  EXPECT_EQ(d.Count(kStock), 23);
  for (int i = 0; i < 8; ++i) d.Ask("tap 12");
  ASSERT_EQ(d.Count(kStock), 0);
  ASSERT_EQ(d.Count(kWaste), 26);
  const Json turned = d.Table();
  d.Ask("tap 12");  // the first redeal
  EXPECT_EQ(d.Count(kStock), 26);
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 12");
  EXPECT_EQ(d.Count(kWaste), 2);
  d.Ask("undo");
  d.Ask("undo");
  EXPECT_EQ(d.Table(), turned);
  d.Ask("tap 12");  // the undone redeal was used: this is the second and last
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 12");
  EXPECT_EQ(d.Count(kWaste), 1);
  for (int i = 0; i < 25; ++i) d.Ask("tap 12");
  const Json last = d.Table();
  d.Ask("tap 12");
  EXPECT_EQ(d.Table(), last) << "no redeal left";

  // Eagle Wing with no redeal: crossed from the deal on, the empty stock does nothing.
  Json settings = ManualFamily();
  settings["Eagle Wing"]["Redeals"] = 0;
  TableDriver e(settings);
  e.Ask("game 60");
  e.Ask("deal 3");
  EXPECT_TRUE(Crossed(e));
  for (int i = 0; i < 30; ++i) e.Ask("tap 12");
  const Json drawn = e.Table();
  e.Ask("tap 12");
  EXPECT_EQ(e.Table(), drawn);
}

TEST(BaldEaglePlayTest, AutocompletePlaysColumnsThenTheTrunkThenTheWaste) {
  TableDriver d;  // Autocomplete on
  d.Ask("game 61");
  const int base = 0;
  DealWithBase(d, base);
  d.Lay({{0, "0"}, {4, "1"}, {5, "12"}, {kReserve, "2"}, {kWaste, "3"}});
  d.Settle(5);
  EXPECT_EQ(d.Cards(0), "0 1 2 3");
  EXPECT_EQ(d.Count(kReserve) + d.Count(kWaste), 0);

  TableDriver off(ManualFamily());
  off.Ask("game 61");
  DealWithBase(off, base);
  off.Lay({{0, "0"}, {4, "1"}, {5, "12"}});
  off.Settle(5);
  EXPECT_EQ(off.Cards(0), "0");
  off.Ask("tap 4");  // a tap plays it
  EXPECT_EQ(off.Cards(0), "0 1");
}

TEST(BaldEaglePlayTest, TheLastCardsWinAndADeadEndIsNeverLost) {
  TableDriver d;
  d.Ask("game 59");
  d.Ask("deal 2");
  const int base = d.State()["piles"][0]["marker"].get<int>();
  d.Lay({});
  for (int f = 0; f < 4; ++f) {
    std::string cards;
    for (int k = 0; k < 12; ++k) cards += (k ? " " : "") + Card((base + k) % 13, f);
    d.Set(f, cards);
    d.Set(kFirstColumn + f, Card((base + 12) % 13, f));
  }
  d.Ask("tap 4");
  Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Bald Eagle", "Wins"), 1);

  TableDriver stuck(ManualFamily());
  stuck.Ask("game 61");
  stuck.Ask("deal 3");
  stuck.Lay({{4, "20"}, {5, "40"}});
  stuck.Settle(4);
  s = stuck.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
}

TEST(BaldEaglePlayTest, TheSavedGameKeepsItsTrailerAndRefusesWhatNoGameCanHaveWritten) {
  TableDriver d(ManualFamily());
  d.Ask("game 59");
  d.Ask("deal 4");
  const int base = d.State()["piles"][0]["marker"].get<int>();
  for (int i = 0; i < 10; ++i) d.Ask("tap 12");  // the stock drawn out, then the first redeal
  const Json table = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = ReadWords(d.SaveFile("Bald Eagle"));
  ASSERT_GE(words.size(), 6u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 6, words.end()),
            (std::vector<std::int32_t>{17, 1, 2, base, 2, 0}));
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), table);
  d.Ask("tap 12");
  EXPECT_EQ(d.Count(kWaste), 2) << "the draw count came back with the game";

  struct Bad {
    int word;  // counted back from the end
    std::int32_t value;
  };
  const Bad bads[] = {{6, 13}, {5, 3}, {5, -1}, {3, 13}, {3, -1}, {2, 0}, {2, 3}};
  for (const Bad& b : bads) {
    SCOPED_TRACE(std::to_string(b.word) + " = " + std::to_string(b.value));
    std::vector<std::int32_t> bad = words;
    bad[bad.size() - b.word] = b.value;
    WriteWords(d.SaveFile("Bald Eagle"), bad);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  }
  // A position with cards in flight is never saved, and a file holding one is refused.
  d.Ask("deal 4");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> dealt = testing::ReadWords(d.SaveFile("Bald Eagle"));
  const std::string top = std::to_string(d.State()["piles"][4]["cards"].back()[0].get<int>());
  d.Set(kTransit, top);
  EXPECT_FALSE(d.Ask("save")["saved"].get<bool>());
  EXPECT_EQ(testing::ReadWords(d.SaveFile("Bald Eagle")), dealt);
  testing::WriteWords(d.SaveFile("Bald Eagle"), testing::MoveSavedCard(dealt, 4, kTransit));
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_FALSE(d.State()["inProgress"].get<bool>());
}

}  // namespace
}  // namespace solvenna
