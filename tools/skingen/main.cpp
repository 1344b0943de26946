// skingen OUTDIR [FONTDIR]: draws the default skin, every picture at scales 1 to 4 (plain,
// "-VGA", "-S3", "-S4"), with the DejaVu fonts of FONTDIR.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "skingen.h"

int main(int argc, char** argv) {
  using namespace solvenna::skingen;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: skingen OUTDIR [FONTDIR]\n");
    return 2;
  }
  // Fonts need a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  if (argc == 3 && !LoadFonts(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "skingen: no DejaVu fonts in %s\n", argv[2]);
    return 1;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "skingen: cannot create %s\n", argv[1]);
    return 1;
  }
  const QDir dir(outDir);
  bool ok = true;
  for (int scale : kScales) {
    ok = WriteCardPictures(dir, scale) && ok;
    ok = WriteBarPictures(dir, scale) && ok;
    ok = WriteEndPictures(dir, scale) && ok;
    ok = WriteTablePicture(dir, scale) && ok;
  }
  ok = WriteBackgrounds(dir) && ok;
  ok = WriteBuiltins(dir) && ok;
  return ok ? 0 : 1;
}
