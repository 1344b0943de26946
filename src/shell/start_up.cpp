// Start-up settings, the first-start values, the single-instance channel and signal handling.
#include "shell/start_up.h"

#include "catalogue/settings.h"
#include "platform/registry.h"
#include "render/skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <array>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace solvenna {

namespace {

constexpr int kConnectTimeoutMs = 1000;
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
  const std::string key = SettingsKeyPath(kDirKey);
  if (registry.KeyExists(key)) return false;
  Registry::Batch batch(registry);
  const std::string suffix(skin::kResolutionSuffix);
  for (const std::string_view name : kPictureValues) {
    const std::string plain(name);
    registry.SetString(key, plain, paths.skinDir + "/" + plain + ".png");
    registry.SetString(key, plain + suffix, paths.skinDir + "/" + plain + suffix + ".png");
  }
  const std::string deck(skin::kDeck);
  registry.SetString(key, deck, paths.skinDir + "/" + deck);
  registry.SetString(key, deck + suffix, paths.skinDir + "/" + deck + suffix);
  registry.SetString(key, skin::kBackground, paths.skinDir + "/" + std::string(skin::kBackground));
  registry.SetString(key, skin::kHelp, paths.helpDir);
  registry.SetString(key, skin::kSave, paths.saveDir);
  return true;
}

// --- One copy per user ----------------------------------------------------------------------

SingleInstance::SingleInstance(QString name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName() {
  // The runtime folder belongs to the user alone; without one the name carries the user id.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir()) {
    return QFile::decodeName(runtime) + QStringLiteral("/solvenna.instance");
  }
  return QStringLiteral("solvenna-%1").arg(::getuid());
}

bool SingleInstance::NotifyRunning() const {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kRaiseWord);
  socket.flush();
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen(std::function<void()> onRaise) {
  onRaise_ = std::move(onRaise);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Nobody answered on the name, so it was left behind by a copy that did not end cleanly.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
  return true;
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
      if (word == kRaiseWord && onRaise_) onRaise_();
      socket->disconnectFromServer();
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
