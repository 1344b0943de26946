// The words of a saved-game file, read, written back and changed the way a damaged or forged
// file would be, for the tests that check what a load refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace solvenna::testing {

// The words of a saved game.
inline std::vector<std::int32_t> ReadWords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int32_t> words;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    words.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                              static_cast<std::uint32_t>(bytes[i + 3]) << 24));
  }
  return words;
}

inline void WriteWords(const std::filesystem::path& file, const std::vector<std::int32_t>& words) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::int32_t w : words) {
    const auto u = static_cast<std::uint32_t>(w);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.write(b, 4);
  }
}

// Moves the top card of saved pile `from` into saved pile `to` (pile-list indices), keeping the
// file's shape otherwise: header of five words, then kind, count, marker, flags and two words a
// card for each pile.
inline std::vector<std::int32_t> MoveSavedCard(std::vector<std::int32_t> words, int from, int to) {
  auto recordAt = [&](int pile) {
    std::size_t at = 5;
    for (int p = 0; p < pile; ++p) at += 4 + 2 * static_cast<std::size_t>(words[at + 1]);
    return at;
  };
  const std::size_t source = recordAt(from);
  const std::size_t cardAt = source + 4 + 2 * static_cast<std::size_t>(words[source + 1] - 1);
  const std::int32_t id = words[cardAt];
  const std::int32_t faceDown = words[cardAt + 1];
  words.erase(words.begin() + static_cast<std::ptrdiff_t>(cardAt),
              words.begin() + static_cast<std::ptrdiff_t>(cardAt + 2));
  --words[source + 1];
  const std::size_t target = recordAt(to);
  const std::size_t end = target + 4 + 2 * static_cast<std::size_t>(words[target + 1]);
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(end), {id, faceDown});
  ++words[target + 1];
  return words;
}

}  // namespace solvenna::testing
