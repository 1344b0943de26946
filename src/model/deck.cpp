// Building the fixed-order deck, the reproducible deal shuffle and the choice of a deal's seed.
#include "model/deck.h"

#include <cstdint>
#include <utility>

#include "model/pile.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace solvenna {

namespace {

// Random deals are numbered 0..999999 so that the number fits the title and the number dialog.
constexpr std::int64_t kRandomDealNumbers = 1000000;

}  // namespace

void CreateDeck(Pile* pile, int decks) {
  if (pile == nullptr) return;
  pile->Clear();
  if (decks <= 0) return;
  // Filled directly rather than through AddCard, so that a waste pile's shown-card counting is not
  // disturbed by building a deck in it.
  pile->cards.reserve(static_cast<std::size_t>(decks) * kCardsPerDeck);
  for (int d = 0; d < decks; ++d) {
    for (int id = 0; id < kCardsPerDeck; ++id) pile->cards.push_back(Card{id, 0});
  }
}

void ShuffleCards(std::vector<Card>& cards, int seed) {
  DealRandom random(static_cast<std::uint32_t>(seed));
  for (std::size_t i = 1; i < cards.size(); ++i) {
    const std::size_t j = static_cast<std::size_t>(random.Next()) % (i + 1);
    std::swap(cards[i], cards[j]);
  }
}

int DealSeed(int number, const Clock& clock) {
  if (number >= 0) return number;
  // The clock promises non-negative ticks; the extra fold keeps a broken clock from producing a
  // negative number, which would read as "deal at random" again on Restart.
  const std::int64_t ticks = clock.NowMs() % kRandomDealNumbers;
  return static_cast<int>(ticks < 0 ? ticks + kRandomDealNumbers : ticks);
}

}  // namespace solvenna
