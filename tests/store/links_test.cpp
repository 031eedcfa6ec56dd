// SPDX-License-Identifier: GPL-3.0-or-later
// Finding web, mail and article links in display text, and what each
// points at.
#include "store/text/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// Cuts the links out of sample texts and compares them with a table of expected ones. Found runs
// FindLinks on a text and turns each result into a TFound, which holds the written text, the kind
// and what LinkTarget makes of it. The test compares whole vectors, so a missing link, an extra
// one or a changed order fails just as a wrong target does. The stream operator lets GoogleTest
// print a mismatch readably.
struct TFound {
  std::string Written;
  TLinkKind Kind;
  std::string Target;
  bool operator==(const TFound&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const TFound& found) {
    return out << static_cast<int>(found.Kind) << " \"" << found.Written << "\" -> \"" << found.Target << "\"";
  }
};

std::vector<TFound> Found(const std::string& text) {
  std::vector<TFound> found;
  for (const TLink& link : FindLinks(text)) {
    // Begin and Length are byte offsets into this same text, so the written form is cut straight
    // from it. LinkTarget needs the text as well as the link, and both must belong together.
    found.push_back({text.substr(link.Begin, link.Length), link.Kind, LinkTarget(text, link)});
  }
  return found;
}

TEST(Links, FoundWithTheirKindAndTarget) {
  constexpr TLinkKind kWeb = TLinkKind::Web;
  constexpr TLinkKind kMail = TLinkKind::Mail;
  constexpr TLinkKind kArticle = TLinkKind::Article;
  struct TCase {
    const char* Name;
    std::string Text;
    // The expected links in the order they stand in the text; an empty list means that nothing may
    // be found.
    std::vector<TFound> Links;
  };
  const std::vector<TCase> cases = {
      {"none", "plain text, no links: http or www.example.org", {}},
      {"the three web schemes, case aside",
       "see http://a.example/x, HTTPS://b.example/y?q=1&r=2#f and ftp://ftp.example/pub/",
       {{"http://a.example/x", kWeb, "http://a.example/x"},
        {"HTTPS://b.example/y?q=1&r=2#f", kWeb, "HTTPS://b.example/y?q=1&r=2#f"},
        {"ftp://ftp.example/pub/", kWeb, "ftp://ftp.example/pub/"}}},
      {"sentence punctuation left off",
       "(http://a.example/p). 'http://b.example/q' \"http://c.example/r\"; http://d.example/s!?",
       {{"http://a.example/p", kWeb, "http://a.example/p"},
        {"http://b.example/q", kWeb, "http://b.example/q"},
        {"http://c.example/r", kWeb, "http://c.example/r"},
        {"http://d.example/s", kWeb, "http://d.example/s"}}},
      {"a parenthesis the link opens stays",
       "http://en.example/wiki/Foo_(bar) and (http://x.example/a_(b)).",
       {{"http://en.example/wiki/Foo_(bar)", kWeb, "http://en.example/wiki/Foo_(bar)"},
        {"http://x.example/a_(b)", kWeb, "http://x.example/a_(b)"}}},
      {"angle brackets around an address",
       "<http://a.example/x> <URL:http://b.example/>",
       {{"http://a.example/x", kWeb, "http://a.example/x"}, {"http://b.example/", kWeb, "http://b.example/"}}},
      {"ends at a blank, a control character or a byte beyond ASCII",
       "http://a.example/x\ty http://b.example/\xc3\xa4 http://c.example/\n",
       {{"http://a.example/x", kWeb, "http://a.example/x"},
        {"http://b.example/", kWeb, "http://b.example/"},
        {"http://c.example/", kWeb, "http://c.example/"}}},
      {"not inside a word, nothing after the scheme", "xhttp://a.example/ http:// http:/// https:", {}},
      {"mailto, with query and escapes",
       "mailto:jane@example.org, mailto:a%20b@example.org?subject=hi mailto:x%0Ay@example.org",
       {{"mailto:jane@example.org", kMail, "jane@example.org"},
        {"mailto:a%20b@example.org?subject=hi", kMail, "a b@example.org"},
        {"mailto:x%0Ay@example.org", kMail, "x%0Ay@example.org"}}},
      {"mailto without an address", "mailto: mailto:nobody mailto:@example.org", {}},
      {"news: references to articles",
       "news:<abc.123@host.example> news:def$456@host.example. NEWS:<g/h@i>",
       {{"news:<abc.123@host.example>", kArticle, "<abc.123@host.example>"},
        {"news:def$456@host.example", kArticle, "<def$456@host.example>"},
        {"NEWS:<g/h@i>", kArticle, "<g/h@i>"}}},
      {"news: groups are not articles", "news:comp.lang.c news:", {}},
      {"bare Message-IDs",
       "In <1234.5@news.example>, you wrote: <a@b> <no at sign> <x@y@z> <a b@c> <@c> <a@>",
       {{"<1234.5@news.example>", kArticle, "<1234.5@news.example>"}, {"<a@b>", kArticle, "<a@b>"}}},
      {"an address in angle brackets is no link but names its article",
       "From: Jane <jane@example.org>",
       {{"<jane@example.org>", kArticle, "<jane@example.org>"}}},
  };
  for (const TCase& c : cases) {
    // The trace puts the case's name into a failure, and EXPECT lets the remaining cases run after
    // it.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Found(c.Text), c.Links);
  }
}

}  // namespace
}  // namespace tolvane
