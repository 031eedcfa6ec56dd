// SPDX-License-Identifier: GPL-3.0-or-later
// The text of MIME articles as the reader shows and quotes it: one row per
// fixture in tests/data/mime (NAME.msg and the display text expected in
// NAME.txt), and the limits that need bigger articles than a fixture holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/file_io.h"
#include "same_text.h"
#include "store/text/display_text.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/attachments.h"
#include "store/text/mime/mime_module.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// The folder comes from the build as TOLVANE_TEST_DATA, so the tests do not depend on the
// directory they are started in.
std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(TOLVANE_TEST_DATA) + "/mime/" + name);
}

// The search moves on by one character after a match, so overlapping matches count: "aa" occurs
// twice in "aaa".
[[nodiscard]] std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(ArticleText, EachFixtureShowsAndQuotesAsItsSenderWroteIt) {
  const struct {
    const char* Fixture;
    const char* Shows;  // what the row is about
    const char* Quote;  // the quote expected, or null for "the text parts of the display"
  } rows[] = {
      {"qp-soft-breaks", "quoted-printable joined at its soft breaks, every header decoded", nullptr},
      {"base64-text", "base64 text decoded from its declared ISO-8859-1", nullptr},
      {"mixed-pdf", "the text parts in order and the PDF as one line", "Here is the report.\nA second text part.\n"},
      {"alternative", "the plain text of an alternative, not its HTML", "The plain text.\n"},
      {"html-only", "HTML as text with one line that says so", nullptr},
      {"nested-rfc822", "an enclosed message as a nested article",
       "See below.\nLunch at twelve? \xe2\x82\xac"
       "5.\n"},
      {"flowed", "format=flowed reflowed to 76 columns, the signature as it was", nullptr},
      {"rfc2231-names", "file names continued and charset-encoded (RFC 2231), and RFC 2047 in a name", "Two files.\n"},
      {"truncated-base64", "a base64 part that breaks off: what was read, and why it stops",
       "The first line reads well.\nThe second is cut short in the middle of"},
      {"unknown-charset", "an unknown charset: the fallback, and a line naming it",
       "K\xc3\xa4se and Gr\xc3\xbc\xc3\x9f"
       "e.\n"},
      {"unclosed-boundary", "a boundary that never closes: every part read, and a line about it",
       "The first part.\nThe last part runs to the end of the article\n"},
      {"charset-korean-label", "Outlook's Korean label in the body and the encoded words, read as CP949", nullptr},
      {"charset-one-bad-sequence", "x-sjis with one bad sequence: one U+FFFD, the rest read, one line counting it",
       nullptr},
      {"charset-utf7", "UTF-7 by its RFC 1642 name in the body and a word; the header is not read as UTF-7", nullptr},
      {"rfc822-without-headers", "a bounce's enclosed message without header lines shows its text", nullptr},
      {"boundary-never-appears", "a multipart whose boundary never appears: the body as text, one line why",
       "The sender's program named a boundary\nbut wrote the text without it.\n"},
      {"media-type-without-subtype", "Content-Type \"text\" reads as text/plain with its charset",
       "Price: 5 \xe2\x82\xac.\n"},
      {"truncated-base64-attachment", "an attachment cut inside its last group says it is incomplete", nullptr},
      {"headers-without-empty-line", "header lines running into the preamble: the block ends at the first non-header",
       "The text of the first part.\n"},
      {"first-header-line-indented", "a first header line that starts with a blank", "The text after it.\n"},
      {"header-lines-only", "header lines and no body: no note about a multipart", ""},
      {"escaped-envelope-line", "an escaped envelope line first: read from the header lines after it",
       "Gr\xc3\xbc\xc3\x9f"
       "e.\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Fixture) + ": " + row.Shows);
    // The article is read from memory here, without an area or an index; reading from a message
    // file has a test of its own below.
    const TArticleText text = ReadArticleText(Fixture(std::string(row.Fixture) + ".msg"));
    EXPECT_EQ(text.Display, Fixture(std::string(row.Fixture) + ".txt"));
    // Null and "" differ: null skips this check, while the "" of the row with header lines only
    // demands that nothing is quoted.
    if (row.Quote != nullptr) {
      EXPECT_EQ(text.Quote, row.Quote);
    }
    // A quote holds no header and no line of the reader's own.
    EXPECT_EQ(text.Quote.find("Subject:"), std::string::npos);
    // The reader's own notes stand on lines that begin with "[", so a quote with such a line would
    // put the reader's words into the sender's mouth.
    EXPECT_EQ(text.Quote.find("\n["), std::string::npos) << text.Quote;
    // Lines shown end in a bare line feed, whatever line ends the article came with.
    EXPECT_EQ(text.Display.find('\r'), std::string::npos);
  }
}

// HTML as a browser shows its text: libxml2's tree walked, inline tags in
// the flow of words, block tags breaking lines, every named reference.
TEST(ArticleText, HtmlReadsAsABrowserShowsItsText) {
  // References are decoded once: "&amp;check;" becomes the text "&check;" and not a check mark.
  // Number 150 is 0x96, an en dash in Windows-1252, and 0x93 an opening quotation mark; taken as
  // Unicode both would be control characters. Paragraphs are set apart by an empty line, while a
  // div or a br just ends the line.
  const struct {
    const char* Shows;
    const char* Html;
    const char* Text;
  } rows[] = {
      {"inline tags keep the blanks around them", "word <b>bold</b> <i>it</i><span> span</span>, <a>x</a>y",
       "word bold it span, xy\n"},
      {"runs of blanks collapse, block tags swallow theirs", "<div>  one \n  two  </div>\n\n<div> three</div>",
       "one two\nthree\n"},
      {"pre keeps its text as it stands", "<p>a</p><pre>  two  spaces\n    indented</pre><p>b</p>",
       "a\n\n  two  spaces\n    indented\n\nb\n"},
      {"table cells apart, rows on lines", "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d</td></tr></table>",
       "a\tb\nc\td\n"},
      {"every HTML5 name, references 128-159 as Windows-1252", "&iuml;&check;&lbrace;&#150;&#x93;&amp;check;",
       "\xc3\xaf\xe2\x9c\x93{\xe2\x80\x93\xe2\x80\x9c&check;\n"},
      {"a link's address after its text where it differs",
       "<a href=\"https://example.org/x\">the page</a> and <a href=\"https://example.org/\">https://example.org/</a>",
       "the page <https://example.org/x> and https://example.org/\n"},
      {"broken markup recovers", "<p>one<p>two</b></i><br>three", "one\n\ntwo\nthree\n"},
      {"scripts, styles and the head are not text",
       "<html><head><title>T</title><style>p{}</style></head><body><p>x</p><script>alert(1)</script></body></html>",
       "x\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Shows);
    // The markup sits under a minimal header with its charset declared. The Quote is compared
    // because the Display also carries the header and the line saying that the text was HTML.
    const TArticleText text =
        ReadArticleText(std::string("From: a\nContent-Type: text/html; charset=utf-8\n\n") + row.Html);
    EXPECT_EQ(text.Quote, row.Text);
  }
}

TEST(ArticleText, AttachmentsAreNumberedWithTheirNamesTypesAndDecodedSizes) {
  const TArticleText text = ReadArticleText(Fixture("rfc2231-names.msg"));
  // The count has to hold before the loop below indexes the first three attachments.
  ASSERT_EQ(text.Attachments.size(), 3u);
  const struct {
    const char* Name;
    const char* Type;
    std::uint64_t Size;
  } expected[] = {
      {"Gr\xc3\xbc\xc3\x9f"
       "e aus K\xc3\xb6ln.txt",
       "application/octet-stream", 6},
      {"M\xc3\xbcnchen.bin", "application/octet-stream", 9},
      {"K\xc3\xa4se.png", "image/png", 8},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Numbers start at 1, not 0, and are what WriteAttachment takes to pick an attachment.
    EXPECT_EQ(text.Attachments[i].Number, i + 1);
    EXPECT_EQ(text.Attachments[i].Name, expected[i].Name);
    EXPECT_EQ(text.Attachments[i].Type, expected[i].Type);
    // Sizes are those of the decoded bytes, so they do not depend on how the sender encoded the
    // part.
    EXPECT_EQ(text.Attachments[i].Size, expected[i].Size);
  }
}

TEST(ArticleText, PartsNestedDeeperThanTwentyLevelsAreOneLineEach) {
  std::string article = "From: a\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b0\n\n";
  // Round i opens a part with boundary b(i) and declares b(i + 1) for the next one, so each
  // multipart lies inside the one before. None is closed, as the depth is all that matters here.
  for (int i = 0; i < 100; ++i) {
    article +=
        "--b" + std::to_string(i) + "\nContent-Type: multipart/mixed; boundary=b" + std::to_string(i + 1) + "\n\n";
  }
  article += "--b100\nContent-Type: text/plain\n\nThe innermost text.\n";
  const TArticleText text = ReadArticleText(article);
  // The body (level 0) and 100 multiparts in it, the text at level 101:
  // levels 21 to 101 are one line each.
  EXPECT_EQ(Count(text.Display, "[A part nested deeper than 20 levels: "), 81u) << text.Display.substr(0, 2000);
  // The note names the type of the part it replaces. The innermost part is the one text/plain
  // among the multiparts, so it shows up once, by its type and without its text.
  EXPECT_EQ(Count(text.Display, ": text/plain]"), 1u);
  EXPECT_EQ(text.Display.find("The innermost text."), std::string::npos);
}

TEST(ArticleText, ATextPartIsCutAtSixteenMegabytesWithALineSayingSo) {
  // Lines of 100 bytes do not divide the limit: 16777216 bytes are 167772 lines and 16 bytes more.
  // The cut falls inside a line, which is why the expected note starts with a line feed.
  std::string line(99, 'x');
  line += '\n';
  std::string article = "From: a\nSubject: big\n\n";
  // Reserving the 20 MiB first spares the string from being copied again and again as it grows.
  article.reserve(article.size() + (std::size_t{20} << 20));
  while (article.size() < (std::size_t{20} << 20)) article += line;
  // The note below is spelled out with "16.0 MB", so a change of the limit should stop the build
  // here rather than fail in a comparison of megabytes.
  static_assert(kMaxTextPartBytes == std::size_t{16} << 20);
  const TArticleText text = ReadArticleText(article);
  const std::string header = "From: a\nSubject: big\n\n";
  ASSERT_GT(text.Display.size(), kMaxTextPartBytes);
  // Views are cut out of both strings, so comparing 16 MiB does not copy them first.
  EXPECT_TRUE(test::SameText(std::string_view(text.Display).substr(header.size(), kMaxTextPartBytes),
                             std::string_view(article).substr(header.size(), kMaxTextPartBytes)));
  EXPECT_EQ(text.Display.substr(header.size() + kMaxTextPartBytes),
            "\n[The part is cut here: only its first 16.0 MB are shown]\n");
  // One byte beyond the limit is allowed, enough for a line feed after the broken last line.
  EXPECT_LE(text.Quote.size(), kMaxTextPartBytes + 1);

  // A cut inside a character of the declared charset is told as the cut,
  // not as a fault of the text.
  std::string utf8 = "From: a\nContent-Type: text/plain; charset=utf-8\n\n";
  const std::size_t body = utf8.size();
  // The filler stops one byte short of the limit, so the first byte of "é" is the last one within
  // it and the second lies outside.
  utf8.append(kMaxTextPartBytes - 1, 'x');
  utf8 += "\xc3\xa9 and more\n";
  const TArticleText cutText = ReadArticleText(utf8);
  const std::string cutNote =
      "\n[The part is cut here: only its first " + SizeText(kMaxTextPartBytes) + " are shown]\n";
  // The half character is dropped and not replaced: the text is one byte shorter than the limit,
  // and no U+FFFD and no note about a bad sequence adds to the size.
  EXPECT_EQ(cutText.Display.size(), body + kMaxTextPartBytes - 1 + cutNote.size());
  EXPECT_TRUE(cutText.Display.ends_with(std::string(100, 'x') + cutNote))
      << cutText.Display.substr(body + kMaxTextPartBytes - 100);
}

TEST(ArticleText, AnArticleInItsMessageFileReadsAsInMemoryAndItsAttachmentIsWritten) {
  test::TAreaFixture fixture;
  const std::string bytes = Fixture("mixed-pdf.msg");
  // A mailbox: the separator line is the first line shown.
  auto area = fixture.IndexedArea("mn", "From ana Sat Jan  1 00:00:00 2000\n" + bytes + "\nFrom bo\nSubject: b\n\nb\n");
  ASSERT_EQ(area->Articles.Count(), 2u);
  const TResultOf<TArticleText> read = ReadArticleText(*area, area->Articles.At(1));
  ASSERT_TRUE(read.Ok()) << "articles sort by subject: The report after b";
  const TArticleText& text = read.Value();
  // The in-memory reading serves as the expected value, so the two ways of reading are held to the
  // same text apart from the separator line.
  EXPECT_EQ(text.Display, "From ana Sat Jan  1 00:00:00 2000\n" + ReadArticleText(bytes).Display);
  ASSERT_EQ(text.Attachments.size(), 1u);

  const std::string target = fixture.Dir.File("report.pdf");
  TFileWriter out;
  ASSERT_TRUE(out.Create(target).Ok());
  ASSERT_TRUE(WriteAttachment(*area, area->Articles.At(1), 1, out).Ok());
  // The file is read back after Finish has succeeded, so that what the writer may still hold or
  // report is settled first.
  ASSERT_TRUE(out.Finish().Ok());
  const std::string pdf = test::ReadFile(target);
  // The PDF's size, first line and last line together show that the base64 was decoded from its
  // start to its end, with nothing of the next part added.
  EXPECT_EQ(pdf.size(), 82u);
  EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n")) << pdf;
  EXPECT_TRUE(pdf.ends_with("%%EOF\n"));

  TFileWriter none;
  ASSERT_TRUE(none.Create(fixture.Dir.File("none")).Ok());
  // The article has one attachment, so 2 is the first number that names none.
  EXPECT_EQ(WriteAttachment(*area, area->Articles.At(1), 2, none).Problem().Kind, TProblemKind::NotFound);
  // The writer is finished although nothing was written. How that ends does not matter to the
  // test, so the result is kept under a name that may go unused.
  [[maybe_unused]] const TResult closed = none.Finish();
}

// A large attachment is measured, not parsed, when an article is shown:
// what shows is what a whole parse shows, and saving it writes it whole.
TEST(ArticleText, LargeAttachmentsShowAsAWholeParseShowsThem) {
  std::string data;
  // The product wraps at 32 bits and its top byte is taken: 0 for i = 0, 158 for i = 1. This gives
  // bytes over the whole range, the same in each run, without a data file.
  for (std::uint32_t i = 0; data.size() < 150'000; ++i) data += static_cast<char>(i * 2654435761u >> 24);
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (std::size_t at = 0; at < data.size(); at += 3) {
    // The bytes go through an unsigned type because a plain char may be negative, and its sign
    // would then fill the upper bits of the group.
    std::uint32_t bits = static_cast<std::uint8_t>(data[at]) << 16;
    if (at + 1 < data.size()) bits |= static_cast<std::uint8_t>(data[at + 1]) << 8;
    if (at + 2 < data.size()) bits |= static_cast<std::uint8_t>(data[at + 2]);
    const std::size_t symbols = std::min<std::size_t>(data.size() - at, 3) + 1;
    for (std::size_t i = 0; i < 4; ++i) base64 += i < symbols ? kAlphabet[bits >> (18 - 6 * i) & 63] : '=';
  }
  std::string lines;
  // Lines of 76 characters are the longest that MIME allows for base64; substr makes the last one
  // shorter by itself.
  for (std::size_t at = 0; at < base64.size(); at += 76) lines += base64.substr(at, 76) + "\n";
  std::string unpadded = lines.substr(0, lines.size() - 1);
  while (unpadded.ends_with('=')) unpadded.pop_back();
  unpadded += '\n';
  std::string plain;
  while (plain.size() < 100'000) plain += "A line of plain text in an attachment, without a dash at its start.\n";
  // A line starting with "--" in the middle of the attachment looks like the start of a boundary
  // line, so it must be told apart from a real one and the text after it must still count.
  std::string dashed = plain + "-- \nA signature line inside it.\n" + plain;

  // This ends after the last header line. The empty line that opens the body is added where it is
  // used.
  const std::string bin =
      "Content-Type: application/octet-stream; name=\"big.bin\"\nContent-Transfer-Encoding: base64\n";
  const struct {
    const char* Name;
    std::vector<std::string> Parts;  // header lines, an empty line, the body
  } cases[] = {
      {"base64", {"Content-Type: text/plain\n\nHello.\n", bin + "\n" + lines, "Content-Type: text/plain\n\nBye.\n"}},
      {"base64 cut inside a group", {bin + "\n" + unpadded}},
      {"8bit, two of them",
       {"Content-Type: image/x-raw\nContent-Disposition: attachment; filename=a.raw\n\n" + plain,
        "Content-Type: text/plain\n\nBetween.\n", "Content-Type: audio/x-raw\n\n" + plain}},
      {"text saved as an attachment",
       {"Content-Type: text/plain\nContent-Disposition: attachment; filename=\"notes.txt\"\n\n" + plain,
        "Content-Type: text/plain\n\nAfter.\n"}},
      {"quoted-printable",
       {"Content-Type: application/x-text\nContent-Transfer-Encoding: quoted-printable\n\n" + plain}},
      {"a dash line inside", {"Content-Type: application/x-text\n\n" + dashed}},
  };
  for (const auto& row : cases) {
    // Line ends count as bytes in the parts that are not base64, so each case is measured with
    // both kinds.
    for (const bool crlf : {false, true}) {
      SCOPED_TRACE(std::string(row.Name) + (crlf ? ", CRLF" : ""));
      // A boundary line with a blank after it is one, but no plain one:
      // that article is parsed whole.
      std::string article =
          "From: a\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"=b=\"\n\nPreamble.\n";
      // Both articles start alike and end alike and differ by one blank, so a difference in what
      // is shown can come from nothing but the way they were read.
      std::string whole = article;
      for (const std::string& part : row.Parts) {
        article += "--=b=\n" + part;
        // The first part is recognised by its address, which works because the loop takes the
        // parts by reference; a copy would have another address and the blank would never be
        // added.
        whole += (&part == &row.Parts.front() ? "--=b= \n" : "--=b=\n") + part;
      }
      article += "--=b=--\nEpilogue.\n";
      whole += "--=b=--\nEpilogue.\n";
      // The line ends are changed once the articles are complete. The pieces contain no carriage
      // return of their own, so none is doubled.
      if (crlf) {
        for (std::string* text : {&article, &whole}) {
          std::string withReturns;
          for (const char c : *text) withReturns += c == '\n' ? std::string("\r\n") : std::string(1, c);
          *text = withReturns;
        }
      }
      const TArticleText shown = ReadArticleText(article);
      const TArticleText parsed = ReadArticleText(whole);
      EXPECT_TRUE(test::SameText(shown.Display, parsed.Display));
      EXPECT_EQ(shown.Quote, parsed.Quote);
      // Equal counts are needed before the loop indexes both lists, and the check after it makes
      // sure that the loop compares something.
      ASSERT_EQ(shown.Attachments.size(), parsed.Attachments.size());
      ASSERT_FALSE(shown.Attachments.empty());
      for (std::size_t i = 0; i < shown.Attachments.size(); ++i) {
        EXPECT_EQ(shown.Attachments[i].Size, parsed.Attachments[i].Size) << i;
        // An estimated size has to be marked as such in both readings, so that a size from
        // measuring does not pass for an exact one or the other way round.
        EXPECT_EQ(shown.Attachments[i].SizeEstimated, parsed.Attachments[i].SizeEstimated) << i;
        EXPECT_EQ(shown.Attachments[i].Incomplete, parsed.Attachments[i].Incomplete) << i;
      }
    }
  }

  // Saved from its message file, the attachment is written whole.
  test::TAreaFixture fixture;
  std::string article = "From: a\nSubject: big\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n";
  // Base64 lines hold no blanks, so none of them can be mistaken for a "From " separator line when
  // the mailbox is indexed.
  article += "--b\n" + bin + "\n" + lines + "--b--\n";
  auto area = fixture.IndexedArea("mn", "From a Sat Jan  1 00:00:00 2000\n" + article);
  ASSERT_EQ(area->Articles.Count(), 1u);
  const TResultOf<TArticleText> read = ReadArticleText(*area, area->Articles.At(0));
  ASSERT_TRUE(read.Ok());
  ASSERT_EQ(read.Value().Attachments.size(), 1u);
  // The size is the one before encoding: 150000 bytes, not the 200000 symbols or the line feeds
  // between them.
  EXPECT_EQ(read.Value().Attachments[0].Size, data.size());
  const std::string target = fixture.Dir.File("big.bin");
  TFileWriter out;
  ASSERT_TRUE(out.Create(target).Ok());
  ASSERT_TRUE(WriteAttachment(*area, area->Articles.At(0), 1, out).Ok());
  ASSERT_TRUE(out.Finish().Ok());
  // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings
  // when they differ.
  EXPECT_TRUE(test::ReadFile(target) == data);
}

// The second argument is the attachment's number. It is used where nothing of the given name is
// left, so the saved file still has a name.
TEST(SafeFileName, AnAttachmentStaysAPlainFileInItsFolder) {
  // What counts is the part after the last separator, with "/" and "\" both taken as one; "dir/"
  // leaves nothing there. The long name has 201 bytes, and the cut removes both bytes of "é"
  // rather than keep half a character. The bytes C2 9B are the control character U+009B in UTF-8.
  const struct {
    const char* Name;
    std::string Given;
    std::string Saved;
  } rows[] = {
      {"a plain name", "report.pdf", "report.pdf"},
      {"a path climbing out", "../../etc/passwd", "passwd"},
      {"a Windows path", "C:\\Users\\ana\\x.txt", "x.txt"},
      {"a leading dot", ".profile", "profile"},
      {"dots and blanks around", " ..hidden. ", "hidden"},
      {"control characters, C1 ones too", "a\x01\tb\x7f\xc2\x9b.txt", "ab.txt"},
      {"UTF-8 stays",
       "Gr\xc3\xbc\xc3\x9f"
       "e.txt",
       "Gr\xc3\xbc\xc3\x9f"
       "e.txt"},
      {"empty", "", "attachment-3"},
      {"nothing but dots", "..", "attachment-3"},
      {"a folder name alone", "dir/", "attachment-3"},
      {"too long: cut on a character", std::string(199, 'a') + "\xc3\xa9", std::string(199, 'a')},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(SafeFileName(row.Given, 3), row.Saved);
  }
}

// The three articles set the long line in the article's header, in a part's header and in a body.
// The first two are shown undecoded, the third is still parsed.
TEST(ArticleText, AHeaderLineLongerThanAMegabyteShowsTheArticleAsItStandsABodyLineDoesNot) {
  // GMime would hold such a header line whole, several times over.
  const std::string note =
      "[A header line of the article is longer than 1.0 MB: it is shown as it stands, not decoded]\n";
  // The short base64 body is there to show that nothing is decoded: it has to appear in the
  // display as it was written.
  const std::string longHeader = "From: a\nX-Long: " + std::string(std::size_t{2} << 20, 'x') +
                                 "\nContent-Transfer-Encoding: base64\n\naGVsbG8K\n";
  const std::string longPartHeader =
      "From: a\nContent-Type: multipart/mixed; boundary=b\n\n--b\nX-Long: " + std::string(std::size_t{2} << 20, 'x') +
      "\n\ntext\n--b--\n";
  // An unwrapped base64 attachment of 1.5 MB on one line.
  std::string payload(std::size_t{3} << 19, '\0');
  // The values wrap at 256 when cast, which gives a repeating pattern with each byte value in it,
  // since 7 and 256 have no common factor.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  std::string encoded;
  // The payload has 1572864 bytes, a multiple of 3, so byte(i + 2) stays in range and no padding
  // is needed. Four symbols for each three bytes make one line of 2097152 characters.
  for (std::size_t i = 0; i < payload.size(); i += 3) {
    constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(payload[at]); };
    const std::uint32_t bits = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    // The 24 bits are taken six at a time from the top, at shifts 18, 12, 6 and 0; the mask 63
    // keeps one symbol's worth.
    for (int shift = 18; shift >= 0; shift -= 6) encoded += kAlphabet[bits >> shift & 63];
  }
  const std::string longBody =
      "From: a\nContent-Type: multipart/mixed; boundary=b\n\n--b\n\nThe text.\n--b\n"
      "Content-Type: application/octet-stream; name=big.bin\n"
      "Content-Transfer-Encoding: base64\n\n" +
      encoded + "\n--b--\n";
  test::TAreaFixture fixture;
  // The loop goes over pointers so that the strings of 2 MiB are not copied into the list.
  for (const std::string* article : {&longHeader, &longPartHeader}) {
    const TArticleText text = ReadArticleText(*article);
    // The display is the article byte for byte with the note after it. Both articles end in a line
    // feed, so the note gets a line of its own.
    EXPECT_EQ(text.Display, *article + note);
    auto area = fixture.IndexedArea("un", test::Rnews(*article));
    const TResultOf<TArticleText> read = ReadArticleText(*area, area->Articles.At(0));
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Value().Display, text.Display) << "the line comes in pieces from the message file";
  }
  auto area = fixture.IndexedArea("un", test::Rnews(longBody));
  const TResultOf<TArticleText> read = ReadArticleText(*area, area->Articles.At(0));
  ASSERT_TRUE(read.Ok());
  ASSERT_EQ(read.Value().Attachments.size(), 1u) << read.Value().Display;
  // The size is that of the payload, so the long line was decoded as a whole and the parser was
  // used despite its length.
  EXPECT_EQ(read.Value().Attachments[0].Size, payload.size());
  EXPECT_NE(read.Value().Display.find("The text.\n"), std::string::npos);
  TFileWriter out;
  ASSERT_TRUE(out.Create(fixture.Dir.File("big.bin")).Ok());
  ASSERT_TRUE(WriteAttachment(*area, area->Articles.At(0), 1, out).Ok());
  ASSERT_TRUE(out.Finish().Ok());
  EXPECT_TRUE(test::ReadFile(fixture.Dir.File("big.bin")) == payload);
}

// The limit is judged without reading every body line: only lines that
// start with "--" and the part headers after them are measured, as the
// parser holds them. The body's lines that start with "--" are found on
// the way, for the boundary lines.
TEST(ArticleText, TheHeldLinesAreFoundByTheirDashesAsALineByLineCountFindsThem) {
  // The filler is much longer than the other text, so one held line too many or too few changes
  // the longest length.
  const std::string x(300, 'x');
  const std::vector<std::string> articles = {
      "From: a\nX-Long: " + x + "\n\nbody " + x + "\n",
      "From: a\n\n" + x + "\n--b\nX-Part: " + x + "\n\n" + x + x + "\n--b--\n",
      "From: a\r\n\r\n--b\r\nX-Part: " + x + "\r\n\r\nline - with -- dashes " + x + x + "\r\n",
      "From: a\n\nnot -" + x + "\n-- not a boundary either " + x + x + "\n\n-x " + x + x + x + "\n",
      "From: a\n\n--b\n" + x + "\n" + x + x,  // part headers to the end, no line feed
      "X-Only: " + x + "\nX-Header: lines",
      "\n--" + x,
      "--h: not in the body\n\n--b\n--in the part headers\n\n-\n--\n--b--",
      "",
  };
  for (const std::string& article : articles) {
    // This counter is given the article one line at a time and provides the expected length;
    // LongestHeldLine gets the whole text and has to agree with it.
    THeldLines held;
    std::vector<std::uint64_t> bodyDashLines;
    bool inBody = false;
    for (std::size_t at = 0; at < article.size();) {
      // The end lies after the line feed. Without one, find gives npos and the minimum is the last
      // index, so the end is the article's size: 2 for "ab". An empty article does not enter the
      // loop, so size() - 1 cannot wrap here.
      const std::size_t end = std::min(article.find('\n', at), article.size() - 1) + 1;
      const std::string_view line = std::string_view(article).substr(at, end - at);
      held.Add(line, true);
      // The dash is looked for before inBody can change, and inBody stays true once set. In the
      // article starting with "--h:", that first line is skipped and the lines at 22, 26, 51 and
      // 54 are kept, the one among the part headers included.
      if (inBody && line.starts_with("--")) bodyDashLines.push_back(at);
      if (line == "\n" || line == "\r\n") inBody = true;
      at = end;
    }
    std::vector<std::uint64_t> dashLines;
    // The offsets are collected in the same pass that finds the longest line, counted from the
    // start of the article and not of its body.
    EXPECT_EQ(LongestHeldLine(article, &dashLines), held.Longest()) << article;
    EXPECT_EQ(dashLines, bodyDashLines) << article;
  }
}

TEST(ArticleText, TextWithoutAHeaderLineIsShownAsItStands) {
  // The first line has no colon and so is no header line. Nothing is cut off as a header, and the
  // quote is the same as the display.
  const TArticleText text = ReadArticleText("just text\nand more\n");
  EXPECT_EQ(text.Display, "just text\nand more\n");
  EXPECT_EQ(text.Quote, "just text\nand more\n");
  EXPECT_TRUE(text.Attachments.empty());
}

// A program whose MIME reader module cannot be loaded shows each article as
// it stands, with one line that says why, and offers no attachment.
TEST(ArticleText, WithoutItsModuleTheReaderShowsTheArticleAsItStandsAndSaysWhy) {
  const std::string bytes = Fixture("mixed-pdf.msg");
  const std::string separator = "From ana Sat Jan  1 00:00:00 2000\n";
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("mn", separator + bytes);
  ASSERT_EQ(area->Articles.Count(), 1u);
  // This file exists, so the loader gets as far as looking into it and fails on its contents,
  // unlike the row before.
  const std::string notFile = fixture.Dir.File("0000001.MSG");
  // The rows fail at three different stages: finding the file, accepting it as a library, and
  // looking up the entry point. The texts in Why are the wording of glibc's loader and would
  // differ on another C library.
  const struct {
    const char* Name;
    std::string Module;
    const char* Why;  // in dlerror's text
  } rows[] = {
      {"no such file", "/nonexistent/tolvane-mime.so", "No such file or directory"},
      {"a file that is no library", notFile, "invalid ELF header"},
      {"a library without the entry point", "libm.so.6", "undefined symbol: tolvane_mime_functions"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row makes a reader of its own and passes it in, so a failed load does not touch the one
    // the program uses.
    const TMimeReader reader(row.Module.c_str());
    EXPECT_EQ(reader.Functions(), nullptr);
    EXPECT_NE(reader.Problem().find(row.Why), std::string::npos) << reader.Problem();
    // The note repeats the reader's Problem, so the user sees the loader's own reason.
    const std::string note =
        "[The MIME reader could not be loaded, so the article is shown as it stands: " + reader.Problem() + "]\n";

    const TArticleText text = ReadArticleText(reader, bytes);
    // The header is shown undecoded as well: the whole article goes through DisplayText, and the
    // note is kept out of the quote.
    EXPECT_EQ(text.Display, DisplayText(bytes) + note);
    EXPECT_EQ(text.Quote, DisplayText(bytes));
    EXPECT_TRUE(text.Attachments.empty());

    const TResultOf<TArticleText> read = ReadArticleText(reader, *area, area->Articles.At(0));
    ASSERT_TRUE(read.Ok());
    // Read from the message file, the same text comes with the separator line in front and the
    // note still last.
    EXPECT_EQ(read.Value().Display, separator + DisplayText(bytes) + note);
    EXPECT_TRUE(read.Value().Attachments.empty());
    TFileWriter out;
    ASSERT_TRUE(out.Create(fixture.Dir.File("none")).Ok());
    // The article does hold a PDF as attachment 1, but without the module nothing was listed, so
    // asking for it is answered like a number that does not exist.
    EXPECT_EQ(WriteAttachment(reader, *area, area->Articles.At(0), 1, out).Problem().Kind, TProblemKind::NotFound);
    [[maybe_unused]] const TResult closed = out.Finish();
  }
  // The program's own reader is the module built beside it.
  EXPECT_NE(TMimeReader::Program().Functions(), nullptr) << TMimeReader::Program().Problem();
}

}  // namespace
}  // namespace tolvane
