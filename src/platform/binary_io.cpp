// Little-endian int32 streams, whole-file reads, atomic file replacement and the upkeep of the
// folders they write to (POSIX).
#include "platform/binary_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace solvenna {

namespace {

void SetError(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
}

std::string ErrnoText() { return std::strerror(errno); }

// What a temporary's name adds to the name of the file it will replace: this mark, the process id,
// '-', a counter.
constexpr std::string_view kTemporaryMark = ".tmp-";
// How many damaged copies of one file are kept before the oldest name is left as it is.
constexpr int kMaxAsideCopies = 1000;

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of a temporary's name made by CreateTemporary for a file ending in `extension`;
// 0 when `name` is not such a name.
long TemporaryOwner(std::string_view name, std::string_view extension) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos) return 0;
  const std::string_view target = name.substr(0, mark);
  // ".sav": any "<name>.sav" (a name of its own); "registry.json": just that file.
  const bool exact = !extension.starts_with('.');
  if (exact ? target != extension
            : target.size() <= extension.size() || !target.ends_with(extension)) {
    return 0;
  }
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = tail.substr(0, dash);
  if (!AllDigits(pid) || !AllDigits(tail.substr(dash + 1)) || pid.size() > 18) return 0;
  return std::stol(std::string(pid));
}

bool ProcessRuns(long pid) {
  if (pid > 0x7FFFFFFF) return false;  // no process ever has that id
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Writes all of `bytes` to `fd`, retrying short writes and interruptions.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new file beside `path` named "<name>.tmp-<pid>-<n>"; O_EXCL makes the name ours alone,
// and a leftover of an earlier process with the same pid just moves us on to the next n. Not
// mkstemp: that creates the file with mode 0600 whatever the umask says.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    temporary +=
        std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

void BinaryWriter::PutInt32(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void BinaryWriter::PutZeros(int count) {
  for (int i = 0; i < count; ++i) PutInt32(0);
}

bool BinaryReader::SkipInt32s(int count) {
  if (count < 0 || Remaining() < static_cast<std::size_t>(count) * 4) return false;
  pos_ += static_cast<std::size_t>(count) * 4;
  return true;
}

bool BinaryReader::GetInt32(std::int32_t& value) {
  if (Remaining() < 4) return false;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
  pos_ += 4;
  value = static_cast<std::int32_t>(v);
  return true;
}

void PutCountTrailer(BinaryWriter& out, std::int32_t count) {
  out.PutZeros(1);
  out.PutInt32(count);
  out.PutZeros(2);
}

std::optional<std::int32_t> GetCountTrailer(BinaryReader& in, std::int32_t maxCount) {
  std::int32_t count = 0;
  if (!in.SkipInt32s(1) || !in.GetInt32(count) || !in.SkipInt32s(2)) return std::nullopt;
  if (count < 0 || count > maxCount) return std::nullopt;
  return count;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path) {
  // Without O_NONBLOCK the open itself waits for a writer when the path names a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Only regular files: a directory opens but cannot be read, a FIFO or a device may never end.
  // Checked on the open file, so nothing can be swapped in between the check and the read.
  const int openFlags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || openFlags < 0 ||
      ::fcntl(fd, F_SETFL, openFlags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                         std::string* error) {
  std::filesystem::path temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    SetError(error, "cannot create a temporary file beside " + path.string() + ": " + ErrnoText());
    return false;
  }
  auto fail = [&](const std::string& what) {
    ::unlink(temporary.c_str());
    SetError(error, what);
    return false;
  };

  // The replacement keeps the permissions of the file it replaces.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    const std::string what = "cannot write " + temporary.string() + ": " + ErrnoText();
    ::close(fd);
    return fail(what);
  }
  if (::fsync(fd) != 0) {
    const std::string what = "cannot flush " + temporary.string() + ": " + ErrnoText();
    ::close(fd);
    return fail(what);
  }
  if (::close(fd) != 0) return fail("cannot close " + temporary.string() + ": " + ErrnoText());

  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) return fail("cannot replace " + path.string() + ": " + ec.message());
  return true;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) {
  for (int n = 0; n < kMaxAsideCopies; ++n) {
    std::filesystem::path aside = path;
    aside += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
#endif
    // No renaming without replacing here: look before moving.
    std::error_code ec;
    if (std::filesystem::symlink_status(aside, ec).type() !=
        std::filesystem::file_type::not_found) {
      continue;
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::string_view extension) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    const long owner = TemporaryOwner(file.filename().native(), extension);
    // A process that still runs may be about to rename its temporary into place.
    if (owner <= 0 || ProcessRuns(owner)) continue;
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    if (std::filesystem::remove(file, fileError)) ++removed;
  }
  return removed;
}

}  // namespace solvenna
