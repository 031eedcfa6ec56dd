// SPDX-License-Identifier: GPL-3.0-or-later
// The files the programs write in one go (REPLIES, the INI file, a reply's
// header file, the display file), each under a disk that fills part-way
// through the write: the writer reports a problem of kind CannotWrite, and
// a file that is replaced stays as it was, with no temporary file left
// beside it. Folders, batches and the quoted edit file are appended or cut
// back by their own tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "area_fixture.h"
#include "byte_faults.h"
#include "common/file_io.h"
#include "recording_launcher.h"
#include "reply/batch.h"
#include "reply/reply_info.h"
#include "reply/reply_packet.h"

namespace tolvane {
namespace {

// Everything a write may need, in a fresh directory.
struct TScene {
  test::TAreaFixture Fixture;
  Settings Config;
  TBatchInfo Batches;
  test::TRecordingLauncher Launcher;
  std::unique_ptr<TGroup> Area;
  std::unique_ptr<TReplyInfo> Reply;

  // The file written, its bytes before (nothing: not there), and the write.
  std::string Path;
  std::optional<std::string> Before;
  std::function<TResult()> Write;
};

struct TWriteCase {
  const char* Name;
  bool KeepsTheOldFile;  // false: only the problem is promised (the file is shown, never sent)
  std::function<void(TScene&)> Set;
};

// The names in the scene's directory.
std::set<std::string> Names(const TScene& scene) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scene.Fixture.Dir.Path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

const std::vector<TWriteCase>& Cases() {
  static const std::vector<TWriteCase> cases = {
      {"REPLIES", true,
       [](TScene& s) {
         s.Config.WorkDir = s.Fixture.Dir.Path();
         s.Config.ReplyDir = s.Fixture.Dir.Path();
         s.Config.CompressCommand = "zip -j -q";
         s.Batches.SetBatchPaths(s.Config);
         s.Batches.NewsCount = 1;
         s.Batches.MailCount = 1;
         test::WriteFile(s.Batches.NewsBatch, test::Rnews("news"));
         test::WriteFile(s.Batches.MailBatch, test::Rnews("mail") + test::Rnews("more mail"));
         s.Launcher.Effect = [&s](const std::vector<std::string>&) {
           test::WriteFile(s.Fixture.Dir.File("REPLY.ZIP"), "PK");
         };
         s.Path = s.Fixture.Dir.File("REPLIES");
         s.Before = "RMAIL\tmail\tun\t12\n";
         // A file where the sent folders go keeps REPLIES in place after a packet.
         test::WriteFile(s.Fixture.Dir.File("sent"), "");
         s.Write = [&s] {
           TReplyPacketReport report;
           return BuildReplyPacket(s.Batches, s.Config, s.Launcher, kCompressBound, report);
         };
       }},
      {"the INI file", true,
       [](TScene& s) {
         s.Path = s.Fixture.Dir.File("tolvane.ini");
         s.Before = "; kept\n[KESP]\nEditor=vi\n[Other]\nKey=value\n";
         s.Config.IniPath = s.Path;
         s.Config.Editor = "emacs -nw";
         s.Config.Signature = s.Fixture.Dir.File(std::string(200, 's'));
         s.Write = [&s] { return SaveSettings(s.Config); };
       }},
      {"a reply's header file", true,
       [](TScene& s) {
         s.Reply = std::make_unique<TReplyInfo>(TReplyKind::News, s.Fixture.Dir.Path(), "comp.test");
         s.Reply->Subject = "Re: " + std::string(300, 'x');
         s.Reply->References = "<1@x> <2@x>";
         s.Path = s.Reply->HeaderFile;
         s.Write = [&s] { return s.Reply->WriteHeaderFile(); };
       }},
      {"a reply's header file written again", true,
       [](TScene& s) {
         s.Reply = std::make_unique<TReplyInfo>(TReplyKind::Mail, s.Fixture.Dir.Path());
         s.Reply->To = std::string(300, 't') + "@x";
         s.Path = s.Reply->HeaderFile;
         s.Before = "To: earlier@x\nSubject: earlier\n";
         s.Write = [&s] { return s.Reply->WriteHeaderFile(); };
       }},
      {"the display file", false,
       [](TScene& s) {
         s.Area = s.Fixture.IndexedArea("un", "#! rnews 1\nSubject: a\n\n" + std::string(5000, 'x') + "\n");
         s.Path = s.Fixture.Dir.File("message.tmp");
         s.Write = [&s] { return s.Area->Articles.At(0).Extract(*s.Area, s.Path); };
       }},
  };
  return cases;
}

// Sets the case up in a fresh scene, with the file's bytes from before.
void Prepare(const TWriteCase& c, TScene& scene) {
  c.Set(scene);
  if (scene.Before) test::WriteFile(scene.Path, *scene.Before);
}

TEST(WriteFaults, AWriteThatFillsTheDiskPartWayIsReportedAndReplacesNothing) {
  for (const TWriteCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    std::uint64_t whole = 0;
    {
      TScene scene;
      Prepare(c, scene);
      ASSERT_TRUE(scene.Write().Ok());
      whole = FileSize(scene.Path).value_or(0);
      ASSERT_GT(whole, 2u);
    }
    for (const std::uint64_t room : {std::uint64_t{0}, std::uint64_t{1}, whole / 2, whole - 1}) {
      SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(whole) + " bytes");
      TScene scene;
      Prepare(c, scene);
      const std::set<std::string> before = Names(scene);
      TResult written;
      {
        const test::TFileSizeLimit full(room);
        written = scene.Write();
      }
      ASSERT_TRUE(written.Failed());
      EXPECT_EQ(written.Problem().Kind, TProblemKind::CannotWrite);
      EXPECT_EQ(written.Problem().File, scene.Path);
      if (!c.KeepsTheOldFile) continue;
      EXPECT_EQ(Names(scene), before) << "nothing made, nothing left";
      if (scene.Before) {
        EXPECT_EQ(test::ReadFile(scene.Path), *scene.Before);
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
