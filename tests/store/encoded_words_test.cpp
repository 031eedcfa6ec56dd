// SPDX-License-Identifier: GPL-3.0-or-later
// Encoded-words in header text: what decodes, what is joined, what is left
// as written, and text cut inside a word.
#include "store/text/encoded_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

struct TCase {
  const char* Name;
  std::string Text;
  std::string Expected;
};

TEST(EncodedWords, Decoding) {
  const std::vector<TCase> cases = {
      {"Q in UTF-8", "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Grüße"},
      {"Q with blanks written as _", "=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <jm@x>", "Jörg Müller <jm@x>"},
      {"B in UTF-8", "=?UTF-8?B?R3LDvMOfZQ==?=", "Grüße"},
      {"B without its padding", "=?UTF-8?B?R3LDvMOfZQ?=", "Grüße"},
      {"B in ISO-8859-1", "=?ISO-8859-1?B?R3L832U=?=", "Grüße"},
      {"lower-case q and charset", "=?utf-8?q?Gr=c3=bc=c3=9fe?=", "Grüße"},
      {"lower-case b and charset", "=?iso-8859-1?b?R3L832U=?=", "Grüße"},
      {"Windows-1252", "=?windows-1252?Q?=80_5?=", "€ 5"},
      {"KOI8-R", "=?KOI8-R?B?8NLJ18XU?=", "Привет"},
      {"Outlook's Korean label, read as CP949", "=?ks_c_5601-1987?B?vsiz5w==?=", "안녕"},
      {"UTF-7 by its RFC 1642 name", "=?unicode-1-1-utf-7?Q?+AOk-?=", "é"},
      {"gb2312 read as GB18030", "=?gb2312?B?1tDOxA==?=", "中文"},
      {"a language after the charset", "=?UTF-8*de?Q?Gr=C3=BC=C3=9Fe?=", "Grüße"},
      {"empty encoded text",
       "a =?UTF-8?Q?"
       "?= b",
       "a  b"},  // split: "??=" reads as a trigraph to the compiler
      {"a decoded line break becomes a blank", "=?UTF-8?Q?one=0D=0Atwo?=", "one  two"},
      {"a decoded C1 control (a terminal's CSI) becomes a blank", "=?ISO-8859-2?Q?a=9B2Jb?=", "a 2Jb"},

      {"adjacent words joined without the blank", "=?UTF-8?Q?Gr=C3=BC?= =?UTF-8?Q?=C3=9Fe?=", "Grüße"},
      {"adjacent words across a folded line", "=?ISO-8859-1?Q?M=FC?=\r\n\t=?ISO-8859-1?Q?ller?=", "Müller"},
      {"adjacent words of two charsets", "=?ISO-8859-1?Q?M=FCller?= =?UTF-8?Q?_J=C3=B6rg?=", "Müller Jörg"},
      {"a character split between two words", "=?UTF-8?B?R3LD?= =?UTF-8?B?vMOfZQ==?=", "Grüße"},
      {"words separated by text keep the text",
       "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?= aus =?UTF-8?Q?M=C3=BCnchen?=", "Grüße aus München"},
      {"text around a word stays", "Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= (long)", "Re: Grüße (long)"},
      {"text right after a word stays", "=?UTF-8?Q?Gr=C3=BC?=n", "Grün"},
      {"plain text", "Plain subject, =? not a word", "Plain subject, =? not a word"},
      {"bytes outside words stay", "M\xFCller =?UTF-8?Q?=C3=BC?=", "M\xFCller ü"},

      {"unknown charset", "=?X-NO-SUCH-CHARSET?Q?abc?=", "=?X-NO-SUCH-CHARSET?Q?abc?="},
      {"unknown charset beside a good word keeps the blank",
       "=?UTF-8?Q?a?= =?X-NO-SUCH-CHARSET?Q?b?=", "a =?X-NO-SUCH-CHARSET?Q?b?="},
      {"a charset with iconv's options", "=?UTF-8//IGNORE?Q?a?=", "=?UTF-8//IGNORE?Q?a?="},
      {"bad base64 character", "=?UTF-8?B?R3L*?=", "=?UTF-8?B?R3L*?="},
      {"base64 of one character", "=?UTF-8?B?R3LDv?=", "=?UTF-8?B?R3LDv?="},
      {"base64 padding in the middle", "=?UTF-8?B?QQ==QQ==?=", "=?UTF-8?B?QQ==QQ==?="},
      {"bad Q escape", "=?UTF-8?Q?a=G1?=", "=?UTF-8?Q?a=G1?="},
      {"Q escape cut by the closing", "=?UTF-8?Q?a=C?=", "=?UTF-8?Q?a=C?="},
      {"no closing ?=", "=?UTF-8?Q?abc", "=?UTF-8?Q?abc"},
      {"a blank inside the word", "=?UTF-8?Q?a b?=", "=?UTF-8?Q?a b?="},
      {"another encoding letter", "=?UTF-8?X?abc?=", "=?UTF-8?X?abc?="},
      {"no charset", "=??Q?abc?=", "=??Q?abc?="},
      {"bytes the charset does not allow", "=?UTF-8?Q?=FF?= =?UTF-8?Q?ok?=", "=?UTF-8?Q?=FF?= ok"},
      {"a split character that never ends", "=?UTF-8?Q?a=C3?= =?UTF-8?Q?b?=", "=?UTF-8?Q?a=C3?= b"},
      {"a malformed start before a word", "=?=?UTF-8?Q?a?=", "=?a"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeEncodedWords(c.Text), c.Expected);
  }
}

// What a subject cut to its 50 bytes in the record looks like.
std::string First50(std::string_view subject) { return std::string(subject.substr(0, 50)); }

TEST(EncodedWords, TextCutInsideAWord) {
  const std::vector<TCase> cases = {
      {"a subject cut to its 50 bytes inside a character",
       First50("Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_der_Stadt_M=C3=BCnchen?="), "Re: Grüße aus der Stadt M=C3=B"},
      {"cut between the bytes of one character", "=?UTF-8?Q?Gr=C3=BC=C3", "Grü=C3"},
      {"cut inside an escape", "=?UTF-8?Q?Gr=C3=BC=C", "Grü=C"},
      {"cut after a whole character", "=?UTF-8?Q?Gr=C3=BC", "Grü"},
      {"cut inside the closing ?=", "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?", "Grüße?"},
      {"cut in a base64 group inside a character", "=?UTF-8?B?R3LDvMO", "GrüvMO"},
      {"cut after a base64 group", "=?UTF-8?B?R3LDvMOf", "Grüß"},
      {"cut inside base64 padding", "=?UTF-8?B?R3LDvMOfZQ=", "Grüße"},
      {"cut in a single-byte charset", "=?ISO-8859-1?Q?M=FCnc", "Münc"},
      {"cut before the encoded text", "Re: =?UTF-8?Q", "Re: =?UTF-8?Q"},
      {"cut before anything decodes", "Re: =?UTF-8?Q?=C3", "Re: =?UTF-8?Q?=C3"},
      {"cut in an unknown charset", "=?X-NO-SUCH-CHARSET?Q?abc", "=?X-NO-SUCH-CHARSET?Q?abc"},
      {"a word before the cut one is joined to it", "=?UTF-8?Q?a?= =?UTF-8?Q?b=C3=B", "ab=C3=B"},
      {"a word cut in bad Q text", "=?UTF-8?Q?a=G1b", "=?UTF-8?Q?a=G1b"},
      {"text that was not cut in a word", "=?UTF-8?Q?a?= tail", "a tail"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeCutEncodedWords(c.Text), c.Expected);
  }
}

}  // namespace
}  // namespace tolvane
