// SPDX-License-Identifier: GPL-3.0-or-later
// The headers each kind of message goes out with: the identity, the lines
// Done adds, the reply headers and Reply All's Cc, from the answered
// article to the message in the batch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "app/settings.h"
#include "area_fixture.h"
#include "reply/batch.h"
#include "reply/message_headers.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// 2027-01-04 07:49:01 UTC, a Monday.
constexpr std::time_t kMonday = 1799048941;
// Begins with a zero digit, so the expected ID also shows that the random part keeps its leading
// zeros: 16 hex digits in each case, and the value 1 comes out as 0000000000000001.
constexpr std::uint64_t kRandom = 0x0123456789abcdefULL;

// TZ belongs to the whole process, and tzset makes the C library read it again after the change.
// The setting outlasts the calling test, so a test that depends on a zone has to set it itself.
void SetZone(const char* zone) {
  ::setenv("TZ", zone, 1);
  ::tzset();
}

// TZ strings count hours west of Greenwich, so CET-1 is one hour ahead of UTC and EST5 five hours
// behind. In the EST5 case the moment is Sunday 23:49:01 UTC, which becomes 18:49:01 on the same
// day. The half-hour zone takes 3:30 off 07:49:01 and gives 04:19:01, so the minutes of the offset
// count too. The last case is one second before August, where a slip of a second would change the
// day and the month name.
TEST(MessageHeaders, DateInTheLocalZoneInEnglish) {
  const struct {
    const char* Zone;
    std::time_t When;
    const char* Date;
  } cases[] = {
      {"UTC0", kMonday, "Mon, 04 Jan 2027 07:49:01 +0000"},
      {"CET-1", kMonday, "Mon, 04 Jan 2027 08:49:01 +0100"},
      {"<-0330>3:30", kMonday, "Mon, 04 Jan 2027 04:19:01 -0330"},
      {"EST5", kMonday - 8 * 3600, "Sun, 03 Jan 2027 18:49:01 -0500"},
      {"UTC0", 1785542399, "Fri, 31 Jul 2026 23:59:59 +0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Zone);
    SetZone(c.Zone);
    EXPECT_EQ(MessageDate(c.When), c.Date);
  }
  // Puts the process back on UTC, since the zone set by the last case would otherwise stay in
  // force for the tests that follow.
  SetZone("UTC0");
}

TEST(MessageHeaders, MessageIdFromTimeRandomAndTheAddressDomain) {
  EXPECT_EQ(NewMessageId({kMonday, kRandom}, "ann@example.org"), "<tr3v1p.0123456789abcdef@example.org>");
  EXPECT_EQ(NewMessageId({kMonday, 1}, "a@b@mail.example.org"), "<tr3v1p.0000000000000001@mail.example.org>");
  EXPECT_NE(NewMessageId({kMonday, 1}, "a@x"), NewMessageId({kMonday, 2}, "a@x")) << "the random part tells apart";
  // An address without a usable domain gives an empty string and no half-made ID: nothing at all,
  // no @, nothing behind the @, or a blank inside the domain.
  for (const char* address : {"", "ann", "ann@", "ann@exa mple.org"}) {
    EXPECT_EQ(NewMessageId({kMonday, kRandom}, address), "") << address;
  }
}

// FromValue leaves a name that is not ASCII as raw UTF-8, because the encoding is done on the
// finished message. Quoting can't wait: a bare comma in a name would read as the border between
// two addresses.
TEST(MessageHeaders, FromAndTheRecipientsShownWithTheirNames) {
  const struct {
    const char* Name;
    TIdentity Identity;
    const char* From;
  } froms[] = {
      {"name and address", {"Ann Lee", "ann@x", ""}, "Ann Lee <ann@x>"},
      {"address alone", {"", "ann@x", ""}, "ann@x"},
      {"no address, no From", {"Ann Lee", "", ""}, ""},
      {"a name with a comma is quoted", {"Lee, Ann", "ann@x", ""}, "\"Lee, Ann\" <ann@x>"},
      {"quotes inside are escaped", {"Ann \"Tea\" Lee.", "ann@x", ""}, "\"Ann \\\"Tea\\\" Lee.\" <ann@x>"},
      {"a name that is not ASCII stays for MIME", {"Jörg", "j@x", ""}, "Jörg <j@x>"},
  };
  for (const auto& c : froms) EXPECT_EQ(FromValue(c.Identity), c.From) << c.Name;

  // ReplyAllCc goes through To and then Cc and keeps that order. In the first case ME@y falls out
  // as the user's own address despite its letter case, and Bob because the reply already goes to
  // him, which leaves Ann and carl@z. Of a repeated address the first spelling stays, so "a@x, A
  // <A@X>" gives a@x. The encoded =2C turns into a comma on decoding, so that name has to be
  // quoted afterwards.
  const struct {
    const char* Name;
    const char* To;
    const char* Cc;
    const char* Own;
    const char* ReplyTo;
    const char* Kept;
  } ccs[] = {
      {"the user and the recipient left out", "Ann <ann@x>, Me <ME@y>", "carl@z, Bob <bob@w>", "me@y", "Bob <bob@w>",
       "Ann <ann@x>, carl@z"},
      {"each address once", "a@x, A <A@X>", "a@x", "", "", "a@x"},
      {"names decoded and quoted", "=?UTF-8?Q?Lee=2C_J=C3=B6rg?= <j@x>", "", "", "", "\"Lee, Jörg\" <j@x>"},
      {"nothing left", "me@y", "", "me@y", "", ""},
  };
  for (const auto& c : ccs) EXPECT_EQ(ReplyAllCc(c.To, c.Cc, c.Own, c.ReplyTo), c.Kept) << c.Name;
}

// An area holding the answered article, a working directory and the run's
// batches, with a clock that stands still.
struct TMessageRun {
  // SetBatchPaths reads the working directory from Config, so WorkDir has to be filled in first.
  // The fixed Stamp makes Date and Message-ID predictable, and UTC keeps the Date text the same on
  // each machine.
  TMessageRun() {
    SetZone("UTC0");
    Config.WorkDir = Fixture.Dir.Path();
    Batches.SetBatchPaths(Config);
    Batches.Stamp = [] { return TMessageStamp{kMonday, kRandom}; };
  }

  // Declared first and so destroyed last: the directory that Config and Batches point into
  // outlives both of them.
  test::TAreaFixture Fixture;
  Settings Config;
  TBatchInfo Batches;
};

// Ann is the user and Jane the author, and both turn up among the recipients. A reply to all
// therefore has to drop Ann from To and Jane from Cc, leaving the Tea List and Bob. Newsgroups
// differs from the area's name, which shows where a follow-up takes its group from.
constexpr char kAnswered[] =
    "#! rnews 1\n"
    "From: Jane Doe <jane@example.org>\n"
    "To: Ann Lee <ann@example.org>, Tea List <tea@example.org>\n"
    "Cc: Bob <bob@example.org>, jane@example.org\n"
    "Subject: Tea\n"
    "Newsgroups: rec.food.tea\n"
    "Message-ID: <2@example.org>\n"
    "References: <1@example.org>\n"
    "\n"
    "Green or black?\n";

// Walks the same steps as a user: start the message, write the header file, edit both files,
// finish. The expected text is the whole message, so an additional, missing or misplaced line
// fails the case.
TEST(MessageHeaders, EachKindOfMessageAgainstItsHeaders) {
  const std::string done = "Date: Mon, 04 Jan 2027 07:49:01 +0000\n";
  const std::string id = "Message-ID: <tr3v1p.0123456789abcdef@example.org>\n";
  // Taken from UserAgent() and not spelled out, so a change to that text needs no change here.
  const std::string agent = "User-Agent: " + UserAgent() + "\n";
  const std::string quote = "Jane Doe <jane@example.org> writes:\n> Green or black?\n";
  const std::string mime =
      "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n";
  const TIdentity ann{"Ann Lee", "ann@example.org", "Tea Club"};
  struct TCase {
    const char* Name;
    TReplyKind Kind;
    bool Reply;
    bool ReplyAll;
    TIdentity Identity;
    std::optional<std::string> HeaderFile;  // the header file as the user left it, when edited
    std::string Message;                    // the whole message in its batch
  };
  // Done's lines follow those of the header file, in the order Date, Message-ID, User-Agent, and
  // then the MIME lines if the message needs them. Where the user's header file already has a
  // Message-ID, none is added, and the Organization line the user took out is not put back.
  const std::vector<TCase> cases = {
      {"new news", TReplyKind::News, false, false, ann, std::nullopt,
       "From: Ann Lee <ann@example.org>\nNewsgroups: comp.test\nSubject: \nOrganization: Tea Club\n" + done + id +
           agent + "\nHello.\n"},
      {"follow-up", TReplyKind::News, true, false, ann, std::nullopt,
       "From: Ann Lee <ann@example.org>\nNewsgroups: rec.food.tea\nSubject: Re: Tea\n"
       "References: <1@example.org> <2@example.org>\nOrganization: Tea Club\n" +
           done + id + agent + "\n" + quote + "Hello.\n"},
      {"new mail", TReplyKind::Mail, false, false, ann, std::nullopt,
       "From: Ann Lee <ann@example.org>\nTo: \nSubject: \nOrganization: Tea Club\n" + done + id + agent + "\nHello.\n"},
      {"mail reply", TReplyKind::Mail, true, false, ann, std::nullopt,
       "From: Ann Lee <ann@example.org>\nTo: Jane Doe <jane@example.org>\nSubject: Re: Tea\n"
       "In-Reply-To: <2@example.org>\nReferences: <1@example.org> <2@example.org>\nOrganization: Tea Club\n" +
           done + id + agent + "\n" + quote + "Hello.\n"},
      {"reply all: Cc less the user and To", TReplyKind::Mail, true, true, ann, std::nullopt,
       "From: Ann Lee <ann@example.org>\nTo: Jane Doe <jane@example.org>\n"
       "Cc: Tea List <tea@example.org>, Bob <bob@example.org>\nSubject: Re: Tea\n"
       "In-Reply-To: <2@example.org>\nReferences: <1@example.org> <2@example.org>\nOrganization: Tea Club\n" +
           done + id + agent + "\n" + quote + "Hello.\n"},
      {"a name that is not ASCII",
       TReplyKind::Mail,
       false,
       false,
       {"Jörg Müller", "j@example.org", ""},
       std::nullopt,
       "From: =?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <j@example.org>\nTo: \nSubject: \n" + done +
           "Message-ID: <tr3v1p.0123456789abcdef@example.org>\n" + agent + mime + "\nHello.\n"},
      {"the user's own From and Message-ID win", TReplyKind::News, false, false, ann,
       "From: Someone Else <else@example.net>\nMessage-ID: <mine@example.net>\nNewsgroups: comp.test\nSubject: s\n",
       "From: Someone Else <else@example.net>\nMessage-ID: <mine@example.net>\nNewsgroups: comp.test\nSubject: s\n" +
           done + agent + "\nHello.\n"},
      {"no address: no From, no Message-ID",
       TReplyKind::Mail,
       true,
       false,
       {"Ann Lee", "", "Tea Club"},
       std::nullopt,
       "To: Jane Doe <jane@example.org>\nSubject: Re: Tea\nIn-Reply-To: <2@example.org>\n"
       "References: <1@example.org> <2@example.org>\nOrganization: Tea Club\n" +
           done + agent + "\n" + quote + "Hello.\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new run for each case gives it an empty directory, so neither batches nor temporary files
    // of the case before can show up in the comparison.
    TMessageRun run;
    auto area = run.Fixture.IndexedArea("un", kAnswered);
    area->Name = "comp.test";
    const TStartOptions options{c.Identity, c.ReplyAll, {}};
    // New mail gets no area at all. A new article gets the area for its group name but no
    // position, and only a reply passes position 0, the single article in the area.
    TReplyDraft draft =
        StartMessage(c.Kind, run.Config.WorkDir, c.Reply || c.Kind == TReplyKind::News ? area.get() : nullptr,
                     c.Reply ? std::optional<std::size_t>(0) : std::nullopt, options);
    ASSERT_TRUE(draft.Quote.Ok());
    TReplyInfo& reply = *draft.Reply;
    ASSERT_TRUE(reply.WriteHeaderFile().Ok());
    // Stands in for the user's editor. It has to come after WriteHeaderFile, which would write the
    // program's own lines over the edited ones.
    if (c.HeaderFile) test::WriteFile(reply.HeaderFile, *c.HeaderFile);
    // The quote is read before WriteFile starts, as function arguments are evaluated first, so
    // "Hello." lands behind it. A new message has no edit file to read yet.
    test::WriteFile(reply.EditFile, (c.Reply ? test::ReadFile(reply.EditFile) : std::string()) + "Hello.\n");
    // FinishReply gets the settings as well as the record, so both must carry the case's address.
    // With the empty one no Message-ID is expected.
    run.Config.Address = c.Identity.Address;
    ASSERT_TRUE(run.Batches.FinishReply(reply, run.Config).Ok());
    const std::string& batch = c.Kind == TReplyKind::Mail ? run.Batches.MailBatch : run.Batches.NewsBatch;
    // Compares the whole batch file, so it also proves that exactly one message was added.
    EXPECT_EQ(test::ReadFile(batch), test::Rnews(c.Message));
  }
}

}  // namespace
}  // namespace tolvane
