// SPDX-License-Identifier: GPL-3.0-or-later
// Searching areas: every hit and only hits, against a plain scan that reads
// each article as the reader does, over generated areas whose articles mix
// plain text with quoted-printable, base64, encoded-words, parts, charsets
// and flowed text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/ascii_text.h"
#include "common/paths.h"
#include "store/article_search.h"
#include "store/group.h"

namespace tolvane {
namespace {

// Mixed letter case makes the queries with and without MatchCase differ: "OOLONG" with MatchCase
// finds this spelling, "oolong" with MatchCase does not.
const std::vector<std::string> kWords = {"tea", "Kettle", "green", "OOLONG", "brew", "leaf", "cup", "pot"};

// One article's header and body, of a kind that `kind` picks.
std::string MadeArticle(int kind, std::mt19937& random, int serial) {
  // Each call advances the generator shared by the whole area, so adding or dropping a draw in one
  // kind changes the articles made after it.
  const auto word = [&] { return kWords[random() % kWords.size()]; };
  // The number after Poster runs from 0 to 6, so "Poster 3" is the author of serials 3, 10, 17 and
  // so on, while the address is different for each article of an area.
  std::string header = "From: Poster " + std::to_string(serial % 7) + " <p" + std::to_string(serial) + "@x.org>\n";
  std::string subject = word() + " " + word();
  std::string body = "A line of " + word() + " and " + word() + ".\n";
  switch (kind) {
    case 0:  // plain
      break;
    case 1:  // quoted-printable, a word cut by a soft line break
      header +=
          "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: "
          "quoted-printable\n";
      // Decoded, the body holds "ooLONG" and "zebra"; in the raw bytes both words are broken by
      // "=" and a line feed, so a search of the file's bytes would miss them.
      body = "caf=C3=A9 ooLO=\nNG and zebr=\na\n";
      break;
    case 2:  // base64 text
      header += "MIME-Version: 1.0\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n";
      body = "aGlkZGVuIGNhbWVsbGlhIGluIGJhc2U2NAo=\n";  // "hidden camellia in base64"
      break;
    case 3:  // an encoded-word in the subject
      // In this form "_" stands for a blank and "=C3=BC" for the two bytes of "ü", so the subject
      // decodes to "green wülong", one of the queries below.
      subject = "=?utf-8?q?green_w=C3=BClong?=";
      break;
    case 4:  // a text part and two attachments, one 7bit, one base64
      header += "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b1\"\n";
      // The word "zanzibar" stands in plain sight in the 7bit attachment, so a search that looked
      // at raw bytes would report a hit that the reader's text does not have.
      body = "--b1\nContent-Type: text/plain\n\nthe text part has " + word() +
             "\n--b1\nContent-Type: application/octet-stream\nContent-Disposition: attachment; filename=a.bin\n\n"
             "zanzibar only in an attachment\n--b1\nContent-Type: application/octet-stream\n"
             "Content-Transfer-Encoding: base64\n\nemFuemliYXI=\n--b1--\n";
      break;
    case 5:  // Latin-1 text
      header += "MIME-Version: 1.0\nContent-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: 8bit\n";
      // The single byte E9 is "é" in Latin-1. The UTF-8 query "café" can match it after conversion
      // from the declared charset, not before.
      body = "un caf\xe9 au " + word() + "\n";
      break;
    case 6:  // flowed text: the soft break is read as a blank, with DelSp as nothing
      header += "MIME-Version: 1.0\nContent-Type: text/plain; charset=us-ascii; format=flowed" +
                std::string(serial % 2 == 0 ? "; delsp=yes" : "") + "\n";
      // An odd serial reads "soft break" and "oo long", an even one "softbreak" and "oolong". The
      // queries "soft break" and "oolong" therefore hit opposite halves of this kind.
      body = "soft \nbreak here, oo \nlong\n";
      break;
    case 7:  // a header the list does not show, and CR LF line ends
      header += "X-Note: kettle whistle\n";
      body = "carriage " + word() + "\n";
      header = header + "Subject: " + subject + "\n";
      // Inserting at the line feed moves it to at + 1, so the search goes on from at + 2. Starting
      // at at + 1 would find the same line feed again and never end.
      for (std::size_t at = header.find('\n'); at != std::string::npos; at = header.find('\n', at + 2)) {
        header.insert(at, "\r");
      }
      // This kind returns early because the common ending below joins header and body with bare
      // line feeds and would add the subject a second time.
      return header + "\r\n" + body;
    default:  // undeclared UTF-8 in the body
      // The literal is split before "e" because a hex escape takes as many hex digits as follow:
      // "\x9fe" would be read as one value.
      body =
          "Gr\xc3\xbc\xc3\x9f"
          "e and " +
          word() + "\n";
      break;
  }
  return header + "Subject: " + subject + "\n\n" + body;
}

// An encoding other than the three letters tested here yields an empty area.
std::string MadeArea(char encoding, int count, std::mt19937& random) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    // The remainder runs from 0 to 8, and 8 has no case of its own, so it gives the default kind.
    const std::string article = MadeArticle(static_cast<int>(random() % 9), random, i);
    if (encoding == 'u') bytes += test::Rnews(article);
    if (encoding == 'm') bytes += "From p@x.org Mon Dec 21 10:00:00 2026\n" + article;
    if (encoding == 'B') bytes += test::Binary(article);
  }
  return bytes;
}

// The texts of an area's articles as the reader reads them, by position.
std::vector<std::string> ReadTexts(const TGroup& area) {
  std::vector<std::string> texts;
  for (const TArticle& article : area.Articles) {
    TResultOf<std::string> read = SearchedText(area, article);
    EXPECT_TRUE(read.Ok());
    // A failed read still adds an entry, which keeps texts[p] in step with the article at position
    // p for the scan.
    texts.push_back(read.Ok() ? read.Value() : "");
  }
  return texts;
}

// The plain scan: every article's text looked at.
std::vector<std::size_t> PlainScan(const TGroup& area, const std::vector<std::string>& texts,
                                   const TSearchQuery& query) {
  // Positions are gathered in rising order, so the result can be compared with the search's as a
  // whole, order included.
  std::vector<std::size_t> hits;
  for (std::size_t p = 0; p < area.Articles.Count(); ++p) {
    const TArticle& article = area.Articles.At(p);
    std::string text = texts[p];
    // For a subject or an author the listed field replaces the article's text, so a word in the
    // body is no hit.
    if (query.In == TSearchIn::Subject) text = article.Subject();
    if (query.In == TSearchIn::Author) text = article.From();
    // Without MatchCase only ASCII letters are folded: "grüße" finds "Grüße" because G folds,
    // while the bytes of "ü" and "ß" have to match exactly.
    const bool hit =
        query.MatchCase ? text.find(query.Text) != std::string::npos : ContainsIgnoringAsciiCase(text, query.Text);
    if (hit) hits.push_back(p);
  }
  return hits;
}

// Area writes the message file but does not index it, so a test decides whether to load the area
// first or leave that to the search. The areas use files in the fixture's folder, which has to
// outlive them.
class SearchTest : public ::testing::Test {
 protected:
  std::unique_ptr<TGroup> Area(char encoding, std::string_view bytes, const std::string& name) {
    auto area = std::make_unique<TGroup>();
    area->FileName = Fixture.Dir.File(name + ".MSG");
    area->Name = name;
    area->SetEncoding(std::string(1, encoding) + "n");
    test::WriteFile(area->FileName, bytes);
    return area;
  }
  test::TAreaFixture Fixture;
};

TEST_F(SearchTest, EveryHitAndOnlyHitsAsThePlainScan) {
  // The fixed seed makes each run build the same areas, so a failure can be repeated.
  std::mt19937 random(37);
  std::vector<std::unique_ptr<TGroup>> owned;
  owned.push_back(Area('u', MadeArea('u', 300, random), "news"));
  owned.push_back(Area('m', MadeArea('m', 1500, random), "mail"));  // pieces of its own
  owned.push_back(Area('B', MadeArea('B', 200, random), "binary"));
  // The search takes plain pointers; `owned` keeps the groups alive until the test ends.
  std::vector<TGroup*> areas;
  std::vector<std::vector<std::string>> texts;
  for (auto& area : owned) {
    areas.push_back(area.get());
    ASSERT_TRUE(area->LoadArticles().Ok());
    texts.push_back(ReadTexts(*area));
  }
  // The queries pair up on purpose: one word with and without case, UTF-8 "é" beside the bare
  // Latin-1 byte, and "=C3", which belongs to the encoding rather than to the decoded text.
  // "green" as an author has no hits at all, since the authors are all called Poster.
  const std::vector<TSearchQuery> queries = {
      {"oolong", TSearchIn::Article, false},       {"OOLONG", TSearchIn::Article, true},
      {"café", TSearchIn::Article, false},         {"caf\xe9", TSearchIn::Article, false},
      {"zanzibar", TSearchIn::Article, false},     {"soft break", TSearchIn::Article, false},
      {"oolong", TSearchIn::Article, true},        {"camellia", TSearchIn::Article, false},
      {"green wülong", TSearchIn::Article, false}, {"KETTLE WHISTLE", TSearchIn::Article, false},
      {"=C3", TSearchIn::Article, false},          {"grüße", TSearchIn::Article, false},
      {"Poster 3", TSearchIn::Article, true},      {"tea", TSearchIn::Subject, false},
      {"Kettle", TSearchIn::Subject, true},        {"poster 3", TSearchIn::Author, false},
      {"green", TSearchIn::Author, false},
  };
  for (const TSearchQuery& query : queries) {
    SCOPED_TRACE(query.Text);
    // The outcome must not depend on how the work is shared out, so one thread and three are held
    // to the same scan.
    for (const std::size_t threads : {1, 3}) {
      const std::vector<TAreaHits> hits = SearchAreas(areas, query, nullptr, threads);
      ASSERT_EQ(hits.size(), areas.size());
      for (std::size_t a = 0; a < areas.size(); ++a) {
        // The message after << is evaluated only when the check fails, which is just when Problem
        // holds a value to describe.
        EXPECT_FALSE(hits[a].Problem.has_value()) << hits[a].Problem->Describe();
        EXPECT_EQ(hits[a].Positions, PlainScan(*areas[a], texts[a], query))
            << areas[a]->Name << ", " << threads << " threads";
      }
    }
  }
}

// What a whole-article search looks at, and what it does not.
TEST_F(SearchTest, DecodedTextPartsAndHeadersNotAttachments) {
  struct TCase {
    const char* Name;
    std::string Article;
    std::string Text;
    bool Hit;
  };
  // Decoding joins "soft" and "ly" and turns "=C3=A9" into "é", so "ly é" matches across both
  // steps.
  const std::string qp = "Content-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\nsoft=\nly =C3=A9\n";
  const std::string parts =
      "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nshown\n--b\n"
      "Content-Type: application/zip\n\nhidden\n--b--\n";
  const std::vector<TCase> cases = {
      {"a word cut by a soft line break", qp, "softly", true},
      {"quoted-printable's escape is not the text", qp, "=C3", false},
      {"a decoded UTF-8 letter", qp, "ly é", true},
      {"an encoded-word of the subject", "Subject: =?utf-8?b?w6l0w6k=?=\n\nx\n", "été", true},
      {"a header line", "X-Face: secret\n\nbody\n", "SECRET", true},
      {"a text part", parts, "shown", true},
      {"an attachment", parts, "hidden", false},
      {"Latin-1 read as its charset", "Content-Type: text/plain; charset=iso-8859-1\n\ncaf\xe9\n", "café", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case's text begins with header lines, so the From line can simply be put in front of
    // it.
    auto area = Area('u', test::Rnews("From: a\n" + c.Article), "one");
    // The area has not been loaded at this point, so the search has to index it before it can
    // report position 0.
    const std::vector<TAreaHits> hits = SearchAreas({area.get()}, {c.Text, TSearchIn::Article, false});
    EXPECT_EQ(hits.front().Positions, c.Hit ? std::vector<std::size_t>{0} : std::vector<std::size_t>{});
  }
}

// Results come back in the order of the areas given, one entry each, so a problem can be matched
// to its area by index.
TEST_F(SearchTest, ProblemsOfOneAreaLeaveTheOthersSearched) {
  auto good = Area('u', test::Topics(3), "good");
  auto missing = std::make_unique<TGroup>();
  missing->Name = "missing";
  missing->FileName = Fixture.Dir.File("none.MSG");
  missing->SetEncoding("un");
  auto changed = Area('u', test::Topics(2), "changed");
  ASSERT_TRUE(changed->LoadArticles().Ok());
  // The index in memory still describes two articles while the file now holds one. Positions from
  // the old index would point into other text, so the area is refused and reports no hits.
  test::WriteFile(changed->FileName, test::Topics(1));
  const std::vector<TAreaHits> hits =
      SearchAreas({missing.get(), changed.get(), good.get()}, {"topic 01", TSearchIn::Article, false});
  ASSERT_TRUE(hits[0].Problem.has_value());
  EXPECT_EQ(hits[0].Problem->Kind, TProblemKind::CannotOpen);
  ASSERT_TRUE(hits[1].Problem.has_value());
  EXPECT_EQ(hits[1].Problem->Kind, TProblemKind::Refused);
  EXPECT_TRUE(hits[1].Positions.empty());
  EXPECT_FALSE(hits[2].Problem.has_value());
  EXPECT_EQ(hits[2].Positions, std::vector<std::size_t>{1});
}

TEST_F(SearchTest, CancelledSearchStopsWithWhatItHas) {
  auto area = Area('u', test::Topics(3), "news");
  TSearchProgress progress;
  // Cancelling before the search starts makes the outcome certain: no thread can have found a hit
  // yet. The area still gets its entry in the result.
  progress.Cancel();
  const std::vector<TAreaHits> hits = SearchAreas({area.get()}, {"topic", TSearchIn::Article, false}, &progress);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].Positions.empty());

  // A second search of the same area with a fresh progress shows that the cancelling belonged to
  // the first progress object, and that a finished search has counted each of the three articles.
  TSearchProgress counted;
  const std::vector<TAreaHits> all = SearchAreas({area.get()}, {"topic", TSearchIn::Article, false}, &counted);
  EXPECT_EQ(all[0].Positions.size(), 3u);
  EXPECT_EQ(counted.Done(), 3u);
  EXPECT_EQ(counted.Total(), 3u);
}

}  // namespace
}  // namespace tolvane
