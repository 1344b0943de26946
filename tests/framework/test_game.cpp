// The framework tests' game, fakes and fixture.
#include "test_game.h"

#include <utility>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {
// Implements a small playable patience game and the helpers that set up, drive and print its
// table. Deal and the tap and automatic-move hooks only queue moves, so the piles change when
// those moves are played, not when the hook returns. CanDrag, CanPlace and TryMove decide what a
// player may lift and drop, reading a pile's role from its kind code. The fixture builds each game
// on the shared fake host, and DragTo plays a whole stylus gesture through the same entry points a
// view would use.
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
}  // namespace

TestGame::TestGame(const Host& host, GameId id) : StatsGame(host, id) {}

// The order of the AddPile calls fixes each pile's index in `piles`, and so the numbers that
// Describe prints: stock 0, waste 1, foundations 2 to 5, columns 6 to 9, transit 10.
void TestGame::Init() {
  stock.kind = testkind::kStock;
  stock.flags = pileflag::kOutline | pileflag::kHitTest;
  stock.x = 5;
  stock.y = 5;
  AddPile(&stock);

  waste.kind = testkind::kWaste;
  waste.flags = pileflag::kOutline | pileflag::kHitTest;
  waste.x = 40;
  waste.y = 5;
  waste.direction = 1;
  waste.step = 10;
  AddPile(&waste);

  for (int i = 0; i < kFoundations; ++i) {
    Pile& f = foundations[i];
    // The index added to the kind doubles as the suit: CanPlace takes it back out with `& 0xF`.
    f.kind = testkind::kFoundation + i;
    f.x = 110 + 32 * i;
    f.y = 5;
    AddPile(&f);
  }
  for (int i = 0; i < kColumns; ++i) {
    FannedPile& c = columns[i];
    c.kind = testkind::kColumn + i;
    c.x = 5 + 40 * i;
    c.y = 60;
    c.SetFan(0, 10, 4);
    AddPile(&c);
  }
  transitPile.kind = testkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  transitPile.SetFan(0, 10, 4);
  AddPile(&transitPile);
  Game::Init();
}

// Empties all piles first, so a second deal on the same game starts clean. The cards are still in
// the stock on return; the queued moves have to be played before the columns fill. The result is
// the seed Shuffle reports, which need not be the number passed in.
int TestGame::Deal(int number) {
  for (Pile* p : piles) p->Clear();
  CreateDeck(&stock, decks);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<TriangleDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kColumns;
  deal->landingFace = face::kDown;
  QueueMove(std::move(deal));
  // Part of the deal, so not recorded: undo right after a deal has nothing to take back.
  auto turn = std::make_unique<FlipMove>();
  // Queued behind the deal because it turns the top cards of the same columns, which are empty
  // until the deal has been played.
  turn->Init(targets, 1);
  turn->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(turn));

  BeginDeal(seed);
  return seed;
}

// Counting is enough here because CanPlace admits only the next card of the foundation's own suit.
bool TestGame::IsWon() {
  for (const Pile& f : foundations) {
    if (f.Count() != kRanks) return false;
  }
  return true;
}

// The source pile's kind plays no part. For a foundation of kind 0x402 the suit must be 2, and the
// rank one above the top card's. A column whose top is still face down refuses everything until
// AutoMoves has turned it.
bool TestGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if ((target->kind & testkind::kFoundation) != 0) {
    if (card->Suit() != (target->kind & 0xF)) return false;
    if (target->IsEmpty()) return card->Rank() == kAce;
    return card->Rank() == target->TopCard()->Rank() + 1;
  }
  if ((target->kind & testkind::kColumn) != 0) {
    if (target->IsEmpty()) return true;
    const Card* top = target->TopCard();
    return top->IsFaceUp() && card->Rank() == top->Rank() - 1 && AlternateColours(*card, *top);
  }
  return false;
}

// A column card may be lifted only if all cards from it to the top form an alternating run; the
// waste gives up just its top card. Stock and foundation cards stay put.
bool TestGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile->CardAt(index)->IsFaceDown()) return false;
  if ((pile->kind & testkind::kColumn) != 0) return pile->IsSequence(index, Build::AlternateDown);
  if (pile == &waste) return index == pile->Count() - 1;
  return false;
}

bool TestGame::TryMove(Pile* transitPile, Pile* from, Pile* to) {
  // Foundations take one card at a time.
  if (to != nullptr && (to->kind & testkind::kFoundation) != 0 && transitPile != nullptr &&
      transitPile->Count() != 1) {
    return false;
  }
  return Game::TryMove(transitPile, from, to);
}

// Queues at most one flip per call, for the leftmost column that needs it, and then leaves;
// autoplay is considered only when no column top is face down.
void TestGame::AutoMoves() {
  for (FannedPile& c : columns) {
    if (!c.IsEmpty() && c.TopCard()->IsFaceDown()) {
      auto turn = std::make_unique<FlipMove>();
      turn->Init({&c}, 1);
      QueueMove(std::move(turn));
      return;
    }
  }
  if (autocomplete) AutoPlayAny(testkind::kColumn | testkind::kWaste, testkind::kFoundation);
}

// Counts taps on every pile before looking at which one was hit. A stock tap draws, or with an
// empty stock returns the waste face down; with both empty it queues nothing.
void TestGame::OnPileTapped(Pile* pile, int) {
  ++taps;
  if (pile != &stock) return;
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &waste, transit, kDrawCount, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
  } else if (!waste.IsEmpty()) {
    auto redeal = std::make_unique<PileTransferMove>();
    redeal->Init(&waste, &stock, face::kDown);
    redeal->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(redeal));
  }
}

void TestGame::DrawOverlay(Bitmap&) { ++overlayDraws; }

// ---------------------------------------------------------------------------------------------

std::string FakeSink::LastTitle() const {
  for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
    if (it->id == msg::kSetTitle) return it->text;
  }
  return {};
}

// Looks at posted messages only; a notice delivered through Send would not be listed.
std::vector<std::int64_t> FakeSink::UndoNotices() const {
  std::vector<std::int64_t> notices;
  for (const Message& m : posted) {
    if (m.id == msg::kButtonState && m.wParam == cmd::kUndo) notices.push_back(m.lParam);
  }
  return notices;
}

// Writes the cards directly, without a move, so the pile has to be marked dirty by hand.
void Put(Pile& pile, std::vector<Card> cards) {
  pile.cards = std::move(cards);
  pile.MarkDirty();
}

std::string Cards(const Pile& pile) {
  std::string text;
  for (const Card& c : pile.cards) {
    if (!text.empty()) text += ' ';
    text += std::to_string(c.id);
    if (c.IsFaceDown()) text += 'd';
  }
  return text;
}

std::string Describe(const Game& game) {
  std::string text;
  for (std::size_t i = 0; i < game.piles.size(); ++i) {
    if (i > 0) text += " | ";
    text += std::to_string(i) + ":[" + Cards(*game.piles[i]) + "]";
  }
  return text;
}

void FrameworkTest::SetUp() {
  SetCardGeometryForWidth(240);
  SetDefaultClock(&env.clock);
  InstallTableLook(nullptr);
  game = NewGame();
}

// The game goes first, while its clock is still installed. The default clock must then be cleared,
// since it points into `env`, which dies with the fixture.
void FrameworkTest::TearDown() {
  game.reset();
  SetDefaultClock(nullptr);
  InstallTableLook(nullptr);
}

std::unique_ptr<TestGame> FrameworkTest::NewGame(GameId id) {
  auto made = std::make_unique<TestGame>(env.MakeHost(), id);
  made->Init();
  return made;
}

// Starts from the pile's own corner, which remains the answer when an empty pile has no card
// position to give.
Point FrameworkTest::At(const Pile& pile, int index, int dx, int dy) {
  Point corner{pile.x, pile.y};
  pile.GetCardPos(index, corner);
  return {corner.x + dx, corner.y + dy};
}

Point FrameworkTest::NextCardCorner(const Pile& pile) {
  Point p;
  pile.GetNextCardPos(p.x, p.y);
  return p;
}

// The offset can be measured only after the small move has lifted the cards. With the stylus at x
// 20 and the transit pile at 10 it is -10, so a target corner of 110 needs a release at 120. A
// failed assertion leaves only this helper; the calling test runs on.
void FrameworkTest::DragTo(Pile& from, int index, Point corner) {
  const Point down = At(from, index);
  game->OnStylusDown(down.x, down.y);
  game->OnStylusMove(down.x + 5, down.y);
  ASSERT_TRUE(game->IsDragging());
  // The lifted cards keep their offset from the stylus.
  const int offsetX = game->transit->x - (down.x + 5);
  const int offsetY = game->transit->y - down.y;
  const Point release{corner.x - offsetX, corner.y - offsetY};
  game->OnStylusMove(release.x, release.y);
  game->OnTimer();  // the drag follows the stylus on the next tick
  game->OnStylusUp(release.x, release.y);
}

}  // namespace solvenna
