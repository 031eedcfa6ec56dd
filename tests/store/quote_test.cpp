// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting an answered article: the header values it captures and the edit
// file it writes; and the helper that cuts a value's line feed.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "store/quoting.h"

namespace tolvane {
namespace {

struct TQuoted {
  TSuppInfo Info;
  std::string Edit;
};

// Quotes the article at index position `position` of an area over `bytes`.
TQuoted Quote(const char* encoding, const std::string& bytes, std::size_t position = 0) {
  test::TAreaFixture fixture;
  auto area = fixture.Area(encoding, bytes);
  // The articles are loaded first, as `position` counts in the index they make. EXPECT is used
  // because gtest's ASSERT macros return without a value and do not compile in a function that
  // returns one.
  EXPECT_TRUE(area->LoadArticles().Ok());
  TQuoted quoted;
  const std::string edit = fixture.Dir.File("edit.tmp");
  EXPECT_TRUE(area->QuoteArticle(edit, position, "> ", quoted.Info).Ok());
  quoted.Edit = test::ReadFile(edit);
  return quoted;
}

TEST(Quote, CapturesHeadersAndQuotesTheBody) {
  // Position 1 is the first article of the file: the index orders by subject without "Re: ", so
  // "next" comes before "Tea".
  const TQuoted q = Quote("un",
                          "#! rnews 60\nFrom: jdoe (John Doe)\nSubject: Re: Tea\nNewsgroups: rec.food.tea\n"
                          "Followup-To: rec.food\nMessage-ID: <2@x>\nReferences: <1@x>\nReply-To: j@x\n"
                          "X-Other: skipped\n\nIs it ready?\n\n#! rnews 12\nSubject: next\n\nnot quoted\n",
                          1);
  // From is the one value here without its line feed, as it goes into the "writes:" line; the
  // others keep theirs.
  EXPECT_EQ(q.Info.From, "jdoe (John Doe)");
  EXPECT_EQ(q.Info.Subject, "Re: Tea\n");
  EXPECT_EQ(q.Info.Newsgroups, "rec.food.tea\n");
  EXPECT_EQ(q.Info.FollowupTo, "rec.food\n");
  EXPECT_EQ(q.Info.MessageID, "<2@x>\n");
  EXPECT_EQ(q.Info.References, "<1@x>\n");
  EXPECT_EQ(q.Info.ReplyTo, "j@x\n");
  EXPECT_EQ(q.Edit, "jdoe (John Doe) writes:\n> Is it ready?\n> \n");
}

TEST(Quote, EditFileCases) {
  struct TCase {
    const char* Name;
    const char* Encoding;
    std::string Bytes;
    std::string Edit;
  };
  const std::string longLine(300, 'w');
  // The counts after "#! rnews" are smaller than the articles, so a body quoted whole shows that
  // this encoding does not end an article by them; the binary one goes by its length and may end
  // without a line feed. Quoting starts after an empty line, and without one not even the
  // "writes:" line appears. In the mailbox "From y" opens the next message, while ">From x" is
  // quoted as it stands.
  const std::vector<TCase> cases = {
      {"a long line is quoted whole", "un", "#! rnews 1\nFrom: a\n\n" + longLine + "\n",
       "a writes:\n> " + longLine + "\n"},
      {"no From line", "un", "#! rnews 1\nSubject: s\n\nbody\n", " writes:\n> body\n"},
      {"no blank line quotes nothing", "un", "#! rnews 1\nFrom: a\nSubject: s\n", ""},
      {"a CR LF blank line does not end the headers", "un", "#! rnews 1\r\nFrom: a\r\n\r\nbody\r\n", ""},
      {"separator line alone", "un", "#! rnews 1\n", ""},
      {"mailbox message", "mn", "From a@b\nFrom: a\n\n>From x\nFrom y\n", "a writes:\n> >From x\n"},
      {"binary message ends at its length", "bn", test::Binary("From: a\n\none\ntwo") + test::Binary("x\n"),
       "a writes:\n> one\n> two"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Quote(c.Encoding, c.Bytes).Edit, c.Edit) << c.Name;
  }
}

TEST(Quote, AFollowUpQuotesTheDecodedTextUnderTheDecodedAuthor) {
  const auto fixture = [](const char* name) {
    return test::ReadFile(std::string(TOLVANE_TEST_DATA) + "/mime/" + name);
  };
  // The first row's literal is split before "ber" because a hex escape takes all the hex digits
  // that follow it, and b and e would be read as part of \xbc.
  const struct {
    const char* Name;
    std::string Article;
    std::string Edit;
  } rows[] = {
      {"quoted-printable under an encoded author", fixture("qp-soft-breaks.msg"),
       "Tom\xc3\xa1s Ferreira <tomas@example.org> writes:\n"
       "> caf\xc3\xa9 \xc3\xbc"
       "ber alles, and a line that goes on past the soft break without a gap.\n"
       "> = is an equals sign.\n"},
      {"the text parts of a multipart, not its base64 attachment", fixture("mixed-pdf.msg"),
       "Ana <ana@example.org> writes:\n> Here is the report.\n> A second text part.\n"},
      {"an undeclared Latin-1 author made UTF-8, as the list shows it", "From: J\xf6rg <j@x>\nSubject: s\n\nbody\n",
       "J\xc3\xb6rg <j@x> writes:\n> body\n"},
      {"an encoded author in a label of the browsers' table",
       "From: =?ks_c_5601-1987?B?vsiz5w==?= <k@x>\nSubject: s\n\nbody\n",
       "\xec\x95\x88\xeb\x85\x95 <k@x> writes:\n> body\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TQuoted q = Quote("un", test::Rnews(row.Article));
    EXPECT_EQ(q.Edit, row.Edit);
  }
}

TEST(Quote, HeaderValuesAreTakenWhole) {
  // Unfolding drops the line feed but keeps the blanks that open the next line, so a tab stays a
  // tab and two blanks stay two.
  const TQuoted q = Quote("un",
                          "#! rnews 1\nReferences: <1@x>\n\t<2@x>\n <3@x>\nSubject: a very\n  long subject\n"
                          "X-Folded: one\n two\nFrom: a\r\n\n");
  EXPECT_EQ(q.Info.References, "<1@x>\t<2@x> <3@x>\n");
  EXPECT_EQ(q.Info.Subject, "a very  long subject\n");
  EXPECT_EQ(q.Info.From, "a\r") << "only the line feed goes";

  // A line of CR LF is not empty, so the headers never end here, and the line feed of From is cut
  // only once they do.
  const TQuoted crlf = Quote("un", "#! rnews 1\r\nSubject: s\r\nFrom: f\r\n\r\n");
  EXPECT_EQ(crlf.Info.Subject, "s\r\n");
  EXPECT_EQ(crlf.Info.From, "f\r\n") << "without a blank line From keeps its line end";

  const std::string longValue(400, 'v');
  EXPECT_EQ(Quote("un", "#! rnews 1\nSubject: " + longValue + "\n\n").Info.Subject, longValue + "\n");
}

TEST(Quote, AnEditFileThatCannotBeCreatedIsReported) {
  test::TAreaFixture fixture;
  auto area = fixture.Area("un", "#! rnews 1\nFrom: a\n\nx\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  TSuppInfo info;
  // The directory "missing" is not created, so the edit file cannot be either. From staying empty
  // shows that the failed call captured no author.
  EXPECT_TRUE(area->QuoteArticle(fixture.Dir.File("missing/edit.tmp"), 0, "> ", info).Failed());
  EXPECT_TRUE(info.From.empty());
}

TEST(Quote, ChopNewline) {
  std::string text = "a\n\n";
  // One line feed goes at most, so the first of the two stays; an empty string has none to lose
  // and comes back empty.
  EXPECT_EQ(ChopNewline(text), "a\n");
  std::string empty;
  EXPECT_EQ(ChopNewline(empty), "");
}

}  // namespace
}  // namespace tolvane
