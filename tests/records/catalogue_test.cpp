// Tests of the game catalogue: the whole table's consistency and the look-ups other layers rely on.
#include "records/game_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {
namespace {

// Games that the select-game tree does not show.
constexpr std::array<GameId, 12> kUngroupedGames = {
    gameid::kAcesUp,      gameid::kSultan,  gameid::kFourLeafClovers, gameid::kAlternation,
    gameid::kBastilleDay, gameid::kCarlton, gameid::kOldCarlton,      gameid::kFiringSquad,
    gameid::kLanes,       gameid::kQC,      gameid::kThirtySix,       gameid::kFloradora};

bool IsUngrouped(GameId id) {
  return std::find(kUngroupedGames.begin(), kUngroupedGames.end(), id) != kUngroupedGames.end();
}

// Walks the whole id range, so ids must run without gaps from kFirstGameId to kLastGameId. The two
// sets collect what has been seen, and insert().second is false for a repeat.
TEST(CatalogueTableTest, EveryGameHasADistinctNameAnchorAndValidCategory) {
  std::set<std::string_view> names;
  std::set<std::string> anchors;
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(IsValidGameId(id));
    const std::string_view name = GetGameName(id);
    EXPECT_FALSE(name.empty());
    // "Unknown" is the name given for ids outside the table, so a hole in the table shows up here.
    EXPECT_NE(name, "Unknown");
    EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
    // Name and id must lead back to each other, since a name is the key under which a game's
    // results are stored.
    EXPECT_EQ(FindGameByName(name), id);

    const std::string anchor = GetHelpAnchor(id);
    EXPECT_FALSE(anchor.empty());
    // Anchors drop spaces, apostrophes, dots and capitals: "Q.C." becomes "qc" and "Tam O'Shanter"
    // becomes "tamoshanter".
    EXPECT_EQ(anchor.find_first_of(" '.ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << anchor;
    // Scorpion II shares Scorpion's rules section; every other game has its own.
    if (id != gameid::kScorpionII) {
      EXPECT_TRUE(anchors.insert(anchor).second) << "duplicate anchor " << anchor;
    }

    const GameCategory category = GetGameCategory(id);
    // Leaves out kUnknown, the answer for ids that are not valid.
    EXPECT_TRUE(category == GameCategory::kBalanced || category == GameCategory::kSkill ||
                category == GameCategory::kLuck);
    const float rating = GetPercentRating(id);
    // Zero is refused but 100 is allowed. Unrated games pass as well, because they report 50.
    EXPECT_GT(rating, 0.0f);
    EXPECT_LE(rating, 100.0f);
  }
  // Ties the id range to kGameCount. The set drops duplicates, so a repeated name also makes the
  // count fall short.
  EXPECT_EQ(static_cast<int>(names.size()), kGameCount);
}

// Counts how many groups list each game while checking the groups one by one, then compares the
// counts with kUngroupedGames. A game added to the catalogue must go into a group or into that
// list.
TEST(CatalogueTableTest, GroupsAreNamedAfterAMemberAndCoverAllButTheUngroupedGames) {
  // Indexed directly by game id, hence one slot more than the highest id.
  std::vector<int> groupsOfGame(kLastGameId + 1, 0);
  for (int group = 1; group <= kGroupCount; ++group) {
    SCOPED_TRACE(group);
    const char* groupName = GetGroupName(group);
    // Fatal, because the name is compared with the members' names further down.
    ASSERT_NE(groupName, nullptr);
    const int size = GetGroupSize(group);
    EXPECT_GT(size, 0);
    bool namedAfterMember = false;
    std::set<GameId> members;
    for (int index = 0; index < size; ++index) {
      const GameId member = GetGroupMember(group, index);
      // Fatal, because the id is used as an index into groupsOfGame two lines later.
      ASSERT_TRUE(IsValidGameId(member)) << "index " << index;
      EXPECT_TRUE(members.insert(member).second) << "game " << member << " listed twice";
      ++groupsOfGame[member];
      // The rules page names each group's block after the game that this name finds, so a group
      // name must be a game name.
      if (GetGameName(member) == groupName) namedAfterMember = true;
    }
    EXPECT_TRUE(namedAfterMember) << groupName;
    // The index just past the last member gives kNoGame and not a member of the next group.
    EXPECT_EQ(GetGroupMember(group, size), kNoGame);
  }
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    SCOPED_TRACE(id);
    if (IsUngrouped(id)) {
      EXPECT_EQ(groupsOfGame[id], 0);
    } else {
      // A lower bound only, as a game may be listed in several groups.
      EXPECT_GE(groupsOfGame[id], 1);
    }
  }
}

struct NameCase {
  GameId id;
  std::string_view name;
};

// Names are registry keys and saved-game file names, so the punctuated ones are pinned exactly.
constexpr NameCase kNameCases[] = {
    {kNoGame, "Unknown"},  {-1, "Unknown"},      {kLastGameId + 1, "Unknown"},
    {118, "Little Gate"},  {77, "Lady Palk"},    {78, "Congress"},
    {106, "Yukon Spider"}, {107, "Yukon Kings"}, {1, "Freecell"},
    {11, "Baker's Game"},  {14, "Scorpion II"},  {30, "Tam O'Shanter"},
    {31, "All In a Row"},  {54, "Bakers Dosen"}, {56, "Castles in Spain"},
    {81, "Rows of Four"},  {103, "Q.C."},        {112, "Will o the Wisp"},
    {115, "Dutchess"},
};

TEST(CatalogueLookupTest, GameNames) {
  for (const NameCase& c : kNameCases) {
    EXPECT_EQ(GetGameName(c.id), c.name) << "id " << c.id;
  }
}

// Case and trailing spaces count. "Unknown" finds no game, although GetGameName returns it for
// invalid ids.
TEST(CatalogueLookupTest, FindGameByNameIsExact) {
  EXPECT_EQ(FindGameByName("Q.C."), gameid::kQC);
  EXPECT_EQ(FindGameByName("Baker's Game"), gameid::kBakersGame);
  EXPECT_EQ(FindGameByName("Bakers Dosen"), gameid::kBakersDosen);
  EXPECT_EQ(FindGameByName("freecell"), kNoGame);
  EXPECT_EQ(FindGameByName("Freecell "), kNoGame);
  EXPECT_EQ(FindGameByName("Unknown"), kNoGame);
  EXPECT_EQ(FindGameByName(""), kNoGame);
}

// Look-ups with a bad id give neutral values instead of failing. The ids include the nearest one
// above the range and one far beyond it.
TEST(CatalogueLookupTest, OutOfRangeIdsAreNotValid) {
  for (GameId id : {kNoGame, -1, kLastGameId + 1, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(IsValidGameId(id));
    EXPECT_EQ(GetGameCategory(id), GameCategory::kUnknown);
    // Unrated games report the same 50, so a rating cannot tell a bad id from a good one;
    // IsValidGameId can.
    EXPECT_FLOAT_EQ(GetPercentRating(id), 50.0f);
    EXPECT_EQ(GetHelpAnchor(id), "");
  }
}

struct CategoryCase {
  GameId id;
  GameCategory category;
};

constexpr CategoryCase kCategoryCases[] = {
    {gameid::kFreecell, GameCategory::kSkill},      {gameid::kKlondike, GameCategory::kBalanced},
    {gameid::kPyramid, GameCategory::kLuck},        {gameid::kMartha, GameCategory::kLuck},
    {gameid::kLittleGate, GameCategory::kBalanced},
};

TEST(CatalogueLookupTest, Categories) {
  for (const CategoryCase& c : kCategoryCases) {
    EXPECT_EQ(GetGameCategory(c.id), c.category) << "id " << c.id;
  }
  EXPECT_EQ(GetCategoryName(GameCategory::kUnknown), "Unknown");
  EXPECT_EQ(GetCategoryName(GameCategory::kBalanced), "Balanced");
  EXPECT_EQ(GetCategoryName(GameCategory::kSkill), "Skill");
  EXPECT_EQ(GetCategoryName(GameCategory::kLuck), "Luck");
  // An enum variable can hold a number without an enumerator, and the fallback name has to cover
  // that too.
  EXPECT_EQ(GetCategoryName(static_cast<GameCategory>(7)), "Unknown");
}

// Ratings are percentages, not fractions: 99.0 means 99 percent.
struct RatingCase {
  GameId id;
  float rating;
};

constexpr RatingCase kRatingCases[] = {
    {gameid::kFourteenOut, 50.0f},  // unrated
    {gameid::kLanes, 50.0f},        // unrated
    {gameid::kAuldLangSyne, 0.1f}, {gameid::kTamOShanter, 0.1f}, {gameid::kInterchange, 0.1f},
    {gameid::kFreecell, 99.0f},    {gameid::kAlhambra, 1.0f},    {gameid::kLittleGate, 23.0f},
};

TEST(CatalogueLookupTest, PercentRatings) {
  for (const RatingCase& c : kRatingCases) {
    EXPECT_FLOAT_EQ(GetPercentRating(c.id), c.rating) << "id " << c.id;
  }
}

// Groups count from 1 and indexes from 0; kNoGame as the member means that the position does not
// exist.
struct GroupMemberCase {
  int group;
  int index;
  GameId member;
};

// Group 21 has two members, so indexes 0 and 1 give games while 2 and -1 fall off either end.
// Groups 0, 22 and -1 do not exist. {4, 11} is the last of Canfield's twelve, so this table and
// the sizes in kGroupCases must change together.
constexpr GroupMemberCase kGroupMemberCases[] = {
    {21, 0, 116},     {21, 1, 114},     {21, 2, kNoGame}, {21, -1, kNoGame}, {0, 0, kNoGame},
    {22, 0, kNoGame}, {-1, 0, kNoGame}, {1, 0, 34},       {3, 0, 24},        {4, 11, 118},
    {8, 11, 112},     {14, 6, 108},     {20, 1, 9},
};

TEST(CatalogueLookupTest, GroupMembers) {
  for (const GroupMemberCase& c : kGroupMemberCases) {
    EXPECT_EQ(GetGroupMember(c.group, c.index), c.member)
        << "group " << c.group << " index " << c.index;
  }
}

struct GroupCase {
  int group;
  const char* name;  // nullptr: no such group
  int size;
};

// Valid groups run from 1 to 21; 0 and 22 are the nearest misses on each side.
constexpr GroupCase kGroupCases[] = {
    {0, nullptr, 0},          {22, nullptr, 0},       {-3, nullptr, 0},    {1, "Alhambra", 3},
    {2, "Alternations", 6},   {3, "Bakers Dosen", 7}, {4, "Canfield", 12}, {13, "St Helena", 2},
    {20, "Miss Milligan", 6}, {21, "Dumfries", 2},
};

TEST(CatalogueLookupTest, GroupNamesAndSizes) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.group);
    if (c.name == nullptr) {
      EXPECT_EQ(GetGroupName(c.group), nullptr);
    } else {
      ASSERT_NE(GetGroupName(c.group), nullptr);
      // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
      // addresses.
      EXPECT_STREQ(GetGroupName(c.group), c.name);
    }
    // Checked for missing groups as well: their size of 0 makes a loop over the members run no
    // rounds.
    EXPECT_EQ(GetGroupSize(c.group), c.size);
  }
}

struct AnchorCase {
  GameId id;
  std::string_view anchor;
};

// Ids 13 and 14 share one anchor, while 15 keeps its own even though it begins with the same word.
constexpr AnchorCase kAnchorCases[] = {
    {13, "scorpion"},      {14, "scorpion"},   {15, "scorpiontail"},
    {112, "willothewisp"}, {11, "bakersgame"}, {103, "qc"},
    {30, "tamoshanter"},   {31, "allinarow"},  {1, "freecell"},
};

TEST(CatalogueLookupTest, HelpAnchors) {
  for (const AnchorCase& c : kAnchorCases) {
    EXPECT_EQ(GetHelpAnchor(c.id), c.anchor) << "id " << c.id;
  }
}

}  // namespace
}  // namespace solvenna
