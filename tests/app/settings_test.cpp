// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record and its INI file: where the file is, what loading
// fills in, and what a save writes and leaves alone.
#include "app/settings.h"
#include "app/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace tolvane {
namespace {

// Checks the settings record against real files in temporary directories. SetIniPath chooses the
// file, LoadSettings fills the record from it and SaveSettings writes the record back, in that
// order, since both of the latter work on the IniPath set before. Results are read from the file's
// bytes or through a second record, which stands for the next start of the program. Tables cover
// the choice of path, the defaults and the failures, and each failure is also checked for what it
// must leave untouched.
TEST(Settings, IniPathBesideTheProgram) {
  struct TCase {
    const char* Program;
    const char* Expected;
  };
  // The ending after the last dot of the file name is replaced, so my.tool.v2 becomes my.tool.ini.
  // A dot in a directory, as in /opt/a.b/tolvane, does not count, nor does the one that starts a
  // hidden name: both get .ini added at the end.
  const std::vector<TCase> cases = {
      {"/x/prog.exe", "/x/prog.ini"},          {"/opt/a.b/tolvane", "/opt/a.b/tolvane.ini"},
      {"/opt/my.tool.v2", "/opt/my.tool.ini"}, {"/x/prog.", "/x/prog.ini"},
      {"/x/.hidden", "/x/.hidden.ini"},        {"prog", "prog.ini"},
  };
  for (const TCase& c : cases) {
    Settings settings;
    SetIniPath(settings, c.Program);
    EXPECT_EQ(settings.IniPath, c.Expected) << c.Program;
  }
}

// "<dir>" in a path stands for the test's directory.
std::string InDir(const test::TTempDir& dir, std::string path) {
  // The 5 is the length of "<dir>". The mark counts only at the start of the text, so paths such
  // as /xdg/tolvane/tolvane.ini pass through as they are.
  if (path.starts_with("<dir>")) path.replace(0, 5, dir.Path());
  return path;
}

TEST(Settings, IniPlaceOfAnInstalledProgram) {
  struct TCase {
    const char* Name;
    const char* Program;  // inside the test's directory
    bool IniBeside;       // an INI file stands beside the program
    // Filled in the order XDG_CONFIG_HOME, HOME. The values are passed in rather than read from
    // the environment, so the rows do not depend on the user who runs the test.
    TXdgEnvironment Env;
    const char* Expected;
    bool InConfigDir;
  };
  // The INI beside the program comes first, then XDG_CONFIG_HOME, then HOME with .config, and
  // beside the program again when neither gives a directory. A relative path counts as unset for
  // both variables: with "conf" the choice falls to HOME, and with HOME set to "home" there is
  // nothing left to use.
  const std::vector<TCase> cases = {
      {"an INI beside the program is used", "bin/tolvane", true, {"/xdg", "/home/u"}, "<dir>/bin/tolvane.ini", false},
      {"only the last dot of the name counts",
       "bin.v2/tolvane.exe",
       true,
       {"/xdg", "/home/u"},
       "<dir>/bin.v2/tolvane.ini",
       false},
      {"without one, the XDG configuration directory",
       "bin/tolvane",
       false,
       {"/xdg", "/home/u"},
       "/xdg/tolvane/tolvane.ini",
       true},
      {"XDG_CONFIG_HOME ending in a separator",
       "bin/tolvane",
       false,
       {"/xdg/", "/home/u"},
       "/xdg/tolvane/tolvane.ini",
       true},
      {"XDG_CONFIG_HOME unset: ~/.config",
       "bin/tolvane",
       false,
       {"", "/home/u"},
       "/home/u/.config/tolvane/tolvane.ini",
       true},
      {"a relative XDG_CONFIG_HOME does not count",
       "bin/tolvane",
       false,
       {"conf", "/home/u"},
       "/home/u/.config/tolvane/tolvane.ini",
       true},
      {"no configuration directory at all: beside the program",
       "bin/tolvane",
       false,
       {"", "home"},
       "<dir>/bin/tolvane.ini",
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TTempDir dir;
    const std::string program = dir.File(c.Program);
    std::filesystem::create_directories(std::filesystem::path(program).parent_path());
    test::WriteFile(program, "");
    // Expected serves as the place to write to as well, which works because in the rows with
    // IniBeside the expected path is the one beside the program.
    if (c.IniBeside) test::WriteFile(InDir(dir, c.Expected), "[Preferences]\n");
    EXPECT_EQ(ChooseIniPath(program, c.Env), InDir(dir, c.Expected));
    Settings settings;
    SetIniPath(settings, program, c.Env);
    EXPECT_EQ(settings.IniPath, InDir(dir, c.Expected));
    // The path alone does not show which rule chose it: the flag is false both for an INI found
    // beside the program and for the fallback when there is no configuration directory.
    EXPECT_EQ(settings.IniInConfigDir, c.InConfigDir);
  }
}

// An installed program without an INI beside it: the first save makes the
// configuration directory, and the next start finds its settings there.
TEST(Settings, SaveIntoAFreshConfigDirAndReadItBack) {
  struct TCase {
    const char* Name;
    TXdgEnvironment Env;
    std::vector<std::string> Made;  // directories the save makes
  };
  // The rows differ in how much is missing: both the base directory and tolvane in it, or only the
  // latter. In the last row HOME is a directory whose .config is made beforehand, so one new level
  // is expected.
  const std::vector<TCase> cases = {
      {"~/.config missing", {"", "<dir>/home"}, {"<dir>/home/.config", "<dir>/home/.config/tolvane"}},
      {"XDG_CONFIG_HOME missing", {"<dir>/xdg", "<dir>/home"}, {"<dir>/xdg", "<dir>/xdg/tolvane"}},
      {"~/.config there already", {"", "<dir>/home/with-config"}, {"<dir>/home/with-config/.config/tolvane"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      std::filesystem::create_directories(dir.File("bin"));
      std::filesystem::create_directories(dir.File("home/with-config/.config"));
      const std::string program = dir.File("bin/tolvane");
      const TXdgEnvironment env{InDir(dir, c.Env.XdgConfigHome), InDir(dir, c.Env.Home)};

      Settings settings;
      SetIniPath(settings, program, env);
      // There is no file at this point, and loading must still succeed, because this is how a
      // first start looks.
      ASSERT_TRUE(LoadSettings(settings).Ok());
      settings.Editor = "vi";
      const TResult saved = SaveSettings(settings);
      ASSERT_TRUE(saved.Ok()) << saved.Problem().Describe();
      for (const std::string& made : c.Made) {
        struct stat st {};
        ASSERT_EQ(::stat(InDir(dir, made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        // The whole mode is compared, so the new directories must be open to their owner and to
        // nobody else.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
      }
      // An INI file beside the program would win over the configuration directory at the next
      // start, and the settings just saved would not be seen.
      EXPECT_FALSE(std::filesystem::exists(dir.File("bin/tolvane.ini")));

      Settings next;
      SetIniPath(next, program, env);
      EXPECT_EQ(next.IniPath, settings.IniPath);
      ASSERT_TRUE(LoadSettings(next).Ok());
      EXPECT_EQ(next.Editor, "vi");
    }();
  }
}

TEST(Settings, ConfigDirThatCannotBeMadeIsReported) {
  struct TCase {
    const char* Name;
    const char* XdgConfigHome;
    const char* Reported;  // the directory the problem names
  };
  // With XDG_CONFIG_HOME at a/b the save needs three levels: a, a/b and a/b/tolvane. It makes two
  // at most, the base directory and tolvane in it, so it stops at a/b, whose parent is missing,
  // and names that. In the other row the base is a plain file, which can hold no directory.
  const std::vector<TCase> cases = {
      {"a file where a directory must be", "<dir>/file", "<dir>/file"},
      {"more than two levels missing", "<dir>/a/b", "<dir>/a/b"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      test::WriteFile(dir.File("file"), "");
      Settings settings;
      SetIniPath(settings, dir.File("bin/tolvane"), {InDir(dir, c.XdgConfigHome), dir.Path()});
      ASSERT_TRUE(settings.IniInConfigDir);
      const TResult saved = SaveSettings(settings);
      ASSERT_TRUE(saved.Failed());
      EXPECT_EQ(saved.Problem().File, InDir(dir, c.Reported));
      // A failed save must not leave a part of the path behind, so the uppermost missing level is
      // looked for.
      EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
    }();
  }
}

// The expected text fixes the order of the keys too, so a new setting that is saved has to be
// added here in its place. DefaultSaveDir is missing from it because it is read but never written.
TEST(Settings, FirstSaveWithoutAFileWritesEveryKeyEmptyInOrder) {
  test::TTempDir dir;
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  ASSERT_TRUE(LoadSettings(settings).Ok());
  ASSERT_TRUE(SaveSettings(settings).Ok());
  EXPECT_EQ(test::ReadFile(settings.IniPath),
            "[Preferences]\nStartupDir=\nSignature=\nCompressCommand=\nWorkDir=\n"
            "Editor=\nViewer=\nReplyDir=\nQuoteString=\nKeepSentFolders=\nReadOnToUnread=\nKeepReadDays=\nName="
            "\nAddress=\nOrganization=\nAllHeaders=\nWrapLongLines=\nThreads=\nSortBy=\nUnreadOnly=\n");
}

TEST(Settings, LoadFillsEveryFieldWhole) {
  test::TTempDir dir;
  // At 111 characters this is far longer than the other values, so a load that cut values at some
  // short fixed length would show.
  const std::string longValue = "/very/long/" + std::string(100, 'd');
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  // The first section holds an Editor key that must be passed over, and the spelling of the
  // section and of two keys differs from the one a save uses, because letter case does not count.
  // The quotes around "> " keep its trailing blank, which would otherwise be trimmed.
  test::WriteFile(settings.IniPath,
                  "[Other]\nEditor=not this one\n"
                  "[preferences]\n"
                  "startupdir=/start\n"
                  "SIGNATURE = /home/u/.sig\n"
                  "DefaultSaveDir=/saved\n"
                  "CompressCommand=zip -j\n"
                  "WorkDir=" +
                      longValue +
                      "\n"
                      "Editor=vi\n"
                      "Viewer=less\n"
                      "ReplyDir=/replies\n"
                      "QuoteString=\"> \"\n"
                      "Name=Jörg Müller\n"
                      "Address=joerg@example.org\n"
                      "Organization=Tea, Inc.\n");
  ASSERT_TRUE(LoadSettings(settings).Ok());
  EXPECT_EQ(settings.StartupDir, "/start");
  EXPECT_EQ(settings.Signature, "/home/u/.sig");
  EXPECT_EQ(settings.DefaultSaveDir, "/saved");
  EXPECT_EQ(settings.CompressCommand, "zip -j");
  EXPECT_EQ(settings.WorkDir, longValue);
  // One key fills two fields: WorkDir is what this run uses, NextWorkDir what a save writes back.
  // A test that changes only one of them sees the other keep the loaded value.
  EXPECT_EQ(settings.NextWorkDir, longValue);
  EXPECT_EQ(settings.Editor, "vi");
  EXPECT_EQ(settings.Viewer, "less");
  EXPECT_EQ(settings.ReplyDir, "/replies");
  EXPECT_EQ(settings.QuoteString, "> ");
  EXPECT_EQ(settings.Name, "Jörg Müller");
  EXPECT_EQ(settings.Address, "joerg@example.org");
  EXPECT_EQ(settings.Organization, "Tea, Inc.");
}

// A NUL or another control character in a setting would cut a path short
// (a directory made at the cut place) or hide a word of a command: the key
// is named and not used, the other settings are.
TEST(Settings, ASettingWithAControlCharacterIsRefusedByName) {
  test::TTempDir dir;
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  // The length must be given because the text holds a NUL: built from the pointer alone, the
  // string would end after "/w". The 68 counts the bytes of all five lines and has to be changed
  // along with them.
  test::WriteFile(settings.IniPath, std::string("[Preferences]\nWorkDir=/w\0rk\nEditor=vi\x1b[0m\nViewer=less\n"
                                                "ReplyDir=/r\tx\n",
                                                68));
  const TResult loaded = LoadSettings(settings);
  ASSERT_TRUE(loaded.Failed());
  EXPECT_EQ(loaded.Problem().Kind, TProblemKind::Refused);
  EXPECT_EQ(loaded.Problem().File, settings.IniPath);
  // All three keys are told in one problem, so a user can mend them in one go. Characters count
  // from 1 within the value: in /w, NUL, rk the NUL is the third.
  for (const char* told : {"The setting WorkDir holds a NUL byte at character 3",
                           "The setting Editor holds the control character \\x1B at character 3",
                           "The setting ReplyDir holds the control character \\x09 at character 3"}) {
    EXPECT_NE(loaded.Problem().Text.find(told), std::string::npos) << loaded.Problem().Text;
  }
  // The refused value is dropped whole; keeping the part before the bad character would give /w, a
  // different directory.
  EXPECT_EQ(settings.NextWorkDir, "");
  EXPECT_EQ(settings.Editor, "");
  EXPECT_EQ(settings.ReplyDir, "");
  EXPECT_EQ(settings.Viewer, "less") << "the others are loaded";
  // The letter takes two bytes in UTF-8, both above 0x7F, so a check that took bytes as signed
  // numbers would wrongly see them as below the blank.
  EXPECT_TRUE(CheckSettingValue("Signature", "/home/ü/.sig").Ok()) << "UTF-8 is no control character";
}

TEST(Settings, LoadWithoutValuesGivesEmptyFields) {
  struct TCase {
    const char* Name;
    const char* Content;  // nullptr: no file; "<dir>": a directory in its place
    bool Problem;
  };
  const std::vector<TCase> cases = {
      {"no file", nullptr, false},
      {"no section Preferences", "[Other]\nEditor=vi\n", false},
      {"no keys", "[Preferences]\n; nothing here\n", false},
      {"a file that cannot be read", "<dir>", true},
  };
  for (const TCase& c : cases) {
    test::TTempDir dir;
    // The fields start out filled, so that one which LoadSettings forgot to clear would keep its
    // "x" and fail below. The list goes by the order of the members, with IniPath first; the two
    // view choices are set by name after it.
    Settings settings{
        dir.File("tolvane.ini"), "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    settings.AllHeaders = settings.WrapLongLines = "x";
    if (c.Content != nullptr && std::string_view(c.Content) == "<dir>") {
      // A directory under the file's name exists but cannot be read as a file. This holds for root
      // too, whom a file without read permission would not stop.
      std::filesystem::create_directory(settings.IniPath);
    } else if (c.Content != nullptr) {
      test::WriteFile(settings.IniPath, c.Content);
    }
    // A missing file, section or key is no problem, but a file that is there and cannot be read is
    // one. The fields must come out empty in both cases.
    EXPECT_EQ(LoadSettings(settings).Failed(), c.Problem) << c.Name;
    for (const std::string* field :
         {&settings.StartupDir, &settings.ReplyDir, &settings.WorkDir, &settings.NextWorkDir, &settings.Signature,
          &settings.DefaultSaveDir, &settings.Editor, &settings.Viewer, &settings.QuoteString,
          &settings.CompressCommand, &settings.Name, &settings.Address, &settings.Organization, &settings.AllHeaders,
          &settings.WrapLongLines}) {
      EXPECT_EQ(*field, "") << c.Name;
    }
  }
}

TEST(Settings, SaveChangesOnlyItsOwnKeys) {
  test::TTempDir dir;
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  // The file mixes what a save has to leave alone: a comment, another section with the same key,
  // odd letter case and blanks, a line that is no key, CR LF ends and a last line without one.
  const std::string before =
      "; written by hand\r\n"
      "[Window]\r\nEditor=not this one\r\n"
      "[PREFERENCES]\r\n"
      "  editor = vi  \r\n"
      "DefaultSaveDir=/saved\r\n"
      "QuoteString=\"> \"\r\n"
      "WorkDir=/old/work\r\n"
      "some line we do not know\r\n"
      "\r\n"
      "[Last]\r\nx=1";
  test::WriteFile(settings.IniPath, before);
  ASSERT_TRUE(LoadSettings(settings).Ok());

  // Keys with empty values are added, but nothing loaded is rewritten.
  ASSERT_TRUE(SaveSettings(settings).Ok());
  // These are the saved keys the file did not have, in the order of a first save. They go after
  // WorkDir, the last key of the section, and so before the unknown line, with the file's own CR
  // LF. Editor, QuoteString and WorkDir are not among them because their lines are there already.
  const std::string added =
      "StartupDir=\r\nSignature=\r\nCompressCommand=\r\nViewer=\r\nReplyDir=\r\nKeepSentFolders=\r\nReadOnToUnread="
      "\r\nKeepReadDays=\r\nName=\r\nAddress=\r\nOrganization=\r\nAllHeaders=\r\nWrapLongLines=\r\nThreads=\r\nSortBy="
      "\r\nUnreadOnly="
      "\r\n";
  const std::string unchanged =
      "; written by hand\r\n"
      "[Window]\r\nEditor=not this one\r\n"
      "[PREFERENCES]\r\n"
      "  editor = vi  \r\n"
      "DefaultSaveDir=/saved\r\n"
      "QuoteString=\"> \"\r\n"
      "WorkDir=/old/work\r\n" +
      added +
      "some line we do not know\r\n"
      "\r\n"
      "[Last]\r\nx=1";
  // The editor line still has its trailing blanks: its value reads the same as the one saved, so
  // the line is not written anew.
  EXPECT_EQ(test::ReadFile(settings.IniPath), unchanged);

  // WorkDir is saved from NextWorkDir; DefaultSaveDir never.
  settings.WorkDir = "/running/work";
  settings.NextWorkDir = "/next/work";
  settings.Editor = "emacs";
  settings.DefaultSaveDir = "/not/saved";
  ASSERT_TRUE(SaveSettings(settings).Ok());
  // Only two lines differ from the text before. The editor line keeps its indent and spelling but
  // loses the trailing blanks, as it is now really written. Neither /running/work nor /not/saved
  // shows up, and the keys added earlier are not added twice.
  const std::string changed =
      "; written by hand\r\n"
      "[Window]\r\nEditor=not this one\r\n"
      "[PREFERENCES]\r\n"
      "  editor = emacs\r\n"
      "DefaultSaveDir=/saved\r\n"
      "QuoteString=\"> \"\r\n"
      "WorkDir=/next/work\r\n" +
      added +
      "some line we do not know\r\n"
      "\r\n"
      "[Last]\r\nx=1";
  EXPECT_EQ(test::ReadFile(settings.IniPath), changed);
}

// The article window's view choices: short headers and wrapped lines
// unless the file says otherwise, and a choice made in the menu is written
// alone, before Save Settings.
TEST(Settings, ViewChoicesDefaultAndAreKeptAlone) {
  const struct {
    const char* Name;
    const char* AllHeaders;
    const char* WrapLongLines;
    bool All;
    bool Wrap;
  } cases[] = {
      {"unset", "", "", false, true},
      {"chosen", "1", "0", true, false},
      {"blanks around", " 1 ", " 0", true, false},
      {"other values mean the default", "yes", "no", false, true},
  };
  // Each choice has one value that changes it: 1 shows all headers and 0 stops the wrapping, with
  // blanks around them ignored. Anything else falls back to the default, so "no" still wraps.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Settings settings;
    settings.AllHeaders = c.AllHeaders;
    settings.WrapLongLines = c.WrapLongLines;
    EXPECT_EQ(ShowsAllHeaders(settings), c.All);
    EXPECT_EQ(WrapsLongLines(settings), c.Wrap);
  }

  test::TTempDir dir;
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  test::WriteFile(settings.IniPath, "[Preferences]\nEditor=vi\nWrapLongLines=1\n");
  ASSERT_TRUE(LoadSettings(settings).Ok());
  settings.Editor = "emacs";  // changed in Preferences, not yet saved
  SetViewChoice(settings.AllHeaders, true);
  SetViewChoice(settings.WrapLongLines, false);
  ASSERT_TRUE(SaveViewChoices(settings).Ok());
  // Editor stays vi although the record says emacs, since only the two view keys are written.
  // WrapLongLines was in the file and changes in its place; AllHeaders was not and goes after the
  // last key.
  EXPECT_EQ(test::ReadFile(settings.IniPath), "[Preferences]\nEditor=vi\nWrapLongLines=0\nAllHeaders=1\n");
  Settings again;
  again.IniPath = settings.IniPath;
  ASSERT_TRUE(LoadSettings(again).Ok());
  EXPECT_TRUE(ShowsAllHeaders(again));
  EXPECT_FALSE(WrapsLongLines(again));
}

// Saving through a symbolic link writes the file the link points to and
// leaves the link (and every link on the way) as it was.
TEST(Settings, SaveThroughASymbolicLinkKeepsTheLink) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Links;  // link -> target, inside the test's directory
    bool TargetExists;
  };
  // A relative target counts from the directory of the link that holds it, not from that of the
  // first link. In the fourth row conf/up.ini points to ../conf/real.ini, which leads up out of
  // conf and back to conf/real.ini; taken from the test's directory it would miss the file.
  const std::vector<TCase> cases = {
      {"a relative link into another directory", {{"tolvane.ini", "conf/real.ini"}}, true},
      {"an absolute link", {{"tolvane.ini", "<dir>/conf/real.ini"}}, true},
      {"a link to a link", {{"tolvane.ini", "middle.ini"}, {"middle.ini", "conf/real.ini"}}, true},
      {"a link from another directory back up",
       {{"tolvane.ini", "conf/up.ini"}, {"conf/up.ini", "../conf/real.ini"}},
       true},
      {"a link to a file not made yet", {{"tolvane.ini", "conf/real.ini"}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      std::filesystem::create_directory(dir.File("conf"));
      const std::string real = dir.File("conf/real.ini");
      if (c.TargetExists) test::WriteFile(real, "; mine\n[Preferences]\nEditor=vi\n");
      // The pair is copied, not bound by reference, because "<dir>" is replaced in the copy; the
      // table is const and its text is used again after the save.
      for (auto [link, target] : c.Links) {
        if (target.starts_with("<dir>")) target.replace(0, 5, dir.Path());
        std::filesystem::create_symlink(target, dir.File(link));
      }
      Settings settings;
      settings.IniPath = dir.File("tolvane.ini");
      ASSERT_TRUE(LoadSettings(settings).Ok());
      // A link whose target does not exist loads like a missing file: without a problem and with
      // an empty field.
      EXPECT_EQ(settings.Editor, c.TargetExists ? "vi" : "");
      settings.Editor = "emacs";
      const TResult saved = SaveSettings(settings);
      ASSERT_TRUE(saved.Ok()) << saved.Problem().Describe();

      for (auto [link, target] : c.Links) {
        if (target.starts_with("<dir>")) target.replace(0, 5, dir.Path());
        ASSERT_TRUE(std::filesystem::is_symlink(dir.File(link))) << link << " is no longer a link";
        EXPECT_EQ(std::filesystem::read_symlink(dir.File(link)).string(), target);
      }
      // Reads the target by its own path, without the links, to show that the new value really
      // arrived there.
      Settings reread;
      reread.IniPath = real;
      ASSERT_TRUE(LoadSettings(reread).Ok());
      EXPECT_EQ(reread.Editor, "emacs");
      if (c.TargetExists) {
        // Only the start is compared, because the save also adds the keys the file lacked after
        // the Editor line.
        EXPECT_TRUE(test::ReadFile(real).starts_with("; mine\n[Preferences]\nEditor=emacs\n"));
      }
      // Nothing left beside either file by the replacement.
      std::vector<std::string> names;
      // The listing covers conf as well as the top directory, since a temporary file could be left
      // beside the link or beside its target. The links appear under their own names.
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        names.push_back(entry.path().lexically_relative(dir.Path()).string());
      }
      std::vector<std::string> expected = {"conf", "conf/real.ini"};
      for (const auto& [link, target] : c.Links) expected.push_back(link);
      // Directory entries come in no fixed order, so both lists are sorted before they are
      // compared.
      std::sort(names.begin(), names.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(names, expected);
    }();
  }
}

// A settings file past 1 MiB (20 MB of empty lines once took 2 GB) is not
// read: the defaults hold, and Save Settings leaves it as it is, saying why.
TEST(Settings, AnOversizedFileIsNeitherReadNorWrittenOver) {
  test::TTempDir dir;
  Settings settings;
  settings.IniPath = dir.File("tolvane.ini");
  // The two lines before the filler take 24 bytes, so the file is 24 bytes over the limit. The key
  // stands at the start on purpose: a load that read up to the limit and then stopped would find
  // it.
  const std::string bytes = "[Preferences]\nEditor=vi\n" + std::string(kMaxIniBytes, '\n');
  test::WriteFile(settings.IniPath, bytes);
  const TResult loaded = LoadSettings(settings);
  ASSERT_TRUE(loaded.Failed());
  EXPECT_EQ(loaded.Problem().Kind, TProblemKind::Refused);
  EXPECT_EQ(settings.Editor, "") << "the defaults hold";
  settings.Editor = "emacs";
  const TResult saved = SaveSettings(settings);
  ASSERT_TRUE(saved.Failed());
  EXPECT_NE(saved.Problem().Text.find("larger than 1 MiB"), std::string::npos) << saved.Problem().Text;
  // Had the save written the record instead of refusing, the rest of the user's file would be
  // lost, so all the bytes are compared.
  EXPECT_EQ(test::ReadFile(settings.IniPath), bytes);

  // Taking the 24 bytes of the two lines off the filler gives a file of exactly kMaxIniBytes, the
  // largest that is still read.
  test::WriteFile(settings.IniPath, "[Preferences]\nEditor=vi\n" + std::string(kMaxIniBytes - 24, '\n'));
  EXPECT_TRUE(LoadSettings(settings).Ok()) << "a file of exactly the limit is read";
  EXPECT_EQ(settings.Editor, "vi");
}

TEST(Settings, SaveFailuresAreReportedAndHarmNothing) {
  struct TCase {
    const char* Name;
    const char* IniName;  // inside the test's directory
    bool IniIsDirectory;  // an unreadable file in its place
    const char* Signature;
  };
  // The first two rows fail because of the file, the last two because of the value. A missing
  // directory is not made here, unlike the XDG configuration directory. The line break would start
  // a section named Injected, and "it's" in double quotes holds both kinds of quote, so none is
  // left to go around it.
  const std::vector<TCase> cases = {
      {"a directory that does not exist", "missing/tolvane.ini", false, "/sig"},
      {"a file that cannot be read is not overwritten", "tolvane.ini", true, "/sig"},
      {"a value with a line break", "tolvane.ini", false, "/sig\n[Injected]"},
      {"a value that no quoting reads back", "tolvane.ini", false, "\"it's\""},
  };
  for (const TCase& c : cases) {
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      Settings settings;
      settings.IniPath = dir.File(c.IniName);
      settings.Signature = c.Signature;
      if (c.IniIsDirectory) std::filesystem::create_directory(settings.IniPath);
      // Noted before the save, so that the check below works for both kinds of row: where there
      // was no file none may appear, and the directory must still be there.
      const bool existed = std::filesystem::exists(settings.IniPath);
      const TResult problem = SaveSettings(settings);
      ASSERT_TRUE(problem.Failed()) << c.Name;
      EXPECT_EQ(problem.Problem().File, settings.IniPath) << c.Name;
      EXPECT_EQ(std::filesystem::exists(settings.IniPath), existed) << c.Name;
      EXPECT_EQ(std::filesystem::is_directory(settings.IniPath), c.IniIsDirectory) << c.Name;
    }();
  }
}

// An installed program with empty settings: its directories come from the
// XDG variables (or HOME), its commands are Debian's, and what the INI file
// says is used as written. Nothing of the defaults is saved.
TEST(Settings, EmptySettingsMeanTheDefaults) {
  const struct {
    const char* Name;
    TXdgEnvironment Env;
    const char* Data;  // DataDir
    const char* State;
  } kPlaces[] = {
      {"XDG variables", {"", "/home/u", "/xdg/data", "/xdg/state"}, "/xdg/data/tolvane", "/xdg/state/tolvane"},
      {"HOME alone", {"", "/home/u"}, "/home/u/.local/share/tolvane", "/home/u/.local/state/tolvane"},
      {"relative XDG variables do not count",
       {"", "/home/u", "data", "state"},
       "/home/u/.local/share/tolvane",
       "/home/u/.local/state/tolvane"},
      {"no HOME either", {"", "", "", ""}, "", ""},
  };
  for (const auto& row : kPlaces) {
    SCOPED_TRACE(row.Name);
    Settings settings;
    SetUserDirectories(settings, row.Env);
    EXPECT_EQ(settings.DataDir, row.Data);
    EXPECT_EQ(settings.StateDir, row.State);
  }

  test::TTempDir dir;
  const std::string ini = dir.File("tolvane.ini");
  const struct {
    const char* Name;
    const char* Ini;
    const char* WorkDir;  // "<data>" stands for the data directory
    const char* ReplyDir;
    const char* Editor;
  } kValues[] = {
      {"no INI file", nullptr, "<data>/work", "<data>/replies", "x-terminal-emulator -e sensible-editor"},
      {"empty values", "[Preferences]\nWorkDir=\nReplyDir=\nEditor=\n", "<data>/work", "<data>/replies",
       "x-terminal-emulator -e sensible-editor"},
      {"the current directory", "[Preferences]\nWorkDir=.\nReplyDir=.\n", ".", ".",
       "x-terminal-emulator -e sensible-editor"},
      {"written values", "[Preferences]\nWorkDir=/w\nReplyDir=/r\nEditor=vi\n", "/w", "/r", "vi"},
  };
  for (const auto& row : kValues) {
    SCOPED_TRACE(row.Name);
    // The rows share one directory, so the file that the row before has saved must go first, or
    // the row without an INI file would find one.
    std::filesystem::remove(ini);
    if (row.Ini != nullptr) test::WriteFile(ini, row.Ini);
    Settings settings;
    settings.IniPath = ini;
    // Only the data variable is given, so DataDir becomes /data/tolvane. It is set before the load
    // because the default working directory lies under it.
    SetUserDirectories(settings, {"", "", "/data", ""});
    ASSERT_TRUE(LoadSettings(settings).Ok());
    auto expected = [](std::string text) {
      if (text.starts_with("<data>")) text.replace(0, 6, "/data/tolvane");
      return text;
    };
    // After the load WorkDir itself holds the default, while the reply directory and the commands
    // are asked of functions that put the default in place of an empty setting. A value of "." is
    // not empty and is used as it stands.
    EXPECT_EQ(settings.WorkDir, expected(row.WorkDir));
    EXPECT_EQ(ReplyDirectory(settings), expected(row.ReplyDir));
    EXPECT_EQ(EditorCommand(settings), row.Editor);
    EXPECT_EQ(ViewerCommand(settings), "x-terminal-emulator -e sensible-pager");
    EXPECT_EQ(CompressCommandLine(settings), "zip -j");

    // Save Settings writes what the file said, never a default.
    ASSERT_TRUE(SaveSettings(settings).Ok());
    TIniFile saved;
    ASSERT_TRUE(saved.Load(ini).Ok());
    // An expected value that starts with "<" is a default, and for it the key must be empty in the
    // file; "." and "/w" were written by the user and must come back. A default that was saved
    // would hold from then on, even if the data directory changed.
    EXPECT_EQ(saved.Get("Preferences", "WorkDir"), std::string(row.WorkDir).starts_with("<") ? "" : row.WorkDir);
    EXPECT_EQ(saved.Get("Preferences", "Viewer"), "");
  }
}

TEST(Settings, ReadMarkSettingsReadTheirDefaultsFromEmptyOrBadValues) {
  struct TCase {
    const char* ReadOn;
    bool ReadsOn;
    const char* Days;
    int KeepDays;
  };
  // Only 0, with or without blanks, turns reading on off. For the days a 0 is a number of its own
  // and not a missing value, while -1 and 12x give the default of 180: a number with other
  // characters after it is refused whole and not read as 12.
  const TCase cases[] = {
      {"", true, "", 180},    {"0", false, "30", 30},   {" 0 ", false, "0", 0},
      {"1", true, "-1", 180}, {"no", true, "12x", 180},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.ReadOn) + "/" + c.Days);
    Settings settings;
    settings.ReadOnToUnread = c.ReadOn;
    settings.KeepReadDays = c.Days;
    EXPECT_EQ(ReadsOnToUnread(settings), c.ReadsOn);
    EXPECT_EQ(KeepReadMarkDays(settings), c.KeepDays);
  }
}

}  // namespace
}  // namespace tolvane
