// Little-endian int32 streams and atomic file replacement.
#include "platform/binary_io.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

namespace solvenna {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
  EXPECT_EQ(ReadRegularFile(dir.Path() / "empty"), Bytes{});
}

}  // namespace
}  // namespace solvenna
