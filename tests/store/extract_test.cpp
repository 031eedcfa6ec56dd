// SPDX-License-Identifier: GPL-3.0-or-later
// Copying one article out of its message file, as the article window shows it.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "store/index/article.h"

namespace tolvane {
namespace {

// Finds an article by its number in the message file, counted from 0, since the list may stand in
// another order than the file. The result refers into the area's list and is good only as long as
// that list is unchanged.
const TArticle& ByNumber(const TGroup& area, int number) {
  for (const TArticle& a : area.Articles) {
    if (a.Number == number) return a;
  }
  // ADD_FAILURE fails the test and runs on; the ASSERT macros return without a value and so cannot
  // be used in a function that returns a reference.
  ADD_FAILURE() << "no message " << number;
  return area.Articles.At(0);
}

TEST(Extract, WritesTheMessageByItsEncoding) {
  struct TCase {
    const char* Name;
    const char* Encoding;
    std::string Bytes;
    int Number;
    std::string Extracted;
  };
  const std::string a4 = "\x01\x01\x01\x01\n";
  // The length is given because the literal holds a zero byte after "From x\n", where a C string
  // would end at 7 bytes. It must be changed along with the text: 7 + 1 + 1 + 2 + 3 = 14.
  const std::string binaryBody("From x\n\0\xff\r\nend", 14);
  // The first news row announces 3 bytes but its article has 22, so it must end at the next
  // separator line and not by the count. A mailbox message keeps its From line, and a last message
  // without a line feed gets none added.
  const std::vector<TCase> cases = {
      {"mailbox: first message with its From line", "mn", "From a\nSubject: 1\n\nx\nFrom b\nSubject: 2\n\ny", 0,
       "From a\nSubject: 1\n\nx\n"},
      {"mailbox: last message up to the end of the file", "mn", "From a\nSubject: 1\n\nx\nFrom b\nSubject: 2\n\ny", 1,
       "From b\nSubject: 2\n\ny"},
      {"news: separator dropped, its count not used", "un",
       "#! rnews 3\nSubject: a\n\nlong body\n#! rnews 1\nSubject: b\n", 0, "Subject: a\n\nlong body\n"},
      {"news: a separator line alone", "un", "#! rnews 1\n#! rnews 2\nSubject: b\n", 0, ""},
      {"mailbox: a separator line alone", "mn", "From a\nFrom b\n", 0, "From a\n"},
      {"mmdf: between the delimiters", "Mn", a4 + "Subject: a\n\nx\n" + a4, 0, "Subject: a\n\nx\n"},
      {"binary: exactly its bytes", "bn", test::Binary(binaryBody) + test::Binary("next"), 0, binaryBody},
      {"binary with a From line", "Bn", test::Binary("x") + test::Binary(binaryBody), 1, binaryBody},
  };
  for (const TCase& c : cases) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area(c.Encoding, c.Bytes);
      // Fills area->Articles, which ByNumber searches, so it has to succeed first.
      ASSERT_TRUE(area->LoadArticles().Ok()) << c.Name;
      const std::string target = fixture.Dir.File("message.tmp");
      ASSERT_TRUE(ByNumber(*area, c.Number).Extract(*area, target).Ok()) << c.Name;
      EXPECT_EQ(test::ReadFile(target), c.Extracted) << c.Name;
    }();
  }
}

TEST(Extract, ReplacesTheTargetAndReportsFailures) {
  test::TAreaFixture fixture;
  // The first article is 5020 bytes long and the second 11, so a target that was written over but
  // not emptied would keep the tail of the first.
  auto area =
      fixture.Area("un", "#! rnews 1\nSubject: long one\n\n" + std::string(5000, 'x') + "\n#! rnews 2\nSubject: b\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  const std::string target = fixture.Dir.File("message.tmp");
  ASSERT_TRUE(ByNumber(*area, 0).Extract(*area, target).Ok());
  ASSERT_TRUE(ByNumber(*area, 1).Extract(*area, target).Ok());
  EXPECT_EQ(test::ReadFile(target), "Subject: b\n");

  // The directory "missing" does not exist, so the target cannot be created.
  EXPECT_TRUE(ByNumber(*area, 0).Extract(*area, fixture.Dir.File("missing/message.tmp")).Failed());
  test::WriteFile(area->FileName + ".gone", "");
  // The articles are loaded already and ByNumber still finds them; it is Extract that meets the
  // missing file.
  std::remove(area->FileName.c_str());
  const TResult gone = ByNumber(*area, 0).Extract(*area, target);
  ASSERT_TRUE(gone.Failed());
  // The text is compared because a target that cannot be written fails as well, and the cause here
  // has to be the message file.
  EXPECT_EQ(gone.Problem().Text, kCannotOpenGroupFile.Text);
}

}  // namespace
}  // namespace tolvane
