// The placement rules families are written in: how a card builds on another (suit, direction,
// wrap) and how a foundation grows (base, suit, direction, wrap). A family's CanPlace reads as a
// list of these named rules instead of a fresh loop over ranks and suits.
#pragma once

#include <cstdint>

#include "model/card.h"

namespace solvenna {

class Pile;

// Which card may follow which, by suit.
enum class SuitRule : std::uint8_t {
  kAnySuit,           // any card of the right rank
  kAlternateColours,  // red on black, black on red
  kSameSuit,          // only the suit of the card below
  kSameColour,        // the colour of the card below, any suit of it
  kOtherSuit,         // any suit but that of the card below
};

// Which way the ranks go as cards are added: down (a Nine on a Ten), up, or either way.
enum class RankDirection : std::uint8_t { kDown, kUp, kEither };

// Whether King and Ace are neighbours (a Queen-King-Ace-Two run).
enum class Wrap : std::uint8_t { kNo, kYes };

// A build: the rule one card must meet to lie on another in a column or a reserve.
struct Build {
  SuitRule suit = SuitRule::kAnySuit;
  RankDirection direction = RankDirection::kDown;
  Wrap wrap = Wrap::kNo;

  // May `above` be put on `below`?
  bool Follows(const Card& below, const Card& above) const {
    return SuitsFollow(below, above) && RanksFollow(below, above);
  }
  bool RanksFollow(const Card& below, const Card& above) const {
    const int b = below.Rank();
    const int a = above.Rank();
    const bool wraps = wrap == Wrap::kYes;
    const bool down = a == b - 1 || (wraps && b == kAce && a == kKing);
    const bool up = a == b + 1 || (wraps && b == kKing && a == kAce);
    switch (direction) {
      case RankDirection::kDown:
        return down;
      case RankDirection::kUp:
        return up;
      case RankDirection::kEither:
        return down || up;
    }
    return false;
  }
  bool SuitsFollow(const Card& below, const Card& above) const {
    switch (suit) {
      case SuitRule::kAnySuit:
        return true;
      case SuitRule::kAlternateColours:
        return below.Colour() != above.Colour();
      case SuitRule::kSameSuit:
        return below.Suit() == above.Suit();
      case SuitRule::kSameColour:
        return below.Colour() == above.Colour();
      case SuitRule::kOtherSuit:
        return below.Suit() != above.Suit();
    }
    return false;
  }
  // The same rule with King and Ace as neighbours.
  constexpr Build Wrapping() const { return Build{suit, direction, Wrap::kYes}; }

  static const Build AnySuitDown;
  static const Build AlternateDown;
  static const Build SameSuitDown;
  static const Build AnySuitUp;
  static const Build AlternateUp;
  static const Build SameSuitUp;
  static const Build SameSuitEither;
  static const Build AnySuitEither;
};

inline constexpr Build Build::AnySuitDown{SuitRule::kAnySuit, RankDirection::kDown};
inline constexpr Build Build::AlternateDown{SuitRule::kAlternateColours, RankDirection::kDown};
inline constexpr Build Build::SameSuitDown{SuitRule::kSameSuit, RankDirection::kDown};
inline constexpr Build Build::AnySuitUp{SuitRule::kAnySuit, RankDirection::kUp};
inline constexpr Build Build::AlternateUp{SuitRule::kAlternateColours, RankDirection::kUp};
inline constexpr Build Build::SameSuitUp{SuitRule::kSameSuit, RankDirection::kUp};
inline constexpr Build Build::SameSuitEither{SuitRule::kSameSuit, RankDirection::kEither};
inline constexpr Build Build::AnySuitEither{SuitRule::kAnySuit, RankDirection::kEither};

// How a foundation grows: the card an empty one takes, then the build on its top card.
struct Foundation {
  // The rank an empty foundation takes; kFirstCard: any rank, which then is the base of all the
  // foundations of the game (the caller passes it as `firstBase`).
  static constexpr int kFirstCard = -1;

  int base = kAce;
  Build build = Build::SameSuitUp;
  // One card at a time (the usual rule); false: a whole run that follows `build` may go up.
  bool oneAtATime = true;

  // May `card` go on `foundation`? `firstBase` is the rank of the first foundation card of a
  // kFirstCard game (negative while none is down yet: any rank starts).
  bool Accepts(const Pile& foundation, const Card& card, int firstBase = -1) const;

  // Up in suit from `rank`: Foundation::SuitUpFrom(kAce).
  static constexpr Foundation SuitUpFrom(int rank) { return Foundation{rank, Build::SameSuitUp}; }
  // Down in suit from `rank`: Foundation::SuitDownFrom(kKing).
  static constexpr Foundation SuitDownFrom(int rank) {
    return Foundation{rank, Build::SameSuitDown};
  }
  // Up in suit from whatever rank the first foundation card has, King to Ace wrapping round.
  static constexpr Foundation SuitUpFromFirstCard() {
    return Foundation{kFirstCard, Build::SameSuitUp.Wrapping()};
  }
};

}  // namespace solvenna
