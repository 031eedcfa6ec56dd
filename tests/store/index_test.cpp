// SPDX-License-Identifier: GPL-3.0-or-later
// Indexing message files in every encoding: which messages become records,
// and the author, subject and line count each record shows.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "area_fixture.h"
#include "common/cancel.h"
#include "lines.h"
#include "packet/areas_file.h"
#include "same_text.h"
#include "store/group.h"
#include "store/index/article_index.h"
#include "store/index/article_links.h"
#include "store/index/encoding.h"
#include "store/index/indexing_internal.h"
#include "store/index/line_reader.h"
#include "store/text/charsets.h"
#include "store/text/encoded_words.h"
#include "store/text/mail_date.h"
#include "temp_dir.h"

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

// Walks Articles in its own order, the sorted list order, so comparing the result checks the sort
// as well as the fields.
std::vector<TRecord> Records(const TGroup& area) {
  std::vector<TRecord> records;
  for (const TArticle& a : area.Articles) {
    records.push_back({a.Number, std::string(a.From()), a.Lines, std::string(a.Subject())});
  }
  return records;
}

// Name becomes the test's name through the lambda at the end of the suite, so it has to be unique
// and made of letters, digits or underscores.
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

// The MMDF delimiter line, four 0x01 bytes and a line feed. The same line opens and closes a
// message.
const std::string kA4 = "\x01\x01\x01\x01\n";

// Number counts messages in file order from 0, while the rows stand in subject order. Lines begins
// at 1 and a bare line feed resets it to 0, so a message without a blank line shows 1. In the mbox
// row "From here" begins with "From " and opens message 1, while "From: not a separator" does not
// and counts in message 0, giving 2 lines. Message 1 has no blank line and no subject, so it shows
// 1 and sorts first.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IndexTable,
    testing::Values(
        TIndexCase{"EmptyFile", "un", "", {}},
        TIndexCase{"RnewsCountsAreNotUsed",
                   "un",
                   "#! rnews 999\nFrom: jdoe (John Doe)\nSubject: Tea\n\nIs it ready?\n"
                   "#! rnews 1\nFrom: Al <al>\nSubject: Re: coffee\n\nyes\nno\n",
                   {{1, "Al <al>", 2, "Re: coffee"}, {0, "John Doe", 1, "Tea"}}},
        TIndexCase{"MboxBodyFromLineStartsAMessage",
                   "mn",
                   "From a@b Mon\nFrom: A\nSubject: one\n\nbody\nFrom: not a separator\nFrom here\nmore\n",
                   {{1, "", 1, ""}, {0, "A", 2, "one"}}},
        TIndexCase{"MmdfClosingDelimiterMakesNoRecord",
                   "Mn",
                   kA4 + "From: A\nSubject: b\n\nx\n" + kA4 + kA4 + "From: B\nSubject: a\n\ny\nz\n" + kA4,
                   {{1, "B", 2, "a"}, {0, "A", 1, "b"}}},
        TIndexCase{"MmdfEmptyLinesBetweenDelimiters",
                   "Mn",
                   kA4 + "Subject: b\n\nx\n" + kA4 + "\n\n" + kA4 + "Subject: a\n\ny\n" + kA4 + "\n",
                   {{1, "", 1, "a"}, {0, "", 1, "b"}}},
        TIndexCase{"MmdfOpeningDelimitersOnly",
                   "Mn",
                   kA4 + "Subject: b\n\nx\n" + kA4 + "Subject: a\n\n",
                   {{1, "", 0, "a"}, {0, "", 1, "b"}}},
        TIndexCase{
            "BinaryLengthsFrameMessages",
            "bn",
            Binary("From: A\nSubject: s\n\nline1\nline2") + Binary("") + Binary("Subject: t\n\n#! rnews in the body\n"),
            {{1, "", 1, ""}, {0, "A", 2, "s"}, {2, "", 1, "t"}}},
        TIndexCase{"BinaryLengthPastTheEndAndAShortLength",
                   "Bn",
                   Binary("Subject: x\n\n") + std::string("\x00\x01", 2),
                   {{1, "", 1, ""}, {0, "", 0, "x"}}},
        TIndexCase{"BinaryLengthBeyondTheFile", "bn", Length(1000) + "Subject: cut\n\na\nb", {{0, "", 2, "cut"}}},
        TIndexCase{"HeaderOnlyAndCrLfBlankLineShowOneLine",
                   "un",
                   "#! rnews 1\nFrom: A\nSubject: h\n#! rnews 2\nSubject: crlf\r\n\r\nbody\r\n",
                   {{1, "", 1, "crlf"}, {0, "A", 1, "h"}}},
        TIndexCase{"HeaderNamesAreCaseSensitiveAndNeedTheBlank",
                   "un",
                   "#! rnews 1\nfrom: x\nSUBJECT: y\nSubject:z\nFrom:w\n\n",
                   {{0, "", 0, ""}}},
        TIndexCase{"LaterHeadersWinAndBlanksAfterSubjectAreSkipped",
                   "un",
                   "#! rnews 1\nSubject: a\nSubject: \t  b\nFrom: x\nFrom: y\n\n",
                   {{0, "y", 0, "b"}}},
        TIndexCase{"LastLineWithoutLineFeedCounts", "mn", "From x\nSubject: s\n\none\ntwo", {{0, "", 2, "s"}}},
        TIndexCase{"LongLinesAreWholeLines",
                   "un",
                   "#! rnews 1\nSubject: " + std::string(300, 'a') + "\nX-Long: " + std::string(254, 'b') + "\n\n" +
                       std::string(255, 'x') + "#! rnews inside a long line\ny\n",
                   {{0, "", 2, std::string(50, 'a')}}}),
    [](const testing::TestParamInfo<TIndexCase>& row) { return row.param.Name; });

// The list shows, and the order compares, what the sender meant: RFC 2047
// words decoded, a folded header unfolded, undeclared 8-bit text read as
// Windows-1252 where it is not UTF-8; then cut to the record's fields.
TEST(Index, AuthorAndSubjectAreDecodedAndOrderedAsDecoded) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un",
                                  "#! rnews 1\nFrom: =?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <jm@x>\n"
                                  "Subject: =?UTF-8?B?WmVicmEgw6k=?=\n\n"
                                  "#! rnews 1\nFrom: plain@x\nSubject: Apple\n\n"
                                  "#! rnews 1\nFrom: Jos\xe9 <j@x>\nSubject: Re: Zebra \xc3\xa9\n\n"
                                  "#! rnews 1\nFrom: x\nSubject: =?ISO-8859-1?Q?Re=3A_Zebra_=E9?=\n\n"
                                  "#! rnews 1\nFrom: (=?UTF-8?Q?Ren=C3=A9e?=)\n"
                                  "Subject: =?UTF-8?Q?Gr=C3=BC?=\n =?UTF-8?Q?=C3=9Fe?=\n\n"
                                  "#! rnews 1\nFrom: x\nSubject: Mango\n\ttango\r\n  salsa\n\n");
  struct TShown {
    std::int32_t Number;
    std::string Author;
    std::string Subject;
  };
  const std::vector<TShown> expected = {
      {1, "plain@x", "Apple"},
      {4,
       "Ren\xc3\xa9"
       "e",
       "Gr\xc3\xbc\xc3\x9f"
       "e"},                                                    // words joined across the fold
      {5, "x", "Mango tango  salsa"},                           // one subject; the fold's tab a blank
      {0, "J\xc3\xb6rg M\xc3\xbcller <jm@", "Zebra \xc3\xa9"},  // decoded, then cut to 16 characters
      {2, "Jos\xc3\xa9 <j@x>", "Re: Zebra \xc3\xa9"},           // Latin-1 read as Windows-1252
      {3, "x", "Re: Zebra \xc3\xa9"},                           // an encoded "Re: " is taken off too
  };
  ASSERT_EQ(area->Articles.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const TArticle& article = area->Articles.At(i);
    EXPECT_EQ(article.Number, expected[i].Number);
    const TArticleColumns columns = ArticleColumns(article);
    EXPECT_EQ(columns.Author, expected[i].Author);
    EXPECT_EQ(columns.Subject, expected[i].Subject);
  }
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// The list keeps 16 characters of the author and 50 of the subject, each
// with its marks, whatever bytes they take.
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
      // 16 characters, however many bytes each takes.
      {"abcdefghijklmn\xc3\xb6 <x@y>", "abcdefghijklmn\xc3\xb6 "},
      {"abcdefghijklmno\xc3\xb6 <x@y>", "abcdefghijklmno\xc3\xb6"},  // the old cut fell inside "ö"
      {"Jörg Müller-Söderberg", "Jörg Müller-Söde"},
      {"山田太郎 (株式会社東京電子工業研究所営業部第二課)", "株式会社東京電子工業研究所営業部"},
      {"山田太郎と東京電子工業研究所営業部の皆様 <y@x>", "山田太郎と東京電子工業研究所営業"},
      // A combining mark belongs to the letter before it, however many.
      {"Jo\u0308rg Mu\u0308ller-So\u0308derberg", "Jo\u0308rg Mu\u0308ller-So\u0308de"},
      {"abcdefghijklmnoe\u0301\u0323 <x@y>", "abcdefghijklmnoe\u0301\u0323"},
      {"abcdefghijklmnop\u0301", "abcdefghijklmnop\u0301"},
      {"\u0301abcdefghijklmnopq", "\u0301abcdefghijklmno"},  // a mark first stands alone
      {"Ann 👍🏽 and 👩\u200d💻 Lee of the team", "Ann 👍🏽 and 👩\u200d💻 Lee "},
      // Marks piled on one letter stop where the record's bytes end.
      {"x" + Repeated("\u0301", 40), "x" + Repeated("\u0301", 31)},
      {"Ann\x1b[2J Lee", "Ann [2J Lee"},  // a control character blanks
      {"a=b <x@y>", "a=b <x@y>"},         // an "=" that starts no encoded-word
      // Decoded, then cut: the cut never splits a decoded character.
      {"=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <jm@x>", "J\xc3\xb6rg M\xc3\xbcller <jm@"},
      {"=?UTF-8?Q?abcdefghijklmno=C3=B6?= <x@y>", "abcdefghijklmno\xc3\xb6"},
      {"=?ISO-2022-JP?B?GyRCOzNFRDJWO1IbKEI=?= <y@x>", "山田花子 <y@x>"},
      // Not UTF-8: read as Windows-1252, two bytes a letter, then cut.
      {"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6\xf5\xf4\xf3\xf2\xf1\xf0\xef", "ÿþýüûúùø÷öõôóòñð"},
  };
  for (const TCase& c : authors) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area("un", "#! rnews 1\nFrom: " + c.Header + "\n\n");
      ASSERT_TRUE(area->LoadArticles().Ok());
      EXPECT_EQ(area->Articles.At(0).From(), c.Shown) << c.Header;
    }();
  }
  const std::vector<TCase> subjects = {
      {std::string(70, 's'), std::string(50, 's')},
      {std::string(49, 's') + "\xc3\xa9x", std::string(49, 's') + "\xc3\xa9"},
      {std::string(50, 's') + "\xe2\x82\xac", std::string(50, 's')},
      {std::string(49, 's') + "e\u0301\u0301x", std::string(49, 's') + "e\u0301\u0301"},
      {Repeated("Ж", 70), Repeated("Ж", 50)},
      {Repeated("中", 40) + Repeated("文", 20), Repeated("中", 40) + Repeated("文", 10)},
      {Repeated("=?KOI8-R?B?8NLJ18XUIPDSydfF1CDw0snXxdQg8NLJ18XUIPDSydfF1CA=?= ", 2), Repeated("Привет ", 7) + "П"},
      // Control characters blank, wherever they stand in the value.
      {"Oolong\x1b[2J and green", "Oolong [2J and green"},
      {"Oolong and\x7fgreen tea.", "Oolong and green tea."},
      {"E=mc2, tea and =? alone", "E=mc2, tea and =? alone"},
      // Plain up to the field's end, but an encoded-word starts at its last byte.
      {std::string(49, 's') + "=?UTF-8?Q?=C3=A9?=", std::string(49, 's') + "\xc3\xa9"},
      {std::string(48, 's') + " =?UTF-8?Q?x?=", std::string(48, 's') + " x"},
  };
  for (const TCase& c : subjects) {
    [&] {  // a failed ASSERT ends this row only
      test::TAreaFixture fixture;
      auto area = fixture.Area("un", "#! rnews 1\nSubject: " + c.Header + "\n\n");
      ASSERT_TRUE(area->LoadArticles().Ok());
      EXPECT_EQ(area->Articles.At(0).Subject(), c.Shown) << c.Header;
    }();
  }
}

TEST(Index, OffsetsAreWhereMessagesStart) {
  test::TAreaFixture fixture;
  // Subject b is first in the file but second in the list, so At(1) is the message at offset 0. In
  // a text encoding the offset is that of the separator line, not of the first header.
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
  // In a binary file the offset is that of the four-byte length, and Length leaves those four
  // bytes out. The first message has 12 bytes of header and blank line plus "x" and its line feed,
  // 14 in all, so the second starts at 4 + 14 = 18.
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
      {"un", "junk\n#! rnews 3\nSubject: a\n\n", kLineNotInFormat.Text},
      {"mn", "\nFrom a\n", kLineNotInFormat.Text},
      {"Mn", "From a\n", kLineNotInFormat.Text},
      {"xn", "#! rnews 1\n", kLineNotInFormat.Text},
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
  EXPECT_EQ(problem.Problem().Text, kCannotOpenGroupFile.Text);
  EXPECT_TRUE(missing.Loaded());
  EXPECT_TRUE(missing.LoadArticles().Ok()) << "the failure is reported once";

  auto area = fixture.Area("un", "#! rnews 1\nSubject: a\n\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  test::WriteFile(area->FileName, "");
  ASSERT_TRUE(area->LoadArticles().Ok());
  EXPECT_EQ(area->Articles.Count(), 1u) << "the index is not rebuilt";
}

// ---------------------------------------------------------------------------
// The index of large files against a line-by-line reading of the same bytes

struct TFileRecord {
  std::uint64_t Offset;
  std::uint32_t Length;
  int Lines;
  std::string From;
  std::string Subject;
  TArticleLinks Links;
  bool operator==(const TFileRecord&) const = default;
};

void PrintTo(const TFileRecord& r, std::ostream* os) {
  *os << "{" << r.Offset << ", " << r.Length << ", " << r.Lines << ", \"" << r.From << "\", \"" << r.Subject << "\", "
      << r.Links.MessageId << ", " << r.Links.Parent << ", " << r.Links.Date << "}";
}

// Whether `line` begins with `name` (lowercase), letter case aside.
bool StartsWithName(std::string_view line, std::string_view name) {
  if (line.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  }
  return true;
}

// Printable ASCII without an encoded-word: what the list shows unchanged.
bool IsValidListText(std::string_view text) {
  // Bytes from 0x80 up fail the range whether char is signed or not. A tab fails it too, so a
  // header folded with a tab goes through decoding and blanking. Empty text passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }) &&
         text.find("=?") == std::string_view::npos;
}

// The messages of `bytes` as the rules read them, one whole line at a time,
// in file order.
std::vector<TFileRecord> ReadLineByLine(const std::string& bytes, TEncoding encoding) {
  const std::string_view separator = SeparatorOf(encoding);
  const bool binary = LayoutOf(encoding) == TLayout::Binary;
  // The line at `at`, cut at `end`.
  auto lineAt = [&](std::size_t at, std::size_t end) {
    const std::size_t feed = bytes.find('\n', at);
    return std::string_view(bytes).substr(at, std::min(feed == std::string::npos ? end : feed + 1, end) - at);
  };
  auto isSeparator = [&](std::string_view line) { return !separator.empty() && line.starts_with(separator); };
  std::vector<TFileRecord> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    TFileRecord record{at, 0, 1, "", "", {}};
    std::size_t end = bytes.size();
    if (binary) {
      const std::size_t got = std::min<std::size_t>(4, bytes.size() - at);
      if (got == 4) record.Length = DecodeLength(reinterpret_cast<const unsigned char*>(bytes.data() + at));
      at += got;
      end = std::min<std::size_t>(at + record.Length, bytes.size());
    } else {
      const std::string_view first = lineAt(at, end);
      EXPECT_TRUE(isSeparator(first)) << "at " << at;
      at += first.size();
      if (encoding == TEncoding::Mmdf) {
        std::size_t next = at;
        while (next < end && bytes[next] == '\n') ++next;
        if (next == end || isSeparator(lineAt(next, end))) {
          at = next;
          continue;
        }
      }
    }
    bool inBody = false;
    const std::size_t headerStart = at;
    std::size_t headerEnd = std::string::npos;
    bool hasReferences = false, hasReplyTo = false, hasDate = false;
    std::uint64_t referencesParent = 0, replyToParent = 0;
    while (at < end) {
      const std::string_view line = lineAt(at, end);
      if (isSeparator(line)) break;
      at += line.size();
      if (inBody) {
        ++record.Lines;
      } else if (line[0] == '\n') {
        inBody = true;
        record.Lines = 0;
        headerEnd = at - 1;
      } else {
        // A header with its continuation lines, each line's end (LF or
        // CR LF) taken out, as the list reads it.
        std::string unfolded;
        for (std::string_view piece = line;;) {
          piece.remove_suffix(piece.ends_with('\n') ? 1 : 0);
          piece.remove_suffix(piece.ends_with('\r') ? 1 : 0);
          unfolded += piece;
          if (at >= end || (bytes[at] != ' ' && bytes[at] != '\t')) break;
          piece = lineAt(at, end);
          at += piece.size();
        }
        // The fields of threads, as written; the first of each counts.
        if (StartsWithName(unfolded, "message-id:") && record.Links.MessageId == 0) {
          record.Links.MessageId = MessageIdDigest(unfolded.substr(11));
        } else if (StartsWithName(unfolded, "references:") && !hasReferences) {
          hasReferences = true;
          referencesParent = MessageIdDigest(LastReference(unfolded.substr(11)));
        } else if (StartsWithName(unfolded, "in-reply-to:") && !hasReplyTo) {
          hasReplyTo = true;
          replyToParent = MessageIdDigest(FirstReplyToId(unfolded.substr(12)));
        } else if (StartsWithName(unfolded, "date:") && !hasDate) {
          hasDate = true;
          record.Links.Date = ParseMailDate(unfolded.substr(5)).value_or(0);
        }
        if (!IsValidListText(unfolded)) {
          unfolded = DecodeEncodedWords(Utf8OrWindows1252(unfolded));
          BlankControls(unfolded);
        }
        const std::string_view value = unfolded;
        if (value.starts_with("From: ")) {
          std::string_view author = value.substr(6);
          if (const auto open = author.find('('); open != std::string_view::npos) {
            const std::string_view comment = author.substr(open + 1);
            const auto close = comment.rfind(')');
            if (close != std::string_view::npos && close >= 4) author = comment.substr(0, close);
          }
          TShortText<TArticle::FromCharacters, TArticle::FromBytes> shown;
          shown.Assign(author);
          record.From = shown.View();
        } else if (value.starts_with("Subject: ")) {
          std::string_view subject = value.substr(9);
          subject.remove_prefix(std::min(subject.find_first_not_of(" \t"), subject.size()));
          TShortText<TArticle::SubjectCharacters, TArticle::SubjectBytes> shown;
          shown.Assign(subject);
          record.Subject = shown.View();
        }
      }
    }
    if (record.Links.MessageId == 0) {
      record.Links.MessageId =
          HeaderLinesDigest(std::string_view(bytes).substr(headerStart, std::min(headerEnd, at) - headerStart));
    }
    record.Links.Parent = referencesParent != 0 ? referencesParent : replyToParent;
    if (binary) {
      at = end;
    } else {
      record.Length = static_cast<std::uint32_t>(at - record.Offset);
    }
    records.push_back(record);
  }
  return records;
}

// One random message of header lines (with the lines that can matter, the
// ones that only look like them, and some very long ones), perhaps a blank
// line, and body lines that sometimes begin like a separator line.
std::string RandomMessage(std::mt19937& random) {
  static const std::vector<std::string> headers = {"From: jdoe (John Doe)",
                                                   "From: Al <al@x>",
                                                   "From:  (Ann) (Lee)",
                                                   "From:no blank",
                                                   "from: lower",
                                                   "Subject: Tea",
                                                   "Subject: \t  Re: Tea",
                                                   "Subject:none",
                                                   "Sender: s",
                                                   "Summary: s",
                                                   "Followup-To: f",
                                                   "Fr",
                                                   "F",
                                                   "S",
                                                   "SubjectX",
                                                   "Path: a!b",
                                                   "\tcontinued",
                                                   "From a@b Mon",
                                                   "#! rnews 12",
                                                   "#!",
                                                   std::string(4, '\x01'),
                                                   "Subject: crlf\r",
                                                   "From: crlf (C R Lf)\r",
                                                   "Message-ID: <m1@x>",
                                                   "message-id:  <m2@x> ",
                                                   "Message-ID:",
                                                   "Message-I",
                                                   "MIME-Version: 1.0",
                                                   "References: <r1@x> <r2@x>",
                                                   "References: <r3@x",
                                                   "REFERENCES:",
                                                   "Received: from x",
                                                   "In-Reply-To: <m1@x> (his message)",
                                                   "In-Reply-To: your message of Monday",
                                                   "Date: Mon, 21 Dec 2026 10:00:00 +0000",
                                                   "date: 21 Dec 2026 10:00 EST",
                                                   "Date: someday",
                                                   "D",
                                                   "*",
                                                   "Message-ID: <crlf@x>\r"};
  static const std::vector<std::string> bodies = {"text",
                                                  "",
                                                  "From here",
                                                  ">From there",
                                                  "From: body",
                                                  "Subject: body",
                                                  "#! rnews 3",
                                                  "\x01\x01\x01",
                                                  std::string(4, '\x01'),
                                                  "F",
                                                  "\r"};
  auto line = [&](const std::vector<std::string>& lines) {
    // Some long lines, and about one in a file longer than the reader's
    // buffer.
    if (random() % 40 != 0) return lines[random() % lines.size()];
    const std::size_t length = random() % 2500 == 0 ? (1 << 20) + random() % 300000 : 200 + random() % 3000;
    return std::string(length, static_cast<char>('a' + random() % 26));
  };
  std::string message;
  for (std::size_t n = random() % 25; n > 0; --n) {
    message += line(headers);
    message += '\n';
  }
  if (random() % 8 != 0) {
    message += random() % 10 == 0 ? "\r\n" : "\n";
    for (std::size_t n = random() % 60; n > 0; --n) {
      message += line(bodies);
      message += '\n';
    }
  }
  return message;
}

// `size` is a lower bound, as whole messages are added until it is reached. A message may hold
// lines that begin like a separator, so the number of messages added is not the number of records
// to expect; the test takes that from ReadLineByLine.
std::string RandomFile(std::mt19937& random, TEncoding encoding, std::size_t size) {
  std::string file;
  while (file.size() < size) {
    const std::string message = RandomMessage(random);
    switch (encoding) {
      case TEncoding::Rnews:
        file += test::Rnews(message);
        break;
      case TEncoding::Mbox:
        file += "From someone Mon Dec 21\n" + message;
        break;
      case TEncoding::Mmdf:
        file += std::string(4, '\x01') + "\n" + message;
        // About half the messages get a closing delimiter with up to two empty lines after it. The
        // others are ended by the next opening delimiter or by the end of the file.
        if (random() % 2 == 0) file += std::string(4, '\x01') + "\n" + std::string(random() % 3, '\n');
        break;
      default: {
        // Now and then a length that does not match the message.
        std::uint32_t length = static_cast<std::uint32_t>(message.size());
        // The message is cut to this same length, so the next length still stands where a reader
        // looks for it. What changes is that the message can stop in mid-line.
        if (random() % 30 == 0) length = static_cast<std::uint32_t>(random() % (message.size() + 1));
        file += Length(length) + message.substr(0, length);
        break;
      }
    }
  }
  // In a binary file this makes the last length reach one byte past the end or, if the last
  // message is empty, leaves three bytes of its length.
  if (random() % 2 == 0 && !file.empty()) file.pop_back();  // a last line without its line feed
  return file;
}

// Large files, read through buffers of several sizes (down to a few
// hundred bytes, and the indexer's own), so that messages, lines and
// separator lines meet the end of the buffered bytes in every way.
TEST(Index, LargeFilesAgreeWithALineByLineReading) {
  struct TCase {
    const char* Encoding;
    TEncoding Format;
  };
  const std::vector<TCase> cases = {{"un", TEncoding::Rnews},
                                    {"mn", TEncoding::Mbox},
                                    {"Mn", TEncoding::Mmdf},
                                    {"bn", TEncoding::BinaryMail},
                                    {"Bn", TEncoding::BinaryNews}};
  std::mt19937 random(17);
  for (const TCase& c : cases) {
    for (const std::size_t buffer : {std::size_t{256}, std::size_t{1000}, std::size_t{4096}, std::size_t{0}}) {
      const std::string bytes = RandomFile(random, c.Format, buffer == 0 ? 4u << 20 : 1u << 20);
      test::TAreaFixture fixture;
      auto area = fixture.Area(c.Encoding, bytes);
      if (buffer == 0) {
        ASSERT_TRUE(area->LoadArticles().Ok()) << c.Encoding;
      } else {
        TLineReader reader(buffer);
        ASSERT_TRUE(reader.Open(area->FileName).Ok());
        ASSERT_TRUE(IndexMessageFile(*area, reader, {}).Ok()) << c.Encoding;
      }
      // List positions in file order.
      std::vector<std::size_t> byFile(area->Articles.Count());
      for (std::size_t i = 0; i < byFile.size(); ++i) byFile[i] = i;
      std::sort(byFile.begin(), byFile.end(), [&](std::size_t a, std::size_t b) {
        return area->Articles.At(a).Number < area->Articles.At(b).Number;
      });
      std::vector<TFileRecord> indexed;
      for (const std::size_t position : byFile) {
        const TArticle& a = area->Articles.At(position);
        EXPECT_EQ(a.Number, static_cast<std::int32_t>(indexed.size()));
        indexed.push_back({a.Offset, a.Length, a.Lines, std::string(a.From()), std::string(a.Subject()),
                           area->Articles.Links(position)});
      }
      const std::vector<TFileRecord> expected = ReadLineByLine(bytes, c.Format);
      ASSERT_EQ(indexed.size(), expected.size()) << c.Encoding << ", buffer " << buffer;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(indexed[i], expected[i]) << c.Encoding << ", buffer " << buffer << ", message " << i;
      }
    }
  }
}

// Every field of every record in list order, the count and the outcome.
std::string Dump(const TGroup& area, const TResult& outcome) {
  std::string dump =
      "count " + std::to_string(area.Count) + (outcome.Ok() ? " ok\n" : " " + outcome.Problem().Describe() + "\n");
  for (std::size_t position = 0; position < area.Articles.Count(); ++position) {
    const TArticle& a = area.Articles.At(position);
    const TArticleLinks& links = area.Articles.Links(position);
    dump += std::to_string(a.Number) + " " + std::to_string(a.Offset) + " " + std::to_string(a.Length) + " " +
            std::to_string(a.Lines) + " " + std::to_string(a.Flags) + " [" + std::string(a.From()) + "] [" +
            std::string(a.Subject()) + "] " + std::to_string(links.MessageId) + " " + std::to_string(links.Parent) +
            " " + std::to_string(links.Date) + "\n";
  }
  return dump;
}

// How a test's reader reads the file: through a buffer of `Buffer` bytes
// (0: the indexer's own size), or in place.
struct TReaderKind {
  std::size_t Buffer = 0;
  TLineReader::TReading Reading = TLineReader::TReading::Buffered;
};
const TReaderKind kSmallBuffer{300};
const TReaderKind kMapped{0, TLineReader::TReading::Mapped};

// Indexes the area's file with `pieces` readers, the first through a reader
// of `kind`; the index, the outcome and where the reader ended.
std::string IndexedInPieces(const std::string& path, const std::string& encoding, std::size_t pieces,
                            TReaderKind kind = {}) {
  TGroup area;
  area.FileName = path;
  area.SetEncoding(encoding);
  TLineReader reader(kind.Buffer == 0 ? std::size_t{1} << 20 : kind.Buffer);
  if (reader.Open(path, kind.Reading).Failed()) return "cannot open";
  const TResult outcome = IndexMessageFile(area, reader, {}, pieces);
  // The reader ends where the single reader's does: the extent indexed.
  return "end " + std::to_string(reader.Position()) + " " + Dump(area, outcome);
}

// Cut into pieces indexed on threads of their own, and read in place, a
// file must give exactly the buffered single reader's records, order and
// outcome: every area of the packets the tests and the examples hold, and
// large random files in each encoding whose bodies hold lines that begin
// like separators (and, in the binary ones, lengths now and then that do
// not match the message).
TEST(Index, PiecesAndTheMappedReaderGiveExactlyTheSingleReadersIndex) {
  const std::string data = TOLVANE_TEST_DATA;
  for (const std::string& areas :
       {data + "/packet/AREAS", data + "/hostile/AREAS", data + "/../../examples/sample/AREAS"}) {
    TAreasFile packet = ReadAreasFile(areas);
    ASSERT_FALSE(packet.Areas.empty()) << areas;
    for (const TGroup& area : packet.Areas) {
      const std::string alone = IndexedInPieces(area.FileName, area.Encoding, 1);
      EXPECT_TRUE(test::SameText(IndexedInPieces(area.FileName, area.Encoding, 1, kMapped), alone))
          << area.Name << ", mapped";
      for (const std::size_t pieces : {2, 3, 16}) {
        EXPECT_TRUE(test::SameText(IndexedInPieces(area.FileName, area.Encoding, pieces), alone))
            << area.Name << ", " << pieces << " pieces";
      }
    }
  }
  std::mt19937 random(23);
  for (const auto& [encoding, format] :
       {std::pair{"un", TEncoding::Rnews}, std::pair{"mn", TEncoding::Mbox}, std::pair{"Mn", TEncoding::Mmdf},
        std::pair{"bn", TEncoding::BinaryMail}, std::pair{"Bn", TEncoding::BinaryNews}}) {
    test::TAreaFixture fixture;
    auto area = fixture.Area(encoding, RandomFile(random, format, 3u << 20));
    const std::string alone = IndexedInPieces(area->FileName, encoding, 1);
    ASSERT_GT(alone.size(), 10000u);
    EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, encoding, 1, kMapped), alone)) << encoding << ", mapped";
    for (const std::size_t pieces : {2, 5}) {
      for (const TReaderKind kind : {kSmallBuffer, TReaderKind{}, kMapped}) {
        EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, encoding, pieces, kind), alone))
            << encoding << ", " << pieces << " pieces, buffer " << kind.Buffer;
      }
    }
  }
}

// A binary file is cut where a chain of lengths seems to start, which may
// be inside a message: in a body that is a binary file itself, or in a run
// of NUL bytes. A cut that is no message start has the single reader read
// the file again, so however the lengths run, the pieces give the single
// reader's index, outcome and end.
TEST(Index, BinaryPiecesGiveTheSingleReadersIndexWhereverTheLengthsLead) {
  std::string nested;
  std::string nulBodies;
  std::string emptyBetween;
  for (int i = 0; i < 300; ++i) {
    const std::string subject = "Subject: s" + std::to_string(i) + "\n\n";
    std::string inner;
    for (int j = 0; j < 5; ++j) inner += Binary("Subject: inner " + std::to_string(j) + "\n\nx\n");
    nested += Binary(subject + inner);
    nulBodies += Binary(subject + std::string(i % 7 == 0 ? 1000 : 3, '\0') + "text\n");
    emptyBetween += Binary(subject + "a\nb\n") + Binary("") + (i % 3 == 0 ? Binary("") : "");
  }
  const std::string sound = emptyBetween;
  const std::vector<std::pair<const char*, std::string>> files = {
      {"a body that is a binary file", nested},
      {"NUL bytes in bodies", nulBodies},
      {"empty messages between others", emptyBetween},
      {"zeros only: empty messages", std::string(40001, '\0')},
      {"a length past the end", sound + Length(1 << 20) + "Subject: cut\n\nshort"},
      {"fewer than four bytes at the end", sound + std::string("\0\1", 2)},
      {"one message longer than every share", Binary("Subject: long\n\n" + std::string(30000, 'a') + "\n") + "\0"},
      {"a first length past the end", Length(0xFFFFFFFF) + sound},
      {"shorter than a share", Binary("Subject: x\n\n") + Binary("")},
  };
  for (const auto& [name, bytes] : files) {
    test::TAreaFixture fixture;
    for (const char* encoding : {"bn", "Bn"}) {
      auto area = fixture.Area(encoding, bytes);
      const std::string alone = IndexedInPieces(area->FileName, encoding, 1);
      EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, encoding, 1, kMapped), alone))
          << name << ", " << encoding;
      for (const std::size_t pieces : {2, 3, 5, 16}) {
        for (const TReaderKind kind : {kSmallBuffer, TReaderKind{}}) {
          EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, encoding, pieces, kind), alone))
              << name << ", " << encoding << ", " << pieces << " pieces, buffer " << kind.Buffer;
        }
      }
    }
  }
}

// A binary file's cut is a guess that a wrong one makes costly (the whole
// file is read again), so a chain must lie inside the bytes searched, or
// end the file. Each row's bytes are searched with `left` bytes to the
// file's end.
TEST(Index, BinaryCutsStartWhereLengthsChainInsideTheBytesSearched) {
  std::string chain;
  for (int i = 0; i < 20; ++i) chain += Binary("Subject: s" + std::to_string(i) + "\n\nbody\n");
  const std::string longMessage = Binary(std::string(5000, 'x'));
  std::string fourLong;
  for (int i = 0; i < 4; ++i) fourLong += Binary("Subject: a\n\n");
  // Text whose line feed and next three bytes read as a length of 173 MB,
  // inside a file of 200 MB.
  const std::string text = "...\nThe rest of a body\n";
  const std::uint64_t large = 200'000'000;
  struct TRow {
    const char* Name;
    std::string Bytes;
    std::uint64_t Left;
    std::size_t Start;
  };
  const std::vector<TRow> rows = {
      {"a chain after text", text + chain, large, text.size()},
      {"a line feed's far length proves nothing", text + chain.substr(0, 40), large, std::string_view::npos},
      {"four links, then a message past the bytes", fourLong + longMessage.substr(0, 100), large, 0},
      {"three links, then past the bytes",
       fourLong.substr(Binary("Subject: a\n\n").size()) + longMessage.substr(0, 100), large, std::string_view::npos},
      {"two messages that end the file", Binary("a") + Binary("b"), 2 * Binary("a").size(), 0},
      {"NUL bytes alone", std::string(4096, '\0'), large, std::string_view::npos},
      {"a length past the file's end", Length(1000) + "abc", 10, std::string_view::npos},
  };
  for (const TRow& row : rows) EXPECT_EQ(FirstLengthChain(row.Bytes, row.Left), row.Start) << row.Name;
}

// Pieces large enough to spread their records into buckets while they are
// read hand their counts on when they are joined.
TEST(Index, LargePiecesJoinInTheSingleReadersOrder) {
  std::mt19937 random(29);
  std::string bytes;
  for (int i = 0; i < 50000; ++i) {
    bytes += "From a Mon\nFrom: u" + std::to_string(random() % 90) + "\nSubject: " + (random() % 3 == 0 ? "Re: " : "") +
             std::string(1 + random() % 20, static_cast<char>('a' + random() % 4)) + "\n\nbody\n";
  }
  test::TAreaFixture fixture;
  auto area = fixture.Area("mn", bytes);
  const std::string alone = IndexedInPieces(area->FileName, "mn", 1);
  for (const std::size_t pieces : {2, 3})
    EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, "mn", pieces), alone)) << pieces;
}

// A file cut shorter while it is read in place is indexed as it is now,
// exactly as read() would have read it: the bytes lost under the mapping
// read as zeros (up to the end of the page the file now ends in), which
// must neither kill the process nor make records.
TEST(Index, AFileCutShortWhileReadInPlaceIsIndexedAsItIsNow) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::string mbox;
  std::string binary;
  for (int i = 0; i < 3000; ++i) {
    const std::string message = "From: u" + std::to_string(i) + "\nSubject: s" + std::to_string(i % 97) + "\n\nbody\n";
    mbox += "From a Mon\n" + message;
    binary += Binary(message);
  }
  for (const auto& [encoding, bytes] : {std::pair{"mn", mbox}, std::pair{"bn", binary}}) {
    SCOPED_TRACE(encoding);
    const std::size_t cutAt = 16 * page + 123;
    test::TAreaFixture fixture;
    auto area = fixture.Area(encoding, bytes);
    test::WriteFile(fixture.Dir.File("shorter"), bytes.substr(0, cutAt));
    const std::string shorter = IndexedInPieces(fixture.Dir.File("shorter"), encoding, 1);
    ASSERT_GT(shorter.size(), 10000u);

    TGroup cut;
    cut.FileName = area->FileName;
    cut.SetEncoding(encoding);
    TLineReader reader;
    ASSERT_TRUE(reader.Open(cut.FileName, TLineReader::TReading::Mapped).Ok());
    ASSERT_EQ(::truncate(cut.FileName.c_str(), static_cast<off_t>(cutAt)), 0);
    const TResult outcome = IndexMessageFile(cut, reader, {}, 1);
    EXPECT_TRUE(test::SameText("end " + std::to_string(reader.Position()) + " " + Dump(cut, outcome), shorter));
  }
}

// A file cut inside the last page it is read in place from reads as zeros
// up to that page's end, without a fault, and one that grows was read only
// as far as it was mapped: noticed when indexing has read to the end, the
// file is indexed again as it is now. Changed while the first reader tells
// its progress, alone or in pieces (whose later pieces are told after the
// join).
TEST(Index, AFileChangedInsideItsLastPageWhileIndexedIsIndexedAsItIsNow) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const auto message = [](int i) {
    return "From: u" + std::to_string(i % 50) + "\nSubject: s" + std::to_string(i) + "\n\n" + std::string(200, 'b') +
           "\n";
  };
  for (const std::string encoding : {"mn", "bn"}) {
    const auto framed = [&](const std::string& text) {
      return encoding == "mn" ? "From a Mon\n" + text : Binary(text);
    };
    const std::string last = framed("Subject: the last\n\nx\n");
    std::string bytes;
    int i = 0;
    while (bytes.size() < (9u << 20)) bytes += framed(message(i++));
    // The last message lies inside the file's last page.
    while (bytes.size() % page == 0 || bytes.size() % page + last.size() > page) bytes += framed(message(i++));
    const std::string cut = bytes;
    bytes += last;
    const std::string grown = bytes + framed(message(i));
    for (const bool growing : {false, true}) {
      for (const std::size_t pieces : {1, 3}) {
        SCOPED_TRACE(encoding + (growing ? " grown" : " cut") + ", " + std::to_string(pieces) + " pieces");
        test::TAreaFixture fixture;
        auto area = fixture.Area(encoding, bytes);
        test::WriteFile(fixture.Dir.File("now"), growing ? grown : cut);
        const std::string expected = IndexedInPieces(fixture.Dir.File("now"), encoding, 1);

        TGroup changed;
        changed.FileName = area->FileName;
        changed.SetEncoding(encoding);
        TLineReader reader;
        ASSERT_TRUE(reader.Open(changed.FileName, TLineReader::TReading::Mapped).Ok());
        bool done = false;
        const TIndexProgress progress = [&](std::uint64_t, std::uint64_t) {
          if (std::exchange(done, true)) return;
          if (growing) {
            std::FILE* file = std::fopen(changed.FileName.c_str(), "ab");
            ASSERT_NE(file, nullptr);
            const std::string added = grown.substr(bytes.size());
            EXPECT_EQ(std::fwrite(added.data(), 1, added.size(), file), added.size());
            std::fclose(file);
          } else {
            ASSERT_EQ(::truncate(changed.FileName.c_str(), static_cast<off_t>(cut.size())), 0);
          }
        };
        const TResult outcome = IndexMessageFile(changed, reader, progress, pieces);
        ASSERT_TRUE(done);
        EXPECT_TRUE(
            test::SameText("end " + std::to_string(reader.Position()) + " " + Dump(changed, outcome), expected));
      }
    }
  }
}

// A file that does not begin with a separator line is refused as the single
// reader refuses it, however it is cut.
TEST(Index, PiecesOfABadFileTellTheSingleReadersProblem) {
  test::TAreaFixture fixture;
  std::string bytes = "not a separator\n";
  for (int i = 0; i < 2000; ++i) bytes += "From a Mon\nSubject: s" + std::to_string(i) + "\n\nbody\n";
  auto area = fixture.Area("mn", bytes);
  const std::string alone = IndexedInPieces(area->FileName, "mn", 1);
  EXPECT_NE(alone.find("Line not in correct format"), std::string::npos) << alone;
  EXPECT_TRUE(test::SameText(IndexedInPieces(area->FileName, "mn", 4), alone));
}

// Cancelled indexing, whether asked before it starts or while the first
// reader tells its progress, and read alone or in pieces, stops with a
// problem of its own kind, leaves the index empty and the area not loaded;
// opened again, the area is indexed whole.
TEST(Index, CancelledIndexingLeavesTheAreaToBeOpenedAgain) {
  std::string bytes;
  for (int i = 0; bytes.size() < (9u << 20); ++i) {
    bytes += "From a Mon\nFrom: u" + std::to_string(i % 50) + "\nSubject: s" + std::to_string(i) + "\n\n" +
             std::string(200, 'b') + "\n";
  }
  test::TAreaFixture fixture;
  auto area = fixture.Area("mn", bytes);
  const std::string whole = IndexedInPieces(area->FileName, "mn", 1);
  for (const bool whileReading : {false, true}) {
    for (const std::size_t pieces : {1, 2, 4}) {
      SCOPED_TRACE(std::to_string(pieces) + " pieces" + (whileReading ? ", while reading" : ", before"));
      TCancelFlag cancel;
      if (!whileReading) cancel.Cancel();
      int reports = 0;
      const TIndexProgress progress = [&](std::uint64_t, std::uint64_t) {
        ++reports;
        cancel.Cancel();
      };
      TGroup cut;
      cut.FileName = area->FileName;
      cut.SetEncoding("mn");
      TLineReader reader;
      ASSERT_TRUE(reader.Open(cut.FileName).Ok());
      const TResult outcome = IndexMessageFile(cut, reader, progress, pieces, &cancel);
      ASSERT_TRUE(outcome.Failed());
      EXPECT_EQ(outcome.Problem().Kind, TProblemKind::Cancelled);
      EXPECT_EQ(outcome.Problem().Text, kIndexingCancelled.Text);
      EXPECT_EQ(cut.Articles.Count(), 0u);
      EXPECT_EQ(cut.Count, 0);
      EXPECT_EQ(reports, whileReading ? 1 : 0) << "stopped at the first look after the cancel";
    }
  }
  TCancelFlag cancel;
  cancel.Cancel();
  const TResult cancelled = area->OpenArticles({}, &cancel);
  ASSERT_TRUE(cancelled.Failed());
  EXPECT_EQ(cancelled.Problem().Kind, TProblemKind::Cancelled);
  EXPECT_FALSE(area->Loaded());
  EXPECT_FALSE(area->IndexedFile().has_value());
  ASSERT_TRUE(area->OpenArticles().Ok()) << "opened again, it is indexed";
  EXPECT_TRUE(area->Loaded());
  EXPECT_TRUE(test::SameText("end " + std::to_string(bytes.size()) + " " + Dump(*area, TResult{}), whole));
}

// A file renamed over the path between the open and the indexing (the
// next packet unzipped over this one) is not read: the pieces, their cuts
// and a read again all read the file that was opened.
TEST(Index, EveryPieceReadsTheFileThatWasOpened) {
  const auto file = [](const char* tag, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      bytes += "From a Mon\nSubject: " + std::string(tag) + " " + std::to_string(i % 300) + "\n\n" +
               std::string(i % 7 * 20, 'b') + "\n";
    }
    return bytes;
  };
  const std::string opened = file("old", 30000);
  const std::string renamed = file("new", 20000);
  for (const std::size_t pieces : {1, 3, 5}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces");
    test::TAreaFixture fixture;
    auto area = fixture.Area("mn", opened);
    test::WriteFile(fixture.Dir.File("copy"), opened);
    test::WriteFile(fixture.Dir.File("next"), renamed);
    const std::string expected = IndexedInPieces(fixture.Dir.File("copy"), "mn", 1);
    TGroup swapped;
    swapped.FileName = area->FileName;
    swapped.SetEncoding("mn");
    TLineReader reader;
    ASSERT_TRUE(reader.Open(swapped.FileName, TLineReader::TReading::Mapped).Ok());
    ASSERT_EQ(::rename(fixture.Dir.File("next").c_str(), swapped.FileName.c_str()), 0);
    const TResult outcome = IndexMessageFile(swapped, reader, {}, pieces);
    EXPECT_EQ("end " + std::to_string(reader.Position()) + " " + Dump(swapped, outcome), expected);
  }
}

}  // namespace
}  // namespace tolvane
