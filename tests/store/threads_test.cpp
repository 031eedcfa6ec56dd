// SPDX-License-Identifier: GPL-3.0-or-later
// Threads by Message-ID and last reference: a table of small areas, and the
// fast tree against a plain model over generated areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/ascii_text.h"
#include "store/index/article_index.h"
#include "store/threads.h"

namespace tolvane {
namespace {

// An article of a small area, named for the test.
struct TNamed {
  // Printed by Tree to tell articles apart. It takes no part in threading, so a test that checks
  // positions can leave it empty.
  std::string Name;
  std::string Id;      // its Message-ID, "" for none
  std::string Parent;  // its last reference, "" for none
  std::int64_t Date = 0;
  std::string Subject;
};

// Zero is kept for "no ID", so the low bit is set to keep a real ID from ever hashing to it. Ids
// and parents both pass through here, which lets a reply's parent match the Id it names.
std::uint64_t Digest(const std::string& id) { return id.empty() ? 0 : std::hash<std::string>{}(id) | 1; }

// `area` (in file order) in the list's subject order, as the index keeps it.
std::vector<TNamed> InSubjectOrder(std::vector<TNamed> area) {
  // The sort has to be stable: articles whose keys tie stay in file order, and the expected trees
  // depend on that order.
  std::stable_sort(area.begin(), area.end(), [](const TNamed& a, const TNamed& b) {
    return AsciiLowered(SubjectSortKey(a.Subject)) < AsciiLowered(SubjectSortKey(b.Subject));
  });
  return area;
}

std::vector<TThreadArticle> Links(const std::vector<TNamed>& listed) {
  std::vector<TThreadArticle> links;
  for (const TNamed& a : listed) links.push_back({Digest(a.Id), Digest(a.Parent), a.Date, a.Subject});
  return links;
}

// Each row's end is the next row no deeper than it.
void ExpectEndsFollowDepths(const TThreadTree& rows) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Depths 0, 1, 2, 1, 0 give ends 4, 3, 3, 4, 5. A row with nothing deeper after it ends at the
    // next row, and the last row ends at the row count.
    std::size_t end = row + 1;
    while (end < rows.size() && rows[end].Depth > rows[row].Depth) ++end;
    EXPECT_EQ(rows[row].End, end) << "row " << row;
  }
}

// The tree as names, indented by a blank a level.
std::vector<std::string> Tree(const std::vector<TNamed>& area, std::vector<std::uint32_t> rootOrderByName = {}) {
  // Row positions count in this sorted list, not in `area`, so names must be looked up here.
  const std::vector<TNamed> listed = InSubjectOrder(area);
  // An empty order leaves the threads in the order of the list.
  const TThreadTree rows = ThreadArticles(Links(listed), rootOrderByName);
  ExpectEndsFollowDepths(rows);
  std::vector<std::string> names;
  for (const TThreadRow& row : rows) names.push_back(std::string(row.Depth, ' ') + listed[row.Position].Name);
  return names;
}

using TNames = std::vector<std::string>;

TEST(Threads, SmallAreas) {
  struct TCase {
    const char* Name;
    std::vector<TNamed> Area;  // in file order
    TNames Tree;
  };
  // In the two-article loop, a is linked under b first. When b's turn comes, its parent a is
  // already below it, so b's link is refused and b starts the thread. In the loop of three, c is
  // the last one listed and becomes the top in the same way, with a, b and d beneath it.
  const std::vector<TCase> cases = {
      {"a reply before its parent", {{"b", "2", "1", 2, "Re: Tea"}, {"a", "1", "", 1, "Tea"}}, {"a", " b"}},
      {"replies by date, their own replies under them",
       {{"a", "1", "", 1, "Tea"},
        {"c", "3", "1", 5, "Re: Tea"},
        {"b", "2", "1", 3, "Re: Tea"},
        {"d", "4", "2", 4, "Re: Tea"}},
       {"a", " b", "  d", " c"}},
      {"one reply to a missing parent stands for it",
       {{"b", "2", "gone", 2, "Re: Tea"}, {"c", "3", "2", 3, "Re: Tea"}},
       {"b", " c"}},
      {"replies to one missing parent stand together, by date",
       {{"c", "3", "gone", 3, "Re: Tea"}, {"x", "9", "", 1, "Re: Tea"}, {"b", "2", "gone", 2, "Re: Tea"}},
       {"b", "c", "x"}},
      {"a loop is broken at its last article", {{"a", "1", "2", 1, "Tea"}, {"b", "2", "1", 2, "Tea"}}, {"b", " a"}},
      {"a loop of three under a reply",
       {{"a", "1", "3", 1, "Tea"}, {"b", "2", "1", 2, "Tea"}, {"c", "3", "2", 3, "Tea"}, {"d", "4", "2", 4, "Tea"}},
       {"c", " a", "  b", "   d"}},
      {"an article that answers itself", {{"a", "1", "1", 1, "Tea"}}, {"a"}},
      {"a changed subject stays in its thread",
       {{"a", "1", "", 1, "Tea"}, {"z", "5", "", 2, "Apples"}, {"b", "2", "1", 3, "Coffee (was: Tea)"}},
       {"z", "a", " b"}},
      {"two threads of one subject stay apart",
       {{"a", "1", "", 1, "Tea"},
        {"b", "2", "", 2, "Tea"},
        {"c", "3", "2", 3, "Re: Tea"},
        {"d", "4", "1", 4, "Re: Tea"}},
       {"a", " d", "b", " c"}},
      {"no references: a reply joins the latest thread of its subject started before it",
       {{"a", "1", "", 1, "Tea"},
        {"b", "2", "", 5, "tea"},
        {"c", "", "", 6, "Re: Tea"},
        {"d", "", "", 3, "Re: Tea"},
        {"e", "", "", 0, "Re: Tea"},
        {"f", "", "", 2, "Tea"},
        {"g", "", "", 7, "Re: Coffee"}},
       {"g", "a", " e", "b", " c", "f", " d"}},
      {"no references: a Re: article with no thread of its subject stands alone",
       {{"a", "", "", 1, "Re: Tea"}, {"b", "", "", 2, "Re: Tea"}},
       {"a", "b"}},
      {"a reply with references is not joined by subject",
       {{"a", "1", "", 1, "Tea"}, {"b", "2", "gone", 2, "Re: Tea"}},
       {"a", "b"}},
      {"duplicate Message-IDs: replies go to the first, the second stands alone",
       {{"a", "1", "", 1, "Tea"}, {"a2", "1", "", 2, "Tea"}, {"b", "2", "1", 3, "Re: Tea"}},
       {"a", " b", "a2"}},
      {"no IDs at all", {{"b", "", "", 1, "B"}, {"a", "", "", 2, "A"}}, {"a", "b"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Tree(c.Area), c.Tree);
  }
}

TEST(Threads, ThreadsInTheChosenOrderRepliesByDate) {
  // Listed by subject: a (Apples, date 3), b (Re: Apples), c (Tea, date 1).
  const std::vector<TNamed> area = {
      {"a", "1", "", 3, "Apples"}, {"b", "2", "1", 4, "Re: Apples"}, {"c", "3", "", 1, "Tea"}};
  // The order given to the second call lists positions, first thread first: 2 is c, 0 is a, 1 is
  // b. It names replies too, but b stays under a wherever it stands in that order.
  EXPECT_EQ(Tree(area), (TNames{"a", " b", "c"}));
  // By date: c, a, b.
  EXPECT_EQ(Tree(area, {2, 0, 1}), (TNames{"c", "a", " b"}));
}

TEST(Threads, IndentedSubject) {
  // Each level adds two blanks up to level 10. Deeper rows keep the 20 blanks and show their level
  // in brackets, so 12 gives "[12]" while 10 gives no number.
  EXPECT_EQ(IndentedSubject("Tea", 0), "Tea");
  EXPECT_EQ(IndentedSubject("Re: Tea", 2), "    Re: Tea");
  EXPECT_EQ(IndentedSubject("Re: Tea", 10), std::string(20, ' ') + "Re: Tea");
  EXPECT_EQ(IndentedSubject("Re: Tea", 12), std::string(20, ' ') + "[12] Re: Tea");
}

// The kept rows of a tree given as depths, each kept row as its depth in
// blanks and its row number in the whole tree.
std::vector<std::string> Kept(const std::vector<std::uint32_t>& depths, const std::string& keep) {
  TThreadTree rows;
  // Ends go in as 0, which is no valid end for any row, so the ends checked below must have been
  // worked out by KeptRows.
  for (std::uint32_t row = 0; row < depths.size(); ++row) rows.push_back({row, depths[row], 0});
  std::vector<bool> kept;
  // One character stands for each row: 'k' keeps it, anything else drops it.
  for (const char c : keep) kept.push_back(c == 'k');
  const TThreadTree tree = KeptRows(rows, kept);
  ExpectEndsFollowDepths(tree);
  std::vector<std::string> shown;
  for (const TThreadRow& row : tree) shown.push_back(std::string(row.Depth, ' ') + std::to_string(row.Position));
  return shown;
}

TEST(Threads, KeptRowsStandUnderTheirNearestKeptParent) {
  using TShown = std::vector<std::string>;
  // 0
  //  1
  //   2
  //    3
  //  4
  // 5
  //  6
  const std::vector<std::uint32_t> tree = {0, 1, 2, 3, 1, 0, 1};
  EXPECT_EQ(Kept(tree, "kkkkkkk"), (TShown{"0", " 1", "  2", "   3", " 4", "5", " 6"}));
  EXPECT_EQ(Kept(tree, "-kkkkkk"), (TShown{"1", " 2", "  3", "4", "5", " 6"})) << "a thread's start gone";
  // Row 3 moves up from depth 3 to 2, because row 1 is now its nearest kept ancestor. Row 6 loses
  // its only ancestor, row 5, and starts a thread at depth 0.
  EXPECT_EQ(Kept(tree, "kk-kk-k"), (TShown{"0", " 1", "  3", " 4", "6"})) << "a reply's parent gone";
  EXPECT_EQ(Kept(tree, "---k--k"), (TShown{"3", "6"}));
  EXPECT_EQ(Kept(tree, "-------"), TShown{});
}

TEST(Threads, DeepChainKeepsItsEnds) {
  // Each article answers the one before: a chain as deep as the area.
  std::vector<TNamed> area;
  // All subjects are equal, so file order is already subject order and the area can go to Links
  // unsorted. Article i then stands at position i and depth i.
  for (int i = 0; i < 5000; ++i) {
    area.push_back({"", std::to_string(i), i == 0 ? "" : std::to_string(i - 1), i, "Tea"});
  }
  const TThreadTree rows = ThreadArticles(Links(area));
  ASSERT_EQ(rows.size(), area.size());
  for (std::uint32_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Position, i);
    EXPECT_EQ(rows[i].Depth, i);
    // No later row is as shallow as an earlier one, so every row runs to the end of the tree.
    EXPECT_EQ(rows[i].End, rows.size());
  }
}

// The plain model: links made one article at a time in list order, a
// link refused when its parent is already below the article, subjects
// compared in full, the tree sorted recursively.
TThreadTree PlainThreads(const std::vector<TThreadArticle>& articles, const std::vector<std::uint32_t>& rootOrder) {
  const int count = static_cast<int>(articles.size());
  std::map<std::uint64_t, int> byId;
  for (int p = 0; p < count; ++p) {
    // emplace leaves an existing entry alone, so of two articles with one ID the first listed gets
    // the replies. Articles without an ID are left out, since 0 would make them all look alike.
    if (articles[p].Id != 0) byId.emplace(articles[p].Id, p);
  }
  std::vector<int> parent(count, -1);
  std::map<std::uint64_t, int> empty;  // missing IDs, numbered from count on
  std::map<int, std::vector<int>> emptyReplies;
  for (int p = 0; p < count; ++p) {
    if (articles[p].Parent == 0) continue;
    const auto found = byId.find(articles[p].Parent);
    if (found == byId.end()) {
      // With 5 articles the first missing ID becomes container 5 and the next one 6. An ID met
      // before gives back the number it already has, which is what brings its replies together.
      const int e = empty.emplace(articles[p].Parent, count + static_cast<int>(empty.size())).first->second;
      parent[p] = e;
      continue;
    }
    bool below = false;
    // The walk ends at a top article or at a missing parent's number. It cannot run forever,
    // because every link made so far passed this same check. An article that answers itself is
    // caught on the first step.
    for (int up = found->second; up >= 0 && up < count; up = parent[up]) below = below || up == p;
    if (!below) parent[p] = found->second;
  }
  // A subject counts as a reply when its sort key is shorter than the subject itself.
  auto hasRe = [&](int p) { return SubjectSortKey(articles[p].Subject).size() != articles[p].Subject.size(); };
  auto key = [&](int p) { return AsciiLowered(SubjectSortKey(articles[p].Subject)); };
  std::vector<int> joined = parent;
  for (int p = 0; p < count; ++p) {
    // Any article with a reference is passed over, even when its parent is missing or its link was
    // refused as a loop.
    if (articles[p].Parent != 0 || !hasRe(p)) continue;
    int before = -1;
    int earliest = -1;
    for (int r = 0; r < count; ++r) {
      // A thread to join must start with an article that has no parent and no reply prefix. Such
      // an article is itself never joined to another, so joining by subject cannot make a loop.
      if (parent[r] != -1 || hasRe(r) || key(r) != key(p)) continue;
      if (earliest < 0 || articles[r].Date < articles[earliest].Date) earliest = r;
      // With starts dated 1, 5 and 2, a reply of date 3 joins the one of date 2, and a reply of
      // date 6 the one of date 5. A reply of date 0 has no start before it and falls back to the
      // earliest, date 1. Equal dates go to the first listed, as both comparisons are strict.
      if (articles[r].Date <= articles[p].Date && (before < 0 || articles[r].Date > articles[before].Date)) before = r;
    }
    joined[p] = before >= 0 ? before : earliest;
  }
  std::map<int, std::vector<int>> replies;
  for (int p = 0; p < count; ++p) {
    if (joined[p] >= 0) replies[joined[p]].push_back(p);
  }
  for (auto& [c, list] : replies) {
    // Position settles equal dates, so the result does not depend on how std::sort treats ties.
    std::sort(list.begin(), list.end(),
              [&](int a, int b) { return std::pair(articles[a].Date, a) < std::pair(articles[b].Date, b); });
  }
  std::vector<int> rank(count);
  // This turns the order around, from place to position into position to place: {2, 0, 1} gives
  // position 2 rank 0, position 0 rank 1 and position 1 rank 2. Each position must appear in it
  // exactly once.
  for (int r = 0; r < count; ++r) rank[rootOrder[r]] = r;
  std::vector<std::pair<int, int>> threads;  // rank, container
  for (int p = 0; p < count; ++p) {
    if (joined[p] < 0) threads.emplace_back(rank[p], p);
  }
  for (const auto& [id, e] : empty) {
    if (replies.count(e) == 0) continue;
    int first = count;
    // A missing parent has no rank of its own, so its group stands where its best-ranked reply
    // would, even if that is not the reply shown first.
    for (const int r : replies[e]) first = std::min(first, rank[r]);
    threads.emplace_back(first, e);
  }
  std::sort(threads.begin(), threads.end());
  TThreadTree rows;
  std::function<void(int, std::uint32_t)> visit = [&](int container, std::uint32_t depth) {
    if (container < count) rows.push_back({static_cast<std::uint32_t>(container), depth, 0});
    // A missing parent gets no row and adds no level, so its replies come out side by side at
    // depth 0.
    const std::uint32_t below = container < count ? depth + 1 : depth;
    // Looking up an article without replies adds an empty list to the map. That is harmless to the
    // loops still running further up, since inserting into a std::map leaves references to its
    // other lists valid.
    for (const int r : replies[container]) visit(r, below);
  };
  for (const auto& [r, container] : threads) visit(container, 0);
  // Ends can be set only now, when all the rows that follow each row are known.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::size_t end = row + 1;
    while (end < rows.size() && rows[end].Depth > rows[row].Depth) ++end;
    rows[row].End = static_cast<std::uint32_t>(end);
  }
  return rows;
}

TEST(Threads, AgreesWithPlainModelOnGeneratedAreas) {
  // The fixed seed makes the same areas on every run, so a failing round can be repeated.
  std::mt19937 random(37);
  const std::vector<std::string> subjects = {"Tea", "Re: Tea", "tea", "Coffee", "Re: Coffee", "Re: Re: Tea", "Apples"};
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + static_cast<int>(random() % 120);
    // IDs are drawn from a range slightly larger than the area, so duplicates, missing parents and
    // loops can all turn up.
    const int ids = 1 + count + static_cast<int>(random() % 10);  // some missing, some twice
    std::vector<TNamed> area;
    for (int i = 0; i < count; ++i) {
      TNamed a;
      a.Id = random() % 10 == 0 ? "" : std::to_string(random() % ids);
      a.Parent = random() % 3 == 0 ? "" : std::to_string(random() % ids);
      // Twenty dates for up to 120 articles make ties common, which tests the tie rules of both
      // trees.
      a.Date = static_cast<std::int64_t>(random() % 20);
      a.Subject = subjects[random() % subjects.size()];
      area.push_back(a);
    }
    const std::vector<TNamed> listed = InSubjectOrder(area);
    const std::vector<TThreadArticle> links = Links(listed);
    std::vector<std::uint32_t> byDate(links.size());
    for (std::uint32_t p = 0; p < byDate.size(); ++p) byDate[p] = p;
    // Articles of one date keep their list order.
    std::stable_sort(byDate.begin(), byDate.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return links[a].Date < links[b].Date; });
    std::vector<std::uint32_t> bySubject(links.size());
    // Positions in plain counting order spell out for the model what the fast tree does when it is
    // given no order.
    for (std::uint32_t p = 0; p < bySubject.size(); ++p) bySubject[p] = p;
    SCOPED_TRACE("round " + std::to_string(round));
    const TThreadTree fast = ThreadArticles(links, byDate);
    const TThreadTree plain = PlainThreads(links, byDate);
    // The sizes must agree before the loop, which reads both trees by the same row number.
    ASSERT_EQ(fast.size(), plain.size());
    for (std::size_t row = 0; row < fast.size(); ++row) {
      ASSERT_EQ(fast[row].Position, plain[row].Position) << "row " << row;
      ASSERT_EQ(fast[row].Depth, plain[row].Depth) << "row " << row;
      ASSERT_EQ(fast[row].End, plain[row].End) << "row " << row;
    }
    const TThreadTree fastBySubject = ThreadArticles(links);
    const TThreadTree plainBySubject = PlainThreads(links, bySubject);
    ASSERT_EQ(fastBySubject.size(), plainBySubject.size());
    for (std::size_t row = 0; row < fastBySubject.size(); ++row) {
      ASSERT_EQ(fastBySubject[row].Position, plainBySubject[row].Position) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace tolvane
