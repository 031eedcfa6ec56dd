// SPDX-License-Identifier: GPL-3.0-or-later
// Lines longer than the piece a message is read in: every copy, the folder
// entry and the quote treat only real line starts as line starts, and
// indexing takes what the list needs of a long header line.
#include <gtest/gtest.h>

#include <string>

#include "area_fixture.h"
#include "store/index/article.h"
#include "store/index/message_lines.h"
#include "store/quoting.h"

namespace tolvane {
namespace {

// Lines that put a line start's text just behind a piece boundary.
struct TLongLines {
  const std::string Pad = std::string(kMaxLinePiece, 'p');
  // A header whose second piece is the line feed alone, which must not end
  // the headers.
  const std::string Header = "X-Long: " + std::string(kMaxLinePiece - 8, 'h') + "\n";
  const std::string Subject = "Subject: " + std::string(2 * kMaxLinePiece, 's') + "\n";
  const std::string Body = Pad + "From the middle is no line start\n" +  // not escaped
                           Pad + "#! rnews 5\n" +                        // no separator
                           Pad + "\n" +                                  // a piece of only the line feed
                           "From here on\n";                             // a real line start
  std::string Text() const { return Header + Subject + "From: Ann\n\n" + Body; }
};

TEST(LongLines, CopiesFolderEntriesQuotesAndTheIndex) {
  const TLongLines lines;
  const std::string text = lines.Text();
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", test::Rnews(text) + test::Rnews("Subject: next\n\nshort\n"));
  ASSERT_EQ(area->Articles.Count(), 2u) << "the separator text inside a line starts no message";
  const TArticle& article = area->Articles.At(1);  // "s..." sorts after "next"
  EXPECT_EQ(article.Subject(), std::string(TArticle::SubjectCharacters, 's'));
  EXPECT_EQ(article.From(), "Ann");
  EXPECT_EQ(article.Lines, 4);

  ASSERT_TRUE(article.Extract(*area, fixture.Dir.File("message.tmp")).Ok());
  EXPECT_TRUE(test::ReadFile(fixture.Dir.File("message.tmp")) == text) << "the copy is byte for byte";

  const std::string folder = fixture.Dir.File("saved.mbx");
  ASSERT_TRUE(area->SaveArticle(folder, 1).Ok());
  const std::string entry = test::ReadFile(folder);
  const std::string escaped = lines.Header + lines.Subject + "From: Ann\n\n" + lines.Pad +
                              "From the middle is no line start\n" + lines.Pad + "#! rnews 5\n" + lines.Pad +
                              "\n>From here on\n";
  ASSERT_TRUE(entry.starts_with("From comp.test "));
  EXPECT_TRUE(entry.substr(entry.find('\n') + 1) == escaped) << "only the real line start is escaped";

  TSuppInfo info;
  const std::string edit = fixture.Dir.File("edit.tmp");
  ASSERT_TRUE(area->QuoteArticle(edit, 1, "> ", info).Ok());
  EXPECT_EQ(info.From, "Ann") << "the long header did not end the headers";
  EXPECT_TRUE(info.Subject == lines.Subject.substr(9)) << "a header value is taken whole";
  const std::string quoted = "Ann writes:\n> " + lines.Pad + "From the middle is no line start\n> " + lines.Pad +
                             "#! rnews 5\n> " + lines.Pad + "\n> From here on\n";
  EXPECT_TRUE(test::ReadFile(edit) == quoted) << "one prefix for each line";
}

// A long separator line of a folder comes whole into the copy.
TEST(LongLines, ALongSeparatorLineIsCopiedWhole) {
  const std::string separator = "From " + std::string(kMaxLinePiece + 10, 'f') + "\n";
  const std::string message = separator + "Subject: a\n\nbody\n";
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("mn", message + "From b\nSubject: b\n\nb\n");
  ASSERT_EQ(area->Articles.Count(), 2u);
  ASSERT_TRUE(area->Articles.At(0).Extract(*area, fixture.Dir.File("message.tmp")).Ok());
  EXPECT_TRUE(test::ReadFile(fixture.Dir.File("message.tmp")) == message);
  const std::string folder = fixture.Dir.File("saved.mbx");
  ASSERT_TRUE(area->SaveArticle(folder, 0).Ok());
  EXPECT_TRUE(test::ReadFile(folder) == message);
}

}  // namespace
}  // namespace tolvane
