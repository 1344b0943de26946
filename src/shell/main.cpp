// solvenna: the desktop program. One copy per user, a portrait window, the game saved on every
// way out.
#include "platform/host.h"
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
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// The one test hook, for the start-up benchmark and the start-up tests: with
// SOLVENNA_EXIT_AFTER_FIRST_FRAME set, the program prints its resident memory ("rss-kb N") once
// the table has been drawn the first time, and quits the ordinary way. Such a run has no one to
// close a box, so a start that is refused is then only told on standard error.
constexpr char kUnattendedVariable[] = "SOLVENNA_EXIT_AFTER_FIRST_FRAME";

bool Unattended() { return qEnvironmentVariableIsSet(kUnattendedVariable); }

// A start that cannot go on says why, on standard error and to whoever sits at the screen, and
// leaves before the settings are read.
int Refuse(const QString& text) {
  std::fprintf(stderr, "solvenna: %s\n", text.toLocal8Bit().constData());
  if (!Unattended()) {
    QMessageBox::warning(nullptr, QString(solvenna::MessageBoxes::kCaption), text);
  }
  return 1;
}

class FirstFrameProbe final : public QObject {
 public:
  explicit FirstFrameProbe(QWidget& view) : armed_(Unattended()) {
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

  // Before anything else is read or written: a copy that is not the first leaves the settings
  // to the one that is.
  SingleInstance instance;
  switch (instance.TryClaim()) {
    case SingleInstance::Claim::kFirst:
      if (!instance.Problem().empty()) {
        std::fprintf(stderr, "solvenna: %s\n", instance.Problem().c_str());
      }
      break;
    case SingleInstance::Claim::kRaisedOther:
      return 0;
    case SingleInstance::Claim::kOtherDoesNotAnswer:
      return Refuse(QStringLiteral("Solvenna is already running but does not answer."));
    case SingleInstance::Claim::kFailed:
      return Refuse(QStringLiteral("Solvenna cannot make sure that only one copy of it runs: ") +
                    QString::fromLocal8Bit(instance.Problem().c_str()));
  }
  QuitOnSignals quitOnSignals;

  const ShellPaths paths = DefaultShellPaths();
  const std::string settingsFile = parser.isSet(settings)
                                       ? QFile::encodeName(parser.value(settings)).toStdString()
                                       : DefaultSettingsFile();
  Registry registry(settingsFile);
  WriteInstallationValues(registry, paths);
  for (const std::string& repair : RepairInstallationValues(registry, paths)) {
    std::fprintf(stderr, "solvenna: %s\n", repair.c_str());
  }

  const QString icon =
      QFile::decodeName(paths.skinDir.c_str()) + QStringLiteral("/builtin/icon.png");
  if (QFileInfo(icon).isFile()) QApplication::setWindowIcon(QIcon(icon));

  MainFrame frame(registry, paths.skinDir,
                  parser.isSet(qvga) ? MainFrame::kQvgaWidth : MainFrame::kDefaultWidth);
  if (!frame.HasGame()) return 0;
  instance.SetOnRaise([&frame] { frame.BringToFront(); });
  FirstFrameProbe probe(frame.View());
  frame.show();
  return app.exec();
}
