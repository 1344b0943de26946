// Tests of the recent and favourite games and the last select-game page in the settings store.
#include "catalogue/game_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/temp_dir.h"
#include "records/settings.h"

namespace solvenna {
namespace {

using Ids = std::vector<GameId>;

constexpr GameId kFreecell = gameid::kFreecell;
constexpr GameId kKlondike = gameid::kKlondike;
constexpr GameId kSpider = gameid::kSpider;
constexpr GameId kYukon = gameid::kYukon;

const std::string kGameKey = SettingsKeyPath("Game");

// Stores raw values "<prefix>0", "<prefix>1", ... as a hand-edited store might hold them.
void Store(Registry& registry, const char* prefix, const std::vector<std::uint32_t>& values) {
  // Values go in unchecked, so a test can store ids that the list functions would refuse, such as
  // 0 or one past the catalogue.
  for (std::size_t i = 0; i < values.size(); ++i) {
    registry.SetDword(kGameKey, prefix + std::to_string(i), values[i]);
  }
}

// Reads the list as a caller would, from index 0 up to the first kNoGame, and at most
// kRecentGameCount entries. Values behind a gap are therefore not seen here.
Ids Recent(const Registry& registry) {
  Ids ids;
  for (int i = 0; i < kRecentGameCount && GetRecentGame(&registry, i) != kNoGame; ++i) {
    ids.push_back(GetRecentGame(&registry, i));
  }
  return ids;
}

std::vector<std::uint32_t> Raw(const Ids& ids) { return {ids.begin(), ids.end()}; }

// --- Recent games ----------------------------------------------------------------------------

TEST(RecentGamesTest, NewGameGoesInFrontAndTheTenthFallsOff) {
  const Ids ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  struct Case {
    const char* name;
    Ids before;
    GameId added;
    Ids after;
  };
  // Only a game already in front is left alone. Klondike added to Spider, Klondike, Freecell goes
  // in front and its older entry stays, giving four entries. Adding 11 to a full list of ten moves
  // 1 to 9 down by one place and drops 10.
  const Case cases[] = {
      {"empty store", {}, kFreecell, {kFreecell}},
      {"duplicates stay",
       {kSpider, kKlondike, kFreecell},
       kKlondike,
       {kKlondike, kSpider, kKlondike, kFreecell}},
      {"already the most recent", {kKlondike, kSpider}, kKlondike, {kKlondike, kSpider}},
      {"eleventh game", ten, 11, {11, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"no game", {kSpider}, kNoGame, {kSpider}},
      {"outside the catalogue", {kSpider}, kLastGameId + 1, {kSpider}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Registry registry(dir.Path() / (std::string(c.name) + ".json"));
    Store(registry, "Recent", Raw(c.before));
    // Storing the starting list may itself write the file, so the count is taken after it and only
    // the writes of AddRecentGame are measured.
    const std::uint64_t writes = registry.FileWrites();
    AddRecentGame(&registry, c.added);
    EXPECT_EQ(Recent(registry), c.after);
    // Shifting the whole list must still cost a single write, and a call that changes nothing must
    // cost none.
    EXPECT_EQ(registry.FileWrites() - writes, c.after == c.before ? 0u : 1u);
    // Nothing is written past the list, not even a 0.
    EXPECT_FALSE(registry.GetDword(kGameKey, "Recent" + std::to_string(c.after.size())));
  }
}

// --- Favourites ------------------------------------------------------------------------------

TEST(FavoritesTest, AddingTwiceKeepsOneEntry) {
  Registry registry;
  EXPECT_TRUE(AddFavorite(&registry, kSpider));
  EXPECT_FALSE(AddFavorite(&registry, kSpider));
  // The id that stands for no game is refused with the same false as a duplicate, and the list
  // must stay as it was.
  EXPECT_FALSE(AddFavorite(&registry, kNoGame));
  EXPECT_EQ(ReadFavorites(&registry), Ids{kSpider});
  EXPECT_FALSE(registry.GetDword(kGameKey, "Favorite1"));
}

TEST(FavoritesTest, RemovingClosesTheGapAndDeletesTheLastValue) {
  TempDir dir;
  Registry registry(dir.Path() / "registry.json");
  for (GameId id : {kFreecell, kSpider, kYukon}) ASSERT_TRUE(AddFavorite(&registry, id));

  const std::uint64_t writes = registry.FileWrites();
  // Spider leaves index 1, Yukon moves from 2 to 1 and the value at 2 is deleted, all in one
  // write. A stale value at 2 would be read as a second Yukon or come back later.
  EXPECT_TRUE(RemoveFavorite(&registry, kSpider));
  EXPECT_EQ(registry.FileWrites(), writes + 1);
  EXPECT_EQ(registry.GetDword(kGameKey, "Favorite0"), static_cast<std::uint32_t>(kFreecell));
  EXPECT_EQ(registry.GetDword(kGameKey, "Favorite1"), static_cast<std::uint32_t>(kYukon));
  EXPECT_FALSE(registry.GetDword(kGameKey, "Favorite2"));

  // Removing a game that is not in the list reports false and keeps the rest.
  EXPECT_FALSE(RemoveFavorite(&registry, kSpider));
  EXPECT_EQ(ReadFavorites(&registry), (Ids{kFreecell, kYukon}));
}

TEST(FavoritesTest, ReadingStopsAtTheFirstMissingInvalidOrRepeatedId) {
  // The whole catalogue followed by its first id again: the longest list without repeats must be
  // read in full, and the one entry after it must end the reading. `allGames` is the same list
  // without that last entry.
  std::vector<std::uint32_t> overLong;
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) overLong.push_back(id);
  overLong.push_back(kFirstGameId);
  Ids allGames(overLong.begin(), overLong.end() - 1);

  struct Case {
    const char* name;
    std::vector<std::uint32_t> stored;
    Ids read;
  };
  const Case cases[] = {
      {"nothing stored", {}, {}},
      {"0 ends the list", {kYukon, 0, kSpider}, {kYukon}},
      {"id past the catalogue", {kYukon, kLastGameId + 1, kSpider}, {kYukon}},
      {"negative id", {kYukon, 0xFFFFFFFFu, kSpider}, {kYukon}},
      {"repeated id", {kYukon, kSpider, kYukon, kFreecell}, {kYukon, kSpider}},
      {"every game, then one again", overLong, allGames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Registry registry;
    Store(registry, "Favorite", c.stored);
    EXPECT_EQ(ReadFavorites(&registry), c.read);
    const int count = static_cast<int>(c.read.size());
    // An empty list has no last entry to ask for, so only the index past its end is checked then.
    if (count > 0) {
      EXPECT_EQ(GetFavorite(&registry, count - 1), c.read.back());
    }
    // The index just past the list gives no game even where values are stored further on: with
    // Yukon, 0, Spider the list has one entry, and index 1 gives kNoGame although Spider lies at
    // 2.
    EXPECT_EQ(GetFavorite(&registry, count), kNoGame);
  }
}

TEST(FavoritesTest, AddingAfterAnUnreadableEntryReplacesIt) {
  Registry registry;
  // The second value ends the list when read, so the list counts as one game long and Spider is
  // written at index 1, over the unusable id. Appended behind it, Spider would never be read.
  Store(registry, "Favorite", {kYukon, kLastGameId + 1});
  EXPECT_TRUE(AddFavorite(&registry, kSpider));
  EXPECT_EQ(ReadFavorites(&registry), (Ids{kYukon, kSpider}));
}

// --- Last page -------------------------------------------------------------------------------

TEST(LastTabTest, PagesOutsideTheFourReadAsTheFirst) {
  struct Case {
    std::uint32_t stored;
    int read;
  };
  // Page 3 is the last valid one and 4 the first beyond it. The largest value would be -1 as a
  // signed number, so it also checks that a negative page is not let through.
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{4, 0}, Case{0xFFFFFFFFu, 0}}) {
    SCOPED_TRACE(c.stored);
    Registry registry;
    registry.SetDword(SettingsKeyPath("SelectPatience"), "LastTab", c.stored);
    EXPECT_EQ(ReadLastTab(&registry), c.read);
  }
  Registry registry;
  // A store without the value opens the first page too.
  EXPECT_EQ(ReadLastTab(&registry), 0);
  WriteLastTab(&registry, 2);
  EXPECT_EQ(ReadLastTab(&registry), 2);
}

}  // namespace
}  // namespace solvenna
