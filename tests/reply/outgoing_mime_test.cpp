// SPDX-License-Identifier: GPL-3.0-or-later
// Outgoing messages with more than ASCII in them: the MIME lines, the
// encoded names and subjects, and the folding of long encoded fields.
#include "reply/outgoing_mime.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "lines.h"
#include "store/text/encoded_words.h"

namespace tolvane {
namespace {

// Checks how a finished message, raw bytes and all, becomes one that can travel: AsOutgoingMessage
// handles header and body together, and EncodeUnstructured encodes and folds a single field value.
// The body's bytes decide the charset named in Content-Type, while each header value is judged by
// itself, so the two may differ within one message. The first test compares whole messages, the
// second takes long values apart and sends them back through DecodeEncodedWords.
const std::string kUtf8Lines =
    "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n";

TEST(OutgoingMime, Messages) {
  struct TCase {
    const char* Name;
    std::string Message;
    std::string Out;
  };
  // An ASCII message passes through untouched, even if parts of it look like encoding. Two encoded
  // neighbours share one encoded-word because readers drop the blank between separate ones; inside
  // it the blank is kept as an underscore. In the To case the first line reaches 75 bytes with the
  // second name, and " <b@y>," would make 82, so the address moves to the next line. Field names
  // match in any letter case, so the user's content-type keeps its charset and just the missing
  // transfer encoding is added.
  const std::vector<TCase> cases = {
      {"ASCII stays as it is", "Newsgroups: a.b\nSubject: =?x?= caf=E9\n\nplain\n",
       "Newsgroups: a.b\nSubject: =?x?= caf=E9\n\nplain\n"},
      {"UTF-8 body: the three lines end the header", "To: a@x\nSubject: Hi\n\nGrüße\n",
       "To: a@x\nSubject: Hi\n" + kUtf8Lines + "\nGrüße\n"},
      {"a body that is not UTF-8 is windows-1252", "To: a@x\nSubject: Hi\n\nJos\xe9\n",
       "To: a@x\nSubject: Hi\nMIME-Version: 1.0\nContent-Type: text/plain; charset=windows-1252\n"
       "Content-Transfer-Encoding: 8bit\n\nJos\xe9\n"},
      {"subject words encoded, ASCII words between them kept",
       "Newsgroups: de.test\nSubject: Re: Grüße aus Köln\n\nhi\n",
       "Newsgroups: de.test\nSubject: Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= aus =?UTF-8?Q?K=C3=B6ln?=\n" + kUtf8Lines +
           "\nhi\n"},
      {"neighbouring words make one encoded-word", "Subject: Straße Köln\n\n",
       "Subject: =?UTF-8?Q?Stra=C3=9Fe_K=C3=B6ln?=\n" + kUtf8Lines + "\n"},
      {"a Latin-1 subject says windows-1252", "Subject: Jos\xe9\n\nhi\n",
       "Subject: =?windows-1252?Q?Jos=E9?=\n" + kUtf8Lines + "\nhi\n"},
      {"names encoded, addresses never", "To: Jörg Müller <jörg@x>, \"Lee, Bö\" <b@y>, c@z (Kä), d@w\n\n",
       "To: =?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <jörg@x>, =?UTF-8?Q?Lee=2C_B=C3=B6?=\n"
       " <b@y>, c@z (=?UTF-8?B?S8Ok?=), d@w\n" +
           kUtf8Lines + "\n"},
      {"folded fields are unfolded first", "Subject: Grüße\n\taus Köln\nCc: Ann\n <a@x>\n\n",
       "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\taus =?UTF-8?Q?K=C3=B6ln?=\nCc: Ann\n <a@x>\n" + kUtf8Lines + "\n"},
      {"Newsgroups, References and unknown fields stay", "Newsgroups: de.straße\nX-Note: ä\nOrganisation: Köln\n\n",
       "Newsgroups: de.straße\nX-Note: =?UTF-8?Q?=C3=A4?=\nOrganisation: Köln\n" + kUtf8Lines + "\n"},
      {"fields the user set are not added again",
       "Subject: Hi\ncontent-type: text/plain; charset=ISO-8859-15\nMime-Version: 1.0\n\n\xa4\n",
       "Subject: Hi\ncontent-type: text/plain; charset=ISO-8859-15\nMime-Version: 1.0\n"
       "Content-Transfer-Encoding: 8bit\n\n\xa4\n"},
      {"a header without an empty line after it", "Subject: Grüße",
       "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\n" + kUtf8Lines},
      {"mostly non-Latin text goes as base64", "Subject: Привет мир\n\n",
       "Subject: =?UTF-8?B?0J/RgNC40LLQtdGCINC80LjRgA==?=\n" + kUtf8Lines + "\n"},
  };
  for (const TCase& c : cases) EXPECT_EQ(AsOutgoingMessage(c.Message), c.Out) << c.Name;
}

// Long values fold into lines of at most 76 bytes of encoded-words of at
// most 75, and the project's own decoder reads back what was written.
TEST(OutgoingMime, LongValuesFoldAndReadBack) {
  std::string mixed;
  for (int i = 0; i < 12; ++i) mixed += "Grüße aus Köln und Düsseldorf ";
  mixed += "Ende";
  std::string cyrillic;
  for (int i = 0; i < 40; ++i) cyrillic += "Съешь ";
  cyrillic += "чаю";
  // 120 bytes without a single blank, so the encoder has to split inside a word, and each cut must
  // fall between characters of four bytes.
  std::string emoji;
  for (int i = 0; i < 30; ++i) emoji += "\xF0\x9F\x8D\xB5";  // U+1F375, four bytes each
  // A lone 0xE9 followed by a blank is not valid UTF-8, which sends this text down the
  // windows-1252 path.
  std::string latin1;
  for (int i = 0; i < 60; ++i) latin1 += "caf\xe9 ";
  latin1 += "fin";
  const std::regex word(R"(=\?[^?]+\?[QB]\?[^?]*\?=)");
  for (const std::string& text : {mixed, cyrillic, emoji, latin1}) {
    SCOPED_TRACE(text.substr(0, 20));
    // The 8 is the length of "Subject:", which already takes up room on the first line. The
    // returned value brings its own leading blank.
    const std::string field = "Subject:" + EncodeUnstructured(text, 8);
    std::string unfolded;
    for (const std::string& line : test::SplitLines(field)) {
      // Counts bytes without the line feed; for a line of nothing else, npos + 1 wraps to 0.
      EXPECT_LE(line.find_last_not_of('\n') + 1, kMaxEncodedLine) << line;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it) {
        EXPECT_LE(it->length(), 75) << it->str();
      }
      // Unfolding removes just the line feed. The blank that opens the next line stays, and the
      // decoder drops it where it stands between two encoded-words.
      unfolded += line.substr(0, line.find('\n'));
    }
    // Left empty for the windows-1252 text, which is not compared as a whole: it comes back as
    // UTF-8 and so differs from its source bytes.
    const std::string expected = text == latin1 ? std::string() : text;
    const std::string decoded = DecodeEncodedWords(unfolded.substr(std::string("Subject: ").size()));
    if (text == latin1) {
      EXPECT_EQ(decoded.substr(0, 6), "caf\xC3\xA9 ");  // read back from windows-1252 as UTF-8
      EXPECT_TRUE(decoded.ends_with(" fin"));
    } else {
      EXPECT_EQ(decoded, expected);
    }
  }
}

}  // namespace
}  // namespace tolvane
