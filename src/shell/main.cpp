// solvenna: the desktop program. One copy per user, a portrait window, the game saved on every
// way out.
#include "platform/registry.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/start_up.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// For the start-up benchmark: with SOLVENNA_EXIT_AFTER_FIRST_FRAME set, the program prints its
// resident memory once the table has been drawn the first time, and quits the ordinary way.
class FirstFrameProbe final : public QObject {
 public:
  explicit FirstFrameProbe(QWidget& view) : armed_(qEnvironmentVariableIsSet(kVariable)) {
    if (armed_) view.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (armed_ && event->type() == QEvent::Paint) {
      armed_ = false;
      // After this paint has finished.
      QTimer::singleShot(0, qApp, [] {
        std::printf("rss-kb %ld\n", ResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  static constexpr char kVariable[] = "SOLVENNA_EXIT_AFTER_FIRST_FRAME";

  static long ResidentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    }
    std::fclose(status);
    return kb;
  }

  bool armed_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace solvenna;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Solvenna"));
  QApplication::setApplicationVersion(QStringLiteral("2.20"));
  QGuiApplication::setDesktopFileName(QStringLiteral("solvenna"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Patience card games."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption qvga(QStringLiteral("qvga"),
                                QStringLiteral("The small 240 x 320 screen."));
  const QCommandLineOption settings(QStringLiteral("settings"),
                                    QStringLiteral("The settings file to use."),
                                    QStringLiteral("FILE"));
  parser.addOption(qvga);
  parser.addOption(settings);
  parser.process(app);

  SingleInstance instance;
  if (instance.NotifyRunning()) return 0;
  QuitOnSignals quitOnSignals;

  const ShellPaths paths = DefaultShellPaths();
  const std::string settingsFile = parser.isSet(settings)
                                       ? QFile::encodeName(parser.value(settings)).toStdString()
                                       : DefaultSettingsFile();
  Registry registry(settingsFile);
  WriteInstallationValues(registry, paths);

  const QString icon =
      QFile::decodeName(paths.skinDir.c_str()) + QStringLiteral("/builtin/icon.png");
  if (QFileInfo(icon).isFile()) QApplication::setWindowIcon(QIcon(icon));

  MainFrame frame(registry, paths.skinDir,
                  parser.isSet(qvga) ? MainFrame::kQvgaWidth : MainFrame::kDefaultWidth);
  if (!frame.HasGame()) return 0;
  instance.Listen([&frame] { frame.BringToFront(); });
  FirstFrameProbe probe(frame.View());
  frame.show();
  return app.exec();
}
