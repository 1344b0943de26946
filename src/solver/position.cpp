#include "solver/position.h"

#include <algorithm>
#include <cstring>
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
  std::size_t size = 0;
  for (const Pile* p : game.piles) {
    if (p != game.transit) size += 4 + p->cards.size();
  }
  const std::vector<std::uint8_t> state = game.StateWords();
  std::string out(size + state.size(), '\0');
  char* at = out.data();
  for (const Pile* p : game.piles) {
    if (p == game.transit) continue;
    const int count = p->Count();
    *at++ = static_cast<char>(count & 0xFF);
    *at++ = static_cast<char>((count >> 8) & 0xFF);
    for (const Card& c : p->cards) {
      *at++ = static_cast<char>((c.id & 0x7F) | (c.IsFaceDown() ? kFaceDown : 0));
    }
    *at++ = static_cast<char>(PackFlags(p->flags));
    *at++ = static_cast<char>(p->emptyMarker + 1);
  }
  std::copy(state.begin(), state.end(), at);
  return out;
}

bool RestorePosition(Game& game, std::string_view position) {
  // Check the shape first: nothing changes unless the whole string is this game's.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(position[i]); };
  std::size_t at = 0;
  for (const Pile* p : game.piles) {
    if (p == game.transit) continue;
    if (at + 2 > position.size()) return false;
    const std::size_t count = byte(at) | (byte(at + 1) << 8);
    at += 4 + count;
    if (at > position.size()) return false;
  }
  const std::vector<std::uint8_t> state(position.begin() + static_cast<std::ptrdiff_t>(at),
                                        position.end());
  // The state words first: a game may set markers from them, which the piles' own then replace.
  if (!game.SetStateWords(state)) return false;
  at = 0;
  for (Pile* p : game.piles) {
    if (p == game.transit) continue;
    const std::size_t count = byte(at) | (byte(at + 1) << 8);
    at += 2;
    p->cards.resize(count);
    for (Card& c : p->cards) {
      const std::uint8_t b = byte(at++);
      c.id = b & 0x7F;
      c.faceDown = (b & kFaceDown) != 0 ? 1 : 0;
    }
    p->flags = (p->flags & ~pileflag::kSaved) | UnpackFlags(byte(at));
    p->emptyMarker = static_cast<std::int16_t>(static_cast<int>(byte(at + 1)) - 1);
    at += 2;
    p->MarkDirty();
  }
  return true;
}

std::uint64_t HashPosition(std::string_view position) {
  // Eight bytes at a time, multiplied and folded, then a final mix so that the low bits spread
  // over the table.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ position.size();
  std::size_t i = 0;
  for (; i + 8 <= position.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, position.data() + i, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, position.data() + i, position.size() - i);
  h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace solvenna::solver
