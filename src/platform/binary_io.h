// Little-endian int32 files: an in-memory writer and reader, whole-file reads, atomic
// replacement (write a temporary file in the same folder, then rename it over the old one), and
// the upkeep of a folder of such files (damaged files kept aside, leftover temporaries removed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

class BinaryWriter {
 public:
  void PutInt32(std::int32_t value);
  // `count` reserved words, written as zeros.
  void PutZeros(int count);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // False (and `value` untouched) when fewer than four bytes remain.
  bool GetInt32(std::int32_t& value);
  // Passes over `count` reserved words, whatever they hold; false when fewer remain.
  bool SkipInt32s(int count);
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// The four-word trailer of the games whose only saved state beyond the piles is one count (the
// redeals used): a reserved word, the count, two reserved words.
void PutCountTrailer(BinaryWriter& out, std::int32_t count);
// The count of such a trailer when it lies in 0..maxCount; empty when words are missing or the
// count is one the game could not have written.
std::optional<std::int32_t> GetCountTrailer(BinaryReader& in, std::int32_t maxCount);

// The whole file, or nothing when it is missing, cannot be read or is not a regular file. The type
// is checked on the opened file before anything is read, and opening never waits: a FIFO or a
// device at the path is refused rather than blocking for ever.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`; on any failure the
// old file is left as it was and the temporary removed. `error` receives a message on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                         std::string* error = nullptr);

// Moves a damaged file out of the way under the first free name of "<path>.bad", "<path>.bad.1",
// "<path>.bad.2" ..., so that an earlier copy is never overwritten. The new name, or nothing when
// the file could not be moved.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

// Removes from `folder` the temporaries WriteFileAtomically left behind for files ending in
// `extension` (a whole file name names just that file) when its process was killed: regular
// files named "<name><extension>.tmp-<pid>-<n>" whose process is no longer running. Anything else
// is left alone. Returns how many went.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::string_view extension);

}  // namespace solvenna
