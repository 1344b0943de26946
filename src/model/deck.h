// Building a deck in its fixed order; the shuffle itself is Pile::Shuffle.
#pragma once

#include <vector>

#include "model/card.h"

namespace solvenna {

class Clock;
class Pile;

// Clears `pile` and fills it with `decks` x 52 face-up cards: ids 0..51, deck after deck.
void CreateDeck(Pile* pile, int decks);

// The forward shuffle of a deal: for i = 1..n-1, swap card i with card rand() % (i + 1), the
// generator seeded with `seed`.
void ShuffleCards(std::vector<Card>& cards, int seed);

// The seed a deal uses: `number` itself when not negative, else a tick-derived 0..999999.
int DealSeed(int number, const Clock& clock);

}  // namespace solvenna
