// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing replies into the batches: the message text, the count lines,
// the counts, and what a failed append leaves behind.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/settings.h"
#include "area_fixture.h"
#include "byte_faults.h"
#include "common/file_io.h"
#include "reply/batch.h"
#include "reply/batch_walk.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// The lines Done adds to every message of a TRun, which dates its messages
// 2027-01-04 07:49:01 UTC and has no address for a Message-ID.
const std::string kDone = "Date: Mon, 04 Jan 2027 07:49:01 +0000\nUser-Agent: " + UserAgent() + "\n";

// A working directory with its settings and batch paths.
struct TRun {
  TRun() {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    Config.WorkDir = Dir.Path();
    Config.Signature = Dir.File("signature.txt");
    Batches.SetBatchPaths(Config);
    Batches.Stamp = [] { return TMessageStamp{1799048941, 0x0123456789abcdefULL}; };
  }

  // Writes the two temporary files of `reply` as the editor left them.
  void Compose(const TReplyInfo& reply, std::string_view header, std::string_view edit) const {
    test::WriteFile(reply.HeaderFile, header);
    test::WriteFile(reply.EditFile, edit);
  }

  test::TTempDir Dir;
  Settings Config;
  TBatchInfo Batches;
};

// Splits a batch into its messages, checking that the walker finds it
// whole: every count line followed by exactly that many bytes up to the
// next count line or the end.
std::vector<std::string> Messages(const std::string& batch) {
  std::vector<std::string> messages;
  const TBatchWalk walk =
      WalkBatchBytes(batch, [&](const TBatchEntry& e) { messages.push_back(batch.substr(e.TextStart, e.Length)); });
  EXPECT_FALSE(walk.Cut()) << batch.substr(walk.WholeEnd, 80);
  return messages;
}

TEST(Batch, MessageText) {
  struct TCase {
    const char* Name;
    std::string Header, Edit;
    std::optional<std::string> Signature;  // no signature file when absent
    std::string Message;
  };
  const std::string header = "Newsgroups: a.b\nSubject: s\n";
  const std::vector<TCase> cases = {
      {"signature after a body with line end", header, "hi\n", "Sam\n", header + kDone + "\nhi\n\n-- \nSam\n"},
      {"no signature file", header, "hi\n", std::nullopt, header + kDone + "\nhi\n"},
      {"body without line end", header, "hi", "Sam", header + kDone + "\nhi\n-- \nSam"},
      {"empty body", header, "", std::nullopt, header + kDone + "\n"},
      // Without the empty line every line is a header line.
      {"header without line end loses the empty line", "To: a\nSubject: s", "hi\n", std::nullopt,
       "To: a\nSubject: s\nhi\n" + kDone},
      {"CR LF files give the same text", "Newsgroups: a.b\r\nSubject: s\r\n", "hi\r\n", "Sam\r\n",
       header + kDone + "\nhi\n\n-- \nSam\n"},
      {"Ctrl-Z in the body ends it before the signature", header, "hi\n\x1aleft over\n", "Sam\n",
       header + kDone + "\nhi\n"},
      {"Ctrl-Z in the header ends the message", "To: a\n\x1aSubject: s\n", "hi\n", "Sam\n", "To: a\n" + kDone},
      {"Ctrl-Z in the signature ends it", header, "hi\n", "Sam\n\x1a old\n", header + kDone + "\nhi\n\n-- \nSam\n"},
      {"the user's Date and User-Agent win", "Date: then\nuser-agent: mine\n", "hi\n", std::nullopt,
       "Date: then\nuser-agent: mine\n\nhi\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRun run;
    if (c.Signature) test::WriteFile(run.Config.Signature, *c.Signature);
    const TReplyInfo reply(TReplyKind::News, run.Dir.Path(), "a.b");
    run.Compose(reply, c.Header, c.Edit);
    EXPECT_TRUE(run.Batches.FinishReply(reply, run.Config).Ok());
    EXPECT_EQ(test::ReadFile(run.Batches.NewsBatch), test::Rnews(c.Message));
    EXPECT_EQ(run.Batches.NewsCount, 1);
    EXPECT_EQ(test::ReadFile(reply.HeaderFile), c.Header) << "the header file is left as it was";
    EXPECT_EQ(test::ReadFile(reply.EditFile), c.Edit) << "the edit file is left as it was";
  }
}

// An ASCII reply goes out exactly as it always has: a news follow-up and a
// mail reply to articles of the test packet, each answered and signed,
// compared with the batches stored beside the packet.
TEST(Batch, AsciiRepliesAreWrittenAsBefore) {
  TRun run;
  test::WriteFile(run.Config.Signature, "Sam Smith\nsam@example.invalid\n");
  TGroup area;
  area.FileName = test::DataFile("packet/0000001.MSG");
  area.Name = "news.tea";
  area.SetEncoding("un");
  ASSERT_TRUE(area.LoadArticles().Ok());
  for (const auto& [kind, position] :
       {std::pair{TReplyKind::News, 1}, std::pair{TReplyKind::News, 3}, std::pair{TReplyKind::Mail, 4}}) {
    TReplyDraft draft = StartMessage(kind, run.Dir.Path(), &area, position);
    ASSERT_TRUE(draft.Quote.Ok());
    ASSERT_TRUE(draft.Reply->WriteHeaderFile().Ok());
    test::WriteFile(draft.Reply->EditFile, test::ReadFile(draft.Reply->EditFile) + "Agreed.\n");
    ASSERT_TRUE(run.Batches.FinishReply(*draft.Reply, run.Config).Ok());
  }
  EXPECT_EQ(test::ReadFile(run.Batches.NewsBatch), test::ReadFile(test::DataFile("reply/ascii-RNEWS.MSG")));
  EXPECT_EQ(test::ReadFile(run.Batches.MailBatch), test::ReadFile(test::DataFile("reply/ascii-RMAIL.MSG")));
}

TEST(Batch, BatchesAndCounts) {
  TRun run;
  EXPECT_EQ(run.Batches.NewsBatch, run.Dir.File("RNEWS.MSG"));
  EXPECT_EQ(run.Batches.MailBatch, run.Dir.File("RMAIL.MSG"));
  const std::string earlier = test::Rnews("Newsgroups: old\nSubject: earlier run\n\nold\n");
  test::WriteFile(run.Batches.NewsBatch, earlier);
  test::WriteFile(run.Config.Signature, "Sam\n");

  for (const char* body : {"first\n", "second\n"}) {
    const TReplyInfo news(TReplyKind::News, run.Dir.Path(), "a.b");
    run.Compose(news, "Newsgroups: a.b\nSubject: s\n", body);
    EXPECT_TRUE(run.Batches.FinishReply(news, run.Config).Ok());
  }
  const TReplyInfo mail(TReplyKind::Mail, run.Dir.Path());
  run.Compose(mail, "To: bob.y\nSubject: s\n", "hello\n");
  EXPECT_TRUE(run.Batches.FinishReply(mail, run.Config).Ok());

  EXPECT_EQ(run.Batches.NewsCount, 2);
  EXPECT_EQ(run.Batches.MailCount, 1);
  const std::string news = test::ReadFile(run.Batches.NewsBatch);
  EXPECT_TRUE(news.starts_with(earlier)) << "earlier messages stay";
  EXPECT_EQ(Messages(news),
            (std::vector<std::string>{"Newsgroups: old\nSubject: earlier run\n\nold\n",
                                      "Newsgroups: a.b\nSubject: s\n" + kDone + "\nfirst\n\n-- \nSam\n",
                                      "Newsgroups: a.b\nSubject: s\n" + kDone + "\nsecond\n\n-- \nSam\n"}));
  EXPECT_EQ(test::ReadFile(run.Batches.MailBatch),
            test::Rnews("To: bob.y\nSubject: s\n" + kDone + "\nhello\n\n-- \nSam\n"))
      << "mail has the same count lines as news";

  Settings elsewhere;
  TBatchInfo here;
  here.SetBatchPaths(elsewhere);
  EXPECT_EQ(here.NewsBatch, "RNEWS.MSG") << "an empty working directory is the current one";
  EXPECT_EQ(here.MailBatch, "RMAIL.MSG");
}

TEST(Batch, FailuresKeepTheBatchAndTheCount) {
  struct TCase {
    const char* Name;
    bool Header, Edit;    // which temporary files exist
    bool BatchReachable;  // the batch's directory exists
  };
  const std::vector<TCase> cases = {
      {"header file missing", false, true, true},
      {"edit file missing", true, false, true},
      {"batch cannot be opened", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      TRun run;
      if (!c.BatchReachable) run.Batches.MailBatch = run.Dir.File("missing/RMAIL.MSG");
      const TReplyInfo mail(TReplyKind::Mail, run.Dir.Path());
      if (c.Header) test::WriteFile(mail.HeaderFile, "To: a\nSubject: s\n");
      if (c.Edit) test::WriteFile(mail.EditFile, "body\n");
      const TResultOf<TProblemText> problem = run.Batches.FinishReply(mail, run.Config);
      ASSERT_TRUE(problem.Failed());
      EXPECT_FALSE(problem.Problem().Text.empty());
      EXPECT_EQ(run.Batches.MailCount, 0);
      EXPECT_FALSE(FileExists(run.Batches.MailBatch));
    }();
  }
}

// A write that fails part of the way: the batch takes only so many more
// bytes. The batch must come back byte for byte and the count stay 0, and a
// retry with room to spare appends the message once.
TEST(Batch, WriteFailureRestoresTheBatch) {
  TRun run;
  const std::string earlier = test::Rnews("Newsgroups: old\nSubject: earlier\n\nold\n");
  test::WriteFile(run.Batches.NewsBatch, earlier);
  const TReplyInfo reply(TReplyKind::News, run.Dir.Path(), "a.b");
  const std::string body(64 * 1024, 'b');
  run.Compose(reply, "Newsgroups: a.b\nSubject: big\n", body + "\n");
  const std::string message = "Newsgroups: a.b\nSubject: big\n" + kDone + "\n" + body + "\n";
  const std::size_t entrySize = test::Rnews(message).size();

  for (const std::size_t room : {std::size_t{0}, std::size_t{5}, std::size_t{4096}, entrySize - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    bool failed = false;
    {
      const test::TFileSizeLimit limit(earlier.size() + room);
      failed = run.Batches.FinishReply(reply, run.Config).Failed();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(run.Batches.NewsCount, 0);
    EXPECT_EQ(test::ReadFile(run.Batches.NewsBatch), earlier);
  }

  EXPECT_TRUE(run.Batches.FinishReply(reply, run.Config).Ok());
  EXPECT_EQ(run.Batches.NewsCount, 1);
  EXPECT_EQ(test::ReadFile(run.Batches.NewsBatch), earlier + test::Rnews(message));
}

// One character added inside the first of five replies (its count line
// left alone): whole count lines follow the bad place, so the batch is not
// "mended" by cutting four whole replies away. Finishing a reply and
// packing refuse, saying where and which message, and the file stays.
TEST(Batch, ABatchDamagedInTheMiddleIsRefusedAndLeftAsItIs) {
  test::TTempDir dir;
  const std::string path = dir.File("RNEWS.MSG");
  std::string batch;
  for (int i = 1; i <= 5; ++i) {
    batch += test::Rnews("Newsgroups: a.b\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= " + std::to_string(i) + "\n\nbody\n");
  }
  const std::size_t body = batch.find("body");
  batch.insert(body, "X");
  test::WriteFile(path, batch);
  const std::size_t firstEnd = batch.find("#! rnews", 1) - 1;  // where the first count ends now
  const TResultOf<TBatchAppend> appended = AppendToBatch(path, "Newsgroups: a.b\n\nnew\n");
  const TResultOf<TMendedBatch> packed = MendBatch(path);  // what packing does first
  ASSERT_TRUE(appended.Failed());
  ASSERT_TRUE(packed.Failed());
  for (const TProblem& problem : {appended.Problem(), packed.Problem()}) {
    EXPECT_EQ(problem.File, path);
    const std::string& text = problem.Text;
    EXPECT_NE(text.find("at byte " + std::to_string(firstEnd) + " of " + std::to_string(batch.size())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("the message \"Grüße 1\""), std::string::npos) << text;
    EXPECT_EQ(test::ReadFile(path), batch) << "left as it is";
    EXPECT_FALSE(FileExists(path + ".cut"));
  }
}

TEST(Batch, AppendToBatchReportsTheBytesAppended) {
  test::TTempDir dir;
  const TResultOf<TBatchAppend> appended = AppendToBatch(dir.File("RMAIL.MSG"), "To: a\n\nhi\n");
  ASSERT_TRUE(appended.Ok());
  EXPECT_EQ(appended.Value().Bytes, 12u + 10u);
  EXPECT_TRUE(appended.Value().Mended.Empty());
  EXPECT_TRUE(AppendToBatch(dir.File("missing/RMAIL.MSG"), "x").Failed());
}

}  // namespace
}  // namespace tolvane
