// Little-endian int32 streams and atomic file replacement.
#include "platform/binary_io.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace solvenna {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks binary reading and writing by exact bytes, and file replacement by what is left in a
// temporary folder. Entries lists bare names in whatever order the directory yields them, so a
// test that compares several names has to sort first. The two tests about leftover temporaries
// fork a child, because a temporary counts as abandoned only once the process whose id is in its
// name has ended.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    entries.push_back(entry.path().filename());
  }
  return entries;
}

TEST(BinaryIoTest, Int32IsLittleEndian) {
  BinaryWriter writer;
  writer.PutInt32(0x01020304);
  writer.PutInt32(-2);
  // The bytes are spelled out because a writer and reader with the same wrong order would still
  // agree with each other. In two's complement -2 is 0xFFFFFFFE, so FE comes first.
  EXPECT_EQ(writer.Bytes(), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}));

  BinaryReader reader(writer.Bytes());
  std::int32_t a = 0, b = 0;
  ASSERT_TRUE(reader.GetInt32(a));
  ASSERT_TRUE(reader.GetInt32(b));
  EXPECT_EQ(a, 0x01020304);
  EXPECT_EQ(b, -2);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryIoTest, ShortReadLeavesTheValue) {
  BinaryReader reader(Bytes{1, 2, 3});
  // 77 is a marker: a failed read must neither store a partial value nor use up the three bytes.
  std::int32_t value = 77;
  EXPECT_FALSE(reader.GetInt32(value));
  EXPECT_EQ(value, 77);
  EXPECT_EQ(reader.Remaining(), 3u);
}

TEST(BinaryIoTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
  TempDir dir;
  const auto file = dir.Path() / "game.sav";
  { std::ofstream(file) << "old contents that are longer"; }
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, Bytes{1, 2, 3}, &error)) << error;
  // The old text is longer than three bytes, so overwriting in place without truncation would
  // leave a tail here.
  EXPECT_EQ(ReadRegularFile(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::filesystem::path>{"game.sav"});
}

TEST(BinaryIoTest, FailedWriteReportsAndCreatesNothing) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.Path() / "missing" / "game.sav", Bytes{1}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Entries(dir.Path()).empty());

  // A folder in the way: the rename fails, the temporary goes, the folder stays.
  std::filesystem::create_directory(dir.Path() / "busy");
  // Cleared so that the message of the first failure cannot satisfy the second check.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir.Path() / "busy", Bytes{1}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::filesystem::path>{"busy"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "busy"));
}

TEST(BinaryIoTest, ReadingGivesNothingOnlyForWhatIsNotAReadableFile) {
  TempDir dir;
  EXPECT_EQ(ReadRegularFile(dir.Path() / "absent"), std::nullopt);
  EXPECT_EQ(ReadRegularFile(dir.Path()), std::nullopt);
  { std::ofstream(dir.Path() / "empty"); }
  // An empty file gives an empty vector inside the optional, which is distinct from nullopt.
  EXPECT_EQ(ReadRegularFile(dir.Path() / "empty"), Bytes{});
  // A FIFO without a writer would block the open, and with one the read, for ever.
  const auto fifo = dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadRegularFile(fifo), std::nullopt);
  // A device that never reaches its end, so reading until end of file would not return.
  EXPECT_EQ(ReadRegularFile("/dev/zero"), std::nullopt);
}

// Reads unformatted characters, so white space is kept. A missing file also gives an empty string.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BinaryIoTest, EachDamagedFileIsKeptAsideUnderANewName) {
  TempDir dir;
  const auto file = dir.Path() / "Klondike.sav";
  for (const char* damage : {"first", "second", "third"}) {
    std::ofstream(file) << damage;
    EXPECT_TRUE(KeepAside(file).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  EXPECT_EQ(Contents(dir.Path() / "Klondike.sav.bad"), "first");
  EXPECT_EQ(Contents(dir.Path() / "Klondike.sav.bad.1"), "second");
  EXPECT_EQ(KeepAside(file), std::nullopt) << "nothing there to move";
  EXPECT_EQ(Contents(dir.Path() / "Klondike.sav.bad.2"), "third");
}

// The id of a process that has ended.
pid_t EndedProcess() {
  // The child leaves through _exit so that it neither runs the rest of the test nor flushes
  // buffers copied from the parent. Waiting for it matters too: an unreaped child still holds its
  // process id.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(BinaryIoTest, OnlyTheTemporariesOfEndedProcessesAreRemoved) {
  TempDir dir;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getpid());
  const std::vector<std::string> removed = {"Klondike.sav.tmp-" + ended + "-0",
                                            "Spider.sav.tmp-" + ended + "-17"};
  // The last three names are malformed in one place each: no counter, a letter after the counter,
  // and no process id.
  std::vector<std::string> kept = {
      "Klondike.sav",
      "Klondike.sav.bad",
      "Freecell.sav.tmp-" + running + "-2",  // its writer may still rename it
      "registry.json.tmp-" + ended + "-0",   // not a saved game's
      ".sav.tmp-" + ended + "-0",            // not a name the program makes
      "Klondike.sav.tmp-" + ended + "-",
      "Klondike.sav.tmp-" + ended + "-1x",
      "Klondike.sav.tmp--1",
  };
  for (const auto& name : removed) std::ofstream(dir.Path() / name) << "x";
  for (const auto& name : kept) std::ofstream(dir.Path() / name) << "x";
  // A folder with a matching name has to stay. It joins the list only now because the loop above
  // writes its names as plain files.
  std::filesystem::create_directory(dir.Path() / ("Golf.sav.tmp-" + ended + "-0"));
  kept.push_back("Golf.sav.tmp-" + ended + "-0");

  EXPECT_EQ(RemoveLeftoverTemporaries(dir.Path(), ".sav"), 2);
  std::vector<std::string> left;
  for (const auto& entry : Entries(dir.Path())) left.push_back(entry.string());
  std::sort(left.begin(), left.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.Path() / "absent", ".sav"), 0);
}

TEST(BinaryIoTest, AWriteKilledHalfwayLeavesATemporaryTheCleanUpRemoves) {
  TempDir dir;
  const auto file = dir.Path() / "Yukon.sav";
  std::ofstream(file) << "older";
  // The child is killed in the middle of its write: past the file size limit the kernel sends
  // SIGXFSZ, whose default action ends the process on the spot.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    // The write of 65536 bytes crosses this limit of 4096. The core limit of zero keeps the killed
    // child from leaving a core file.
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &small);
    WriteFileAtomically(file, Bytes(65536, 7));
    ::_exit(0);
  }
  int status = 0;
  // Reaping the child also makes its id count as ended, which the clean-up below depends on.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A normal exit would mean that the write returned and there was no interrupted save to test.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  ASSERT_EQ(Entries(dir.Path()).size(), 2u) << "the old file and the temporary";

  EXPECT_EQ(RemoveLeftoverTemporaries(dir.Path(), ".sav"), 1);
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::filesystem::path>{"Yukon.sav"});
  EXPECT_EQ(Contents(file), "older");
}

}  // namespace
}  // namespace solvenna
