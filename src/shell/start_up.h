// What the program settles before its window opens: where the settings, skin, rules page and
// saved games live, the first-start values, one running copy per user, and quitting on signals.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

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
// Every later start: values of "Dir" that no longer lead anywhere give way to `paths`, as the
// first start would have written them. A skin whose card fronts are gone (the build tree it
// named was removed, say) is replaced whole by the skin of `paths` when that one has its card
// fronts; a rules folder without the rules page likewise; a "Save" value that is not a full
// folder path, or is the root, always. Returns one line for each value group rewritten.
std::vector<std::string> RepairInstallationValues(Registry& registry, const ShellPaths& paths);

// One running copy per user. A lock held for the whole life of the process decides which copy
// is the first, so two copies started together never both go on; the first then listens on a
// local socket, through which a later start asks it to come to the front.
class SingleInstance final : public QObject {
 public:
  enum class Claim {
    kFirst,               // this copy holds the lock and is the one later starts talk to
    kRaisedOther,         // another copy answered and was asked to come to the front
    kOtherDoesNotAnswer,  // another copy holds the lock but did not answer in time
    kFailed,              // no private folder for the lock, or the lock cannot be taken
  };
  static constexpr char kRaiseWord[] = "raise";
  static constexpr char kRaisedWord[] = "raised";
  // How long a later start waits for the first copy to take its request, which covers the
  // first copy's own start-up (it answers only once its window is up).
  static constexpr int kAnswerTimeoutMs = 5000;
  static constexpr char kLockName[] = "solvenna.lock";
  static constexpr char kSocketName[] = "solvenna.instance";

  // `folder` holds the lock and the socket; empty means DefaultFolder().
  explicit SingleInstance(QString folder = {});
  // The socket is closed (and its file removed) before the lock is let go, so the next first
  // copy never loses its fresh socket to this one's clean-up.
  ~SingleInstance() override;

  // Takes the lock, or else asks the copy that holds it to come to the front.
  Claim TryClaim();
  // What a raise request does; until it is set, requests are only answered.
  void SetOnRaise(std::function<void()> onRaise) { onRaise_ = std::move(onRaise); }
  // Why TryClaim failed, or why the first copy could not listen (then it still runs alone).
  const std::string& Problem() const { return problem_; }
  QString SocketPath() const;

  // $XDG_RUNTIME_DIR when it is a folder of this user that no one else may write to; else
  // "solvenna-<uid>" in the temporary folder, made private to the user. Empty (with `problem`
  // said) when neither can be had.
  static QString DefaultFolder(std::string& problem);

 private:
  bool TakeLock();
  void Listen();
  Claim AskFirstCopy();
  void Accept();

  QString folder_;
  int lockFd_ = -1;
  QLocalServer* server_ = nullptr;
  std::function<void()> onRaise_;
  std::string problem_;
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
