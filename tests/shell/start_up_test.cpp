// Start-up of the real program: one running copy however the starts fall, nothing left by a
// killed or frozen copy swallowing a start, settings that name folders which are gone, and
// pictures that cannot be had.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/bitmap.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/skin.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/start_up.h"

namespace solvenna {
namespace {

// An absent value becomes a text that equals no path, so a comparison fails with a readable
// message and no empty optional is dereferenced.
std::string Dir(const Registry& registry, const std::string& name) {
  return ReadDirValue(&registry, name).value_or("(missing)");
}

// A file that is absent or cannot be opened gives the same empty string as an empty file. Tests
// that compare two readings therefore check first that the earlier one is not empty.
std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Creates the parent folders as well and replaces an existing file. The assertion leaves only this
// function, so a caller goes on after a failed open, with the failure recorded.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Standard error of this process, caught in a file while the object lives.
class CapturedStderr {
 public:
  // The redirection is made on the descriptor and not on the stream, so text written past stdio is
  // caught too. Flushing first sends what is already buffered to the real standard error and keeps
  // it out of the file. `saved_` holds a duplicate of the old descriptor for the way back.
  CapturedStderr() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~CapturedStderr() {
    Restore();
    std::fclose(file_);
  }
  // The lines that start with `prefix`, once standard error is back.
  std::vector<std::string> Lines(const std::string& prefix) {
    // Asking for the lines ends the capture: anything written later goes to the real standard
    // error again.
    Restore();
    // The descriptor that was written to shares its file offset with `file_`, which therefore
    // stands at the end. Rewinding also lets a second call read the same lines again.
    std::rewind(file_);
    std::vector<std::string> lines;
    // A line longer than 1023 characters comes in pieces, and each piece is compared with the
    // prefix as if it were a line. The lines returned keep their newline.
    char line[1024];
    while (std::fgets(line, sizeof line, file_) != nullptr) {
      if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) lines.emplace_back(line);
    }
    return lines;
  }

 private:
  void Restore() {
    // -1 means that standard error is already back, so both `Lines` and the destructor may call
    // this in either order.
    if (saved_ < 0) return;
    // Buffered text must leave the stream while the descriptor still points at the capture file;
    // after the switch it would appear on the real standard error and be missing from `Lines`.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_ = -1;
};

// --- The program itself ---------------------------------------------------------------------

// One user's folders: runtime (lock and socket), settings and data, all private to the test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }
  // Ends the copies that a test left running, for instance after an assertion cut it short, so
  // that none outlives the temporary folders. A copy may still be stopped by SIGSTOP, so it is
  // told to continue before it is killed. The wait is bounded to five seconds for each copy.
  void TearDown() override {
    for (auto& copy : copies_) {
      if (copy->state() == QProcess::NotRunning) continue;
      ::kill(static_cast<pid_t>(copy->processId()), SIGCONT);
      copy->kill();
      copy->waitForFinished(5000);
    }
  }

  QString Path(const QString& name) const { return home_.filePath(name); }
  // Matches the XDG_RUNTIME_DIR that `Start` sets, so it holds only for copies started with a
  // runtime folder.
  QString SocketPath() const {
    return Path(QStringLiteral("run/") + QLatin1String(SingleInstance::kSocketName));
  }
  QString SettingsPath() const { return Path(QStringLiteral("config/solvenna/registry.json")); }

  // `runtime` false: no XDG_RUNTIME_DIR, and the test's own temporary folder.
  QProcess& Start(bool unattended = false, bool runtime = true) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("run")));
    if (!runtime) {
      env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
      env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
    }
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
    // Taken out first, so that a value inherited from the shell running the tests cannot end a
    // copy that is meant to stay.
    env.remove(QStringLiteral("SOLVENNA_EXIT_AFTER_FIRST_FRAME"));
    if (unattended) env.insert(QStringLiteral("SOLVENNA_EXIT_AFTER_FIRST_FRAME"), "1");
    // The mode is set explicitly because the folder's mode at creation depends on the umask, and a
    // runtime folder open to others is not accepted.
    QDir().mkpath(Path(QStringLiteral("run")));
    ::chmod(QFile::encodeName(Path(QStringLiteral("run"))).constData(), 0700);
    // Each process sits behind its own pointer, so references returned by earlier calls stay valid
    // when the vector grows.
    copies_.push_back(std::make_unique<QProcess>());
    QProcess& copy = *copies_.back();
    copy.setProcessEnvironment(env);
    copy.start(QStringLiteral(SOLVENNA_PROGRAM), QStringList());
    // A fatal assertion is not possible in a function that returns a value, so a failed start is
    // recorded and the test goes on.
    EXPECT_TRUE(copy.waitForStarted(10000));
    return copy;
  }

  // Asks whoever listens on the socket to come to the front, as a later start does.
  bool Answers() const {
    // Succeeds only if the copy's event loop is running. A socket file with no listener fails to
    // connect, and a stopped process may still have the connection queued by the kernel but sends
    // nothing back.
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(1000)) return false;
    socket.write(SingleInstance::kRaiseWord);
    QByteArray answer;
    // The reply may arrive in pieces, so they are collected until the expected length is reached
    // or two seconds pass without data.
    while (answer.size() < static_cast<qsizetype>(std::strlen(SingleInstance::kRaisedWord)) &&
           socket.waitForReadyRead(2000)) {
      answer += socket.readAll();
    }
    // Compared as a whole: a partial, different or longer reply counts as no answer.
    return answer == SingleInstance::kRaisedWord;
  }
  bool WaitUntilAnswering() const {
    // Repeats the request for up to 20 seconds, so each try that gets through also asks the copy
    // to come to the front.
    return QTest::qWaitFor([this] { return Answers(); }, 20000);
  }

  // A `QProcess` notices the end of its process through the event loop or a wait call, so this
  // count is current only where one of them has run, as inside `qWaitFor`.
  int Running() const {
    int running = 0;
    for (const auto& copy : copies_) running += copy->state() != QProcess::NotRunning;
    return running;
  }

  // Asks the copy to end and expects it to leave by its own exit path with code 0. A process that
  // simply dies from the signal is reported as a crash exit and fails here.
  static void Stop(QProcess& copy) {
    copy.terminate();
    EXPECT_TRUE(copy.waitForFinished(10000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.exitCode(), 0);
  }

  QTemporaryDir home_;
  std::vector<std::unique_ptr<QProcess>> copies_;
};

TEST_F(ProgramTest, CopiesStartedTogetherLeaveExactlyOneRunning) {
  constexpr int kCopies = 8;
  // No wait for an earlier copy to be ready, so the eight starts overlap and race for the lock.
  for (int i = 0; i < kCopies; ++i) Start();
  // The condition also accepts zero, so if all the copies give up the wait ends at once and the
  // exact check below reports it.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Running() <= 1; }, 30000))
      << Running() << " copies still run";
  // Give a wrongly surviving second copy time to show itself.
  QTest::qWait(500);
  ASSERT_EQ(Running(), 1);
  for (const auto& copy : copies_) {
    // The seven that lost the race must have ended normally with code 0: finding another copy is
    // not an error.
    if (copy->state() != QProcess::NotRunning) continue;
    EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
  }
  // The one left has its window up and its event loop running: it takes requests.
  EXPECT_TRUE(Answers());
  for (auto& copy : copies_) {
    if (copy->state() != QProcess::NotRunning) Stop(*copy);
  }
  // Read only after the last copy has ended, so the file is no longer being written. The race must
  // still have left usable settings behind.
  Registry settings(SettingsPath().toStdString());
  EXPECT_TRUE(settings.KeyExists(SettingsKeyPath(kDirKey)));
}

TEST_F(ProgramTest, ALaterStartRaisesTheFirstCopyAndLeavesTheSettingsAlone) {
  QProcess& first = Start();
  ASSERT_TRUE(WaitUntilAnswering());
  const std::string settings = ReadAll(SettingsPath());
  // Without this, two empty readings would compare equal further down and prove nothing.
  ASSERT_FALSE(settings.empty());
  // The time catches a rewrite with identical bytes, which comparing the contents would miss.
  const QDateTime written = QFileInfo(SettingsPath()).lastModified();

  QProcess& second = Start();
  QProcess& third = Start();
  for (QProcess* later : {&second, &third}) {
    ASSERT_TRUE(later->waitForFinished(20000));
    EXPECT_EQ(later->exitCode(), 0);
  }
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(ReadAll(SettingsPath()), settings);
  EXPECT_EQ(QFileInfo(SettingsPath()).lastModified(), written);
  Stop(first);
}

TEST_F(ProgramTest, WhatAKilledCopyLeftBehindDoesNotBlockTheNextStart) {
  QProcess& killed = Start();
  ASSERT_TRUE(WaitUntilAnswering());
  // SIGKILL gives the copy no chance to clean up. The two checks on the socket and the lock file
  // make sure that the next start really meets leftovers.
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished(10000));
  ASSERT_TRUE(QFileInfo::exists(SocketPath())) << "a killed copy leaves its socket behind";
  ASSERT_TRUE(QFileInfo::exists(Path(QStringLiteral("run/solvenna.lock"))));
  // The socket file is there but nobody listens, so connecting fails.
  EXPECT_FALSE(Answers());

  QProcess& next = Start();
  ASSERT_TRUE(WaitUntilAnswering());
  EXPECT_EQ(next.state(), QProcess::Running);
  Stop(next);
  EXPECT_FALSE(QFileInfo::exists(SocketPath())) << "a copy that ends cleanly takes it away";
}

TEST_F(ProgramTest, AFrozenFirstCopyIsToldOfAndTheSecondStartLeavesTheSettingsAlone) {
  QProcess& frozen = Start();
  ASSERT_TRUE(WaitUntilAnswering());
  const std::string settings = ReadAll(SettingsPath());
  // A stopped process keeps its lock and its listening socket, so the second start cannot take
  // over and can only wait for an answer that does not come.
  ASSERT_TRUE(::kill(static_cast<pid_t>(frozen.processId()), SIGSTOP) == 0);

  // Unattended, so the refusal is not held up by a box no one closes.
  QProcess& second = Start(true);
  // The second copy may use its whole answer timeout before giving up; the extra 15 seconds cover
  // its start and exit.
  ASSERT_TRUE(second.waitForFinished(SingleInstance::kAnswerTimeoutMs + 15000));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_NE(
      second.readAllStandardError().indexOf("Solvenna is already running but does not answer."),
      -1);
  EXPECT_EQ(second.readAllStandardOutput().indexOf("rss-kb"), -1) << "it showed no window";
  EXPECT_EQ(ReadAll(SettingsPath()), settings);

  ::kill(static_cast<pid_t>(frozen.processId()), SIGCONT);
  EXPECT_TRUE(WaitUntilAnswering()) << "the first copy goes on once it thaws";
  Stop(frozen);
}

TEST_F(ProgramTest, WithoutAPrivateFolderForTheLockTheStartIsRefusedBeforeAnySetting) {
  // No runtime folder, and someone else's idea of the user's folder in the temporary one.
  const QString squatted = Path(QStringLiteral("tmp/solvenna-%1").arg(::geteuid()));
  // Made before the program runs and opened to everybody, so the program finds an existing folder
  // that it must refuse instead of creating its own.
  QDir().mkpath(squatted);
  ::chmod(QFile::encodeName(squatted).constData(), 0777);
  // Without a runtime folder the program falls back to the temporary folder, which `Start` points
  // at `tmp` inside the test's home. Unattended, so the copy ends by itself in both halves of the
  // test.
  QProcess& copy = Start(true, false);
  ASSERT_TRUE(copy.waitForFinished(20000));
  EXPECT_EQ(copy.exitCode(), 1);
  EXPECT_NE(copy.readAllStandardError().indexOf("cannot make sure that only one copy"), -1);
  // The missing file shows the order of the start: the lock comes first, and a refused start
  // writes no settings.
  EXPECT_FALSE(QFileInfo::exists(SettingsPath()));

  // Made private, the same folder takes the lock.
  ::chmod(QFile::encodeName(squatted).constData(), 0700);
  QProcess& next = Start(true, false);
  ASSERT_TRUE(next.waitForFinished(20000));
  EXPECT_EQ(next.exitCode(), 0);
  EXPECT_TRUE(QFileInfo::exists(squatted + QStringLiteral("/solvenna.lock")));
  EXPECT_TRUE(QFileInfo::exists(SettingsPath()));
}

TEST_F(ProgramTest, SettingsThatNameARemovedSkinAreTurnedToTheProgramsOwn) {
  // As after an install and the removal of the build tree the first start had pointed at.
  {
    // The block ends this object's life before the program opens the same settings file.
    Registry stale(SettingsPath().toStdString());
    ShellPaths gone;
    gone.skinDir = Path(QStringLiteral("removed/skin")).toStdString();
    gone.helpDir = Path(QStringLiteral("removed/help")).toStdString();
    // The save folder is a full path in the usual data folder, so only the skin and rules folders
    // are out of date.
    gone.saveDir = Path(QStringLiteral("data/solvenna/saves")).toStdString();
    ASSERT_TRUE(WriteInstallationValues(stale, gone));
  }
  QProcess& copy = Start(true);
  ASSERT_TRUE(copy.waitForFinished(20000));
  EXPECT_EQ(copy.exitCode(), 0);
  // The unattended run prints this once it has shown its window, so finding it means the start got
  // that far with the repaired pictures.
  EXPECT_NE(copy.readAllStandardOutput().indexOf("rss-kb"), -1);
  Registry settings(SettingsPath().toStdString());
  // One key that names a picture file and one whose value has no file extension, since both kinds
  // must move to the program's own skin.
  EXPECT_EQ(Dir(settings, "Cards-VGA"), std::string(SOLVENNA_BUILD_SKIN_DIR) + "/Cards-VGA.png");
  EXPECT_EQ(Dir(settings, "Deck"), std::string(SOLVENNA_BUILD_SKIN_DIR) + "/Deck");
}

// --- Pieces of the start-up in this process --------------------------------------------------

class EnvironmentGuard {
 public:
  // Remembers whether the variable was set as well as its value, because `qgetenv` returns an
  // empty array for both an unset and an empty variable. Only the pointer to the name is kept, so
  // the name has to outlive the guard.
  explicit EnvironmentGuard(const char* name)
      : name_(name), was_(qgetenv(name)), set_(qEnvironmentVariableIsSet(name)) {}
  ~EnvironmentGuard() {
    if (set_) {
      qputenv(name_, was_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  QByteArray was_;
  bool set_;
};

// The cases share one folder tree and must run in this order. The second makes the program create
// `own`, the fifth loosens the mode of that same folder, and the sixth removes it to put a link in
// its place.
TEST(SingleInstanceFolder, TheRuntimeFolderOnlyWhenPrivateElseAFolderOfTheUsersOwn) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // The guards are made before the first change, so both variables get their values back even when
  // an assertion leaves the test early.
  const EnvironmentGuard runtimeGuard("XDG_RUNTIME_DIR");
  const EnvironmentGuard tmpGuard("TMPDIR");
  const QString own = root.filePath(QStringLiteral("solvenna-%1").arg(::geteuid()));
  const QString runtime = root.filePath(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  const auto mode = [](const QString& path, mode_t bits) {
    ::chmod(QFile::encodeName(path).constData(), bits);
  };

  struct Case {
    const char* what;
    std::function<void()> arrange;  // XDG_RUNTIME_DIR and the temporary folder
    QString expected;               // empty: refused
  };
  const std::vector<Case> cases = {
      {"private runtime folder",
       [&] {
         mode(runtime, 0700);
         qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
       },
       runtime},
      {"no runtime folder", [] { qunsetenv("XDG_RUNTIME_DIR"); }, own},
      {"runtime folder others may write to",
       [&] {
         // A runtime folder that others may write to is passed over, not treated as an error: the
         // answer is the user's own folder.
         mode(runtime, 0777);
         qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
       },
       own},
      {"relative runtime folder", [] { qputenv("XDG_RUNTIME_DIR", "runtime"); }, own},
      {"own folder open to others",
       [&] {
         qunsetenv("XDG_RUNTIME_DIR");
         // 0755 lets others read but not write, and even that is refused. There is no further
         // folder to fall back to.
         mode(own, 0755);
       },
       QString()},
      {"own folder is a link",
       [&] {
         // The real folder has to go first, since creating a link does not replace something that
         // already has the name.
         QDir(own).removeRecursively();
         // The third case left this folder at 0777. Made private again, the link's target would be
         // acceptable, so the refusal is due to the link itself.
         mode(runtime, 0700);
         QFile::link(runtime, own);
       },
       QString()},
  };
  qputenv("TMPDIR", QFile::encodeName(root.path()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    std::string problem;
    const QString folder = SingleInstance::DefaultFolder(problem);
    EXPECT_EQ(folder, c.expected);
    // Either a folder or a problem comes back, not both: an accepted folder leaves the text empty
    // and a refusal fills it.
    EXPECT_EQ(problem.empty(), !c.expected.isEmpty()) << problem;
    if (folder == own) {
      // `lstat` does not follow links, so this looks at the folder itself. Its permission bits
      // must be exactly 0700, whatever the umask is.
      struct stat info {};
      ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
  }
}

class RepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    old_ = MakeInstallation("old");
    installed_ = MakeInstallation("installed");
  }

  // A skin with its card fronts, a rules folder with its page, a save folder.
  ShellPaths MakeInstallation(const char* name) {
    const QString base = dir_.filePath(QString::fromLatin1(name));
    // One byte is enough because the repair does not decode pictures. Only these two exist in the
    // skin, and nothing is created for the save folder, whose path is just named.
    WriteFile(base + QStringLiteral("/skin/Cards.png"), "x");
    WriteFile(base + QStringLiteral("/skin/Cards-VGA.png"), "x");
    WriteFile(base + QStringLiteral("/help/SolitaireRules.htm"), "x");
    ShellPaths paths;
    paths.skinDir = (base + QStringLiteral("/skin")).toStdString();
    paths.helpDir = (base + QStringLiteral("/help")).toStdString();
    paths.saveDir = (base + QStringLiteral("/saves")).toStdString();
    return paths;
  }
  void Remove(const std::string& folder) {
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).removeRecursively());
  }

  QTemporaryDir dir_;
  Registry registry_;
  ShellPaths old_;
  ShellPaths installed_;
};

TEST_F(RepairTest, ARemovedSkinAndRulesFolderGiveWayToTheInstalledOnes) {
  ASSERT_TRUE(WriteInstallationValues(registry_, old_));
  // This "Deck" lies under a different key from the installation's own "Deck", which is under
  // `kDirKey`. The repair may change only the latter.
  registry_.SetString(SettingsKeyPath(""), "Deck", old_.skinDir + "/Deck/back.png");
  EXPECT_TRUE(RepairInstallationValues(registry_, installed_).empty()) << "all still there";
  EXPECT_EQ(Dir(registry_, "Cards"), old_.skinDir + "/Cards.png");

  Remove(old_.skinDir);
  Remove(old_.helpDir);
  // Two repairs are reported although many values change: the skin counts as one and the rules
  // folder as the other.
  EXPECT_EQ(RepairInstallationValues(registry_, installed_).size(), 2u);
  // "Piles" and "LoseText-VGA" have no file in the installed skin, yet their values move as well:
  // the skin is replaced as a whole and not picture by picture.
  for (const char* picture : {"Cards", "Cards-VGA", "Piles", "LoseText-VGA"}) {
    EXPECT_EQ(Dir(registry_, picture), installed_.skinDir + "/" + picture + ".png");
  }
  EXPECT_EQ(Dir(registry_, "Deck-VGA"), installed_.skinDir + "/Deck-VGA");
  EXPECT_EQ(Dir(registry_, "Background"), installed_.skinDir + "/Background");
  EXPECT_EQ(Dir(registry_, "Help"), installed_.helpDir);
  EXPECT_EQ(Dir(registry_, "Save"), old_.saveDir) << "a full save path stays";
  EXPECT_EQ(*registry_.GetString(SettingsKeyPath(""), "Deck"), old_.skinDir + "/Deck/back.png")
      << "the player's own choice is not the skin key";
  // A second run finds nothing left to do, so repairing at every start does not keep rewriting the
  // settings.
  EXPECT_TRUE(RepairInstallationValues(registry_, installed_).empty());
}

TEST_F(RepairTest, NothingIsRewrittenForAnInstalledSkinThatIsGoneToo) {
  ASSERT_TRUE(WriteInstallationValues(registry_, old_));
  Remove(old_.skinDir);
  Remove(installed_.skinDir);
  // The old rules folder still exists, so its value stays for that reason, while the skin's stays
  // because there is nothing better to point at.
  Remove(installed_.helpDir);
  EXPECT_TRUE(RepairInstallationValues(registry_, installed_).empty());
  EXPECT_EQ(Dir(registry_, "Cards"), old_.skinDir + "/Cards.png");
  EXPECT_EQ(Dir(registry_, "Help"), old_.helpDir);
}

TEST_F(RepairTest, ASaveFolderThatIsNotAFullPathOrIsTheRootGivesWayToTheDefault) {
  ASSERT_TRUE(WriteInstallationValues(registry_, old_));
  struct Case {
    const char* value;
    bool kept;
  };
  // What counts is where the path leads: "//", "/./" and "/.." all end at the root and are
  // replaced, while "/a/../b" leads to "/b" and is kept. The relative and empty values are
  // replaced too.
  const Case cases[] = {
      {"saves", false}, {"./saves", false}, {"", false},    {"/", false},
      {"//", false},    {"/./", false},     {"/..", false}, {"/var/games/saves", true},
      {"/tmp", true},   {"/a/../b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    registry_.SetString(SettingsKeyPath(kDirKey), "Save", c.value);
    // Skin and rules folders are all in place here, so a reported repair can only be about the
    // save folder.
    const auto repairs = RepairInstallationValues(registry_, installed_);
    EXPECT_EQ(repairs.empty(), c.kept);
    // A path that is kept stays exactly as written: "/a/../b" is not shortened to "/b".
    EXPECT_EQ(Dir(registry_, "Save"), c.kept ? std::string(c.value) : installed_.saveDir);
  }
}

// --- Pictures --------------------------------------------------------------------------------

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Path(const char* name) const {
    return dir_.filePath(QLatin1String(name)).toStdString();
  }
  std::string MakeFifo(const char* name) const {
    const std::string path = Path(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  // Decodes on a thread of its own: should the decoder wait on a FIFO, the test opens the other
  // end to let it go and fails instead of hanging.
  bool DecodeWithoutWaiting(QtImageDecoder& decoder, const std::string& path, Bitmap& out) {
    // The lambda holds references to the caller's objects, which is fine because `get` below waits
    // for the thread before they go away.
    auto result = std::async(std::launch::async, [&] { return decoder.Decode(path, out); });
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      // With O_NONBLOCK this open fails at once when nobody is reading, so the rescue cannot hang
      // in its turn. If the decoder does wait, the open lets it go on, and closing the end gives
      // it an end of file.
      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << path << " held the decoder";
    }
    return result.get();
  }

  QTemporaryDir dir_;
};

TEST_F(PictureTest, OnlyRegularFilesAreReadAndEachFailureIsToldOnce) {
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(QColor(10, 20, 30));
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("good.png"))));
  // BMP data under a PNG name: the format has to be recognised from the contents, not from the
  // extension.
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("bmp-named.png")), "BMP"));
  // One pixel beyond the permitted side. With a height of 1 and one bit per pixel, the image stays
  // tiny although it is too wide.
  ASSERT_TRUE(QImage(ImageDecoder::kMaxSide + 1, 1, QImage::Format_Mono)
                  .save(QString::fromStdString(Path("wide.png"))));
  // Starts with a real PNG signature, so the file is taken for a PNG and fails only when the rest
  // is decoded.
  WriteFile(QString::fromStdString(Path("broken.png")), "\x89PNG\r\n\x1a\n not really");
  QDir().mkpath(QString::fromStdString(Path("folder.png")));
  const std::string fifo = MakeFifo("fifo.png");

  struct Case {
    std::string path;
    bool decodes;
  };
  // Six of the eight paths must fail. The FIFO could block on opening, and /dev/zero could be read
  // without end.
  const std::vector<Case> cases = {
      {Path("good.png"), true},
      {Path("bmp-named.png"), true},
      {Path("wide.png"), false},
      {Path("broken.png"), false},
      {Path("missing.png"), false},
      {Path("folder.png"), false},
      {fifo, false},
      {"/dev/zero", false},
  };
  // One decoder serves all three rounds: the six failing paths are tried 18 times but may produce
  // only six lines.
  QtImageDecoder decoder;
  CapturedStderr captured;
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      Bitmap out;
      EXPECT_EQ(DecodeWithoutWaiting(decoder, c.path, out), c.decodes);
      if (c.decodes) {
        EXPECT_EQ(out.Width(), 30);
        EXPECT_EQ(out.Height(), 20);
      } else {
        // A failed decode must leave the bitmap null, so the caller can tell it from a picture.
        EXPECT_TRUE(out.IsNull());
      }
    }
  }
  const std::vector<std::string> lines = captured.Lines("solvenna: picture ");
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (!c.decodes) expected.push_back(c.path);
  }
  ASSERT_EQ(lines.size(), expected.size()) << "one line for each picture, not for each try";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The lines come in the order of the first round. The space after the path marks its end, so a
    // longer path that merely begins the same way does not match.
    EXPECT_NE(lines[i].find(expected[i] + " "), std::string::npos) << lines[i];
  }
}

TEST_F(PictureTest, TheWindowOpensWithBrokenSkinPicturesAndTellsOfEachOnce) {
  Registry registry(Path("registry.json"));
  ShellPaths paths;
  paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
  paths.helpDir = Path("help");
  paths.saveDir = Path("saves");
  WriteInstallationValues(registry, paths);
  // The 480-wide window reads the "-VGA" pictures.
  WriteFile(QString::fromStdString(Path("Cards.png")), "not a picture");
  // Three different failures in one skin: a file that is no picture, a FIFO that could hold up the
  // window's thread, and a file that does not exist.
  registry.SetString(SettingsKeyPath(kDirKey), "Cards-VGA", Path("Cards.png"));
  registry.SetString(SettingsKeyPath(kDirKey), "Table-VGA", MakeFifo("Table.png"));
  registry.SetString(SettingsKeyPath(kDirKey), "Menu-VGA", Path("gone.png"));

  // The capture starts before the window is built, so messages from its constructor are counted
  // too.
  CapturedStderr captured;
  auto frame = std::make_unique<MainFrame>(registry, SOLVENNA_BUILD_SKIN_DIR, 480);
  ASSERT_TRUE(frame->HasGame());
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  // Every new size builds the table again, decoration and all.
  for (int height : {600, 500, 640}) {
    frame->resize(480, height);
    QCoreApplication::processEvents();
    // Grabbing draws the view at the new size even if no paint event has been handled yet.
    frame->View().grab();
  }
  // The window goes before the lines are read, so anything reported while it closes is counted as
  // well.
  frame.reset();
  const std::vector<std::string> lines = captured.Lines("solvenna: picture ");
  ASSERT_EQ(lines.size(), 3u);
  for (const char* name : {"Cards.png", "Table.png", "gone.png"}) {
    // The full path is compared, not the bare name, so a message about a picture in the real skin
    // would not be mistaken for one of these.
    const std::string path = Path(name);
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [&](const std::string& line) { return line.find(path) != std::string::npos; }),
              1)
        << name;
  }
}

}  // namespace
}  // namespace solvenna
