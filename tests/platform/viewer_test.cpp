// Starting the external viewer: its words, then the file as one argument.
#include <gtest/gtest.h>

#include "platform/viewer.h"
#include "recording_launcher.h"

namespace tolvane {
namespace {

// Checks StartViewer against a launcher that records the argument lists it is given. The command
// is split into words with the quotes taken off, and the file follows as one last argument, even
// with a blank in its path.
TEST(StartViewer, TheViewerWordsThenThePathWhole) {
  test::TRecordingLauncher launcher;
  ASSERT_TRUE(StartViewer(launcher, "\"/opt/My View/less\" -R", "/a dir/message.tmp").Ok());
  ASSERT_EQ(launcher.Started.size(), 1u);
  EXPECT_EQ(launcher.Started[0], (std::vector<std::string>{"/opt/My View/less", "-R", "/a dir/message.tmp"}));

  launcher.Failure = TProblem{TProblemKind::NotStarted, "", 0, "Unable to start the program"};
  const TResult failed = StartViewer(launcher, "less", "message.tmp");
  ASSERT_TRUE(failed.Failed());
  EXPECT_EQ(failed.Problem().Kind, TProblemKind::NotStarted);
}

TEST(StartViewer, NoViewerSetStartsNothing) {
  // Blanks alone give no words. With the path still appended, the message file would become the
  // program to run.
  for (const char* viewer : {"", "  \t "}) {
    SCOPED_TRACE(viewer);
    test::TRecordingLauncher launcher;
    const TResult started = StartViewer(launcher, viewer, "message.tmp");
    ASSERT_TRUE(started.Failed());
    EXPECT_EQ(started.Problem().Kind, TProblemKind::NotSet);
    EXPECT_TRUE(launcher.Started.empty()) << "the file itself must not be started";
  }
}

}  // namespace
}  // namespace tolvane
