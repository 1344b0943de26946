#include "solver/position.h"

#include <vector>

#include "framework/game.h"

namespace solvenna::solver {

namespace {

constexpr std::uint8_t kFaceDown = 0x80;

// The pile flag bits a position keeps (those a saved game keeps), packed into one byte.
std::uint8_t PackFlags(int flags) {
  return static_cast<std::uint8_t>(((flags & pileflag::kCross) != 0 ? 1 : 0) |
                                   ((flags & pileflag::kGame1) != 0 ? 2 : 0) |
                                   ((flags & pileflag::kGame2) != 0 ? 4 : 0));
}

int UnpackFlags(std::uint8_t packed) {
  return ((packed & 1) != 0 ? pileflag::kCross : 0) | ((packed & 2) != 0 ? pileflag::kGame1 : 0) |
         ((packed & 4) != 0 ? pileflag::kGame2 : 0);
}

}  // namespace

std::string EncodePosition(Game& game) {
  std::string out;
  out.reserve(160);
  for (const Pile* p : game.piles) {
    if (p == game.transit) continue;
    const int count = p->Count();
    out.push_back(static_cast<char>(count & 0xFF));
    out.push_back(static_cast<char>((count >> 8) & 0xFF));
    for (const Card& c : p->cards) {
      out.push_back(static_cast<char>((c.id & 0x7F) | (c.IsFaceDown() ? kFaceDown : 0)));
    }
    out.push_back(static_cast<char>(PackFlags(p->flags)));
    out.push_back(static_cast<char>(p->emptyMarker + 1));
  }
  const std::vector<std::uint8_t> state = game.StateWords();
  out.append(state.begin(), state.end());
  return out;
}

bool RestorePosition(Game& game, std::string_view position) {
  // Parse first: nothing changes unless the whole string is this game's.
  struct Span {
    std::size_t first;
    int count;
  };
  std::vector<Span> spans;
  spans.reserve(game.piles.size());
  std::size_t at = 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(position[i]); };
  for (const Pile* p : game.piles) {
    if (p == game.transit) continue;
    if (at + 2 > position.size()) return false;
    const int count = byte(at) | (byte(at + 1) << 8);
    at += 2;
    if (at + static_cast<std::size_t>(count) + 2 > position.size()) return false;
    spans.push_back({at, count});
    at += static_cast<std::size_t>(count) + 2;
  }
  const std::vector<std::uint8_t> state(position.begin() + static_cast<std::ptrdiff_t>(at),
                                        position.end());
  // The state words first: a game may set markers from them, which the piles' own then replace.
  if (!game.SetStateWords(state)) return false;
  std::size_t k = 0;
  for (Pile* p : game.piles) {
    if (p == game.transit) continue;
    const Span& s = spans[k++];
    p->cards.resize(static_cast<std::size_t>(s.count));
    for (int i = 0; i < s.count; ++i) {
      const std::uint8_t b = byte(s.first + static_cast<std::size_t>(i));
      p->cards[static_cast<std::size_t>(i)] = Card{b & 0x7F, (b & kFaceDown) != 0 ? 1 : 0};
    }
    const std::size_t tail = s.first + static_cast<std::size_t>(s.count);
    p->flags = (p->flags & ~pileflag::kSaved) | UnpackFlags(byte(tail));
    p->emptyMarker = static_cast<std::int16_t>(static_cast<int>(byte(tail + 1)) - 1);
    p->MarkDirty();
  }
  return true;
}

std::uint64_t HashPosition(std::string_view position) {
  // FNV-1a over the bytes, then a final mix so that the low bits spread over the table.
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : position) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 1099511628211ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace solvenna::solver
