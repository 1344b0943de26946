// What the program settles before its window opens: where the settings, skin, rules page and
// saved games live, the first-start values, one running copy per user, and quitting on signals.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QSocketNotifier;

namespace solvenna {

class Registry;

struct ShellPaths {
  std::string skinDir;  // holds "<Name>.png" and "<Name>-VGA.png", "Deck", "Background"
  std::string helpDir;  // holds the rules page
  std::string saveDir;
};

// The installed share folder (<exe>/../share/solvenna) when it holds a skin, else the build
// tree's; saved games under the user's data folder.
ShellPaths DefaultShellPaths();
// $XDG_CONFIG_HOME/solvenna/registry.json.
std::string DefaultSettingsFile();
// The first start: when the skin key "Dir" is missing, points every one of its values at
// `paths`. False when the key already existed.
bool WriteInstallationValues(Registry& registry, const ShellPaths& paths);

// One running copy per user: a later start asks the first one to come to the front and leaves.
class SingleInstance final : public QObject {
 public:
  static constexpr char kRaiseWord[] = "raise";

  explicit SingleInstance(QString name = DefaultName());
  ~SingleInstance() override;

  // True when another copy answered and was asked to come to the front.
  bool NotifyRunning() const;
  // Becomes the copy later starts talk to; a name left by a crashed copy is taken over.
  bool Listen(std::function<void()> onRaise);

  static QString DefaultName();

 private:
  void Accept();

  QString name_;
  QLocalServer* server_ = nullptr;
  std::function<void()> onRaise_;
};

// SIGTERM and SIGINT end the event loop the ordinary way (so the game is saved on the way out):
// the handler only writes to a pipe that the loop watches.
class QuitOnSignals final : public QObject {
 public:
  QuitOnSignals();
  ~QuitOnSignals() override;

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace solvenna
