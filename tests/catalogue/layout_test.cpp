// Every game laid out again after the table changed size and scale: the same game object ends
// where a fresh one at that size would be, keeps its cards and state, and comes back exactly when
// the old size returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "catalogue/game_session.h"
#include "framework/game.h"
#include "model/card_art.h"
#include "platform/binary_io.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"

namespace solvenna {
namespace {

struct Size2 {
  int scale;
  int width;
  int height;
};

// Where every pile lies and how far it spreads, and the saved form of the game.
struct Snapshot {
  std::vector<int> places;
  std::vector<std::uint8_t> saved;
};

Snapshot Take(Game& game) {
  Snapshot s;
  game.Render();
  for (const Pile* p : game.piles) {
    // The transit pile lies wherever the last flight left it.
    if (p == game.transit) continue;
    const Rect r = p->GetRect();
    s.places.insert(s.places.end(), {r.left, r.top, r.right, r.bottom, p->flags & ~pileflag::kDirty,
                                     p->emptyMarker});
  }
  BinaryWriter out;
  game.WriteState(out);
  s.saved = out.Bytes();
  return s;
}

class Session {
 public:
  explicit Session(const Size2& size) {
    clock_.Set(1000000);
    Host host;
    host.clock = &clock_;
    host.registry = &registry_;
    session_ = std::make_unique<GameSession>(host, nullptr);
    Resize(size);
  }
  void Resize(const Size2& size) {
    SetDisplayScale(size.scale);
    session_->SetViewSize(size.width, size.height);
  }
  Game& Open(GameId id) {
    EXPECT_TRUE(session_->Open(id));
    Game& game = *session_->CurrentGame();
    game.Deal(7);
    game.FlushMoves();
    return game;
  }

 private:
  ManualClock clock_;
  Registry registry_;
  std::unique_ptr<GameSession> session_;
};

TEST(RelayoutTest, EveryGameLaysItselfOutAgainFromItsOwnPlacement) {
  const Size2 large{2, 480, 582};
  const Size2 small{1, 240, 291};
  const Size2 wide{3, 1000, 900};
  // Too low for the layout: piles kept inside are lifted, and must come down again later.
  const Size2 squat{2, 480, 380};
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    if (!IsPlayable(id)) continue;
    SCOPED_TRACE(GetGameName(id));
    Session session(large);
    Game& game = session.Open(id);
    const Snapshot before = Take(game);
    for (const Size2& other : {small, wide, squat}) {
      session.Resize(other);
      Session fresh(other);
      Game& same = fresh.Open(id);
      const std::vector<int> again = Take(game).places;
      const std::vector<int> fromScratch = Take(same).places;
      ASSERT_EQ(again.size(), fromScratch.size());
      for (std::size_t i = 0; i < again.size(); ++i) {
        ASSERT_EQ(again[i], fromScratch[i])
            << "pile " << i / 6 << " value " << i % 6 << " laid out again at scale " << other.scale
            << " differs from a fresh game's";
      }
    }
    session.Resize(large);
    const Snapshot after = Take(game);
    EXPECT_EQ(after.places, before.places) << "back at the first size, back at the first place";
    EXPECT_EQ(after.saved, before.saved) << "the cards and the game's state are untouched";
  }
  SetDisplayScale(1);
}

}  // namespace
}  // namespace solvenna
