// Start-up settings, the first-start values and their repair, the single-instance lock and
// channel, and signal handling.
#include "shell/start_up.h"

#include "platform/registry.h"
#include "records/settings.h"
#include "render/skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solvenna {

namespace {

constexpr qint64 kMaxRequestBytes = 64;

// The skin pictures, each with a "-VGA" variant for the double-size screen.
constexpr std::array<std::string_view, 11> kPictureValues = {
    skin::kCards,      skin::kPiles,          skin::kMenu,     skin::kButtons,
    skin::kMsgBox,     skin::kPopupMenuItems, skin::kTable,    skin::kWinSprite,
    skin::kLoseSprite, skin::kWinText,        skin::kLoseText,
};

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  if (::write(signalPipe[1], &byte, 1) < 0) {
    // Nothing can be done inside a signal handler; the loop simply goes on.
  }
}

constexpr int kRetryMs = 50;
constexpr char kRulesPage[] = "SolitaireRules.htm";

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void WriteDirValue(Registry& registry, std::string_view name, const std::string& value) {
  registry.SetString(SettingsKeyPath(kDirKey), name, value);
}

// Every picture value with its "-VGA" variant (and the "-S3" and "-S4" ones the skin has; the
// program enlarges the "-VGA" picture for a scale it lacks), and the two folders the Customize
// dialog lists.
void WriteSkinValues(Registry& registry, const std::string& skinDir) {
  const std::string suffix(skin::kResolutionSuffix);
  for (const std::string_view name : kPictureValues) {
    const std::string plain(name);
    WriteDirValue(registry, plain, skinDir + "/" + plain + ".png");
    WriteDirValue(registry, plain + suffix, skinDir + "/" + plain + suffix + ".png");
    for (const std::string_view larger : {skin::kScale3Suffix, skin::kScale4Suffix}) {
      const std::string file = skinDir + "/" + plain + std::string(larger) + ".png";
      if (IsRegularFile(file)) WriteDirValue(registry, plain + std::string(larger), file);
    }
  }
  const std::string deck(skin::kDeck);
  WriteDirValue(registry, deck, skinDir + "/" + deck);
  WriteDirValue(registry, deck + suffix, skinDir + "/" + deck + suffix);
  WriteDirValue(registry, skin::kBackground, skinDir + "/" + std::string(skin::kBackground));
}

// A skin is there while either of its card-front pictures is.
bool NamesCardFronts(const Registry& registry) {
  const std::string plain(skin::kCards);
  for (const std::string& name : {plain, plain + std::string(skin::kResolutionSuffix)}) {
    const std::optional<std::string> path = ReadDirValue(&registry, name);
    if (path && IsRegularFile(*path)) return true;
  }
  return false;
}

bool HoldsCardFronts(const std::string& skinDir) {
  const std::string plain(skin::kCards);
  return IsRegularFile(skinDir + "/" + plain + ".png") ||
         IsRegularFile(skinDir + "/" + plain + std::string(skin::kResolutionSuffix) + ".png");
}

bool HoldsRulesPage(const std::string& helpDir) {
  return IsRegularFile(helpDir + "/" + kRulesPage);
}

// Saved games are written as "<folder>/<name>.sav": a relative folder would follow the working
// folder of whoever started the program, and the root is no place for them.
bool IsUsableSaveFolder(const std::string& folder) {
  const std::filesystem::path path(folder);
  return path.is_absolute() && !path.lexically_normal().relative_path().empty();
}

enum class FolderCheck {
  kRuntime,   // the user's runtime folder: may be a link, must be the user's and closed to writes
  kMadeHere,  // a folder in a shared place: no link, the user's, open to nobody else
};

bool IsPrivateFolder(const std::string& path, FolderCheck check) {
  struct stat info {};
  const int result =
      check == FolderCheck::kRuntime ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (result != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  const mode_t closed = check == FolderCheck::kRuntime ? (S_IWGRP | S_IWOTH) : (S_IRWXG | S_IRWXO);
  return (info.st_mode & closed) == 0;
}

}  // namespace

ShellPaths DefaultShellPaths() {
  const QString share = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../share/solvenna"));
  ShellPaths paths;
  if (QFileInfo(share + QStringLiteral("/skin")).isDir()) {
    paths.skinDir = Local(share + QStringLiteral("/skin"));
    paths.helpDir = Local(share + QStringLiteral("/help"));
  } else {
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    paths.helpDir = SOLVENNA_BUILD_HELP_DIR;
  }
  paths.saveDir = Local(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/solvenna/saves"));
  return paths;
}

std::string DefaultSettingsFile() {
  return Local(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/solvenna/registry.json"));
}

bool WriteInstallationValues(Registry& registry, const ShellPaths& paths) {
  if (registry.KeyExists(SettingsKeyPath(kDirKey))) return false;
  // One write for the whole first start.
  Registry::Batch batch(registry);
  WriteSkinValues(registry, paths.skinDir);
  WriteDirValue(registry, skin::kHelp, paths.helpDir);
  WriteDirValue(registry, skin::kSave, paths.saveDir);
  return true;
}

std::vector<std::string> RepairInstallationValues(Registry& registry, const ShellPaths& paths) {
  std::vector<std::string> repairs;
  if (!registry.KeyExists(SettingsKeyPath(kDirKey))) return repairs;
  Registry::Batch batch(registry);  // every repair in one write

  if (!NamesCardFronts(registry) && HoldsCardFronts(paths.skinDir)) {
    WriteSkinValues(registry, paths.skinDir);
    repairs.push_back("the skin named in the settings is gone; using " + paths.skinDir);
  }

  const std::optional<std::string> help = ReadDirValue(&registry, skin::kHelp);
  if (!(help && HoldsRulesPage(*help)) && HoldsRulesPage(paths.helpDir)) {
    WriteDirValue(registry, skin::kHelp, paths.helpDir);
    repairs.push_back("the rules page named in the settings is gone; using " + paths.helpDir);
  }

  const std::optional<std::string> save = ReadDirValue(&registry, skin::kSave);
  if (save && !IsUsableSaveFolder(*save)) {
    WriteDirValue(registry, skin::kSave, paths.saveDir);
    repairs.push_back("the save folder \"" + *save + "\" is not a full folder path; using " +
                      paths.saveDir);
  }
  return repairs;
}

// --- One copy per user ----------------------------------------------------------------------

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() {
  delete server_;
  server_ = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);
}

QString SingleInstance::SocketPath() const {
  return folder_ + QLatin1Char('/') + QLatin1String(kSocketName);
}

QString SingleInstance::DefaultFolder(std::string& problem) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && IsPrivateFolder(runtime.toStdString(), FolderCheck::kRuntime)) {
    return QFile::decodeName(runtime);
  }
  // The temporary folder is shared: the folder there is made by this user for this user, and a
  // link or someone else's folder in its place is refused rather than used.
  const QString fallback = QDir::tempPath() + QStringLiteral("/solvenna-%1").arg(::geteuid());
  const std::string local = Local(fallback);
  if (::mkdir(local.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = local + ": " + std::strerror(errno);
    return {};
  }
  if (!IsPrivateFolder(local, FolderCheck::kMadeHere)) {
    problem = local + " is not a folder that only this user may use";
    return {};
  }
  return fallback;
}

SingleInstance::Claim SingleInstance::TryClaim() {
  if (folder_.isEmpty()) folder_ = DefaultFolder(problem_);
  if (folder_.isEmpty()) return Claim::kFailed;
  // The lock file is never removed: a copy that removed it could leave the next two starts
  // locking two different files.
  const std::string lockPath = Local(folder_ + QLatin1Char('/') + QLatin1String(kLockName));
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd_ < 0) {
    problem_ = lockPath + ": " + std::strerror(errno);
    return Claim::kFailed;
  }
  if (TakeLock()) {
    Listen();
    return Claim::kFirst;
  }
  if (errno != EWOULDBLOCK) {
    problem_ = lockPath + ": " + std::strerror(errno);
    return Claim::kFailed;
  }
  return AskFirstCopy();
}

bool SingleInstance::TakeLock() {
  int result;
  do {
    result = ::flock(lockFd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

void SingleInstance::Listen() {
  // Holding the lock, this copy is the only one: a socket file still there was left by a copy
  // that was killed, and nobody answers on it.
  const QString path = SocketPath();
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    problem_ = Local(path) + ": " + server_->errorString().toStdString() +
               "; later starts will not reach this copy";
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

SingleInstance::Claim SingleInstance::AskFirstCopy() {
  QElapsedTimer clock;
  clock.start();
  const auto left = [&clock] { return static_cast<int>(kAnswerTimeoutMs - clock.elapsed()); };
  const QString path = SocketPath();
  const qsizetype answerSize = static_cast<qsizetype>(std::strlen(kRaisedWord));
  while (left() > 0) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(left())) {
      socket.write(kRaiseWord);
      QByteArray answer;
      while (answer.size() < answerSize && left() > 0 && socket.waitForReadyRead(left())) {
        answer += socket.readAll();
      }
      if (answer == kRaisedWord) return Claim::kRaisedOther;
    }
    // The first copy may be a moment away from listening, or may just have left: then the lock
    // is free and this copy becomes the first.
    if (TakeLock()) {
      Listen();
      return Claim::kFirst;
    }
    QThread::msleep(kRetryMs);
  }
  return Claim::kOtherDoesNotAnswer;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
      }
      if (socket->bytesAvailable() < static_cast<qint64>(std::strlen(kRaiseWord))) return;
      const QByteArray word = socket->readAll();
      if (word != kRaiseWord) {
        socket->abort();
        return;
      }
      if (onRaise_) onRaise_();
      socket->write(kRaisedWord);
      socket->disconnectFromServer();  // after the answer has been written
    });
  }
}

// --- Signals --------------------------------------------------------------------------------

QuitOnSignals::QuitOnSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace solvenna
