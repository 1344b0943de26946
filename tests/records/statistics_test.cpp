// Statistics records: counting results, streaks, the legacy root, percentages; and the typed
// settings reads.
#include "records/statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/temp_dir.h"
#include "records/settings.h"

namespace solvenna {
namespace {

// The result of ReadStats is dropped, so a key without a record gives back the default-constructed
// StatsRecord. The key is the bare game name, not a full registry path.
StatsRecord Read(const Registry& registry, const std::string& key) {
  StatsRecord r;
  ReadStats(&registry, r, key);
  return r;
}

TEST(StatisticsTest, ResultsBuildStreaks) {
  struct Case {
    std::vector<bool> results;
    StatsRecord expected;  // wins, losses, longest win, longest loss, current, type
  };
  // In the last row the run restarts at 1 at each change of result: loss, three wins, loss, win
  // gives 4 wins, 2 losses, longest runs of 3 and 1, and a current run of 1 whose type 1 means
  // wins.
  const Case cases[] = {
      {{true}, {1, 0, 1, 0, 1, 1}},
      {{false}, {0, 1, 0, 1, 1, 0}},
      {{true, true, false, false, false}, {2, 3, 2, 3, 3, 0}},
      {{false, true, true, true, false, true}, {4, 2, 3, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // A new registry for each row keeps the counts of one row out of the next.
    Registry registry;
    for (bool won : c.results) ASSERT_TRUE(RecordResult(&registry, won, "Freecell"));
    EXPECT_EQ(Read(registry, "Freecell"), c.expected);
  }
}

TEST(StatisticsTest, EachResultReachesTheFileWholeInOneWrite) {
  TempDir dir;
  const auto folder = dir.Path() / "config";
  const auto file = folder / "registry.json";
  // The test does not create the config folder itself, so the first write has to make it.
  Registry registry(file);
  ASSERT_TRUE(RecordResult(&registry, true, "Spider\\2"));
  ASSERT_TRUE(RecordResult(&registry, false, "Spider\\2"));
  EXPECT_EQ(registry.FileWrites(), 2u);
  // A second Registry on the same path sees what is on disk, not what the first one holds in
  // memory.
  EXPECT_EQ(Read(Registry(file), "Spider\\2"), (StatsRecord{1, 1, 1, 1, 1, 0}));

  // The folder cannot be written: the result is kept and saved with the next one.
  std::filesystem::rename(folder, dir.Path() / "elsewhere");
  // A plain file in the folder's place makes registry.json unreachable whatever rights the user
  // running the test has.
  std::ofstream(folder) << "a file where the folder should be";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(RecordResult(&registry, false, "Spider\\2"));
  ::testing::internal::GetCapturedStderr();
  // The plain file must go first, because a directory cannot be renamed onto a regular file.
  std::filesystem::remove(folder);
  std::filesystem::rename(dir.Path() / "elsewhere", folder);
  EXPECT_TRUE(RecordResult(&registry, false, "Spider\\2"));
  // The loss whose save failed is counted too: one earlier loss, the failed one and this one make
  // 3 in a row.
  EXPECT_EQ(Read(Registry(file), "Spider\\2"), (StatsRecord{1, 3, 1, 3, 3, 0}));
}

TEST(StatisticsTest, LegacyRecordIsReadButOnlyTheNewRootIsWritten) {
  Registry registry;
  const std::string legacy = LegacyKeyPath("Golf");
  registry.SetDword(legacy, "Wins", 4);
  // Current 2 with CurrentType 1 is a run of two wins, which the next win must lengthen to 3 under
  // the new root.
  registry.SetDword(legacy, "Current", 2);
  registry.SetDword(legacy, "CurrentType", 1);
  StatsRecord r;
  ASSERT_TRUE(ReadStats(&registry, r, "Golf"));
  EXPECT_EQ(r.wins, 4u);
  RecordResult(&registry, true, "Golf");
  EXPECT_EQ(registry.GetDword(SettingsKeyPath("Golf"), "Wins"), 5u);
  EXPECT_EQ(registry.GetDword(SettingsKeyPath("Golf"), "Current"), 3u);
  EXPECT_EQ(registry.GetDword(legacy, "Wins"), 4u);
  // Once the new key exists the legacy one is no longer read.
  registry.SetDword(legacy, "Wins", 40);
  EXPECT_EQ(Read(registry, "Golf").wins, 5u);
}

TEST(StatisticsTest, MissingRecordLeavesTheFieldsAlone) {
  Registry registry;
  StatsRecord r;
  // A value other than the default shows up a read that clears the record before finding the key
  // missing.
  r.wins = 7;
  EXPECT_FALSE(ReadStats(&registry, r, "Sultan"));
  EXPECT_EQ(r.wins, 7u);
  EXPECT_FALSE(ReadStats(nullptr, r, "Sultan"));
}

TEST(StatisticsTest, PercentRoundsHalfDown) {
  struct Case {
    std::uint32_t won, lost;
    int shown;
  };
  // 1 of 3 is 33.3 and shows 33, 2 of 3 is 66.7 and shows 67, 1 of 8 is 12.5 and shows 12. No
  // games at all gives 0 instead of a division by zero.
  for (const Case& c :
       {Case{1, 2, 33}, Case{2, 1, 67}, Case{1, 1, 50}, Case{1, 7, 12}, Case{0, 0, 0},
        Case{3, 0, 100}, Case{0, 5, 0}, Case{7, 1, 87}}) {  // 87.5: an exact half goes down
    EXPECT_EQ(PercentWon(c.won, c.lost), c.shown) << c.won << "/" << c.lost;
  }
}

TEST(SettingsTest, BooleansAreOnOnlyWhenExactlyOne) {
  Registry registry;
  const std::string key = SettingsKeyPath("Yukon");
  struct Case {
    std::uint32_t stored;
    bool expected;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{0xFFFFFFFF, false}}) {
    registry.SetDword(key, "Autocomplete", c.stored);
    // The default is true, so a false result must come from the stored number. The value is
    // written as "Autocomplete" and read as "autocomplete", so its name is matched without case.
    EXPECT_EQ(ReadBool(&registry, "Yukon", "autocomplete", true), c.expected) << c.stored;
  }
  EXPECT_TRUE(ReadBool(&registry, "Missing", "Autocomplete", true));
  EXPECT_FALSE(ReadBool(&registry, "Missing", "Autocomplete", false));
}

TEST(SettingsTest, KeyPathsAndBestTime) {
  EXPECT_EQ(SettingsKeyPath(""), "Software\\Brightfold\\Solvenna");
  EXPECT_EQ(SettingsKeyPath("Spider\\2"), "Software\\Brightfold\\Solvenna\\Spider\\2");
  Registry registry;
  EXPECT_EQ(ReadBestTime(&registry, "Klondike"), 0u);
  WriteBestTime(&registry, "Klondike", 95);
  // Reading under another spelling shows that key names are matched without case as well.
  EXPECT_EQ(ReadBestTime(&registry, "klondike"), 95u);
  // A text of 255 characters is reported as no value at all, not as a shortened one.
  registry.SetString(SettingsKeyPath("Dir"), "Save", std::string(255, 'x'));
  EXPECT_FALSE(ReadDirValue(&registry, "Save").has_value());
}

}  // namespace
}  // namespace solvenna
