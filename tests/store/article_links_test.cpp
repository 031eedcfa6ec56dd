// SPDX-License-Identifier: GPL-3.0-or-later
// What indexing keeps for threads and read marks: the digests of each
// article's Message-ID and parent, and its date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_fixture.h"
#include "store/group.h"
#include "store/index/article_links.h"

namespace tolvane {
namespace {

using test::Binary;

// Both lookups run on the same field value, so each row shows where they part ways. The checks
// after the table settle which bytes of an ID count towards its digest.
TEST(ArticleLinks, IdsAreReadAsWrittenAndDigestsNeverMeetHeaderLines) {
  struct TRow {
    const char* Value;
    const char* Last;     // LastReference
    const char* ReplyTo;  // FirstReplyToId
  };
  // Without brackets the last word still counts as a reference, while a reply ID has to stand in
  // brackets: "a@x b@x" gives "b@x" for the one and nothing for the other. A last reference is
  // kept as written even where its closing bracket is lacking.
  const std::vector<TRow> rows = {
      {"<a@x>", "<a@x>", "<a@x>"},
      {"<a@x> <b@x>", "<b@x>", "<a@x>"},
      {"<a@x>\n\t<b@x>  \r\n", "<b@x>", "<a@x>"},
      {"his message of Mon, 21 Dec <c@x>", "<c@x>", "<c@x>"},
      {"<a@x> (from A)", "<a@x>", "<a@x>"},
      {"a@x b@x", "b@x", ""},
      {"<a@x> <b@x", "<b@x", "<a@x>"},
      {"", "", ""},
      {"  \t ", "", ""},
  };
  for (const TRow& row : rows) {
    EXPECT_EQ(LastReference(row.Value), row.Last) << row.Value;
    EXPECT_EQ(FirstReplyToId(row.Value), row.ReplyTo) << row.Value;
  }
  EXPECT_EQ(MessageIdDigest(" \t<a@x>\r\n"), MessageIdDigest("<a@x>")) << "blanks trimmed";
  EXPECT_NE(MessageIdDigest("<a@x>"), MessageIdDigest("a@x")) << "brackets are part of the ID";
  EXPECT_NE(MessageIdDigest("<a@x>"), MessageIdDigest("<A@x>"));
  EXPECT_EQ(MessageIdDigest(" "), 0u);
  // One bit keeps the two kinds of digest apart: clear for an ID, set for header lines, so they
  // differ whatever the texts hash to. Zero is what a blank value gives, so an ID must not digest
  // to it.
  for (const char* id : {"<a@x>", "<b@x>", "x", "<1.2.3@host.example>"}) {
    EXPECT_EQ(MessageIdDigest(id) & kHeaderLinesDigestBit, 0u) << id;
    EXPECT_NE(MessageIdDigest(id), 0u) << id;
    EXPECT_EQ(HeaderLinesDigest(id) & kHeaderLinesDigestBit, kHeaderLinesDigestBit) << id;
  }
  // Header lines given in pieces, cut at every place, digest as in one.
  const std::string lines = "From: a@x\nSubject: no ID here\nDate: Mon, 21 Dec 2026 10:00:00 +0000\n";
  // The first cut visits each byte and the second moves on by 7 to keep the number of runs down.
  // Where a is 0 or b equals a, a piece is empty, and adding it must change nothing.
  for (std::size_t a = 0; a <= lines.size(); ++a) {
    for (std::size_t b = a; b <= lines.size(); b += 7) {
      THeaderLinesDigester digester;
      digester.Add(std::string_view(lines).substr(0, a));
      digester.Add(std::string_view(lines).substr(a, b - a));
      digester.Add(std::string_view(lines).substr(b));
      ASSERT_EQ(digester.Finish(), HeaderLinesDigest(lines)) << a << " " << b;
    }
  }
  EXPECT_NE(HeaderLinesDigest(lines), HeaderLinesDigest(lines.substr(1)));
  // The one-byte string is built by count because a literal "\0" would arrive as an empty C string
  // and compare the empty text with itself.
  EXPECT_NE(HeaderLinesDigest(""), HeaderLinesDigest(std::string(1, '\0')));
}

// An empty Parent stands for an article without one, and is compared as the digest of an empty
// text.
struct TLinked {
  const char* Name;
  std::string Headers;  // the header lines, without the blank line
  std::string MessageId;
  std::string Parent;
  // Seconds since 1970 in UTC, or 0 where the article has no Date or one that cannot be read, such
  // as "someday".
  std::int64_t Date;
};

// Each row an article of header lines and a body, indexed alone in every
// encoding; `MessageId` empty means the header lines' digest.
TEST(ArticleLinks, IndexingKeepsEachArticlesIdParentAndDate) {
  // 20808 days of 86400 seconds and 10 hours: 1797811200 + 36000. The row with 11:00:00 +0100
  // names the same instant, so the zone has to be subtracted.
  const std::int64_t dec21 = 1797847200;  // Mon, 21 Dec 2026 10:00:00 UTC
  const std::vector<TLinked> rows = {
      {"a plain article", "Message-ID: <a@x>\nDate: Mon, 21 Dec 2026 10:00:00 +0000\n", "<a@x>", "", dec21},
      {"names in any case, blanks around the ID",
       "message-id:   <b@x>  \nDATE: Mon, 21 Dec 2026 11:00:00 +0100\nreferences: <a@x>\n", "<b@x>", "<a@x>", dec21},
      {"folded References: the last", "Message-ID: <c@x>\nReferences: <a@x>\n\t<b@x>\n", "<c@x>", "<b@x>", 0},
      {"In-Reply-To when there are no References", "In-Reply-To: <b@x> (B's message)\nMessage-ID: <d@x>\n", "<d@x>",
       "<b@x>", 0},
      {"References win over In-Reply-To", "In-Reply-To: <b@x>\nReferences: <a@x> <c@x>\nMessage-ID: <e@x>\n", "<e@x>",
       "<c@x>", 0},
      {"empty References, then In-Reply-To", "References:\nIn-Reply-To: <a@x>\nMessage-ID: <f@x>\n", "<f@x>", "<a@x>",
       0},
      {"the first of each field",
       "Message-ID: <g@x>\nMessage-ID: <h@x>\nDate: Mon, 21 Dec 2026 10:00:00 GMT\n"
       "Date: Tue, 22 Dec 2026 10:00:00 GMT\n",
       "<g@x>", "", dec21},
      {"an empty Message-ID, then one", "Message-ID:\nMessage-ID: <i@x>\n", "<i@x>", "", 0},
      {"CR LF line ends", "Message-ID: <j@x>\r\nReferences: <a@x>\r\nDate: 21 Dec 2026 10:00 +0000\r\n", "<j@x>",
       "<a@x>", dec21},
      {"no Message-ID: the header lines", "From: c@x\nSubject: no ID\nDate: someday\n", "", "", 0},
      {"no header lines at all", "", "", "", 0},
      {"a line that only begins like a field", "Message-IDs: <k@x>\nDated: Mon, 21 Dec 2026 10:00:00 +0000\n", "", "",
       0},
  };
  for (const TLinked& row : rows) {
    const std::string message = row.Headers + "\nbody line\n";
    // The same message is wrapped in each encoding's own framing, and the expected links do not
    // change with it. A separator line that slipped into the header lines would alter the digest
    // of the rows without a Message-ID.
    for (const auto& [encoding, bytes] :
         {std::pair<const char*, std::string>{"mn", "From a@x Mon Dec 21 10:00:00 2026\n" + message},
          {"un", test::Rnews(message)},
          {"Mn", "\x01\x01\x01\x01\n" + message + "\x01\x01\x01\x01\n"},
          {"bn", Binary(message)}}) {
      SCOPED_TRACE(std::string(row.Name) + ", " + encoding);
      test::TAreaFixture fixture;
      auto area = fixture.IndexedArea(encoding, bytes);
      ASSERT_EQ(area->Articles.Count(), 1u);
      const TArticleLinks& links = area->Articles.Links(0);
      // The digest covers the header lines with their line feeds but not the blank line that ends
      // them, which is why it is taken from the row's Headers and not from the message.
      EXPECT_EQ(links.MessageId,
                row.MessageId.empty() ? HeaderLinesDigest(row.Headers) : MessageIdDigest(row.MessageId));
      EXPECT_EQ(links.Parent, MessageIdDigest(row.Parent));
      EXPECT_EQ(links.Date, row.Date);
    }
  }
  // A message without a blank line: all its bytes are header lines.
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("bn", Binary("From: a@x\nSubject: s"));
  EXPECT_EQ(area->Articles.Links(0).MessageId, HeaderLinesDigest("From: a@x\nSubject: s"));
  // One article means position 0 is the last valid one. The position is checked, so a caller's
  // slip throws instead of reading past the links.
  EXPECT_THROW((void)area->Articles.Links(1), std::out_of_range);
}

// Links follow their articles into the list's order; the digests of all
// come in the file's order.
TEST(ArticleLinks, LinksAreReadAtListPositions) {
  std::string bytes;
  // Each Message-ID repeats the subject, so an article's expected digest can be worked out from
  // the subject found at its list position, whatever the sorting did.
  for (const char* subject : {"c", "a", "b"}) {
    bytes += test::Rnews(std::string("Subject: ") + subject + "\nMessage-ID: <" + subject + ">\n\n");
  }
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", bytes);
  ASSERT_EQ(area->Articles.Count(), 3u);
  for (std::size_t position = 0; position < 3; ++position) {
    EXPECT_EQ(area->Articles.Links(position).MessageId,
              MessageIdDigest("<" + std::string(area->Articles.At(position).Subject()) + ">"));
  }
  EXPECT_EQ(area->Articles.MessageIdDigests(),
            (std::vector<std::uint64_t>{MessageIdDigest("<c>"), MessageIdDigest("<a>"), MessageIdDigest("<b>")}));
}

}  // namespace
}  // namespace tolvane
