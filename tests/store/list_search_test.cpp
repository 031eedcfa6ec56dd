// SPDX-License-Identifier: GPL-3.0-or-later
// Finding lines for type-ahead and Find: by subject as the order reads it,
// then by author; anywhere in author or subject; by area name; from a start
// position, wrapping, ASCII letter case aside.
#include "store/list_search.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "area_fixture.h"
#include "store/group.h"

namespace tolvane::test {
namespace {

// Searches a small indexed area and a list of area names, and checks the position each search
// returns, or kNone where nothing matches. Positions count in the index's subject order, not in
// the order the articles were written, so the expected numbers hold only while that order does.
constexpr std::optional<std::size_t> kNone = std::nullopt;

// In subject order: 0 "Apples", 1 "Re: banana bread", 2 "Banana split",
// 3 "RE: cherry" (kept whole by the order, under R), 4 "Zest".
std::string Articles() {
  // Written out of subject order on purpose of the positions below: "Zest" comes first here but is
  // found at 4, and "Apples" comes fourth but is found at 0.
  return Rnews("From: zed\nSubject: Zest\n\nx\n") + Rnews("From: Ann\nSubject: Banana split\n\nx\n") +
         Rnews("From: bob\nSubject: Re: banana bread\n\nx\n") + Rnews("From: Cy\nSubject: Apples\n\nx\n") +
         Rnews("From: dora\nSubject: RE: cherry\n\nx\n");
}

TEST(ListSearch, TypedArticlesBySubjectThenAuthor) {
  TAreaFixture fixture;
  const auto area = fixture.IndexedArea("un", Articles());
  const TArticleIndex& index = area->Articles;
  // These two subjects show where a reply prefix matters to the order. If either stood elsewhere,
  // the positions in the table would mean nothing, so the test stops here.
  ASSERT_EQ(index.At(1).Subject(), "Re: banana bread");
  ASSERT_EQ(index.At(3).Subject(), "RE: cherry");
  struct TCase {
    const char* Name;
    std::size_t Start;
    const char* Typed;
    std::optional<std::size_t> Found;
  };
  // The start position itself is searched, so "ban" from 2 gives 2. Subjects are tried all the way
  // round before authors: "a" from 1 passes Ann's article at 2 and wraps to "Apples" at 0.
  const TCase cases[] = {
      {"one leading Re: does not count", 0, "ban", 1},
      {"letter case aside", 0, "BANANA S", 2},
      {"from the start position on", 2, "ban", 2},
      {"wrapping round the end", 3, "ap", 0},
      {"RE: stays, as the order keeps it", 0, "re: ch", 3},
      {"Re: itself is not typed away", 0, "re: ban", kNone},
      {"no subject: the author", 0, "dor", 3},
      {"a subject wins over a nearer author", 1, "a", 0},
      {"nothing starts so", 0, "xyz", kNone},
      {"empty text finds nothing", 0, "", kNone},
      {"a start past the end starts at the top", 99, "z", 4},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FindTypedArticle(index, c.Start, c.Typed), c.Found) << c.Name;
  }
  // In an empty index even start 0 lies past the end.
  EXPECT_EQ(FindTypedArticle(TArticleIndex(), 0, "a"), kNone);
}

TEST(ListSearch, ArticlesContainingATextInAuthorOrSubject) {
  TAreaFixture fixture;
  const auto area = fixture.IndexedArea("un", Articles());
  struct TCase {
    const char* Name;
    std::size_t Start;
    const char* Text;
    std::optional<std::size_t> Found;
  };
  // Here the text may stand inside a word: "anana" from 3 passes 3, 4 and 0, then matches "banana
  // bread" at 1.
  const TCase cases[] = {
      {"in a subject", 0, "ANANA", 1}, {"the next one from the start", 2, "anana", 2},
      {"wrapping", 3, "anana", 1},     {"in an author", 0, "ZED", 4},
      {"nowhere", 0, "kiwi", kNone},   {"empty", 0, "", kNone},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FindArticleContaining(area->Articles, c.Start, c.Text), c.Found) << c.Name;
  }
}

TEST(ListSearch, TypedAreasByName) {
  std::deque<TGroup> areas;
  for (const char* name : {"news.tea", "mail.inbox", "News.coffee"}) areas.emplace_back().Name = name;
  EXPECT_EQ(FindTypedArea(areas, 0, "n"), 0u);
  EXPECT_EQ(FindTypedArea(areas, 1, "n"), 2u) << "the next one, letter case aside";
  // From 1, "News.coffee" at 2 agrees only as far as "news.", so the search goes on round to
  // "news.tea" at 0.
  EXPECT_EQ(FindTypedArea(areas, 1, "news.t"), 0u) << "wrapping";
  EXPECT_EQ(FindTypedArea(areas, 0, "tea"), kNone) << "the start of the name only";
  EXPECT_EQ(FindTypedArea({}, 0, "n"), kNone);
}

}  // namespace
}  // namespace tolvane::test
