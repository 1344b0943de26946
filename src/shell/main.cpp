// solvenna: the desktop program. One copy per user, a portrait window, the game saved on every
// way out.
#include "cli/play.h"
#include "platform/host.h"
#include "platform/registry.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/render_table.h"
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
#include <string_view>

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

// The command line. --help and --version answer from a plain core application, before any
// window system is needed, as terminal users expect of a desktop program.
struct Options {
  QCommandLineOption qvga{QStringLiteral("qvga"), QStringLiteral("The small 240 x 320 screen.")};
  QCommandLineOption settings{QStringLiteral("settings"),
                              QStringLiteral("The settings file to use."), QStringLiteral("FILE")};
  QCommandLineOption render{
      QStringLiteral("render"),
      QStringLiteral("Draw the table into the PNG file OUT without a window, and quit."),
      QStringLiteral("OUT")};
  QCommandLineOption size{QStringLiteral("size"),
                          QStringLiteral("With --render: the table's size (default 480x582)."),
                          QStringLiteral("WxH")};
  QCommandLineOption commands{
      QStringLiteral("commands"),
      QStringLiteral("With --render: solvenna-play command lines to run first."),
      QStringLiteral("FILE")};
};

void Describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(QStringLiteral("Patience card games."));
  parser.addHelpOption();
  parser.addVersionOption();
  for (const QCommandLineOption* option :
       {&options.qvga, &options.settings, &options.render, &options.size, &options.commands}) {
    parser.addOption(*option);
  }
}

bool AsksForRender(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--render" || arg.substr(0, 9) == "--render=") return true;
  }
  return false;
}

std::string Local(const QString& text) { return QFile::encodeName(text).toStdString(); }

// solvenna --render: no window, no lock, nothing of the player's settings touched.
int Render(const QCommandLineParser& parser, const Options& options) {
  solvenna::RenderRequest request;
  request.output = Local(parser.value(options.render));
  if (parser.isSet(options.size)) {
    std::string error;
    if (!solvenna::ParsePlaySize(Local(parser.value(options.size)), request.width, request.height,
                                 error)) {
      std::fprintf(stderr, "solvenna: %s\n", error.c_str());
      return 2;
    }
  }
  if (parser.isSet(options.commands)) request.commandsFile = Local(parser.value(options.commands));
  const solvenna::ShellPaths paths = solvenna::DefaultShellPaths();
  request.skinDir = paths.skinDir;
  request.helpDir = paths.helpDir;
  return solvenna::RenderTableToFile(request);
}

void Name() {
  QCoreApplication::setApplicationName(QStringLiteral("Solvenna"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SOLVENNA_VERSION));
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" ||
        arg == "-v" || arg == "-?") {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace solvenna;
  const Options options;
  const QCommandLineOption& qvga = options.qvga;
  const QCommandLineOption& settings = options.settings;
  if (AsksForHelpOrVersion(argc, argv)) {
    QCoreApplication plain(argc, argv);
    Name();
    QCommandLineParser parser;
    Describe(parser, options);
    parser.process(plain);  // prints the answer and exits
    return 0;
  }
  // A picture is drawn without any window system.
  if (AsksForRender(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  Name();
  QGuiApplication::setDesktopFileName(QStringLiteral("solvenna"));

  QCommandLineParser parser;
  Describe(parser, options);
  parser.process(app);
  if (parser.isSet(options.render)) return Render(parser, options);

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
