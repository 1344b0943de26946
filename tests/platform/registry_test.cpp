// The settings store: names without regard to case, parents, the JSON file, batches of writes,
// failed saves and the faults a file may have.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace solvenna {
namespace {

using nlohmann::json;

// Runs the settings store against a JSON file in a temporary folder and judges it through its own
// getters and by parsing the file. Opening a Registry on a path loads the file, moves an unusable
// one aside and removes abandoned temporaries. Outside a batch a write that changes something
// saves at once; inside one the save waits for the outermost end. Many tests open a second
// Registry on the same path, since that shows what reached the disk. A failed save keeps the
// values in memory, and a later write or the store's destruction tries again.
constexpr std::string_view kRoot = "Software\\Brightfold\\Solvenna";

// A missing file reads as an empty string, so tests that care check for existence separately.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces any earlier contents. The temporary stream closes at the end of the statement, so the
// text is in the file when this returns.
void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  // Must stay above file_, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "registry.json";
};

TEST_F(RegistryTest, ValuesSurviveInTheFile) {
  {
    // The inner scope ends the writer first, so the reader below can only know what the file
    // holds.
    Registry writer(file_);
    ASSERT_TRUE(writer.SetDword(kRoot, "TextColor", 0x0000FFFF));
    ASSERT_TRUE(writer.SetString("Software\\Brightfold\\Solvenna\\Dir", "Help", "/usr/share/h"));
  }
  const Registry reader(file_);
  EXPECT_EQ(reader.GetDword(kRoot, "TextColor"), 0x0000FFFFu);
  EXPECT_EQ(reader.GetString("Software\\Brightfold\\Solvenna\\Dir", "Help"), "/usr/share/h");

  const json saved = json::parse(ReadText(file_));
  // Keys are stored flat under their full path. The exact comparison also shows that the Dir key
  // is not nested inside its parent.
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna"], (json{{"TextColor", 65535}}));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Dir"], (json{{"Help", "/usr/share/h"}}));
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  Registry registry(file_);
  registry.SetDword("Software\\Brightfold\\Solvenna\\Spider", "Suits", 2);
  registry.SetDword("SOFTWARE\\brightfold\\solvenna\\SPIDER", "SUITS", 4);
  // The new key below takes over the stored spelling of its parent, so it is saved as Spider\1
  // although this call writes the parent differently.
  registry.SetDword("software\\BRIGHTFOLD\\Solvenna\\spider\\1", "Wins", 3);
  EXPECT_EQ(registry.GetDword("software\\brightfold\\solvenna\\spider", "suits"), 4u);

  const json saved = json::parse(ReadText(file_));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Spider"], (json{{"Suits", 4}}));
  EXPECT_EQ(saved["Software\\Brightfold\\Solvenna\\Spider\\1"], (json{{"Wins", 3}}));
}

TEST_F(RegistryTest, PathSeparatorsAreNormalised) {
  Registry registry;
  // Leading, trailing and doubled separators drop out, which leaves A\B.
  registry.SetDword("\\A\\\\B\\", "v", 1);
  EXPECT_EQ(registry.GetDword("A\\B", "v"), 1u);
  EXPECT_TRUE(registry.KeyExists("\\\\a\\"));
}

TEST_F(RegistryTest, CreatingAKeyCreatesItsParents) {
  Registry registry(file_);
  ASSERT_TRUE(registry.CreateKey("A\\B\\C"));
  for (std::string_view key : {"A", "a\\b", "A\\B\\C"}) EXPECT_TRUE(registry.KeyExists(key)) << key;
  EXPECT_FALSE(registry.KeyExists("A\\B\\C\\D"));
  // This begins with the text of the existing key A\B but names a different one: whole path
  // components have to match.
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
  // Sharing a parent with a stored key is not enough; the key itself or one below it must be
  // there.
  EXPECT_FALSE(registry.KeyExists("Software\\Brightfold\\Solvenna\\Game"));
}

TEST_F(RegistryTest, LongStringsReadAsMissing) {
  Registry registry;
  // The limit counts characters, not bytes: 254 accented letters take 508 bytes and still read
  // back, while 255 plain ones do not.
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
  // The other spelling replaces the string instead of adding a second value beside it.
  registry.SetDword("K", "V", 8);
  EXPECT_EQ(registry.GetDword("k", "v"), 8u);
}

TEST_F(RegistryTest, DwordBounds) {
  WriteText(file_, R"({"K": {"zero": 0, "max": 4294967295}})");
  Registry registry(file_);
  EXPECT_EQ(registry.GetDword("K", "zero"), 0u);
  // 4294967295 is the largest 32-bit number. It would not survive a detour through a signed 32-bit
  // integer.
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
  // A key outlives its last value.
  EXPECT_TRUE(reader.KeyExists("K"));
}

TEST_F(RegistryTest, MissingFileIsAQuietEmptyStoreAndSavingMakesItsFolder) {
  const auto file = dir_.Path() / "config" / "solvenna" / "registry.json";
  // Having no file yet is not an error, so nothing may be printed.
  testing::internal::CaptureStderr();
  Registry registry(file);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(registry.KeyExists("K"));
  // Opening a store creates nothing on disk; the folder appears with the first save.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

  EXPECT_TRUE(registry.CreateKey("K"));
  EXPECT_TRUE(Registry(file).KeyExists("K"));
}

TEST_F(RegistryTest, BatchesSaveOnceAtTheEndOfTheOutermost) {
  Registry registry(file_);
  {
    Registry::Batch outer(registry);
    EXPECT_TRUE(registry.SetDword("K", "a", 1));
    {
      Registry::Batch inner(&registry);
      EXPECT_TRUE(registry.SetString("K\\L", "b", "two"));
      EXPECT_TRUE(registry.CreateKey("M"));
      // An inner Commit succeeds without writing, because the outer batch is still open.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(registry.DeleteValue("K", "a"));
    EXPECT_TRUE(registry.SetDword("K", "c", 3));
    EXPECT_EQ(registry.FileWrites(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(registry.GetString("K\\L", "b"), "two");  // readers see the batch at once
  }
  // Five changes were made, and the end of the outer scope saved them together in one write.
  EXPECT_EQ(registry.FileWrites(), 1u);
  EXPECT_EQ(json::parse(ReadText(file_)),
            (json{{"K", {{"c", 3}}}, {"K\\L", {{"b", "two"}}}, {"M", json::object()}}));

  // Nothing has changed since the last save, so Commit has nothing to write, however often it is
  // called.
  Registry::Batch nothing(registry);
  EXPECT_TRUE(nothing.Commit());
  EXPECT_TRUE(nothing.Commit());
  EXPECT_EQ(registry.FileWrites(), 1u);
  // A batch without a store is allowed, and committing it succeeds.
  Registry::Batch noStore(nullptr);
  EXPECT_TRUE(noStore.Commit());
}

TEST_F(RegistryTest, WritesThatChangeNothingLeaveTheFileAlone) {
  Registry registry(file_);
  ASSERT_TRUE(registry.SetDword("K\\L", "Draws", 3));
  ASSERT_TRUE(registry.SetString("K", "Deck", "red"));
  // The two calls above have already saved, so the checks below count from here.
  const std::uint64_t written = registry.FileWrites();
  EXPECT_TRUE(registry.SetDword("k\\l", "DRAWS", 3));
  EXPECT_TRUE(registry.SetString("K", "deck", "red"));
  EXPECT_TRUE(registry.CreateKey("K\\L"));
  EXPECT_TRUE(registry.CreateKey("K"));
  EXPECT_EQ(registry.FileWrites(), written);

  // Another type or value is a change, even when it reads alike.
  EXPECT_TRUE(registry.SetString("K\\L", "Draws", "3"));
  // Case is ignored in names but not in values.
  EXPECT_TRUE(registry.SetString("K", "Deck", "Red"));
  EXPECT_EQ(registry.FileWrites(), written + 2);
  EXPECT_EQ(Registry(file_).GetString("K", "Deck"), "Red");
}

// Large enough that a save of the settings exceeds the file size limit set below, which is half of
// this.
constexpr std::size_t kFillerBytes = 8192;

// What keeps a save from reaching the disk, and how it is lifted again.
struct Blocker {
  // Also used as the name of the test's folder, so each must be different and contain no slash.
  const char* what;
  // False when the blocker cannot work here (a read-only folder does not stop root).
  bool (*block)(const std::filesystem::path& folder);
  void (*lift)(const std::filesystem::path& folder);
};

// Asks the system instead of looking at the permission bits, because root may write in spite of
// them.
bool Writable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

const Blocker kBlockers[] = {
    {"a full disk",
     [](const std::filesystem::path&) {
       // Writing past the file size limit fails as a full disk does (EFBIG instead of ENOSPC).
       // The limit lies between the settings file (kFillerBytes) and the messages the test
       // captures in a file of its own.
       std::signal(SIGXFSZ, SIG_IGN);
       // The present limits are read first so that only the soft one changes. A lowered hard limit
       // could not be raised again without privileges. The signal is already ignored at this
       // point, so an oversized write returns an error instead of ending the test program.
       rlimit limit{};
       ::getrlimit(RLIMIT_FSIZE, &limit);
       limit.rlim_cur = kFillerBytes / 2;
       return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     [](const std::filesystem::path&) {
       rlimit limit{};
       ::getrlimit(RLIMIT_FSIZE, &limit);
       // The soft limit may go up as far as the hard one. It is raised before the signal gets its
       // default action back, so no write meets both the small limit and the deadly signal.
       limit.rlim_cur = limit.rlim_max;
       ::setrlimit(RLIMIT_FSIZE, &limit);
       std::signal(SIGXFSZ, SIG_DFL);
     }},
    {"a read-only folder",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directories(folder);
       // The listing and the files inside stay readable, but no new entry can be created in the
       // folder.
       std::filesystem::permissions(
           folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       return !Writable(folder);
     },
     [](const std::filesystem::path& folder) {
       std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
     }},
    {"a file where the folder should be",
     [](const std::filesystem::path& folder) {
       // Takes the settings file along with the folder, so the later save has to write everything
       // afresh from memory.
       std::filesystem::remove_all(folder);
       WriteText(folder, "not a folder");
       return true;
     },
     [](const std::filesystem::path& folder) { std::filesystem::remove(folder); }},
};

TEST_F(RegistryTest, FailedSavesAreReportedOnceKeptAndTriedAgain) {
  for (const Blocker& b : kBlockers) {
    SCOPED_TRACE(b.what);
    const auto folder = dir_.Path() / b.what;
    const auto file = folder / "registry.json";
    std::vector<std::string> told;
    {
      Registry registry(file);
      // Saved before anything is blocked. It creates the folder and makes each later save larger
      // than the 4096 bytes that the full-disk case allows.
      registry.SetString("Filler", "v", std::string(kFillerBytes, 'x'));
      if (!b.block(folder)) {
        // Needed even when the case is skipped, since block may have changed the folder's
        // permissions before finding that they have no effect.
        b.lift(folder);
        continue;
      }
      testing::internal::CaptureStderr();
      EXPECT_FALSE(registry.SetDword("K", "a", 1));
      EXPECT_FALSE(registry.SetString("K", "b", "two"));
      {
        Registry::Batch batch(registry);
        // While saves are failing, a write inside a batch returns false as well, although in a
        // working store it returns true before anything is saved.
        EXPECT_FALSE(registry.SetDword("K", "c", 3));
        EXPECT_FALSE(batch.Commit());
      }
      const std::string printed = testing::internal::GetCapturedStderr();
      // Four calls have returned false by now, yet a run of failures prints a single line.
      EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
      EXPECT_NE(printed.find(file.string()), std::string::npos) << printed;
      EXPECT_TRUE(registry.WriteFailing());

      // The program sets its handler after start-up's writes; it still hears of the failure.
      registry.SetWriteFailureHandler([&told](const std::string& m) { told.push_back(m); });
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find(file.string()), std::string::npos) << told[0];
      // The value is unchanged, but the store still holds unsaved data, so the call reports
      // failure instead of passing as a write with nothing to do.
      EXPECT_FALSE(registry.SetDword("K", "a", 1));
      EXPECT_EQ(told.size(), 1u) << "reported once";
      // Writes that could not be saved still count for readers.
      EXPECT_EQ(registry.GetDword("K", "a"), 1u);
      EXPECT_EQ(registry.GetString("K", "b"), "two");

      // Writing works again: the next write, even of an unchanged value, saves everything.
      b.lift(folder);
      EXPECT_TRUE(registry.SetDword("K", "c", 3));
      EXPECT_FALSE(registry.WriteFailing());
      EXPECT_EQ(json::parse(ReadText(file))["K"], (json{{"a", 1}, {"b", "two"}, {"c", 3}}));

      // A new failure is a new report; what it kept is saved on the way out.
      ASSERT_TRUE(b.block(folder));
      testing::internal::CaptureStderr();
      EXPECT_FALSE(registry.SetDword("K", "d", 4));
      EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
      EXPECT_EQ(told.size(), 2u);
      // No write follows, so only the registry's destruction at the end of this scope can save the
      // value of d.
      b.lift(folder);
    }
    EXPECT_EQ(Registry(file).GetDword("K", "d"), 4u);
  }
}

TEST_F(RegistryTest, TemporariesOfKilledSavesAreRemovedAtTheNextStart) {
  const std::string mine = "registry.json.tmp-" + std::to_string(::getpid()) + "-0";
  // No live process can have these ids: the first is far above what Linux hands out, and the
  // second does not even fit a signed 32-bit pid_t.
  const std::vector<std::string> stale = {"registry.json.tmp-999999999-0",
                                          "registry.json.tmp-4000000000-17"};
  const std::vector<std::string> kept = {mine,  // a running program may be saving into it
                                         "registry.json.tmp-999999999-x",
                                         "registry.json.tmp-999999999-",
                                         "registry.json.tmp-",
                                         "registry.json.tmp-999999999-1.txt",
                                         "registry.json.tmpx",
                                         "other.json.tmp-999999999-0",
                                         "registry.json.bad",
                                         "notes"};
  // Cut-off JSON, as an interrupted save would leave it.
  for (const auto& name : stale) WriteText(dir_.Path() / name, "{\"K\": {");
  for (const auto& name : kept) WriteText(dir_.Path() / name, "keep");
  // Matching names alone are not enough: a folder and a symbolic link stay, and so does the file
  // the link points to.
  std::filesystem::create_directory(dir_.Path() / "registry.json.tmp-999999998-0");
  std::filesystem::create_symlink(dir_.Path() / "notes",
                                  dir_.Path() / "registry.json.tmp-999999997-0");
  WriteText(file_, R"({"K": {"v": 1}})");

  // The clean-up is part of opening the store and must not disturb loading the real file beside
  // it.
  const Registry registry(file_);
  EXPECT_EQ(registry.GetDword("K", "v"), 1u);
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir_.Path() / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadText(dir_.Path() / name), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "registry.json.tmp-999999998-0"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.Path() / "registry.json.tmp-999999997-0"));
}

struct BadFile {
  const char* what;
  std::string contents;
};

// One bad entry condemns the whole file. Some cases sit just past a limit: 4294967296 is one more
// than a DWORD holds, and 1e999 is beyond a double. Most use the key K, so the test can tell that
// nothing of the file was taken over.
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
  // Every damaged file is kept, under the first free number: none overwrites an earlier one.
  const auto bad = [this](int n) {
    // Appends to the file name itself: 0 gives registry.json.bad and 2 gives registry.json.bad.2.
    auto aside = file_;
    aside += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    return aside;
  };
  // With the plain name and number 2 taken, the first damaged file must land on 1 and the next has
  // to skip to 3.
  WriteText(bad(0), "an older bad file");
  WriteText(bad(2), "another older bad file");
  int n = 1;
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    WriteText(file_, c.contents);

    testing::internal::CaptureStderr();
    Registry registry(file_);
    const std::string message = testing::internal::GetCapturedStderr();

    // One line even for the case whose key contains a line break, so the name cannot be printed
    // raw.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(bad(n).string()), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(file_));
    // The damaged file is moved with its contents unchanged, so a user can still recover something
    // from it.
    EXPECT_EQ(ReadText(bad(n)), c.contents);
    EXPECT_FALSE(registry.KeyExists("K"));
    EXPECT_EQ(registry.GetDword("K", "v"), std::nullopt);

    EXPECT_TRUE(registry.SetDword("K", "v", 1));  // starts a fresh file
    EXPECT_EQ(Registry(file_).GetDword("K", "v"), 1u);
    // Follows the free numbers: 1, then 3 because 2 is taken, then 4, 5 and so on.
    n += n == 1 ? 2 : 1;
  }
  // Checked after all cases, since any of them could have overwritten the older files.
  EXPECT_EQ(ReadText(bad(0)), "an older bad file");
  EXPECT_EQ(ReadText(bad(2)), "another older bad file");
}

}  // namespace
}  // namespace solvenna
