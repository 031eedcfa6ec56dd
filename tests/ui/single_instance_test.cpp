// SPDX-License-Identifier: GPL-3.0-or-later
// One program per working directory: a second tolvane, a real process over
// the same settings, hands its PATH to the first and ends without touching
// a file; the lock goes with the program, however it ends.
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <filesystem>
#include <functional>

#include "app/work_dir_lock.h"
#include "app_fixture.h"
#include "area_fixture.h"
#include "ui/hand_over.h"
#include "ui/packet_window.h"

namespace tolvane::test {
namespace {

// Runs the event loop until `condition` holds, for twenty seconds at most.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000 && !condition(); ++i) QTest::qWait(10);
  return condition();
}

// Every file under `dir` with its bytes, to see that nothing changed.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
  }
  return files;
}

class SingleInstanceTest : public TAppFixture {
 protected:
  void SetUp() override {
    // A copy of the program beside the fixture's INI file, so that it
    // reads the same settings: the program finds its INI beside itself.
    std::filesystem::copy_file(TOLVANE_GUI, Dir.File("tolvane"));
    ::chmod(Dir.File("tolvane").c_str(), 0700);
    WriteFile(Dir.File("tolvane.ini"), "[Preferences]\nWorkDir=" + Work() + "\n");
    std::filesystem::create_directories(Work());
  }

  [[nodiscard]] std::string Work() const { return Dir.File("work"); }
  [[nodiscard]] std::string Socket() const { return HandOverSocketPath(Work(), ""); }

  // Starts the program copy, headless, with the fixture's home and no
  // runtime directory (so it listens in the working directory, as the
  // fixture's program does).
  std::unique_ptr<QProcess> Launch(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", QString::fromStdString(Dir.Path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      environment.remove(name);
    }
    process->setProcessEnvironment(environment);
    process->start(QString::fromStdString(Dir.File("tolvane")), arguments);
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }

  // Whether another program holds the working directory's lock.
  [[nodiscard]] bool LockHeld() const {
    TWorkDirLock probe;
    const TResult taken = probe.Take(Work());
    return taken.Failed() && taken.Problem().Kind == TProblemKind::Busy;
  }
};

TEST_F(SingleInstanceTest, ASecondProgramHandsItsPathToTheFirstAndEnds) {
  Start("");  // the INI beside the program, written by SetUp
  ASSERT_EQ(App->Config.WorkDir, Work());
  EXPECT_TRUE(LockHeld());
  // The first program is composing: its files must stay as they are.
  WriteFile(Dir.File("work/edit.tmp"), "Dear Olga,\n");
  WriteFile(Dir.File("work/header.tmp"), "To: olga@example.invalid\nSubject: Tea\n");
  const auto before = Snapshot(Work());

  std::filesystem::create_directory(Dir.File("pkt"));
  WriteFile(Dir.File("pkt/AREAS"), "0000001\tcomp.test\tun\n");
  WriteFile(Dir.File("pkt/0000001.MSG"), Rnews("Subject: s\n\nbody\n"));
  std::unique_ptr<QProcess> second = Launch({QString::fromStdString(Dir.File("pkt"))});
  ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
  ASSERT_TRUE(WaitFor([&] { return Active<TPacketWindow>() != nullptr; })) << "the first opened the PATH";
  EXPECT_TRUE(Active<TPacketWindow>()->windowTitle().startsWith("News and Mail Groups"));
  EXPECT_EQ(Snapshot(Work()), before) << "nothing in the working directory changed";
  EXPECT_TRUE(Prompter.Shown.empty());

  // The lock goes with the program that ends.
  App.reset();
  EXPECT_FALSE(LockHeld());
  EXPECT_FALSE(std::filesystem::exists(Socket())) << "the socket goes with it";
}

TEST_F(SingleInstanceTest, AHandOverThatNobodyTakesIsToldAndTouchesNothing) {
  // A program holds the lock but does not answer (it hangs, say).
  TWorkDirLock holder;
  ASSERT_TRUE(holder.Take(Work()).Ok());
  const auto before = Snapshot(Dir.Path());
  std::unique_ptr<QProcess> second = Launch({QString::fromStdString(DataFile("packet"))});
  QByteArray err;
  ASSERT_TRUE(WaitFor([&] {
    err += second->readAllStandardError();
    return err.contains("Tolvane is already running with the working directory " + QByteArray::fromStdString(Work()));
  })) << err.toStdString();
  // It waits on its box now; what it wrote so far is all it does.
  second->kill();
  second->waitForFinished(10000);
  EXPECT_EQ(Snapshot(Dir.Path()), before);
}

TEST_F(SingleInstanceTest, AfterAKillTheNextStartIsTheFirstAgain) {
  std::unique_ptr<QProcess> first = Launch({});
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Socket()); })) << "the first listens";
  EXPECT_TRUE(LockHeld());
  ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
  ASSERT_TRUE(WaitFor([&] { return first->state() == QProcess::NotRunning; }));
  EXPECT_FALSE(LockHeld()) << "the system let the lock go";
  EXPECT_TRUE(std::filesystem::exists(Socket())) << "a crash leaves its socket";

  std::unique_ptr<QProcess> next = Launch({});
  // It took the lock, put the stale socket away and listens: it answers.
  // (Only a program that holds the lock listens, so the lock is not probed
  // before: the probe could take it first.)
  ASSERT_TRUE(WaitFor([&] { return HandOver(Socket(), "", std::chrono::milliseconds(500)); }));
  EXPECT_TRUE(LockHeld());
  EXPECT_EQ(next->state(), QProcess::Running);
  next->terminate();
  next->waitForFinished(10000);
}

}  // namespace
}  // namespace tolvane::test
