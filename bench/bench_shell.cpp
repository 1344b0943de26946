// Benchmarks of the desktop program: drawing a dealt table with the real skin at 480 x 582, and
// the time and memory from starting the program to its first drawn table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "model/card_art.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "render/card_images.h"
#include "render/skin.h"
#include "render/sprite.h"
#include "render/table.h"
#include "shell/qt_host.h"
#include "shell/start_up.h"

namespace solvenna {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 582;

// A Klondike deal on a table that wears the skin the build drew, as the window shows it.
class SkinnedTable {
 public:
  SkinnedTable() : look_(&registry_) {
    ShellPaths paths;
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    WriteInstallationValues(registry_, paths);
    SetImageDecoder(&decoder_);
    SetCardGeometryForWidth(kWidth);
    highResolution = true;
    LoadCardImages(&registry_);
    LoadPileMarkers(&registry_);
    LoadTextColour(&registry_);
    InstallCardPainter(&painter_);
    InstallTableLook(&look_);
    look_.LoadOverlays(kWidth);
    Host host;
    host.registry = &registry_;
    host.clock = &clock_;
    host.text = &text_;
    host.images = &decoder_;
    game_ = CreateGame(gameid::kKlondike, host);
    game_->SetClientSize(kWidth, kHeight);
    game_->Init();
    game_->Deal(1);
    game_->FlushMoves();
    game_->Render();
  }
  ~SkinnedTable() {
    game_.reset();
    InstallTableLook(nullptr);
    InstallCardPainter(nullptr);
    SetImageDecoder(nullptr);
  }

  Game& game() { return *game_; }

 private:
  Registry registry_;
  ManualClock clock_;
  QtTextRenderer text_;
  QtImageDecoder decoder_;
  SkinCardPainter painter_;
  SkinTableLook look_;
  std::unique_ptr<Game> game_;
};

// Every pile redrawn: what a deal, a Restart or a window resize costs.
void BM_RenderWholeDealtTable(benchmark::State& state) {
  SkinnedTable table;
  for (auto _ : state) {
    for (Pile* pile : table.game().piles) pile->MarkDirty();
    table.game().Render();
  }
}
BENCHMARK(BM_RenderWholeDealtTable)->Unit(benchmark::kMicrosecond);

// One pile changed: what a move's step costs on the 30 ms tick.
void BM_RenderAfterOnePileChanged(benchmark::State& state) {
  SkinnedTable table;
  Pile* column = table.game().piles[4];
  for (auto _ : state) {
    column->MarkDirty();
    table.game().Render();
  }
}
BENCHMARK(BM_RenderAfterOnePileChanged)->Unit(benchmark::kMicrosecond);

// The program started on the offscreen platform until its first table is drawn and it has quit;
// its resident memory at that moment is reported as rss_kb.
void BM_StartToFirstDrawnTable(benchmark::State& state) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("SOLVENNA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  const QStringList args = {QStringLiteral("--settings"), home.filePath(QStringLiteral("r.json"))};
  double rss = 0;
  for (auto _ : state) {
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(SOLVENNA_PROGRAM), args);
    if (!program.waitForFinished(10000)) {
      state.SkipWithError("the program did not quit after its first frame");
      break;
    }
    const QByteArray out = program.readAllStandardOutput();
    const int at = out.indexOf("rss-kb ");
    if (at < 0) {
      state.SkipWithError("no first frame reported (is another copy of solvenna running?)");
      break;
    }
    rss = out.mid(at + 7).trimmed().toDouble();
  }
  state.counters["rss_kb"] = rss;
}
BENCHMARK(BM_StartToFirstDrawnTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace solvenna

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
