// SPDX-License-Identifier: GPL-3.0-or-later
// Preparing a message: the reply rules for subject, recipient, groups and
// references, the header file, the editor's arguments and the temporary
// files' lifetime.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/settings.h"
#include "area_fixture.h"
#include "byte_faults.h"
#include "common/file_io.h"
#include "recording_launcher.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// Follows a message from the answered article to the files the user edits. Most tests index a
// small article in a temporary area and let StartMessage build a TReplyDraft: its Reply record
// holds the header values and file names, Quote tells whether the article was quoted into the edit
// file, and Leftovers how older files were set aside. WriteHeaderFile and RunEditor then work from
// that record, and its destructor deletes both temporary files. File failures are brought about on
// purpose, to check which values survive and that no partial quote stays behind.
std::string Article(const std::string& headers, const std::string& body = "body\n") {
  return "#! rnews 1\n" + headers + "\n" + body;
}

// Runs each header set through StartMessage both as a mail reply and as a follow-up and expects
// the same values. The record is filled with recipient and groups for either kind; which of them
// is written is decided later, with the header file.
TEST(ReplyInfo, ReplyRules) {
  struct TCase {
    const char* Name;
    std::string Headers;
    std::string Subject, To, Groups, References;
  };
  // IDs of 28 bytes, " <middle-100@example.invalid>" and on, each with its blank.
  auto middles = [](int first, int last) {
    std::string ids;
    for (int n = first; n <= last; ++n) ids += " <middle-" + std::to_string(n) + "@example.invalid>";
    return ids;
  };
  const std::string many = "<first@x>" + middles(100, 199) + " <c@x> <d@x>";
  // 12 + 9 + 100 * 29 + 3 * 6 = 2939 bytes with the new ID; dropping the 67
  // IDs after the first gives 996, the first length within 998.
  const std::string trimmed = "<first@x>" + middles(167, 199) + " <c@x> <d@x> <e@x>";
  // A case without Newsgroups falls back to the area's name, comp.test. The prefix check is exact
  // about letter case, so "RE:" gets another "Re:" in front. A From with an opening bracket and no
  // closing one gives no recipient at all, where one without brackets is taken whole. In the
  // trimming case 33 of the middle IDs stay; a 34th would bring the line from 996 to 1025 bytes.
  const std::vector<TCase> cases = {
      {"subject gets Re:", "Subject: Hello\n", "Re: Hello", "", "comp.test", ""},
      {"Re: stays", "Subject: Re: Hello\n", "Re: Hello", "", "comp.test", ""},
      {"Re: without blank stays", "Subject: Re:Hello\n", "Re:Hello", "", "comp.test", ""},
      {"RE: is not Re:", "Subject: RE: Hello\n", "Re: RE: Hello", "", "comp.test", ""},
      {"no subject stays empty", "From: a\n", "", "a", "comp.test", ""},
      {"Reply-To wins over From", "From: Bob <bob.y>\nReply-To: Jane <jane.x>\n", "", "Jane <jane.x>", "comp.test", ""},
      {"From with its name", "From: Bob <bob.y>\n", "", "Bob <bob.y>", "comp.test", ""},
      {"From without brackets is whole", "From: bob.y (Bob)\n", "", "bob.y (Bob)", "comp.test", ""},
      {"From with an open bracket gives nobody", "From: Bob <bob.y\n", "", "", "comp.test", ""},
      {"an empty Reply-To leaves From", "Reply-To: \nFrom: Bob <bob.y>\n", "", "Bob <bob.y>", "comp.test", ""},
      {"several Reply-To addresses", "From: Bob <bob.y>\nReply-To: Jane <jane.x>, Joe <joe.x>\n", "",
       "Jane <jane.x>, Joe <joe.x>", "comp.test", ""},
      {"several From addresses", "From: \"Doe, Jane\" <jane.x>, Bob <bob.y>\n", "",
       "\"Doe, Jane\" <jane.x>, Bob <bob.y>", "comp.test", ""},
      {"a From name with a comma is quoted", "From: Doe, Jane <jane.x>\n", "", "\"Doe, Jane\" <jane.x>", "comp.test",
       ""},
      {"an encoded name decoded, quoted for its comma", "From: =?UTF-8?Q?M=C3=BCller=2C_J=C3=B6rg?= <j@x>\n", "",
       "\"Müller, Jörg\" <j@x>", "comp.test", ""},
      {"Followup-To wins over Newsgroups", "Newsgroups: a.b,c.d\nFollowup-To: c.d\n", "", "", "c.d", ""},
      {"Newsgroups", "Newsgroups: a.b,c.d\n", "", "", "a.b,c.d", ""},
      {"Message-ID alone keeps the leading blank", "Message-ID: <2.x>\n", "", "", "comp.test", " <2.x>"},
      {"References and Message-ID", "References: <1.x>\nMessage-ID: <2.x>\n", "", "", "comp.test", "<1.x> <2.x>"},
      {"References without Message-ID are dropped", "References: <1.x>\n", "", "", "comp.test", ""},
      {"too long References are trimmed", "References: " + many + "\nMessage-ID: <e@x>\n", "", "", "comp.test",
       trimmed},
  };
  for (const auto& c : cases) {
    for (const TReplyKind kind : {TReplyKind::Mail, TReplyKind::News}) {
      test::TAreaFixture fixture;
      auto area = fixture.IndexedArea("un", Article(c.Headers));
      // Position 0 is the only article in the area.
      const TReplyDraft draft = StartMessage(kind, fixture.Dir.Path(), area.get(), 0);
      const TReplyInfo& reply = *draft.Reply;
      SCOPED_TRACE(std::string(c.Name) + (kind == TReplyKind::Mail ? ", mail" : ", news"));
      EXPECT_TRUE(draft.Quote.Ok());
      EXPECT_EQ(reply.Kind, kind);
      EXPECT_EQ(reply.Subject, c.Subject);
      EXPECT_EQ(reply.To, c.To);
      EXPECT_EQ(reply.Groups, c.Groups);
      EXPECT_EQ(reply.References, c.References);
    }
  }
}

// Followup-To "poster" is the author asking for answers by mail, not a
// group: a follow-up goes to Newsgroups, and the record says so for the
// dialog to tell the user.
TEST(ReplyInfo, FollowupToPoster) {
  struct TCase {
    const char* Name;
    std::string Headers;
    std::string Groups;
    bool AskedForMail;
  };
  // The word has to match as a whole once blanks are trimmed: "posters" is an ordinary group and
  // leaves the flag unset. If there is no Newsgroups to go back to, the area's name serves, as it
  // does without any Followup-To.
  const std::vector<TCase> cases = {
      {"poster takes Newsgroups", "Newsgroups: a.b,c.d\nFollowup-To: poster\n", "a.b,c.d", true},
      {"in any letter case, blanks trimmed", "Newsgroups: a.b\nFollowup-To:  Poster \t\n", "a.b", true},
      {"without Newsgroups the area name", "Followup-To: POSTER\n", "comp.test", true},
      {"a group named like it is a group", "Newsgroups: a.b\nFollowup-To: posters\n", "posters", false},
      {"no Followup-To", "Newsgroups: a.b\n", "a.b", false},
  };
  for (const TCase& c : cases) {
    // The flag describes the answered article, not the kind of reply, so it is expected for mail
    // as well.
    for (const TReplyKind kind : {TReplyKind::Mail, TReplyKind::News}) {
      SCOPED_TRACE(std::string(c.Name) + (kind == TReplyKind::Mail ? ", mail" : ", news"));
      test::TAreaFixture fixture;
      auto area = fixture.IndexedArea("un", Article(c.Headers));
      const TReplyDraft draft = StartMessage(kind, fixture.Dir.Path(), area.get(), 0);
      EXPECT_TRUE(draft.Quote.Ok());
      EXPECT_EQ(draft.Reply->Groups, c.Groups);
      EXPECT_EQ(draft.Reply->AuthorAskedForMail, c.AskedForMail);
    }
  }
}

// Two rules meet here. A comma outside quotes, comments and angle brackets splits the value, and
// if each piece holds an address the result is their list. Otherwise the value is treated as one:
// from the first opening to the last closing bracket, or whole if it has none.
TEST(ReplyInfo, ExtractAddress) {
  struct TCase {
    const char* Name;
    std::string Value;
    std::string Address;
  };
  // "Smith, John <j@x>" shows the choice: the piece "Smith" holds no address, so the comma belongs
  // to the name and the result is j@x. In "a <x>, " the piece behind the comma is empty, which
  // leads to the single rule as well and gives x.
  const std::vector<TCase> cases = {
      {"the address in angle brackets", "John Doe <jdoe>\n", "jdoe"},
      {"without brackets the whole value", "jdoe (John Doe)", "jdoe (John Doe)"},
      {"no closing bracket gives nobody", "John <jdoe", ""},
      {"first opening to last closing bracket", "Al <al> or <bo>", "al> or <bo"},
      {"a line feed alone", "\n", ""},
      {"several addresses go to all of them", "a <x>, b <y>\n", "x, y"},
      {"a bracketed and a bare address", "Ann <a@x>, b@y", "a@x, b@y"},
      {"bare addresses", "x@a, y@b (Y)", "x@a, y@b (Y)"},
      {"a comma in a quoted name does not split", "\"Smith, John\" <j@x>", "j@x"},
      {"a comma in a quoted name, then another address", "\"Smith, John\" <j@x>, b <y>", "j@x, y"},
      {"an escaped quote does not end the quoted name", "\"a \\\" b, c\" <x>, d <y>", "x, y"},
      {"a comma in a comment does not split", "(Smith, John) <j@x>, b <y>", "j@x, y"},
      {"a comma in angle brackets does not split", "a <x,y>, b <z>", "x,y, z"},
      {"a name with a comma holds one address", "Smith, John <j@x>", "j@x"},
      {"a piece without an address keeps the single rule", "a <x>, ", "x"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ExtractAddress(c.Value), c.Address) << c.Value;
  }
}

// The limit is 998 bytes for the whole line, with the 12 of "References: " counted in. IDs are
// dropped from the second onwards until the line fits, so the start of the thread and its latest
// messages remain.
TEST(ReplyInfo, ReferencesTrimming) {
  // IDs of 98 bytes: with blanks, ten of them make a 12 + 989 byte line.
  auto id = [](int n) { return "<" + std::to_string(100 + n) + std::string(91, 'x') + "@x>"; };
  // Puts one blank between the IDs and none in front, the form a References value has when it
  // needs no trimming.
  auto join = [&](std::initializer_list<int> ns) {
    std::string out;
    for (const int n : ns) out += (out.empty() ? "" : " ") + id(n);
    return out;
  };
  const std::string nine = join({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Nine IDs make 9 * 98 + 8 = 890 bytes; the field name, a blank and the new ID bring that to
  // 1001. Dropping one ID and its blank saves 99, so a single drop is enough.
  EXPECT_EQ(12 + nine.size() + 1 + id(10).size(), 1001u);

  EXPECT_EQ(ReplyReferences(join({1, 2, 3}), id(4)), join({1, 2, 3, 4})) << "short values stay";
  EXPECT_EQ(ReplyReferences("", id(1)), " " + id(1)) << "the leading blank stays";
  EXPECT_EQ(ReplyReferences(nine, id(10)), join({1, 3, 4, 5, 6, 7, 8, 9, 10}))
      << "one byte over drops only the second ID";
  const std::string fits = nine.substr(0, nine.size() - 6) + "@x>";  // three bytes shorter: 998 in all
  // Guards the test's own numbers: the case is worth something only if the line has exactly the
  // longest permitted length.
  EXPECT_EQ(12 + fits.size() + 1 + id(10).size(), 998u);
  EXPECT_EQ(ReplyReferences(fits, id(10)), fits + " " + id(10)) << "998 bytes fit";

  // An ID longer than the limit by itself, so no amount of dropping makes the line fit. Trimming
  // has to stop at the first and the last three, here after IDs 2, 3 and 4 are gone.
  const std::string huge(2000, 'h');
  EXPECT_EQ(ReplyReferences("<" + huge + "> " + join({2, 3, 4, 5, 6}), id(7)), "<" + huge + "> " + join({5, 6, 7}))
      << "the first and the last three stay even when still too long";
  // With the new ID there are four, and the first plus the last three is already the whole list,
  // so nothing can go.
  const std::string longLast = join({1, 2}) + " <" + huge + ">";
  EXPECT_EQ(ReplyReferences(longLast, id(3)), longLast + " " + id(3)) << "four IDs are never trimmed";
  EXPECT_EQ(ReplyReferences(nine, ""), "") << "no Message-ID";
}

// The article with subject B comes first in the file and A second, yet position 0 gives A. The
// position counts in the area's order by subject, and a caller must not take it for the place in
// the file.
TEST(ReplyInfo, ReplyQuotesTheArticleAtThePositionInSubjectOrder) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", Article("From: Bob <bob.y>\nSubject: B\n", "about b\n") +
                                            Article("From: Ann <ann.z>\nSubject: A\n", "about a\n\nmore\n"));
  const TReplyDraft draft = StartMessage(TReplyKind::News, fixture.Dir.Path(), area.get(), 0);
  const TReplyInfo& reply = *draft.Reply;
  EXPECT_TRUE(draft.Quote.Ok());
  EXPECT_EQ(reply.Subject, "Re: A");
  EXPECT_EQ(reply.To, "Ann <ann.z>");
  EXPECT_EQ(reply.EditFile, fixture.Dir.File("edit.tmp"));
  EXPECT_EQ(reply.HeaderFile, fixture.Dir.File("header.tmp"));
  // The blank line of the article gets its mark too, a > followed by a blank, so the quote has no
  // gaps. The name in the first line is the whole From value with its address.
  EXPECT_EQ(test::ReadFile(reply.EditFile), "Ann <ann.z> writes:\n> about a\n> \n> more\n");
}

TEST(ReplyInfo, ReplyThatCannotQuoteFallsBack) {
  // The article has a value for each field that the fallback leaves blank, and a group other than
  // comp.test, so anything taken from it by mistake would show.
  const std::string bytes = Article("From: a\nSubject: s\nNewsgroups: g\nMessage-ID: <1@x>\n");
  // What remains is the state of a new message: empty fields and the area's name as the group. The
  // record exists even then, so the caller can go on with it.
  auto expectFallback = [](const TReplyDraft& draft, const char* what) {
    SCOPED_TRACE(what);
    const TReplyInfo& reply = *draft.Reply;
    EXPECT_TRUE(draft.Quote.Failed());
    EXPECT_EQ(reply.Subject, "");
    EXPECT_EQ(reply.To, "");
    EXPECT_EQ(reply.Groups, "comp.test");
    EXPECT_EQ(reply.References, "");
  };
  {
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    // Removed only after indexing, so the area still lists an article whose file is gone.
    ASSERT_EQ(::unlink(area->FileName.c_str()), 0);
    const TReplyDraft draft = StartMessage(TReplyKind::Mail, fixture.Dir.Path(), area.get(), 0);
    expectFallback(draft, "message file gone");
    EXPECT_EQ(draft.Quote.Problem().File, area->FileName);
    EXPECT_FALSE(FileExists(draft.Reply->EditFile));
  }
  {
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    // The working directory does not exist, so the edit file can't be opened at all. The header
    // values stay blank here too, unlike in ACutQuoteLeavesNoEditFile, where the file can be made
    // but not filled.
    const TReplyDraft draft = StartMessage(TReplyKind::News, fixture.Dir.File("missing"), area.get(), 0);
    expectFallback(draft, "edit file cannot be created");
    EXPECT_EQ(draft.Quote.Problem().File, fixture.Dir.File("missing/edit.tmp"));
  }
  {
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    // The area holds one article, so 1 is the first position past its end.
    const TReplyDraft draft = StartMessage(TReplyKind::News, fixture.Dir.Path(), area.get(), 1);
    expectFallback(draft, "no article at the position");
  }
}

// A text left from an earlier session may be the user's only copy, so starting any message renames
// it and does not overwrite it.
TEST(ReplyInfo, LeftoverTemporaryFilesAreSetAsideForEveryKind) {
  struct TCase {
    const char* Name;
    TReplyKind Kind;
    bool Reply;
  };
  for (const TCase& c : {TCase{"new mail", TReplyKind::Mail, false}, TCase{"new article", TReplyKind::News, false},
                         TCase{"mail reply", TReplyKind::Mail, true}, TCase{"follow-up", TReplyKind::News, true}}) {
    SCOPED_TRACE(c.Name);
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", Article("From: a\nSubject: s\n", "new body\n"));
    test::WriteFile(fixture.Dir.File("edit.tmp"), "old text the user wrote\n");
    test::WriteFile(fixture.Dir.File("header.tmp"), "To: old.rcpt\nSubject: old\n");
    // Just one older copy is kept: the .old file from before gives way to the newer leftover.
    test::WriteFile(fixture.Dir.File("edit.tmp.old"), "older still\n");
    const TReplyDraft draft =
        StartMessage(c.Kind, fixture.Dir.Path(), c.Reply || c.Kind == TReplyKind::News ? area.get() : nullptr,
                     c.Reply ? std::optional<std::size_t>(0) : std::nullopt);
    EXPECT_TRUE(draft.Leftovers.Ok());
    EXPECT_EQ(test::ReadFile(fixture.Dir.File("edit.tmp.old")), "old text the user wrote\n");
    EXPECT_EQ(test::ReadFile(fixture.Dir.File("header.tmp.old")), "To: old.rcpt\nSubject: old\n");
    // StartMessage leaves the header file to WriteHeaderFile, so after the old one is set aside
    // there is none.
    EXPECT_FALSE(FileExists(draft.Reply->HeaderFile));
    if (c.Reply) {
      EXPECT_EQ(test::ReadFile(draft.Reply->EditFile), "a writes:\n> new body\n");
    } else {
      EXPECT_FALSE(FileExists(draft.Reply->EditFile)) << "the old text is not the new message's body";
    }
  }

  // A leftover that cannot be renamed is named, and stays where it is.
  test::TTempDir dir;
  test::WriteFile(dir.File("edit.tmp"), "old text\n");
  // A directory under the target name makes the rename fail, as a file can't replace a directory.
  ASSERT_EQ(::mkdir(dir.File("edit.tmp.old").c_str(), 0700), 0);
  test::WriteFile(dir.File("edit.tmp.old/x"), "");
  const TReplyDraft draft = StartMessage(TReplyKind::Mail, dir.Path(), nullptr, std::nullopt);
  ASSERT_TRUE(draft.Leftovers.Failed());
  EXPECT_EQ(draft.Leftovers.Problem().File, dir.File("edit.tmp"));
  // With the rename refused, the old text must still be there in full; starting a message must not
  // cost the user what was written before.
  EXPECT_EQ(test::ReadFile(dir.File("edit.tmp")), "old text\n");
}

// A quote cut short: the edit file cannot be written whole, the article
// cannot be read whole, or the article cannot be reached. The reply must say
// that it starts without the quoted article, and no part of the quote may
// stay on disk, where it could be sent unnoticed; the header values read
// before the failure still serve.
TEST(ReplyInfo, ACutQuoteLeavesNoEditFile) {
  std::string body;
  // Long enough that the quote can be stopped at several places: in its first bytes, after 4096
  // bytes and just before its end.
  for (int i = 0; i < 2000; ++i) body += "line " + std::to_string(i) + " of a long article\n";
  const std::string bytes = Article("From: Ann <ann.z>\nSubject: long\n", body);
  // The offset at which the body starts, behind the empty line that ends the headers.
  const std::size_t headers = bytes.find("\n\n") + 2;
  std::size_t whole = 0;
  {
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    const TReplyDraft draft = StartMessage(TReplyKind::Mail, fixture.Dir.Path(), area.get(), 0);
    ASSERT_TRUE(draft.Quote.Ok());
    // Measured in a run without faults, because the quote is longer than the article's body: it
    // has the line naming the author and a mark on each line.
    whole = test::ReadFile(draft.Reply->EditFile).size();
  }
  // The case with room for 4096 bytes cuts the quote only if the whole is longer than that.
  ASSERT_GT(whole, 4096u);

  struct TCase {
    const char* Name;
    std::optional<std::uint64_t> EditRoom;  // bytes the edit file may take
    std::optional<std::size_t> Readable;    // bytes of the message file read before a read error
    bool Unreachable;                       // the article's offset cannot be sought to
    TProblemKind Kind;
    std::string To, Subject;  // what the reply takes from the headers read
  };
  // Write failures leave To and Subject intact because the headers were read by then. A read error
  // right before "Subject:" leaves To alone, and an article that can't be reached leaves neither.
  // The case one byte short would slip through if the last write or the closing of the file went
  // unchecked.
  const std::vector<TCase> cases = {
      {"no room for the edit file", 0, std::nullopt, false, TProblemKind::CannotWrite, "Ann <ann.z>", "Re: long"},
      {"room for 5 bytes", 5, std::nullopt, false, TProblemKind::CannotWrite, "Ann <ann.z>", "Re: long"},
      {"room for 4096 bytes", 4096, std::nullopt, false, TProblemKind::CannotWrite, "Ann <ann.z>", "Re: long"},
      {"one byte short", whole - 1, std::nullopt, false, TProblemKind::CannotWrite, "Ann <ann.z>", "Re: long"},
      {"a read error after the From line", std::nullopt, bytes.find("Subject:"), false, TProblemKind::CannotRead,
       "Ann <ann.z>", ""},
      {"a read error in the body", std::nullopt, headers + 1000, false, TProblemKind::CannotRead, "Ann <ann.z>",
       "Re: long"},
      {"a read error before the last line", std::nullopt, bytes.size() - 5, false, TProblemKind::CannotRead,
       "Ann <ann.z>", "Re: long"},
      {"the article cannot be reached", std::nullopt, std::nullopt, true, TProblemKind::CannotRead, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    // Declared outside the if, so that the failing source is still there when StartMessage reads
    // from it.
    std::optional<test::TFailingReadBytes> failing;
    if (c.Readable) {
      failing.emplace(bytes, *c.Readable);
      area->FileName = failing->Path();
      // Another file stands in for the one indexed, on purpose.
      test::TGroupAccess::ForgetIndexedFile(*area);
      // The article sits at another offset in the substitute file, so the index entry has to be
      // moved along with the file name.
      area->Articles.At(0).Offset = failing->Offset(area->Articles.At(0).Offset);
    }
    // An offset no file can be sought to (it is negative as a file offset).
    if (c.Unreachable) area->Articles.At(0).Offset = std::uint64_t{1} << 63;

    // Held as an optional so that the draft can be made while the size limit is in force and
    // looked at after it is gone.
    std::optional<TReplyDraft> draft;
    {
      std::optional<test::TFileSizeLimit> limit;
      // Put in place only now, after the fixture has written its own files, which the limit must
      // not touch.
      if (c.EditRoom) limit.emplace(*c.EditRoom);
      draft.emplace(StartMessage(TReplyKind::Mail, fixture.Dir.Path(), area.get(), 0));
    }
    const TReplyInfo& reply = *draft->Reply;
    EXPECT_TRUE(draft->Quote.Failed());
    // Problem() is asked for only after a failure; the check above records a failure without
    // ending the test.
    if (draft->Quote.Failed()) {
      const TProblem& problem = draft->Quote.Problem();
      EXPECT_EQ(problem.Kind, c.Kind);
      // The problem names the file that caused it: the edit file when writing failed, the message
      // file when reading failed.
      EXPECT_EQ(problem.File, c.Kind == TProblemKind::CannotWrite ? reply.EditFile : area->FileName);
      // An edit file that cannot be written ends the composition; a quote
      // that cannot be read lets the reply go on without it.
      EXPECT_EQ(draft->EditFileFailed(), c.Kind == TProblemKind::CannotWrite);
      EXPECT_EQ(problem.Text.ends_with("(the reply starts without the quoted article)"),
                c.Kind != TProblemKind::CannotWrite)
          << problem.Text;
    }
    // The main point of the test: whatever part of the quote was written is deleted again, for a
    // failed read as well as for a failed write.
    EXPECT_FALSE(FileExists(reply.EditFile));
    EXPECT_EQ(reply.To, c.To);
    EXPECT_EQ(reply.Subject, c.Subject);
  }
}

// Building a record only works out its values and the two file names. The files appear later, when
// StartMessage quotes an article or WriteHeaderFile is called.
TEST(ReplyInfo, NewMessagesWriteNothing) {
  test::TTempDir dir;
  const TReplyInfo mail(TReplyKind::Mail, dir.Path());
  EXPECT_EQ(mail.Kind, TReplyKind::Mail);
  // Joined into one string, which is empty only if each of the four is.
  EXPECT_EQ(mail.Subject + mail.To + mail.Groups + mail.References, "");
  EXPECT_EQ(mail.HeaderFile, dir.File("header.tmp"));
  EXPECT_EQ(mail.EditFile, dir.File("edit.tmp"));
  const TReplyInfo news(TReplyKind::News, dir.Path(), "comp.test");
  EXPECT_EQ(news.Groups, "comp.test");
  EXPECT_EQ(news.Subject + news.To + news.References, "");
  EXPECT_FALSE(FileExists(news.HeaderFile));
  EXPECT_FALSE(FileExists(news.EditFile));

  // The names come out without a leading slash; joining with one would point them at the root
  // directory.
  const TReplyInfo here(TReplyKind::Mail, "");
  EXPECT_EQ(here.HeaderFile, "header.tmp") << "an empty working directory is the current one";
  EXPECT_EQ(here.EditFile, "edit.tmp");
}

// To or Newsgroups and the Subject are written even when empty, so the user finds a line to fill
// in. From, Cc, In-Reply-To, References and Organization appear only with a value. A news header
// leaves the recipient out although the record has one.
TEST(ReplyInfo, HeaderFileLines) {
  struct TCase {
    const char* Name;
    TReplyKind Kind;
    std::string To, Groups, References;
    std::string Expected;
    // Sets the fields only some cases need; by default it changes nothing.
    std::function<void(TReplyInfo&)> More = [](TReplyInfo&) {};
  };
  // 12 IDs of 16 bytes: 12 + 12 * 17 - 1 = 215 bytes on one line.
  std::string long12;
  for (int n = 10; n < 22; ++n) long12 += (n > 10 ? " <id-" : "<id-") + std::to_string(n) + "@example.x>";
  // The two blanks in "References:  <1@x>" come from the value's own leading blank, which is kept.
  // In the folded case an ID has 17 bytes: three fill the first line to 12 + 3 * 17 + 2 = 65, and
  // a fourth would make 83. The lines after it hold four each, 72 bytes with the blank in front.
  const std::vector<TCase> cases = {
      {"mail has References too", TReplyKind::Mail, "bob.y", "g", "<1@x>",
       "To: bob.y\nSubject: Re: s\nReferences: <1@x>\n"},
      {"empty values are written", TReplyKind::Mail, "", "", "", "To: \nSubject: Re: s\n"},
      {"news without References has two lines", TReplyKind::News, "bob.y", "a.b", "",
       "Newsgroups: a.b\nSubject: Re: s\n"},
      {"news with References", TReplyKind::News, "", "a.b", " <1@x>",
       "Newsgroups: a.b\nSubject: Re: s\nReferences:  <1@x>\n"},
      {"a mail reply to all, with the identity", TReplyKind::Mail, "Ann <a@x>", "g", "<0@x> <1@x>",
       "From: Bob <b@y>\nTo: Ann <a@x>\nCc: c@x\nSubject: Re: s\nIn-Reply-To: <1@x>\nReferences: <0@x> <1@x>\n"
       "Organization: Tea, Inc.\n",
       [](TReplyInfo& reply) {
         reply.From = "Bob <b@y>";
         reply.Cc = "c@x";
         reply.InReplyTo = "<1@x>";
         reply.Organization = "Tea, Inc.";
       }},
      {"news with the identity", TReplyKind::News, "", "a.b", "", "From: b@y\nNewsgroups: a.b\nSubject: Re: s\n",
       [](TReplyInfo& reply) { reply.From = "b@y"; }},
      {"long References folded between IDs", TReplyKind::News, "", "a.b", long12,
       "Newsgroups: a.b\nSubject: Re: s\nReferences: <id-10@example.x> <id-11@example.x> <id-12@example.x>\n"
       " <id-13@example.x> <id-14@example.x> <id-15@example.x> <id-16@example.x>\n"
       " <id-17@example.x> <id-18@example.x> <id-19@example.x> <id-20@example.x>\n"
       " <id-21@example.x>\n"},
  };
  for (const auto& c : cases) {
    test::TTempDir dir;
    TReplyInfo reply(c.Kind, dir.Path());
    reply.Subject = "Re: s";
    reply.To = c.To;
    reply.Groups = c.Groups;
    reply.References = c.References;
    // Runs after the common fields are set, so a case could also replace one of them.
    c.More(reply);
    // Longer than several of the expected texts, so a write that did not cut the file first would
    // leave a tail of it behind.
    test::WriteFile(reply.HeaderFile, "an earlier, longer header file\n\n\n");
    EXPECT_TRUE(reply.WriteHeaderFile().Ok()) << c.Name;
    EXPECT_EQ(test::ReadFile(reply.HeaderFile), c.Expected) << c.Name;
    // Written but not touched since, so the file must not count as the user's work, even when its
    // References were folded.
    EXPECT_FALSE(reply.ChangedByUser()) << c.Name << ": the program's own text";
  }
  test::TTempDir dir;
  // The directory does not exist; the failure has to be returned so that the caller can tell the
  // user.
  TReplyInfo lost(TReplyKind::Mail, dir.File("missing"));
  EXPECT_TRUE(lost.WriteHeaderFile().Failed());
}

// The editor setting is split into words with its quotes respected, and the file is added as the
// last argument. Both the program's path and the working directory contain a blank here, so
// splitting in the wrong place would show as additional arguments.
TEST(ReplyInfo, RunEditor) {
  test::TTempDir dir;
  const TReplyInfo reply(TReplyKind::Mail, dir.File("work dir"));
  Settings settings;
  settings.Editor = "\"/opt/My Editor/ed\" -w";
  // Records the argument lists and can be told to fail, so the test needs no editor on the
  // machine.
  test::TRecordingLauncher launcher;
  EXPECT_TRUE(reply.RunEditor(reply.EditFile, settings, launcher).Ok());
  EXPECT_TRUE(reply.RunEditor(reply.HeaderFile, settings, launcher).Ok());
  const std::vector<std::vector<std::string>> expected = {{"/opt/My Editor/ed", "-w", dir.File("work dir/edit.tmp")},
                                                          {"/opt/My Editor/ed", "-w", dir.File("work dir/header.tmp")}};
  EXPECT_EQ(launcher.Started, expected);

  // The launcher's problem has to come back from RunEditor with its text unchanged.
  launcher.Failure = TProblem{TProblemKind::NotStarted, "ed", 0, "cannot start"};
  const TResult failed = reply.RunEditor(reply.EditFile, settings, launcher);
  ASSERT_TRUE(failed.Failed());
  EXPECT_EQ(failed.Problem().Text, "cannot start");

  // No editor set: Debian's terminal and editor, which honour $VISUAL.
  launcher.Failure = {};
  for (const char* empty : {"", "  "}) {
    settings.Editor = empty;
    // The launcher collects each start, so the list is emptied to leave just this round's call. A
    // setting of blanks alone is treated like an empty one.
    launcher.Started.clear();
    EXPECT_TRUE(reply.RunEditor(reply.EditFile, settings, launcher).Ok());
    EXPECT_EQ(launcher.Started, (std::vector<std::vector<std::string>>{
                                    {"x-terminal-emulator", "-e", "sensible-editor", dir.File("work dir/edit.tmp")}}));
  }
}

// The draft owns the files: the edit file StartMessage quoted into is there
// for as long as the caller holds the draft (and the record taken out of
// it, as a dialog takes it), and goes when the record dies.
TEST(ReplyInfo, TheQuotedEditFileLivesAsLongAsTheDraft) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", Article("From: Ann <ann.z>\nSubject: s\n", "hello\n"));
  // Returns the draft by value, which would lose the edit file if a temporary draft on the way
  // deleted it.
  auto start = [&] { return StartMessage(TReplyKind::News, fixture.Dir.Path(), area.get(), 0); };
  std::unique_ptr<TReplyInfo> held;
  {
    TReplyDraft draft = start();
    ASSERT_TRUE(draft.Quote.Ok());
    ASSERT_TRUE(FileExists(draft.Reply->EditFile));
    EXPECT_EQ(test::ReadFile(draft.Reply->EditFile), "Ann <ann.z> writes:\n> hello\n");
    // Moves ownership out, so the draft that ends with this block has no record left to destroy.
    held = std::move(draft.Reply);
  }
  EXPECT_TRUE(FileExists(fixture.Dir.File("edit.tmp"))) << "the record taken out of the draft keeps its file";
  // The record is the last owner, and its destructor deletes the file.
  held.reset();
  EXPECT_FALSE(FileExists(fixture.Dir.File("edit.tmp")));
}

TEST(ReplyInfo, DestructorDeletesBothTemporaryFiles) {
  // Outside the block on purpose: the directory must still exist when the checks after it look for
  // the files.
  test::TAreaFixture fixture;
  {
    auto area = fixture.IndexedArea("un", Article("Subject: s\n"));
    TReplyDraft draft = StartMessage(TReplyKind::News, fixture.Dir.Path(), area.get(), 0);
    TReplyInfo& reply = *draft.Reply;
    // StartMessage made only the edit file, so the header file is written here to give the
    // destructor both to delete.
    EXPECT_TRUE(reply.WriteHeaderFile().Ok());
    ASSERT_TRUE(FileExists(reply.EditFile));
    ASSERT_TRUE(FileExists(reply.HeaderFile));
  }
  EXPECT_FALSE(FileExists(fixture.Dir.File("edit.tmp")));
  EXPECT_FALSE(FileExists(fixture.Dir.File("header.tmp")));
  // The article's own file in the same directory stays; the destructor goes by its two names and
  // does not clear the directory.
  EXPECT_TRUE(FileExists(fixture.Dir.File("0000001.MSG")));
  { const TReplyInfo never(TReplyKind::Mail, fixture.Dir.Path()); }  // neither file exists: nothing to do
}

}  // namespace
}  // namespace tolvane
