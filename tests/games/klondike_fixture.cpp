// The Klondike tests' fixture.
#include "klondike_fixture.h"

#include "framework/table_look.h"
#include "model/card_art.h"
#include "records/settings.h"

#include <algorithm>

namespace solvenna {

// These helpers put a Klondike or Athena game on a fake host, lay out positions and play moves to
// their end. A test stores its options first, then calls NewGame or Dealt, and may replace the
// cards with SetTable afterwards. Tap, Drag and Undo flush the pending moves, so a test sees the
// settled table.
std::vector<Card> FromAce(int suit, int count) {
  std::vector<Card> cards;
  for (int rank = 0; rank < count; ++rank) cards.push_back(Up(rank, suit));
  return cards;
}

std::string Cards(const Pile& pile) {
  std::string out;
  for (const Card& c : pile.cards) {
    if (!out.empty()) out += ' ';
    out += std::to_string(c.id);
    if (c.IsFaceDown()) out += 'd';
  }
  return out;
}

void KlondikeTest::SetUp() {
  SetCardGeometryForWidth(240);
  SetDefaultClock(&clock);
  InstallTableLook(nullptr);
}

void KlondikeTest::TearDown() {
  // The game goes first, while the clock its host points at is still the default one.
  game.reset();
  SetDefaultClock(nullptr);
}

Host KlondikeTest::MakeHost() {
  Host host;
  host.clock = &clock;
  host.registry = &registry;
  host.view = &view;
  host.boxes = &boxes;
  host.dialogs = &dialogs;
  // Copied when the host is made, so a test that wants text drawn sets `text` before NewGame or
  // Dealt.
  host.text = text;
  return host;
}

KlondikeGame& KlondikeTest::NewGame(GameId id) {
  game = std::make_unique<KlondikeGame>(MakeHost(), id);
  game->SetClientSize(240, 268);
  game->LoadOptions();
  game->Init();
  return *game;
}

KlondikeGame& KlondikeTest::Dealt(GameId id, int number) {
  NewGame(id);
  game->Deal(number);
  game->FlushMoves();
  return *game;
}

void KlondikeTest::SetTable(const std::vector<Lay>& layout) {
  for (Pile* p : game->piles) p->Clear();
  for (const Lay& lay : layout) {
    Pile& pile = At(lay.pile);
    pile.cards = lay.cards;
    pile.MarkDirty();
  }
  // With draw three and two cards in the waste, two are shown; a larger waste shows three.
  game->waste.SetVisibleCount(std::min(game->waste.Count(), game->drawCount));
  // Taken last, since it has to count the cards of the new layout and not those of the deal.
  game->TakeCardCensus();
}

void KlondikeTest::Store(std::string_view value, std::uint32_t data, std::string_view key) {
  WriteDword(&registry, key, value, data);
}

void KlondikeTest::Tap(int pile) {
  Pile& p = At(pile);
  // An empty pile is tapped with index -1.
  game->OnPileTapped(&p, p.Count() - 1);
  game->FlushMoves();
}

bool KlondikeTest::Drag(int from, int index, int to) {
  Pile& source = At(from);
  // The card is grabbed at the pile's own corner. A refused lift leaves nothing to drop or flush.
  if (!game->BeginDrag(&source, index, source.x, source.y)) return false;
  game->DropOn(&At(to));
  game->FlushMoves();
  return true;
}

void KlondikeTest::Undo() {
  game->Undo();
  game->FlushMoves();
}

std::string KlondikeTest::Table() const {
  std::string out;
  for (std::size_t i = 0; i < game->piles.size(); ++i) {
    out += std::to_string(i) + ":[" + Cards(*game->piles[i]) + "] ";
  }
  return out;
}

}  // namespace solvenna
