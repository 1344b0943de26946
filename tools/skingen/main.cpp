// skingen OUTDIR: draws the default skin, every picture at scale 1 and at scale 2 ("-VGA").
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "skingen.h"

int main(int argc, char** argv) {
  using namespace solvenna::skingen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: skingen OUTDIR\n");
    return 2;
  }
  // Fonts need a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QString outDir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "skingen: cannot create %s\n", argv[1]);
    return 1;
  }
  const QDir dir(outDir);
  bool ok = true;
  for (int scale : {1, 2}) {
    ok = WriteCardPictures(dir, scale) && ok;
    ok = WriteBarPictures(dir, scale) && ok;
    ok = WriteEndPictures(dir, scale) && ok;
    ok = WriteTablePicture(dir, scale) && ok;
  }
  ok = WriteBackgrounds(dir) && ok;
  ok = WriteBuiltins(dir) && ok;
  return ok ? 0 : 1;
}
