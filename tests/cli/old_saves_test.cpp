// Saved games written by an earlier build (tests/fixtures/old_saves: the file and the table it
// held, for a game of each of twelve families) load into the same table today: the file format
// is a promise to every player with a game in progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/play.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kFixtures = SOLVENNA_OLD_SAVES_DIR;

TEST(OldSavesTest, EverySaveOfAnEarlierBuildLoadsIntoTheTableItHeld) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const Json expected = Json::parse(in);
    const std::string name = expected["name"].get<std::string>();
    SCOPED_TRACE(name);
    const std::filesystem::path saves = std::filesystem::temp_directory_path() /
                                        ("solvenna-old-saves-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    std::filesystem::path sav = entry.path();
    sav.replace_extension(".sav");
    std::filesystem::copy_file(sav, saves / (name + ".sav"));

    PlayOptions options;
    options.savesDir = saves.string();
    PlayDriver driver(options);
    const Json opened =
        Json::parse(driver.Execute("game " + std::to_string(expected["game"].get<int>())));
    EXPECT_FALSE(opened.contains("error")) << opened.dump();
    const Json state = Json::parse(driver.Execute("state"));
    EXPECT_EQ(state["number"], expected["number"]);
    EXPECT_EQ(state["inProgress"], expected["inProgress"]);
    ASSERT_EQ(state["piles"].size(), expected["piles"].size());
    for (std::size_t p = 0; p < expected["piles"].size(); ++p) {
      EXPECT_EQ(state["piles"][p]["cards"], expected["piles"][p]) << "pile " << p;
    }
    EXPECT_FALSE(std::filesystem::exists(saves / (name + ".sav.bad"))) << "kept aside as damaged";
    std::filesystem::remove_all(saves);
    ++checked;
  }
  EXPECT_EQ(checked, 12) << "the fixtures were not found in " << kFixtures;
}

}  // namespace
}  // namespace solvenna
