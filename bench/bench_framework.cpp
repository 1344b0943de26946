// Benchmarks: playing a whole deal through FlushMoves, and rebuilding a fanned pile's image.
#include <benchmark/benchmark.h>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "model/card_art.h"
#include "model/pile.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"

namespace solvenna {
namespace {

// Paints each card as a solid rectangle, as cheap as a skin's opaque copy.
class SolidPainter final : public CardPainter {
 public:
  void DrawCard(const Card& card, Bitmap& target, int x, int y) const override {
    // The blue part falls by one per card id, so ids 0 to 18 give 240 down to 222 and neighbouring
    // cards differ slightly in colour.
    FillRect(target, x, y, cardWidth, cardHeight,
             card.IsFaceDown() ? Rgb(40, 40, 160) : Rgb(250, 250, 240 - card.id));
    DrawRectOutline(target, x, y, cardWidth, cardHeight, Rgb(0, 0, 0));
  }
  bool HasPileMarkers() const override { return false; }
  void DrawPileMarker(int, Bitmap&, int, int) const override {}
};

void BM_FlushMovesOverADeal(benchmark::State& state) {
  Registry registry;
  ManualClock clock;
  Host host;
  host.registry = &registry;
  host.clock = &clock;
  std::unique_ptr<Game> game = CreateGame(gameid::kKlondike, host);
  game->SetClientSize(480, 582);
  game->Init();
  int number = 1;
  for (auto _ : state) {
    // The deal number goes up on every pass, so the figure averages over different deals rather
    // than repeating one. Dealing is timed along with the flush; the setup above the loop is not.
    game->Deal(number++);
    game->FlushMoves();
    benchmark::DoNotOptimize(game->piles.front()->Count());
  }
}
BENCHMARK(BM_FlushMovesOverADeal);

void BM_RenderFannedPileCache(benchmark::State& state) {
  SetCardGeometryForWidth(480);
  SolidPainter painter;
  // The painter is a local handed over by address, so it has to be uninstalled before this
  // function returns.
  InstallCardPainter(&painter);
  FannedPile pile;
  pile.SetFan(0, 10 * displayScale, 4 * displayScale);
  for (int i = 0; i < 19; ++i) pile.AddCard(Card{i, i < 6 ? 1 : 0});
  for (auto _ : state) {
    // Marked on every pass so that no pass can reuse the image left by the one before.
    pile.MarkDirty();
    pile.RenderCache();
    benchmark::DoNotOptimize(pile.CacheImage().Width());
  }
  InstallCardPainter(nullptr);
}
BENCHMARK(BM_RenderFannedPileCache);

}  // namespace
}  // namespace solvenna

BENCHMARK_MAIN();
