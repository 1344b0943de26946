// The Acquaintance family played through the headless driver: each variant's deal and the layout,
// foundations built up regardless of suit, the stock's rows and Acquaintance's two redeals, Sir
// Tommy's stock placed on any column, automatic play, lost and won games and the saved trailer.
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

constexpr int kAcquaintance = 27;
constexpr int kAuldLangSyne = 28;
constexpr int kSirTommy = 29;
constexpr int kTamOShanter = 30;
constexpr int kFirstColumn = 4;
constexpr int kStock = 8;
constexpr int kTransit = 9;
constexpr int kCrossFlag = 0x08;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

std::string Tap(int pile) { return "tap " + std::to_string(pile); }

std::vector<int> Ids(TableDriver& d, int pile) {
  std::vector<int> ids;
  const Json state = d.State();
  for (const Json& c : state["piles"][pile]["cards"]) ids.push_back(c[0].get<int>());
  return ids;
}

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag) != 0;
}

// `game` opened and deal `number` played.
void Open(TableDriver& d, int game, int number = 1) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

TEST(AcquaintancePlayTest, EachVariantDealsAcesColumnsAndStockItsOwnWay) {
  struct Case {
    int game;
    bool aces;
    int columnCards;
    int stockCards;
    int stockFace;  // 1 face down
    bool crossed;
  };
  const Case cases[] = {
      {kAcquaintance, true, 1, 44, 1, false},
      {kAuldLangSyne, true, 1, 44, 1, true},
      {kSirTommy, false, 0, 52, 0, true},
      {kTamOShanter, false, 1, 48, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    TableDriver d;
    Open(d, c.game, 7);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 10u);
    EXPECT_EQ(s["undo"], 0);
    EXPECT_TRUE(s["inProgress"].get<bool>());
    for (int f = 0; f < 4; ++f) {
      const Json& cards = s["piles"][f]["cards"];
      ASSERT_EQ(cards.size(), c.aces ? 1u : 0u) << "foundation " << f;
      if (c.aces) {
        EXPECT_EQ(cards[0][0].get<int>() % 13, 0) << "an Ace";
        EXPECT_EQ(cards[0][1], 0);
      }
      EXPECT_EQ(s["piles"][f]["marker"], 0);
    }
    for (int col = kFirstColumn; col < kStock; ++col) {
      const Json& cards = s["piles"][col]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.columnCards);
      for (const Json& card : cards) EXPECT_EQ(card[1], 0) << "face up";
    }
    const Json& stock = s["piles"][kStock]["cards"];
    ASSERT_EQ(static_cast<int>(stock.size()), c.stockCards);
    for (const Json& card : stock) {
      EXPECT_EQ(card[1], c.stockFace);
      if (c.aces) {
        EXPECT_NE(card[0].get<int>() % 13, 0) << "no Ace left in the stock";
      }
    }
    EXPECT_EQ(Crossed(d), c.crossed);
  }
  // The Aces go up in the order they are met from the top of the shuffled stock; the same deal
  // of Tam O'Shanter (no Aces taken out) shows that stock.
  TableDriver tam;
  Open(tam, kTamOShanter, 7);
  const Json t = tam.State();
  std::vector<int> deck;  // top first: the four column cards, then the stock from its top
  for (int col = kFirstColumn; col < kStock; ++col) deck.push_back(t["piles"][col]["cards"][0][0]);
  const Json& rest = t["piles"][kStock]["cards"];
  for (auto it = rest.rbegin(); it != rest.rend(); ++it) deck.push_back((*it)[0]);
  std::vector<int> aces;
  for (int id : deck) {
    if (id % 13 == 0) aces.push_back(id);
  }
  TableDriver acq;
  Open(acq, kAcquaintance, 7);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Ids(acq, f), std::vector<int>{aces[f]});
}

TEST(AcquaintancePlayTest, LayoutFollowsTheWindowWidth) {
  struct Case {
    int width, pile, x, y;
  };
  const Case cases[] = {
      {240, 0, 74, 15},      {240, 3, 176, 15},      {240, 4, 74, 71},  {240, 7, 176, 71},
      {240, kStock, 40, 71}, {480, 0, 148, 30},      {480, 3, 352, 30}, {480, 4, 148, 142},
      {480, 7, 352, 142},    {480, kStock, 80, 142},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pile " + std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.width == 240 ? 291 : 582);
    d.Ask("game 27");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  // Columns fan down by 10s, the stock by 2s.
  TableDriver d;
  Open(d, kAcquaintance);
  d.Lay({{4, "1 2 3"}, {kStock, "4d 5d 6d"}});
  const Json s = d.State();
  EXPECT_EQ(s["piles"][4]["h"], 82 + 2 * 20);
  EXPECT_EQ(s["piles"][kStock]["h"], 82 + 2 * 4);
}

TEST(AcquaintancePlayTest, FoundationsGoUpFromTheAceWhateverTheSuit) {
  struct Case {
    const char* foundation;  // `set` cards of foundation 0
    int rank, suit;          // the column card
    int lands;               // foundation it goes to, -1 none
  };
  const std::string aceTwo = C(0, kSpades) + " " + C(1, kDiamonds);
  const Case cases[] = {
      {"0", 1, kHearts, 0},            // a Two of any suit on an Ace
      {aceTwo.c_str(), 2, kClubs, 0},  // a Three on a Two of another suit
      {"0", 2, kHearts, -1},           // no rank skipped
      {"0", 0, kHearts, 1},            // an Ace starts the first empty foundation
      {"", 1, kHearts, -1},            // an empty foundation takes nothing but an Ace
      {"0", 12, kHearts, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.foundation) + " <- " + C(c.rank, c.suit));
    for (const bool byTap : {true, false}) {
      TableDriver d;
      Open(d, kAcquaintance);
      d.Lay({{0, c.foundation}, {5, "30 " + C(c.rank, c.suit)}, {kStock, "51d"}});
      if (byTap) {
        d.Ask(Tap(5));
      } else {
        d.Ask("drag 5 1 " + std::to_string(c.lands >= 0 ? c.lands : 0));
      }
      EXPECT_EQ(d.Count(5), c.lands >= 0 ? 1 : 2);
      if (c.lands >= 0) {
        EXPECT_EQ(Ids(d, c.lands).back(), CardId(c.rank, c.suit));
      }
      EXPECT_EQ(d.Count(kTransit), 0);
    }
  }
  TableDriver d;
  Open(d, kAcquaintance);
  // Only the top card is lifted and a column takes no card from the player.
  d.Lay({{0, "0"}, {4, C(1, kHearts) + " " + C(5, kHearts)}, {5, C(6, kClubs)}, {kStock, "51d"}});
  EXPECT_FALSE(d.Ask("drag 4 0 0")["dragged"].get<bool>());
  d.Ask("drag 4 1 5");
  EXPECT_EQ(d.Count(5), 1);
  EXPECT_EQ(d.Count(4), 2);
  // A tap on a card below the top does nothing; a foundation's top card may move to another.
  d.Ask("tap 4 0");
  EXPECT_EQ(d.Count(0), 1);
  d.Ask("drag 0 0 2");
  EXPECT_EQ(d.Count(2), 1);
  EXPECT_EQ(d.Count(0), 0);
}

TEST(AcquaintancePlayTest, AStockTapDealsARowAndUndoTakesItBack) {
  for (const int game : {kAcquaintance, kAuldLangSyne, kTamOShanter}) {
    SCOPED_TRACE(game);
    TableDriver d;
    Open(d, game, 3);
    const Json dealt = d.Table();
    const std::vector<int> stock = Ids(d, kStock);
    d.Ask(Tap(kStock));
    for (int i = 0; i < 4; ++i) {
      const Json col = d.State()["piles"][kFirstColumn + i]["cards"];
      ASSERT_EQ(col.size(), 2u);
      EXPECT_EQ(col[1][0], stock[stock.size() - 1 - static_cast<std::size_t>(i)]);
      EXPECT_EQ(col[1][1], 0);
    }
    d.Ask("undo");
    EXPECT_EQ(d.Table(), dealt);
  }
  // A short stock deals what it has, and undo takes back only those.
  TableDriver d;
  Open(d, kTamOShanter);
  d.Lay({{4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}, {kStock, "20d 21d"}});
  const Json before = d.Table();
  d.Ask(Tap(kStock));
  EXPECT_EQ(d.Cards(4), "1 21");
  EXPECT_EQ(d.Cards(5), "2 20");
  EXPECT_EQ(d.Cards(6), "3");
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before);
}

TEST(AcquaintancePlayTest, SirTommysStockTopGoesOnAnyColumnAndItsTapDoesNothing) {
  TableDriver d;
  Open(d, kSirTommy, 4);
  const std::vector<int> stock = Ids(d, kStock);
  d.Ask(Tap(kStock));
  EXPECT_EQ(Ids(d, kStock), stock);
  // Onto an empty column, then a higher and a lower card onto it.
  d.Lay({{kStock, C(9, kHearts) + " " + C(2, kClubs) + " " + C(6, kSpades)}, {0, "0"}});
  EXPECT_TRUE(d.Ask("drag 8 2 5")["dragged"].get<bool>());
  d.Ask("drag 8 1 5");
  d.Ask("drag 8 0 5");
  EXPECT_EQ(d.Cards(5), C(6, kSpades) + " " + C(2, kClubs) + " " + C(9, kHearts));
  EXPECT_EQ(d.Count(kStock), 0);
  // Column cards never go to another column; the stock's top card may go up.
  d.Lay({{0, "0"}, {4, C(4, kHearts)}, {kStock, C(3, kDiamonds) + " " + C(1, kHearts)}});
  d.Ask("drag 4 0 6");
  EXPECT_EQ(d.Count(6), 0);
  // Only the top card of the stock is lifted, and the other variants lift none.
  EXPECT_FALSE(d.Ask("drag 8 0 7")["dragged"].get<bool>());
  d.Ask("drag 8 1 0");
  EXPECT_EQ(d.Cards(0), "0 " + C(1, kHearts));
  d.Ask("undo");
  EXPECT_EQ(d.Count(kStock), 2);
  TableDriver other;
  Open(other, kTamOShanter);
  EXPECT_FALSE(other.Ask("drag 8 47 4")["dragged"].get<bool>());
}

TEST(AcquaintancePlayTest, AcquaintanceGathersTheColumnsTwiceThenCrossesTheStock) {
  TableDriver d;
  Open(d, kAcquaintance);
  // The Two of clubs ends on a column top, so the game is not lost after the last pass.
  d.Lay({{0, "0"}, {4, "5 6"}, {5, "7"}, {7, "14"}});
  const Json laid = d.Table();
  EXPECT_FALSE(Crossed(d));
  d.Ask(Tap(kStock));
  // Column 3 went first; each column turned over as a packet, so column 0's first card is on top.
  EXPECT_EQ(d.Cards(kStock), "14d 7d 6d 5d");
  for (int col = kFirstColumn; col < kStock; ++col) EXPECT_EQ(d.Count(col), 0);
  EXPECT_FALSE(Crossed(d)) << "one redeal left";
  d.Ask("undo");
  EXPECT_EQ(d.Table(), laid);
  d.Ask(Tap(kStock));
  d.Ask(Tap(kStock));
  EXPECT_EQ(d.Cards(4), "5");
  EXPECT_EQ(d.Cards(5), "6");
  EXPECT_EQ(d.Cards(6), "7");
  EXPECT_EQ(d.Cards(7), "14");
  d.Ask(Tap(kStock));
  EXPECT_TRUE(Crossed(d)) << "both redeals used";
  EXPECT_EQ(d.Count(kStock), 4);
  // Undoing the last redeal gives it back and uncrosses the stock.
  d.Ask("undo");
  EXPECT_FALSE(Crossed(d));
  d.Ask(Tap(kStock));
  EXPECT_TRUE(Crossed(d));
  d.Ask(Tap(kStock));
  const Json third = d.Table();
  d.Ask(Tap(kStock));
  EXPECT_TRUE(d.State()["inProgress"].get<bool>());
  EXPECT_EQ(d.Table(), third) << "no third redeal";
  // The other variants never redeal.
  TableDriver tam;
  Open(tam, kTamOShanter);
  tam.Lay({{4, "5"}});
  tam.Ask(Tap(kStock));
  EXPECT_EQ(tam.Cards(4), "5");
}

TEST(AcquaintancePlayTest, OnlyAcquaintanceIsLostWhenNothingFitsAfterTheLastPass) {
  struct Case {
    int game;
    int rank;  // the only column card, with an Ace up
    bool lost;
  };
  const Case cases[] = {
      {kAcquaintance, 4, true},
      {kAcquaintance, 1, false},
      {kAuldLangSyne, 4, false},
      {kTamOShanter, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " rank " + std::to_string(c.rank));
    TableDriver d;
    Open(d, c.game);
    d.Lay({{0, "0"}, {kStock, C(c.rank, kHearts) + "d"}});
    const std::string name = d.State()["name"];
    d.Ask(Tap(kStock));  // the last card dealt
    if (c.game == kAcquaintance) {
      EXPECT_TRUE(d.State()["inProgress"].get<bool>()) << "two redeals left";
      for (int pass = 0; pass < 2; ++pass) {
        d.Ask(Tap(kStock));
        d.Ask(Tap(kStock));
      }
    }
    const Json s = d.State();
    EXPECT_EQ(s["inProgress"].get<bool>(), !c.lost);
    EXPECT_EQ(d.Stored(name, "Loses"), c.lost ? 1 : -1);
  }
}

TEST(AcquaintancePlayTest, AutocompletePlaysOneColumnCardAStepAndOnlyWhenOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    TableDriver d(Json{{"Acquaintance", {{"Autocomplete", on ? 1 : 0}}}});
    Open(d, kAcquaintance);
    d.Lay({{0, "0"}, {4, C(1, kHearts)}, {5, C(1, kClubs)}, {6, C(2, kClubs)}, {kStock, "51d"}});
    d.Settle(0);
    // The first column's Two goes up, then the Three of column 2 on it; the other Two no longer
    // fits.
    EXPECT_EQ(d.Count(0), on ? 3 : 1);
    EXPECT_EQ(d.Count(5), 1);
  }
  // Off by default.
  TableDriver d;
  Open(d, kTamOShanter);
  d.Lay({{0, "0"}, {4, C(1, kHearts)}, {kStock, "51d"}});
  d.Settle(0);
  EXPECT_EQ(d.Count(0), 1);
}

TEST(AcquaintancePlayTest, TheLastCardUpWinsTheGame) {
  TableDriver d;
  Open(d, kAuldLangSyne, 2);
  std::string f[4];
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 0; rank < 13; ++rank) {
      if (suit == kDiamonds && rank == 12) continue;
      f[suit] += (f[suit].empty() ? "" : " ") + C(rank, suit);
    }
  }
  d.Lay({{0, f[0]}, {1, f[1]}, {2, f[2]}, {3, f[3]}, {6, C(12, kDiamonds)}});
  EXPECT_FALSE(d.State()["won"].get<bool>());
  d.Ask(Tap(6));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Auld Lang Syne", "Wins"), 1);
}

TEST(AcquaintancePlayTest, ASavedGameKeepsTheRedealsAndRefusesATrailerNoGameWrites) {
  TableDriver d;
  Open(d, kAcquaintance, 5);
  d.Lay({{0, "0"}, {4, "5 6"}, {5, "7"}});
  d.Ask(Tap(kStock));
  d.Ask(Tap(kStock));
  d.Ask(Tap(kStock));  // the second redeal
  ASSERT_TRUE(Crossed(d));
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("Acquaintance");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  ASSERT_GE(words.size(), 6u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 6, words.end()),
            (std::vector<std::int32_t>{0, 2, 0, 0, 0, 0}));
  const Json before = d.Table();
  d.Ask("deal 8");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_TRUE(Crossed(d));
  d.Ask(Tap(kStock));
  d.Ask(Tap(kStock));
  EXPECT_EQ(d.Count(kStock), 0) << "no redeal left after loading";

  struct Case {
    std::int32_t redeals;
    bool loaded;
    bool crossed;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{3, false, false},
                        Case{-1, false, false}}) {
    SCOPED_TRACE(c.redeals);
    std::vector<std::int32_t> changed = words;
    changed[changed.size() - 5] = c.redeals;
    testing::WriteWords(file, changed);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(Crossed(d), c.crossed);
    }
    std::filesystem::remove(file.string() + ".bad");
  }
  const std::vector<std::vector<std::int32_t>> damaged = {
      testing::MoveSavedCard(words, 0, kTransit),
      std::vector<std::int32_t>(words.begin(), words.end() - 1),
  };
  for (const auto& bad : damaged) {
    testing::WriteWords(file, bad);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    const Json refused = d.State();
    EXPECT_FALSE(refused["inProgress"].get<bool>());
    for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
    std::filesystem::remove(file.string() + ".bad");
  }
}

}  // namespace
}  // namespace solvenna
