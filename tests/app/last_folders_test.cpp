// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file dialog starts: the folder that dialog used last while it is
// still there, else the documents folder, else home; each dialog its own.
#include "app/last_folders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "temp_dir.h"

namespace tolvane {
namespace {

// Takes one state file through the answers StartFolder can give, adding and removing one folder at
// a time so that each step changes a single condition. Both variables belong to the whole process,
// so the fixture points them at its own directory before a test and puts the old values back
// afterwards; otherwise later tests would see a HOME that is gone.
class LastFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DOCUMENTS_DIR", "HOME"}) {
      // The value is copied because the pointer from getenv may not outlive the setenv below. A
      // variable that was not set gets no entry, and TearDown takes that as the sign to unset it.
      if (const char* value = std::getenv(name)) Saved_[name] = value;
    }
    ASSERT_EQ(::mkdir(Dir.File("home").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Dir.File("docs").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Dir.File("mail").c_str(), 0700), 0);
    ::setenv("HOME", Dir.File("home").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
  }
  void TearDown() override {
    for (const char* name : {"XDG_DOCUMENTS_DIR", "HOME"}) {
      if (Saved_.contains(name)) {
        ::setenv(name, Saved_[name].c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

  test::TTempDir Dir;
  std::map<std::string, std::string> Saved_;
};

TEST_F(LastFolders, TheLastFolderOfEachDialogElseDocumentsElseHome) {
  const std::string state = Dir.File("state/state.ini");
  EXPECT_EQ(StartFolder(state, kSaveFolderUse), Dir.File("home")) << "nothing remembered, no documents folder";
  ::setenv("XDG_DOCUMENTS_DIR", Dir.File("docs").c_str(), 1);
  EXPECT_EQ(StartFolder(state, kSaveFolderUse), Dir.File("docs"));

  ASSERT_TRUE(RememberFolder(state, kSaveFolderUse, Dir.File("mail")).Ok()) << "the state folder is made";
  EXPECT_EQ(StartFolder(state, kSaveFolderUse), Dir.File("mail"));
  EXPECT_EQ(StartFolder(state, kAttachmentsFolderUse), Dir.File("docs")) << "each dialog its own";

  ASSERT_EQ(::rmdir(Dir.File("mail").c_str()), 0);
  EXPECT_EQ(StartFolder(state, kSaveFolderUse), Dir.File("docs")) << "a folder no longer there is not used";
}

}  // namespace
}  // namespace tolvane
