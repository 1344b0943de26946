// solvenna: the desktop program. One copy per user, a portrait window, the game saved on every
// way out.
#include "platform/registry.h"
#include "shell/main_frame.h"
#include "shell/start_up.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <string>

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

  const QString icon = QFile::decodeName(paths.skinDir.c_str()) + QStringLiteral("/builtin/icon.png");
  if (QFileInfo(icon).isFile()) QApplication::setWindowIcon(QIcon(icon));

  MainFrame frame(registry, parser.isSet(qvga) ? MainFrame::kQvgaWidth : MainFrame::kDefaultWidth);
  if (!frame.HasGame()) return 0;
  instance.Listen([&frame] { frame.BringToFront(); });
  frame.show();
  return app.exec();
}
