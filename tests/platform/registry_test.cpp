// The settings store: names without regard to case, parents, the JSON file and its faults.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "temp_dir.h"

namespace solvenna {
namespace {

using nlohmann::json;

constexpr std::string_view kRoot = "Software\\Brightfold\\Solvenna";

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "registry.json";
};

TEST_F(RegistryTest, ValuesSurviveInTheFile) {
  {
    Registry writer(file_);
    ASSERT_TRUE(writer.SetDword(kRoot, "TextColor", 0x0000FFFF));
    ASSERT_TRUE(writer.SetString("Software\\Brightfold\\Solvenna\\Dir", "Help", "/usr/share/h"));
  }
  const Registry reader(file_);
  EXPECT_EQ(reader.GetDword(kRoot, "TextColor"), 0x0000FFFFu);
  EXPECT_EQ(reader.GetString("Software\\Brightfold\\Solvenna\\Dir", "Help"), "/usr/share/h");

  const json saved = json::parse(ReadText(file_));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna"], (json{{"TextColor", 65535}}));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Dir"], (json{{"Help", "/usr/share/h"}}));
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  Registry registry(file_);
  registry.SetDword("Software\\Brightfold\\Solvenna\\Spider", "Suits", 2);
  registry.SetDword("SOFTWARE\\brightfold\\solvenna\\SPIDER", "SUITS", 4);
  registry.SetDword("software\\BRIGHTFOLD\\Solvenna\\spider\\1", "Wins", 3);
  EXPECT_EQ(registry.GetDword("software\\brightfold\\solvenna\\spider", "suits"), 4u);

  const json saved = json::parse(ReadText(file_));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Spider"], (json{{"Suits", 4}}));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Spider\\1"], (json{{"Wins", 3}}));
}

TEST_F(RegistryTest, PathSeparatorsAreNormalised) {
  Registry registry;
  registry.SetDword("\\A\\\\B\\", "v", 1);
  EXPECT_EQ(registry.GetDword("A\\B", "v"), 1u);
  EXPECT_TRUE(registry.KeyExists("\\\\a\\"));
}

TEST_F(RegistryTest, CreatingAKeyCreatesItsParents) {
  Registry registry(file_);
  ASSERT_TRUE(registry.CreateKey("A\\B\\C"));
  for (std::string_view key : {"A", "a\\b", "A\\B\\C"}) EXPECT_TRUE(registry.KeyExists(key)) << key;
  EXPECT_FALSE(registry.KeyExists("A\\B\\C\\D"));
  EXPECT_FALSE(registry.KeyExists("A\\BC"));
  EXPECT_FALSE(registry.KeyExists("B"));

  const json saved = json::parse(ReadText(file_));
  EXPECT_EQ(saved,
            (json{{"A", json::object()}, {"A\\B", json::object()}, {"A\\B\\C", json::object()}}));
}

TEST_F(RegistryTest, AKeyExistsThroughAKeyBelowIt) {
  // A hand-written file may hold a key without its parents.
  WriteText(file_, R"({"Software\\Brightfold\\Solvenna\\Dir": {"Help": "/h"}})");
  const Registry registry(file_);
  EXPECT_TRUE(registry.KeyExists(kRoot));
  EXPECT_TRUE(registry.KeyExists("Software"));
  EXPECT_FALSE(registry.KeyExists("Software\\Brightfold\\Solvenna\\Game"));
}

TEST_F(RegistryTest, LongStringsReadAsMissing) {
  Registry registry;
  const std::string ascii254(254, 'x');
  std::string accented254;
  for (int i = 0; i < 254; ++i) accented254 += "\xC3\xA9";  // U+00E9, two bytes each
  registry.SetString("K", "ascii254", ascii254);
  registry.SetString("K", "ascii255", ascii254 + "x");
  registry.SetString("K", "accented254", accented254);
  registry.SetString("K", "accented255", accented254 + "\xC3\xA9");
  EXPECT_EQ(registry.GetString("K", "ascii254"), ascii254);
  EXPECT_EQ(registry.GetString("K", "ascii255"), std::nullopt);
  EXPECT_EQ(registry.GetString("K", "accented254"), accented254);
  EXPECT_EQ(registry.GetString("K", "accented255"), std::nullopt);
}

TEST_F(RegistryTest, ValuesHaveOneTypeAtATime) {
  Registry registry;
  registry.SetDword("K", "v", 7);
  EXPECT_EQ(registry.GetString("K", "v"), std::nullopt);
  registry.SetString("K", "v", "seven");
  EXPECT_EQ(registry.GetDword("K", "v"), std::nullopt);
  EXPECT_EQ(registry.GetString("K", "v"), "seven");
  registry.SetDword("K", "V", 8);
  EXPECT_EQ(registry.GetDword("k", "v"), 8u);
}

TEST_F(RegistryTest, DwordBounds) {
  WriteText(file_, R"({"K": {"zero": 0, "max": 4294967295}})");
  Registry registry(file_);
  EXPECT_EQ(registry.GetDword("K", "zero"), 0u);
  EXPECT_EQ(registry.GetDword("K", "max"), 4294967295u);
  registry.SetDword("K", "max", 0xFFFFFFFEu);
  EXPECT_EQ(Registry(file_).GetDword("K", "max"), 0xFFFFFFFEu);
}

TEST_F(RegistryTest, DeletingAValue) {
  Registry registry(file_);
  EXPECT_FALSE(registry.DeleteValue("K", "v"));
  EXPECT_FALSE(std::filesystem::exists(file_));  // nothing changed, nothing saved

  registry.SetDword("K", "Favorite0", 5);
  EXPECT_TRUE(registry.DeleteValue("k", "FAVORITE0"));
  EXPECT_FALSE(registry.DeleteValue("K", "Favorite0"));
  const Registry reader(file_);
  EXPECT_EQ(reader.GetDword("K", "Favorite0"), std::nullopt);
  EXPECT_TRUE(reader.KeyExists("K"));
}

TEST_F(RegistryTest, MissingFileIsAQuietEmptyStoreAndSavingMakesItsFolder) {
  const auto file = dir_.Path() / "config" / "solvenna" / "registry.json";
  testing::internal::CaptureStderr();
  Registry registry(file);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(registry.KeyExists("K"));
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

  EXPECT_TRUE(registry.CreateKey("K"));
  EXPECT_TRUE(Registry(file).KeyExists("K"));
}

TEST_F(RegistryTest, FailedSaveKeepsTheValueInMemory) {
  WriteText(dir_.Path() / "plain", "a file where a folder should be");
  Registry registry(dir_.Path() / "plain" / "registry.json");
  EXPECT_FALSE(registry.SetDword("K", "v", 3));
  EXPECT_EQ(registry.GetDword("K", "v"), 3u);
}

struct BadFile {
  const char* what;
  std::string contents;
};

const BadFile kBadFiles[] = {
    {"empty", ""},
    {"not JSON", "Deck=red"},
    {"truncated", R"({"K": {"v": 1)"},
    {"not an object", "[1, 2]"},
    {"a key that is not an object", R"({"K": 5})"},
    {"a line break in the name of a bad key", R"({"K\nL": 5})"},
    {"a negative number", R"({"K": {"v": -1}})"},
    {"a number above a DWORD", R"({"K": {"v": 4294967296}})"},
    {"a fraction", R"({"K": {"v": 1.5}})"},
    {"a number beyond any type", R"({"K": {"v": 1e999}})"},
    {"a bare number beyond any type", "77e7577"},
    {"a boolean", R"({"K": {"v": true}})"},
    {"null", R"({"K": {"v": null}})"},
    {"a nested object", R"({"K": {"v": {}}})"},
    {"invalid UTF-8", "{\"K\": {\"v\": \"\xFF\"}}"},
};

TEST_F(RegistryTest, MalformedFileIsMovedAsideAndDefaultsApply) {
  const auto bad = dir_.Path() / "registry.json.bad";
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    WriteText(bad, "an older bad file");
    WriteText(file_, c.contents);

    testing::internal::CaptureStderr();
    Registry registry(file_);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(ReadText(bad), c.contents);
    EXPECT_FALSE(registry.KeyExists("K"));
    EXPECT_EQ(registry.GetDword("K", "v"), std::nullopt);

    EXPECT_TRUE(registry.SetDword("K", "v", 1));  // starts a fresh file
    EXPECT_EQ(Registry(file_).GetDword("K", "v"), 1u);
  }
}

}  // namespace
}  // namespace solvenna
