// The card value: an id (suit * 13 + rank, -1 = no card) and a face.
#pragma once

#include <cstdint>

namespace solvenna {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kCardsPerDeck = kRanks * kSuits;
constexpr int kAce = 0;
constexpr int kJack = 10;
constexpr int kQueen = 11;
constexpr int kKing = 12;

struct Card {
  std::int32_t id = -1;
  std::int32_t faceDown = 0;

  static Card Of(int rank, int suit, bool down = false) {
    return Card{static_cast<std::int32_t>(suit * kRanks + rank), down ? 1 : 0};
  }
  void Set(int rank, int suit) { id = suit * kRanks + rank; }

  bool IsValid() const { return id >= 0; }
  int Rank() const { return id % kRanks; }
  int Suit() const { return id / kRanks; }
  // 1 for the red suits 2 and 3, 0 for suits 0 and 1.
  int Colour() const { return Suit() >= 2 ? 1 : 0; }
  bool IsFaceDown() const { return faceDown != 0; }
  bool IsFaceUp() const { return faceDown == 0; }

  // Cards are equal when their ids are equal and not negative.
  bool SameCard(const Card& other) const { return id >= 0 && id == other.id; }
};

// Two cards alternate in colour when their colours differ.
inline bool AlternateColours(const Card& a, const Card& b) { return a.Colour() != b.Colour(); }

}  // namespace solvenna
