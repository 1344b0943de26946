// Every playable game of the catalogue through the headless driver: every pile says what it is
// for, the dealt table fits the client area without piles lying on one another, and the saved
// game comes back whole while a damaged one is kept aside and leaves the table empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "cli/play.h"
#include "framework/game.h"
#include "games/aces_up.h"
#include "games/canfield.h"
#include "games/freecell.h"
#include "games/golf.h"
#include "games/klondike.h"
#include "games/pyramid.h"
#include "games/spider.h"
#include "model/pile.h"
#include "records/game_catalogue.h"
#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

std::string GameName(int id) {
  PlayDriver driver(PlayOptions{});
  const Json catalogue = Json::parse(driver.Execute("catalogue"));
  for (const Json& game : catalogue["games"]) {
    if (game["id"].get<int>() == id) return game["name"].get<std::string>();
  }
  return {};
}

bool IsTransit(const Json& pile) { return (pile["flags"].get<int>() & 0x02) != 0; }

struct Box {
  int left, top, right, bottom;
};
Box BoxOf(const Json& pile) {
  const int x = pile["x"].get<int>();
  const int y = pile["y"].get<int>();
  return {x, y, x + pile["w"].get<int>(), y + pile["h"].get<int>()};
}
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// --- Pile roles --------------------------------------------------------------------------------

TEST(EveryGameRolesTest, EveryPileButTheTransitPileHasARole) {
  for (int game : PlayableGames()) {
    SCOPED_TRACE("game " + std::to_string(game));
    TableDriver table(game, PlayOptions{}, kNoDeal);
    const Game* g = table.Driver().CurrentGame();
    ASSERT_NE(g, nullptr);
    for (const Pile* pile : g->piles) {
      const bool transit = pile->HasFlag(pileflag::kTransit);
      EXPECT_EQ(pile->role == PileRole::kOther, transit)
          << "pile kind 0x" << std::hex << pile->kind;
    }
  }
}

// The role of every pile of one group of a game, and how many piles the group has.
struct GroupRole {
  int game;
  int group;
  PileRole role;
  int piles;
};
constexpr GroupRole kGroupRoles[] = {
    {gameid::kSpider, spiderkind::kFoundation, PileRole::kFoundation, 8},
    {gameid::kSpider, spiderkind::kStock, PileRole::kStock, 6},
    {gameid::kSpider, spiderkind::kColumn, PileRole::kColumn, 10},
    {gameid::kFreecell, freecellkind::kFreeCell, PileRole::kCell, 4},
    {gameid::kFreecell, freecellkind::kFoundation, PileRole::kFoundation, 4},
    {gameid::kKlondike, klondikekind::kStock, PileRole::kStock, 1},
    {gameid::kKlondike, klondikekind::kWaste, PileRole::kWaste, 1},
    {gameid::kKlondike, klondikekind::kColumn, PileRole::kColumn, 7},
    {gameid::kGolf, golfkind::kFoundation, PileRole::kFoundation, 1},
    {gameid::kCanfield, canfieldkind::kReserve, PileRole::kReserve, 1},
    {gameid::kPyramid, pyramidkind::kDiscard, PileRole::kFoundation, 1},
    {gameid::kPyramid, pyramidkind::kPyramid, PileRole::kColumn, 28},
    {gameid::kFiringSquad, acesupkind::kReserve, PileRole::kCell, 1},
    {gameid::kFiringSquad, acesupkind::kDiscard, PileRole::kFoundation, 1},
};

TEST(EveryGameRolesTest, NamedPilesHaveTheRoleOfWhatTheyAreFor) {
  for (const GroupRole& row : kGroupRoles) {
    SCOPED_TRACE(::testing::Message()
                 << "game " << row.game << " group 0x" << std::hex << row.group);
    TableDriver table(row.game, PlayOptions{}, kNoDeal);
    const Game* g = table.Driver().CurrentGame();
    ASSERT_NE(g, nullptr);
    int piles = 0;
    for (const Pile* pile : g->piles) {
      if (!InGroup(pile, row.group)) continue;
      ++piles;
      EXPECT_EQ(pile->role, row.role) << "pile kind 0x" << std::hex << pile->kind;
    }
    EXPECT_EQ(piles, row.piles);
  }
}

// --- Layout ------------------------------------------------------------------------------------

struct Area {
  int width;
  int height;
};
constexpr Area kAreas[] = {{240, 268}, {480, 582}};

// The piles a game lays on one another on purpose, by the groups of their kinds (the kind without
// its low byte): Spider stacks its stock piles and fans its finished suits over each other, the
// pyramid's cards cover the two below them, Penguin's hidden deck lies under the first cell and
// never shows a card.
struct MeantToOverlap {
  int game;
  int group;
  int otherGroup;
};
constexpr MeantToOverlap kMeantToOverlap[] = {
    {gameid::kSpider, 0x100, 0x100},    {gameid::kSpider, 0x200, 0x200},
    {gameid::kPyramid, 0x800, 0x800},   {gameid::kPyramidGolf, 0x800, 0x800},
    {gameid::kPenguin, 0x2000, 0x4000}, {gameid::kTuxedo, 0x2000, 0x4000},
};
bool MayOverlap(int game, const Json& a, const Json& b) {
  const int ga = a["kind"].get<int>() & ~0xFF;
  const int gb = b["kind"].get<int>() & ~0xFF;
  for (const MeantToOverlap& m : kMeantToOverlap) {
    if (m.game == game &&
        ((m.group == ga && m.otherGroup == gb) || (m.group == gb && m.otherGroup == ga))) {
      return true;
    }
  }
  return false;
}

class EveryGameLayoutTest : public ::testing::TestWithParam<std::pair<int, Area>> {};

// The dealt table with Autocomplete off, so no card has moved since the deal.
Json DealtTable(int game, const Area& area, int number) {
  TableDriver table(Json{{GameName(game), {{"Autocomplete", 0}}}}, area.width, area.height);
  EXPECT_EQ(table.Ask("game " + std::to_string(game))["game"], game);
  table.Ask("deal " + std::to_string(number));
  return table.State();
}

TEST_P(EveryGameLayoutTest, TheDealtTableFitsTheClientAreaWithoutPilesOnOneAnother) {
  const auto [game, area] = GetParam();
  const Json state = DealtTable(game, area, 7);
  const Json& piles = state["piles"];
  std::vector<int> shown;
  for (std::size_t p = 0; p < piles.size(); ++p) {
    if (!IsTransit(piles[p])) shown.push_back(static_cast<int>(p));
  }
  for (int p : shown) {
    const Box b = BoxOf(piles[p]);
    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= area.width && b.bottom <= area.height)
        << "pile " << p << " at " << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Json& a = piles[shown[i]];
      const Json& b = piles[shown[j]];
      if (MayOverlap(game, a, b)) continue;
      EXPECT_FALSE(Overlap(BoxOf(a), BoxOf(b))) << "piles " << shown[i] << " and " << shown[j];
    }
  }
}

TEST_P(EveryGameLayoutTest, TheSameDealLaysTheSameTable) {
  const auto [game, area] = GetParam();
  EXPECT_EQ(DealtTable(game, area, 7), DealtTable(game, area, 7));
}

std::vector<std::pair<int, Area>> GamesAndAreas() {
  std::vector<std::pair<int, Area>> cases;
  for (int game : PlayableGames()) {
    for (const Area& area : kAreas) cases.emplace_back(game, area);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlayableGame, EveryGameLayoutTest,
                         ::testing::ValuesIn(GamesAndAreas()),
                         [](const ::testing::TestParamInfo<std::pair<int, Area>>& info) {
                           return "Game" + std::to_string(info.param.first) + "At" +
                                  std::to_string(info.param.second.width);
                         });

// --- Saved games -------------------------------------------------------------------------------

// A saved-game folder shared by the drivers of one test.
class SavedGameTest : public ::testing::TestWithParam<int> {
 protected:
  SavedGameTest() : dir_("solvenna-every-save-" + std::to_string(GetParam())) {}

  PlayOptions Options() const {
    PlayOptions options;
    options.width = 240;
    options.height = 291;
    options.savesDir = dir_.Path();
    return options;
  }
  std::filesystem::path File() const {
    return std::filesystem::path(dir_.Path()) / (name_ + ".sav");
  }
  std::filesystem::path Aside() const {
    return std::filesystem::path(dir_.Path()) / (name_ + ".sav.bad");
  }

  // Deals, plays a few taps and saves; the state that was saved.
  Json SavePlayedDeal() {
    TableDriver table(GetParam(), Options(), 3);
    const Json dealt = table.State();
    name_ = dealt["name"].get<std::string>();
    const int piles = static_cast<int>(dealt["piles"].size());
    // A deal lost or won by a tap is followed by the next one.
    int number = 3;
    for (int p = 0; p < piles && p < 6; ++p) {
      table.Tap(p);
      while (!table.State()["inProgress"].get<bool>() && number < 100) {
        table.Ask("deal " + std::to_string(++number));
      }
    }
    EXPECT_TRUE(table.Ask("save")["saved"].get<bool>()) << "every position a game reaches saves";
    return table.State();
  }

  // `words` written over the saved game are refused: the file is kept aside as it was and the
  // table is left empty, with no game in progress.
  void ExpectRefused(const std::vector<std::int32_t>& words, const std::string& what) {
    SCOPED_TRACE(what);
    std::filesystem::remove(Aside());
    WriteWords(File(), words);
    TableDriver table(GetParam(), Options(), kNoDeal);
    const Json state = table.State();
    EXPECT_FALSE(state["inProgress"].get<bool>());
    for (const Json& pile : state["piles"]) EXPECT_TRUE(pile["cards"].empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(ReadWords(Aside()), words);
  }

  // Where each pile's record starts in the saved words, and where the trailer starts after them:
  // a header of five words, then kind, count, marker, flags and two words a card for each pile.
  static std::vector<std::size_t> Records(const std::vector<std::int32_t>& words, int piles) {
    std::vector<std::size_t> at;
    std::size_t next = 5;
    for (int p = 0; p < piles; ++p) {
      at.push_back(next);
      next += 4 + 2 * static_cast<std::size_t>(words.at(next + 1));
    }
    at.push_back(next);
    return at;
  }

  std::string name_;

 private:
  TempDir dir_;
};

// What a load must give back of a saved state: everything but the undo history, where the
// transit pile was last shown, whether a pile's picture must be drawn again, and the cross of a
// pile that shows no outline (it is never seen).
Json Kept(Json state) {
  constexpr int kOutline = 0x01, kCross = 0x08, kDirty = 0x40;
  state.erase("undo");
  const int transit = TransitPile(state);
  if (transit >= 0) {
    state["piles"][transit].erase("x");
    state["piles"][transit].erase("y");
  }
  for (Json& pile : state["piles"]) {
    int flags = pile["flags"].get<int>() & ~kDirty;
    if ((flags & kOutline) == 0) flags &= ~kCross;
    pile["flags"] = flags;
  }
  return state;
}

TEST_P(SavedGameTest, APlayedDealComesBackWhole) {
  const Json saved = SavePlayedDeal();
  TableDriver again(GetParam(), Options(), kNoDeal);
  const Json loaded = again.State();
  EXPECT_TRUE(loaded["inProgress"].get<bool>());
  EXPECT_EQ(Kept(loaded), Kept(saved));
}

TEST_P(SavedGameTest, ASaveWithCardsInTheTransitPileIsRefusedAndTheOlderSaveKept) {
  SavePlayedDeal();
  const std::vector<std::int32_t> older = ReadWords(File());
  TableDriver table(GetParam(), Options(), kNoDeal);
  const Json state = table.State();
  const int transit = TransitPile(state);
  ASSERT_GE(transit, 0) << "every game has a transit pile";
  int from = 0;
  while (from == transit || state["piles"][from]["cards"].empty()) ++from;
  std::vector<int> cards = table.Ids(from);
  const int top = cards.back();
  cards.pop_back();
  table.Set(from, cards);
  table.Set(transit, std::vector<int>{top});
  EXPECT_FALSE(table.Ask("save")["saved"].get<bool>());
  EXPECT_EQ(ReadWords(File()), older);
}

TEST_P(SavedGameTest, ADamagedFileIsKeptAsideAndTheTableStartsEmpty) {
  const Json saved = SavePlayedDeal();
  const std::vector<std::int32_t> words = ReadWords(File());
  const int piles = static_cast<int>(saved["piles"].size());
  const std::vector<std::size_t> records = Records(words, piles);

  ExpectRefused({words.begin(), words.end() - 1}, "a word short");
  std::vector<std::int32_t> longer = words;
  longer.push_back(0);
  ExpectRefused(longer, "a word too many");
  ExpectRefused({words.begin(), words.begin() + static_cast<std::ptrdiff_t>(words.size() / 2)},
                "cut in half");
  ExpectRefused({words.begin(), words.begin() + static_cast<std::ptrdiff_t>(records.back() - 1)},
                "cut inside the last pile");

  // A pile's card count one off the cards that follow it.
  int from = 0;
  while (saved["piles"][from]["cards"].empty()) ++from;
  const std::size_t record = records[static_cast<std::size_t>(from)];
  for (const int off : {-1, 1}) {
    std::vector<std::int32_t> miscounted = words;
    miscounted[record + 1] += off;
    ExpectRefused(miscounted, "a card count " + std::to_string(off) + " off");
  }

  // A card more than the deck holds: the top card of that pile once more.
  const std::size_t last = record + 4 + 2 * static_cast<std::size_t>(words[record + 1] - 1);
  std::vector<std::int32_t> extra = words;
  extra.insert(extra.begin() + static_cast<std::ptrdiff_t>(last + 2),
               {words[last], words[last + 1]});
  ++extra[record + 1];
  ExpectRefused(extra, "a card too many");

  const int transit = TransitPile(saved);
  ASSERT_GE(transit, 0);
  ExpectRefused(MoveSavedCard(words, from, transit), "a card in the transit pile");
}

// Each word of the trailer set far out of any range a game writes: the load is refused with the
// file kept aside and the table empty, or the word is one the game takes whatever it holds (a
// reserved word, a score): then the position comes back and saves again.
TEST_P(SavedGameTest, ATrailerWordOutOfItsRangeIsRefused) {
  const Json saved = SavePlayedDeal();
  const std::vector<std::int32_t> words = ReadWords(File());
  const std::size_t trailer = Records(words, static_cast<int>(saved["piles"].size())).back();
  if (trailer == words.size()) GTEST_SKIP() << "no trailer";
  for (std::size_t w = trailer; w < words.size(); ++w) {
    for (const std::int32_t value :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
      SCOPED_TRACE("word " + std::to_string(w) + " = " + std::to_string(value));
      std::vector<std::int32_t> damaged = words;
      damaged[w] = value;
      std::filesystem::remove(Aside());
      WriteWords(File(), damaged);
      TableDriver table(GetParam(), Options(), kNoDeal);
      const Json state = table.State();
      if (state["inProgress"].get<bool>()) {
        EXPECT_EQ(Kept(state)["piles"], Kept(saved)["piles"]);
        EXPECT_TRUE(table.Ask("save")["saved"].get<bool>()) << "what a game takes, it saves";
        continue;
      }
      for (const Json& pile : state["piles"]) EXPECT_TRUE(pile["cards"].empty());
      EXPECT_EQ(ReadWords(Aside()), damaged);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlayableGame, SavedGameTest, ::testing::ValuesIn(PlayableGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace solvenna::testing
