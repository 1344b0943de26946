// record_loop: records game results through the statistics code into a real settings file, for
// the kill-during-save test (scripts/kill_test.sh).
//
//   record_loop FILE [COUNT]   records COUNT results (default: until killed), continuing where the
//                              file left off
//   record_loop --check FILE   exit 0 when the file parses and every record tells the story the
//                              loop writes, 1 when a record is torn, 2 when the file does not parse
//   record_loop --count FILE   prints how many results the file holds
//
// The results follow a fixed sequence: the keys take turns, and the n-th result of a key is a
// function of the key and n. A file written one whole result at a time therefore holds, for each
// key, exactly the record that counting its first wins + losses results from zero gives, and the
// keys' totals differ by at most one in turn order. Anything else is a torn write.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "records/statistics.h"

namespace {

using solvenna::Registry;
using solvenna::StatsRecord;

constexpr std::string_view kKeys[] = {"Freecell", "Spider\\2", "Canfield3", "Golf"};
constexpr std::uint32_t kKeyCount = std::size(kKeys);

// Wins and losses in runs of varying length, different for every key.
bool Outcome(std::uint32_t keyIndex, std::uint32_t n) {
  std::uint64_t x = (std::uint64_t{keyIndex} << 32) + n / 3 + 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return ((x ^ (x >> 31)) & 1u) != 0;
}

StatsRecord Read(const Registry& registry, std::string_view key) {
  StatsRecord record;
  solvenna::ReadStats(&registry, record, key);
  return record;
}

std::uint32_t Total(const StatsRecord& r) { return r.wins + r.losses; }

// The record that counting the first `n` results of key `keyIndex` from nothing leaves.
StatsRecord Expected(std::uint32_t keyIndex, std::uint32_t n) {
  Registry memory;
  for (std::uint32_t i = 0; i < n; ++i) {
    solvenna::RecordResult(&memory, Outcome(keyIndex, i), kKeys[keyIndex]);
  }
  return Read(memory, kKeys[keyIndex]);
}

void Print(const char* what, const StatsRecord& r) {
  std::fprintf(
      stderr, "  %s: Wins %u Loses %u StrikeWins %u StrikeLoses %u Current %u CurrentType %u\n",
      what, r.wins, r.losses, r.longestWinStreak, r.longestLossStreak, r.current, r.currentType);
}

std::uint32_t Results(const Registry& registry) {
  std::uint32_t total = 0;
  for (std::string_view key : kKeys) total += Total(Read(registry, key));
  return total;
}

// The file read as it stands, without the start-up's repairs. No file: killed before the first
// save, an empty store.
bool ReadAsItStands(const char* file, Registry& registry) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string problem;
  if (registry.LoadText(text, &problem)) return true;
  std::fprintf(stderr, "record_loop: %s %s\n", file, problem.c_str());
  return false;
}

int Check(const char* file) {
  Registry registry;
  if (!ReadAsItStands(file, registry)) return 2;
  const std::uint32_t total = Results(registry);
  int status = 0;
  for (std::uint32_t k = 0; k < kKeyCount; ++k) {
    const StatsRecord stored = Read(registry, kKeys[k]);
    const std::uint32_t turns = total / kKeyCount + (k < total % kKeyCount ? 1 : 0);
    const StatsRecord expected = Expected(k, Total(stored));
    if (Total(stored) != turns || !(stored == expected)) {
      std::fprintf(stderr, "record_loop: torn record of %.*s (%u of %u results in all)\n",
                   static_cast<int>(kKeys[k].size()), kKeys[k].data(), Total(stored), total);
      Print("stored  ", stored);
      Print("expected", expected);
      status = 1;
    }
  }
  return status;
}

int Loop(const char* file, long long count) {
  Registry registry{std::filesystem::path(file)};
  std::uint32_t total = Results(registry);
  for (long long i = 0; count < 0 || i < count; ++i, ++total) {
    const std::uint32_t k = total % kKeyCount;
    const std::uint32_t n = Total(Read(registry, kKeys[k]));
    if (!solvenna::RecordResult(&registry, Outcome(k, n), kKeys[k])) {
      std::fprintf(stderr, "record_loop: cannot write %s\n", file);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--check") return Check(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--count") {
    Registry registry;
    if (!ReadAsItStands(argv[2], registry)) return 2;
    std::printf("%u\n", Results(registry));
    return 0;
  }
  if (argc == 2 || argc == 3) return Loop(argv[1], argc == 3 ? std::atoll(argv[2]) : -1);
  std::fprintf(stderr, "usage: record_loop FILE [COUNT] | record_loop --check|--count FILE\n");
  return 2;
}
