// Indexing message files in every encoding: which messages become records,
// and the author, subject and line count each record shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "store/article_index.h"
#include "store/group.h"

namespace tolvane {
namespace {

using test::Binary;
using test::Length;

struct TRecord {
  int Number;
  std::string From;
  int Lines;
  std::string Subject;
  bool operator==(const TRecord&) const = default;
};

void PrintTo(const TRecord& r, std::ostream* os) {
  *os << "{" << r.Number << ", \"" << r.From << "\", " << r.Lines << ", \"" << r.Subject << "\"}";
}

std::vector<TRecord> Records(const TGroup& area) {
  std::vector<TRecord> records;
  for (const TArticle& a : area.Articles) {
    records.push_back({a.Number, std::string(a.From.View()), a.Lines, std::string(a.Subject.View())});
  }
  return records;
}

struct TIndexCase {
  const char* Name;
  const char* Encoding;
  std::string Bytes;
  std::vector<TRecord> Expected;  // in index (subject) order
};

void PrintTo(const TIndexCase& c, std::ostream* os) { *os << c.Name; }

class IndexTable : public testing::TestWithParam<TIndexCase> {};

TEST_P(IndexTable, Records) {
  test::TAreaFixture fixture;
  const TIndexCase& c = GetParam();
  auto area = fixture.Area(c.Encoding, c.Bytes);
  EXPECT_TRUE(area->LoadArticles().Ok());
  EXPECT_EQ(Records(*area), c.Expected);
  EXPECT_EQ(area->Count, static_cast<std::int64_t>(c.Expected.size()));
}

const std::string kA4 = "\x01\x01\x01\x01\n";

INSTANTIATE_TEST_SUITE_P(
    Encodings, IndexTable,
    testing::Values(
        TIndexCase{"EmptyFile", "un", "", {}},
        TIndexCase{"RnewsCountsAreNotUsed", "un",
                   "#! rnews 999\nFrom: jdoe (John Doe)\nSubject: Tea\n\nIs it ready?\n"
                   "#! rnews 1\nFrom: Al <al>\nSubject: Re: coffee\n\nyes\nno\n",
                   {{1, "Al <al>", 2, "Re: coffee"}, {0, "John Doe", 1, "Tea"}}},
        TIndexCase{"MboxBodyFromLineStartsAMessage", "mn",
                   "From a@b Mon\nFrom: A\nSubject: one\n\nbody\nFrom: not a separator\nFrom here\nmore\n",
                   {{1, "", 1, ""}, {0, "A", 2, "one"}}},
        TIndexCase{"MmdfClosingDelimiterMakesNoRecord", "Mn",
                   kA4 + "From: A\nSubject: b\n\nx\n" + kA4 + kA4 + "From: B\nSubject: a\n\ny\nz\n" + kA4,
                   {{1, "B", 2, "a"}, {0, "A", 1, "b"}}},
        TIndexCase{"MmdfEmptyLinesBetweenDelimiters", "Mn",
                   kA4 + "Subject: b\n\nx\n" + kA4 + "\n\n" + kA4 + "Subject: a\n\ny\n" + kA4 + "\n",
                   {{1, "", 1, "a"}, {0, "", 1, "b"}}},
        TIndexCase{"MmdfOpeningDelimitersOnly", "Mn", kA4 + "Subject: b\n\nx\n" + kA4 + "Subject: a\n\n",
                   {{1, "", 0, "a"}, {0, "", 1, "b"}}},
        TIndexCase{"BinaryLengthsFrameMessages", "bn",
                   Binary("From: A\nSubject: s\n\nline1\nline2") + Binary("") +
                       Binary("Subject: t\n\n#! rnews in the body\n"),
                   {{1, "", 1, ""}, {0, "A", 2, "s"}, {2, "", 1, "t"}}},
        TIndexCase{"BinaryLengthPastTheEndAndAShortLength", "Bn",
                   Binary("Subject: x\n\n") + std::string("\x00\x01", 2),
                   {{1, "", 1, ""}, {0, "", 0, "x"}}},
        TIndexCase{"BinaryLengthBeyondTheFile", "bn", Length(1000) + "Subject: cut\n\na\nb",
                   {{0, "", 2, "cut"}}},
        TIndexCase{"HeaderOnlyAndCrLfBlankLineShowOneLine", "un",
                   "#! rnews 1\nFrom: A\nSubject: h\n#! rnews 2\nSubject: crlf\r\n\r\nbody\r\n",
                   {{1, "", 1, "crlf\r"}, {0, "A", 1, "h"}}},
        TIndexCase{"HeaderNamesAreCaseSensitiveAndNeedTheBlank", "un",
                   "#! rnews 1\nfrom: x\nSUBJECT: y\nSubject:z\nFrom:w\n\n", {{0, "", 0, ""}}},
        TIndexCase{"LaterHeadersWinAndBlanksAfterSubjectAreSkipped", "un",
                   "#! rnews 1\nSubject: a\nSubject: \t  b\nFrom: x\nFrom: y\n\n", {{0, "y", 0, "b"}}},
        TIndexCase{"LastLineWithoutLineFeedCounts", "mn", "From x\nSubject: s\n\none\ntwo",
                   {{0, "", 2, "s"}}},
        TIndexCase{"LongLinesAreWholeLines", "un",
                   "#! rnews 1\nSubject: " + std::string(300, 'a') + "\nX-Long: " + std::string(254, 'b') +
                       "\n\n" + std::string(255, 'x') + "#! rnews inside a long line\ny\n",
                   {{0, "", 2, std::string(50, 'a')}}}),
    [](const testing::TestParamInfo<TIndexCase>& row) { return row.param.Name; });

TEST(Index, AuthorAndSubjectAreCutOnCharacters) {
  struct TCase {
    std::string Header;
    std::string Shown;
  };
  const std::vector<TCase> authors = {
      {"jdoe (John Doe)", "John Doe"},
      {"Jonathan Doe-Smith <jdoe>", "Jonathan Doe-Smi"},
      {"al (Al)", "al (Al)"},
      {"(Ann) (Lee)", "Ann) (Lee"},
      {"abcdefghijklmn\xc3\xb6 <x@y>", "abcdefghijklmn\xc3\xb6"},
      {"abcdefghijklmno\xc3\xb6 <x@y>", "abcdefghijklmno"},
      {"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6\xf5\xf4\xf3\xf2\xf1\xf0\xef",
       "\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6\xf5\xf4\xf3\xf2\xf1\xf0"},
  };
  for (const TCase& c : authors) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area("un", "#! rnews 1\nFrom: " + c.Header + "\n\n");
      ASSERT_TRUE(area->LoadArticles().Ok());
      EXPECT_EQ(area->Articles.At(0).From.View(), c.Shown) << c.Header;
    }();
  }
  const std::vector<TCase> subjects = {
      {std::string(70, 's'), std::string(50, 's')},
      {std::string(49, 's') + "\xc3\xa9", std::string(49, 's')},
      {std::string(48, 's') + "\xc3\xa9", std::string(48, 's') + "\xc3\xa9"},
      {std::string(47, 's') + "\xe2\x82\xac", std::string(47, 's') + "\xe2\x82\xac"},
      {std::string(48, 's') + "\xe2\x82\xac", std::string(48, 's')},
  };
  for (const TCase& c : subjects) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area("un", "#! rnews 1\nSubject: " + c.Header + "\n\n");
      ASSERT_TRUE(area->LoadArticles().Ok());
      EXPECT_EQ(area->Articles.At(0).Subject.View(), c.Shown) << c.Header;
    }();
  }
}

TEST(Index, OffsetsAreWhereMessagesStart) {
  test::TAreaFixture fixture;
  const std::string u = "#! rnews 5\nSubject: b\n\nx\n#! rnews 7\nSubject: a\n\n";
  auto news = fixture.Area("un", u);
  ASSERT_TRUE(news->LoadArticles().Ok());
  ASSERT_EQ(news->Articles.Count(), 2u);
  EXPECT_EQ(news->Articles.At(1).Offset, 0u);
  EXPECT_EQ(news->Articles.At(0).Offset, u.find("#! rnews 7"));

  test::TAreaFixture binaryFixture;
  auto mail = binaryFixture.Area("bn", Binary("Subject: b\n\nx\n") + Binary("Subject: a\n\n"));
  ASSERT_TRUE(mail->LoadArticles().Ok());
  ASSERT_EQ(mail->Articles.Count(), 2u);
  EXPECT_EQ(mail->Articles.At(1).Offset, 0u);
  EXPECT_EQ(mail->Articles.At(1).Length, 14u);
  EXPECT_EQ(mail->Articles.At(0).Offset, 18u);
  EXPECT_EQ(mail->Articles.At(0).Length, 12u);
}

TEST(Index, ProblemsLeaveAnEmptyIndex) {
  struct TCase {
    const char* Encoding;
    std::string Bytes;
    std::string_view Problem;
  };
  const std::vector<TCase> cases = {
      {"un", "junk\n#! rnews 3\nSubject: a\n\n", kLineNotInFormat},
      {"mn", "\nFrom a\n", kLineNotInFormat},
      {"Mn", "From a\n", kLineNotInFormat},
      {"xn", "#! rnews 1\n", kLineNotInFormat},
  };
  for (const TCase& c : cases) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area(c.Encoding, c.Bytes);
      area->Count = 42;
      const TResult problem = area->LoadArticles();
      ASSERT_TRUE(problem.Failed()) << c.Bytes;
      EXPECT_EQ(problem.Problem().Kind, TProblemKind::BadFormat);
      EXPECT_EQ(problem.Problem().Text, c.Problem);
      EXPECT_EQ(problem.Problem().File, area->FileName);
      EXPECT_TRUE(area->Articles.Empty());
      EXPECT_EQ(area->Count, 0);
    }();
  }
  test::TAreaFixture fixture;
  EXPECT_TRUE(fixture.Area("xn", "")->LoadArticles().Ok()) << "an empty file of any encoding is no problem";
}

TEST(Index, AnAreaIsIndexedOnceEvenWhenItsFileIsMissing) {
  test::TAreaFixture fixture;
  TGroup missing;
  missing.FileName = fixture.Dir.File("nothing.MSG");
  missing.SetEncoding("un");
  const TResult problem = missing.LoadArticles();
  ASSERT_TRUE(problem.Failed());
  EXPECT_EQ(problem.Problem().Kind, TProblemKind::CannotOpen);
  EXPECT_EQ(problem.Problem().Text, kCannotOpenGroupFile);
  EXPECT_TRUE(missing.Loaded);
  EXPECT_TRUE(missing.LoadArticles().Ok()) << "the failure is reported once";

  auto area = fixture.Area("un", "#! rnews 1\nSubject: a\n\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  test::WriteFile(area->FileName, "");
  ASSERT_TRUE(area->LoadArticles().Ok());
  EXPECT_EQ(area->Articles.Count(), 1u) << "the index is not rebuilt";
}

}  // namespace
}  // namespace tolvane
