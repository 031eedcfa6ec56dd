// SPDX-License-Identifier: GPL-3.0-or-later
// The display file: the length window of the text control, and the bytes of
// an extracted article decoded into the characters a reader expects.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/text/display_text.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// Each row hands over a whole article and expects the whole text back, headers included. The rows
// fix the order of the choices: a charset the headers declare is tried first; without a usable
// one, valid UTF-8 sequences stay, and each byte outside them is read as Windows-1252.
TEST(DisplayText, DecodesByTheDeclaredCharsetElseUtf8ElseWindows1252) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
  };
  // The empty line at its end closes the headers, so what a row appends is body. The expected text
  // starts with the same header, since decoding leaves its ASCII alone.
  const std::string latin1Header = "Content-Type: text/plain; charset=ISO-8859-1\n\n";
  // The row of overlong forms shows the fallback byte by byte: C0 AF ED A0 80 holds no valid
  // sequence, so five Windows-1252 characters come out, the last of them 80 as the euro sign, E2
  // 82 AC. Where an expected string is split before a letter such as "e", the split ends the hex
  // escape, which would otherwise take that letter as a further digit.
  const std::vector<TCase> cases = {
      {"ASCII stays as it is", "Subject: a\n\nbody\n", "Subject: a\n\nbody\n"},
      {"CR LF pairs become line feeds, a lone CR stays", "a\r\nb\rc\r\n", "a\nb\rc\n"},
      {"ISO-8859-1 declared", latin1Header + "K\xe4se", latin1Header + "K\xc3\xa4se"},
      {"Windows-1252 quotes in an ISO-8859-1 article", latin1Header + "\x93q\x94",
       latin1Header + "\xe2\x80\x9cq\xe2\x80\x9d"},
      {"quoted charset in another case on a continuation line",
       "Content-type: text/plain;\n\tCHARSET=\"iso-8859-15\"\n\n\xa4",
       "Content-type: text/plain;\n\tCHARSET=\"iso-8859-15\"\n\n\xe2\x82\xac"},
      {"KOI8-R through iconv", "Content-Type: text/plain; charset=koi8-r\n\n\xf0\xd2\xc9\xd7\xc5\xd4",
       "Content-Type: text/plain; charset=koi8-r\n\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
      {"a mailbox separator line before the headers",
       "From a@b Sat Jan  1 00:00:00 2000\nContent-Type: text/plain; charset=iso-8859-15\n\n\xa4",
       "From a@b Sat Jan  1 00:00:00 2000\nContent-Type: text/plain; charset=iso-8859-15\n\n\xe2\x82\xac"},
      {"no charset, valid UTF-8", "K\xc3\xa4se", "K\xc3\xa4se"},
      {"no charset, not UTF-8: Windows-1252", "K\xe4se \x80", "K\xc3\xa4se \xe2\x82\xac"},
      {"valid sequences stay, stray bytes are Windows-1252", "\xc3\xa4 \xe4", "\xc3\xa4 \xc3\xa4"},
      {"bytes Windows-1252 leaves undefined are control characters", "\x81", "\xc2\x81"},
      {"overlong forms and surrogates are not UTF-8", "\xc0\xaf\xed\xa0\x80",
       "\xc3\x80\xc2\xaf\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"a truncated sequence at the end", "a\xe2\x82", "a\xc3\xa2\xe2\x80\x9a"},
      {"an unknown charset falls back", "Content-Type: text/plain; charset=x-unknown\n\n\xc3\xa4 \xe4",
       "Content-Type: text/plain; charset=x-unknown\n\n\xc3\xa4 \xc3\xa4"},
      {"bytes not valid in the declared charset fall back", "Content-Type: text/plain; charset=us-ascii\n\n\xe4",
       "Content-Type: text/plain; charset=us-ascii\n\n\xc3\xa4"},
      {"an iconv suffix in the name is not passed on", "Content-Type: text/plain; charset=\"utf-8//IGNORE\"\n\n\xe4",
       "Content-Type: text/plain; charset=\"utf-8//IGNORE\"\n\n\xc3\xa4"},
      {"every header shows its encoded-words decoded, words joined across a fold",
       "From: =?UTF-8?Q?J=C3=B6rg?= <j@x>\nSubject: =?ISO-8859-1?B?R3L832U=?=\n =?UTF-8?Q?=C3=A0_vous?=\n"
       "X-Other: =?UTF-8?Q?=C3=A9?=\n\nSubject: =?UTF-8?Q?=C3=A9?=\n",
       "From: J\xc3\xb6rg <j@x>\nSubject: Gr\xc3\xbc\xc3\x9f"
       "e\xc3\xa0 vous\n"
       "X-Other: \xc3\xa9\n\nSubject: =?UTF-8?Q?=C3=A9?=\n"},
      {"a Content-Type line in the body declares nothing",
       "Subject: a\n\nContent-Type: text/plain; charset=koi8-r\n\xe4",
       "Subject: a\n\nContent-Type: text/plain; charset=koi8-r\n\xc3\xa4"},
  };
  for (const TCase& c : cases) {
    // All rows share the one expectation below, so without this trace a failure would not tell
    // which row it came from.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DisplayText(c.Bytes), c.Text);
  }
}

// Labels as mailers write them, read as browsers read them, and text with
// faults: each sequence that is no character of its charset costs one
// U+FFFD, counted, and the rest reads on.
TEST(TextInCharset, ReadsEveryLabelMailersWriteAndOneBadSequenceCostsOneCharacter) {
  // U+FFFD in UTF-8 is three bytes long, whatever the length of the bad sequence it stands for.
  const std::string fffd = "\xef\xbf\xbd";
  struct TCase {
    const char* Label;
    // A std::string with a given length, as the UTF-16 rows hold a zero byte at which a C string
    // would end.
    std::string Bytes;
    std::string Text;
    // Counts sequences, not bytes: in the first faulty row FF is one and the cut E2 82 before "c"
    // is another, so 2; the three bytes F0 9F 98 at the end of a text are one. The fallback to
    // Windows-1252 replaces nothing, so its row expects 0.
    std::size_t Replaced;
  };
  // In the UTF-7 rows the base64 digits A, O, k are 0, 14 and 36, which give the 16 bits 00E9 and
  // two spare zero bits: U+00E9, in UTF-8 C3 A9. The second UTF-16 row has no byte order mark and
  // reads E9 00 as little-endian. In the Shift_JIS row the lead byte 82 and the FF after it go
  // together as one fault, and the character behind them must still come out whole.
  const std::vector<TCase> cases = {
      // labels of the browsers' table, and the spellings mail adds
      {"ks_c_5601-1987", "\xbe\xc8\xb3\xe7", "\xec\x95\x88\xeb\x85\x95", 0},  // Outlook's Korean, read as CP949
      {"iso-8859-8-i", "\xe0", "\xd7\x90", 0},                                // logical-order Hebrew
      {"unicode-1-1-utf-7", "+AOk-", "\xc3\xa9", 0},                          // UTF-7 by its RFC 1642 name
      {"x-unicode-2-0-utf-7", "+AOk-", "\xc3\xa9", 0},
      {"latin-1", "\xe9", "\xc3\xa9", 0},
      {"us-ascii", "\x93q\x94", "\xe2\x80\x9cq\xe2\x80\x9d", 0},  // as windows-1252
      {"ISO-8859-1", "\x80", "\xe2\x82\xac", 0},
      {"gb2312", "\xa2\xe3", "\xe2\x82\xac", 0},  // as GB18030, which has the euro
      {"x-sjis", "\x87\x40", "\xe2\x91\xa0", 0},  // as windows-31j, which has the circled one
      {"cp-850", "\x82", "\xc3\xa9", 0},
      {" KOI8-R ", "\xd0", "\xd0\xbf", 0},  // blanks around a label
      {"iso-2022-kr", "\x1b$)Ca", "a", 0},  // not the browsers' "replacement": the converter reads it
      {"utf-16", std::string("\xfe\xff\x00\xe9", 4), "\xc3\xa9", 0},  // a byte order mark decides the order
      {"utf-16", std::string("\xe9\x00", 2), "\xc3\xa9", 0},
      // faults
      {"utf-8",
       "a\xff"
       "b\xe2\x82"
       "c",
       "a" + fffd + "b" + fffd + "c", 2},
      {"utf-8", "\xf0\x9f\x98", fffd, 1},  // a sequence cut short at the end is one
      {"shift_jis", "\x93\xfa\x82\xff\x96\x7b", "\xe6\x97\xa5" + fffd + "\xe6\x9c\xac", 1},
      {"euc-jp", "\xc6\xfc\xff\xcb\xdc", "\xe6\x97\xa5" + fffd + "\xe6\x9c\xac", 1},
      {"utf-7", "a+AOk-b",
       "a\xc3\xa9"
       "b",
       0},
      // no label, or an unknown one: valid UTF-8 as it is, other bytes as Windows-1252
      {"", "\xc3\xa4 \xe4", "\xc3\xa4 \xc3\xa4", 0},
  };
  for (const TCase& c : cases) {
    // Several rows have the same label, so the trace needs the bytes as well to tell them apart.
    SCOPED_TRACE(std::string("label \"") + c.Label + "\": " + c.Bytes);
    const TCharsetText text = TextInCharset(c.Bytes, c.Label);
    EXPECT_EQ(text.Utf8, c.Text);
    EXPECT_EQ(text.Replaced, c.Replaced);
    // This holds for the empty label too: giving no label is not the same as giving an unknown
    // one.
    EXPECT_FALSE(text.UnknownCharset);
  }
  // The same bytes as in the row with the empty label, and the same text from the fallback; just
  // the flag tells a caller that the label was not understood.
  const TCharsetText unknown = TextInCharset("\xc3\xa4 \xe4", "x-nonesuch");
  EXPECT_TRUE(unknown.UnknownCharset);
  EXPECT_EQ(unknown.Utf8, "\xc3\xa4 \xc3\xa4");
}

// The value comes back as the header spells it, letter case kept, but without quotes, surrounding
// blanks or a comment behind it. An empty result means that nothing was declared.
TEST(DisplayText, TheCharsetParameterOfTheContentTypeHeader) {
  struct TCase {
    const char* Name;
    const char* Bytes;
    const char* Charset;
  };
  // A plain search for "charset=" would also hit the xcharset parameter and the Subject line,
  // which the rows with an empty result rule out. In the row with two Content-Type headers the
  // first one settles the matter though it names no charset; the second is not consulted.
  const TCase cases[] = {
      {"unquoted before another parameter", "CONTENT-TYPE: text/plain; charset=utf-8; format=flowed\n\n", "utf-8"},
      {"quoted", "Content-Type: text/plain; charset=\"ISO-8859-2\"\n\n", "ISO-8859-2"},
      {"blanks around the equals sign", "Content-Type: text/plain; charset = koi8-r\n\n", "koi8-r"},
      {"a comment after the value", "Content-Type: text/plain; charset=us-ascii (Plain text)\n\n", "us-ascii"},
      {"the header line ends with CR LF", "Content-Type: text/plain; charset=utf-8\r\n\r\n", "utf-8"},
      {"only the parameter called charset", "Content-Type: text/plain; xcharset=koi8-r\n\n", ""},
      {"the first Content-Type counts", "Content-Type: text/plain\nContent-Type: x; charset=koi8-r\n\n", ""},
      {"no Content-Type", "Subject: charset=koi8-r\n\n", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DeclaredCharset(c.Bytes), c.Charset);
  }
}

// The function works on text that is already decoded for display. If the text does not start with
// a header, it must come back whole, so that an article without headers does not turn into an
// empty window.
TEST(ShortHeaders, TheReadersHeadersUnfoldedInTheirOrderAndTheBodyAsItStands) {
  struct TCase {
    const char* Name;
    std::string Display;
    std::string Shown;
  };
  // Two orders are at work: the headers follow the fixed list from From to Organization, and those
  // of one name keep the article's order and spelling, so "CC: first" stays before "cc: second"
  // and both move ahead of the subject. In the folded row each line break with the blanks around
  // it becomes one space, and the blanks after "three" go. Without a body no empty line is added
  // after the headers.
  const std::vector<TCase> cases = {
      {"the list's order, other lines left out",
       "Path: a!b\nSubject: S\nMessage-ID: <1@x>\nDate: D\nFrom: F\nOrganization: O\nNewsgroups: n.g\n"
       "Followup-To: f.g\nReply-To: R\nCc: C\nTo: T\nX-Other: x\n\nbody\n",
       "From: F\nTo: T\nCc: C\nNewsgroups: n.g\nFollowup-To: f.g\nReply-To: R\nSubject: S\nDate: D\n"
       "Organization: O\n\nbody\n"},
      {"folded headers on one line, the blanks of a fold one space",
       "Subject: one\n   two\n\tthree  \nTo: a@x,\n b@y\n\nbody\n", "To: a@x, b@y\nSubject: one two three\n\nbody\n"},
      {"names in any letter case, each instance in the article's order", "CC: first\nsubject: s\ncc: second\n\nb\n",
       "CC: first\ncc: second\nsubject: s\n\nb\n"},
      {"a mailbox separator line goes", "From ana Sat Jan  1 00:00:00 2000\nFrom: ana\nX: y\n\nb\n",
       "From: ana\n\nb\n"},
      {"a body that looks like headers stays", "Subject: s\n\nPath: x\nX-Y: z\n", "Subject: s\n\nPath: x\nX-Y: z\n"},
      {"only headers, no body", "X-A: 1\nSubject: s\n", "Subject: s\n"},
      {"no header: a text of lines stays whole", "A short article\nTwo: lines\n", "A short article\nTwo: lines\n"},
      {"a text starting with an empty line stays whole", "\nbody\n", "\nbody\n"},
      {"a name with a blank is no header", "Not a: header\n\nb\n", "Not a: header\n\nb\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ShortHeaders(c.Display), c.Shown);
  }
}

// Both limits are inclusive: a file or a line of exactly the limit is read, and one byte more is
// refused as BadFormat. An empty file is refused the same way, while a missing one is CannotOpen.
TEST(ReadDisplayFile, TakesOneToTheLimitOfBytesAndSaysWhyNot) {
  test::TTempDir dir;
  struct TCase {
    const char* Name;
    std::size_t Size;  // of the file written; npos: none
    std::size_t Line;  // the length of its lines, each but the last ended by a line feed
    bool Ok;
    // Looked at just in rows that fail; the {} in the others is a filler.
    TProblemKind Kind;
  };
  // The rows on line length need a file size within kMaxDisplayBytes. Beyond it the last row would
  // still get its BadFormat, but for the size and not for the line.
  const TCase cases[] = {
      {"one byte", 1, 80, true, {}},
      {"the limit", kMaxDisplayBytes, 80, true, {}},
      {"one byte over the limit", kMaxDisplayBytes + 1, 80, false, TProblemKind::BadFormat},
      {"empty", 0, 80, false, TProblemKind::BadFormat},
      {"missing", std::string::npos, 80, false, TProblemKind::CannotOpen},
      {"a line at the line limit", 3 * kMaxDisplayLineBytes, kMaxDisplayLineBytes, true, {}},
      {"a line over the line limit", 3 * kMaxDisplayLineBytes, kMaxDisplayLineBytes + 1, false,
       TProblemKind::BadFormat},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      // Each row has a file of its own, so the "missing" row cannot find one that an earlier row
      // wrote.
      const std::string path = dir.File(std::string(c.Name) + ".tmp");
      std::string written;
      if (c.Size != std::string::npos) {
        // A line takes c.Line + 1 bytes with its line feed. With 80, the sizes 0 to 79 each add an
        // x, size 80 adds the line feed as 80 % 81 is 80, and size 81 starts the next line.
        written.reserve(c.Size);
        while (written.size() < c.Size) written += written.size() % (c.Line + 1) == c.Line ? '\n' : 'x';
        test::WriteFile(path, written);
      }
      const TResultOf<std::string> read = ReadDisplayFile(path);
      // The outcome has to be settled first, as it decides whether Value() or Problem() may be
      // asked for below.
      ASSERT_EQ(read.Ok(), c.Ok);
      if (c.Ok) {
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch,
        // and these run up to kMaxDisplayBytes.
        EXPECT_TRUE(read.Value() == written);
      } else {
        EXPECT_EQ(read.Problem().Kind, c.Kind);
        EXPECT_EQ(read.Problem().File, path);
      }
    }();
  }
  // A FIFO in the file's place is refused at once, not waited on.
  const std::string fifo = dir.File("fifo.tmp");
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would wait
  // without end: if the refusal broke, the test would hang here, not fail.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const TResultOf<std::string> read = ReadDisplayFile(fifo);
  ASSERT_TRUE(read.Failed());
  EXPECT_EQ(read.Problem().Kind, TProblemKind::CannotOpen);
}

}  // namespace
}  // namespace tolvane
