// SPDX-License-Identifier: GPL-3.0-or-later
// The article order: subjects compared without one leading "Re: ", letters
// without case, and equal keys kept in file order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "article_order.h"
#include "store/index/article_index.h"
#include "store/index/sorted_places.h"

namespace tolvane {
namespace {

// The subjects of an index built from `subjects` in file order.
std::vector<std::string> Ordered(const std::vector<std::string>& subjects, std::vector<int>* numbers = nullptr) {
  TArticleIndex texts;  // holds the subjects of the records made here
  std::vector<TArticle> articles(subjects.size());
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    texts.SetTexts(articles[i], "", subjects[i]);
    articles[i].Number = static_cast<std::int32_t>(i);
  }
  TArticleIndex index;
  index.Build(articles);
  std::vector<std::string> ordered;
  for (const TArticle& a : index) {
    ordered.emplace_back(a.Subject());
    if (numbers) numbers->push_back(a.Number);
  }
  return ordered;
}

TEST(Order, SubjectsInListOrder) {
  std::vector<int> numbers;
  EXPECT_EQ(
      Ordered({"Tea", "Re: coffee", "Coffee", "Re: Tea", "apples", "Re: Re: Tea", "RE: apples"}, &numbers),
      (std::vector<std::string>{"apples", "Re: coffee", "Coffee", "RE: apples", "Re: Re: Tea", "Tea", "Re: Tea"}));
  EXPECT_EQ(numbers, (std::vector<int>{4, 1, 2, 6, 5, 0, 3}));
}

TEST(Order, EdgesOfTheKey) {
  struct TCase {
    const char* Name;
    std::vector<std::string> FileOrder;
    std::vector<int> ListOrder;  // file positions
  };
  const std::vector<TCase> cases = {
      {"empty subjects first, in file order", {"b", "", "a", ""}, {1, 3, 2, 0}},
      {"letter case is ignored", {"TEA", "tea", "Tea"}, {0, 1, 2}},
      {"only an exact Re: is dropped", {"Tea", "re: Tea", "Re: Tea", "Re:Tea"}, {1, 3, 0, 2}},
      {"brackets and underscore after letters", {"_x", "[x", "zebra", "Zulu"}, {2, 3, 1, 0}},
      {"bytes above 0x7f after ASCII", {"\xc3\xa9t\xc3\xa9", "zoo"}, {1, 0}},
      {"a shorter key first", {"Tea party", "Tea", "Te"}, {2, 1, 0}},
      {"keys equal in their first fifty bytes", {std::string(50, 'k') + "b", std::string(50, 'k') + "a"}, {0, 1}},
  };
  for (const TCase& c : cases) {
    std::vector<int> numbers;
    Ordered(c.FileOrder, &numbers);
    EXPECT_EQ(numbers, c.ListOrder) << c.Name;
  }
}

// The index's fast keys must give exactly the order of the plain comparison.
TEST(Order, IndexAgreesWithThePlainComparison) {
  std::mt19937 random(3);
  const std::string alphabet = "aAbBzZ[_` 0\x01\x7f\x80\xff";
  TArticleIndex texts;
  std::vector<TArticle> articles(3000);
  for (std::size_t i = 0; i < articles.size(); ++i) {
    std::string subject = random() % 4 == 0 ? "Re: " : "";
    const std::size_t length = random() % 3 == 0 ? 8 + random() % 4 : random() % 60;
    for (std::size_t k = 0; k < length; ++k) subject += alphabet[random() % alphabet.size()];
    texts.SetTexts(articles[i], "", subject);
    articles[i].Number = static_cast<std::int32_t>(i);
  }
  std::vector<TArticle> expected = articles;
  std::stable_sort(expected.begin(), expected.end(), test::ArticleOrdersBefore);
  TArticleIndex index;
  index.Build(articles);
  ASSERT_EQ(index.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(index.At(i).Number, expected[i].Number) << "position " << i;
  }
}

// Subjects of random bytes, some of a length near the 16 key bytes an
// index entry holds itself; the bytes next to the letters, and bytes above
// 0x7f whose low bits are letters, must not fold.
std::string RandomSubject(std::mt19937& random) {
  static const std::string alphabet = "aAbBzZ[_`{ 0\x01\x7f\x80\xe1\xfa\xff";
  std::string subject = random() % 4 == 0 ? "Re: " : "";
  const std::size_t length = random() % 3 == 0 ? 14 + random() % 6 : random() % 60;
  for (std::size_t k = 0; k < length; ++k) subject += alphabet[random() % alphabet.size()];
  return subject;
}

// Keys whose first three bytes take every value, which buckets tell apart
// by codes of their own for the bytes subjects are made of and shared ones
// for the ranges between them.
std::string AnyLeadingBytesSubject(std::mt19937& random) {
  std::string subject;
  for (int k = 0; k < 3; ++k) subject += static_cast<char>(random() % 256);
  return subject + RandomSubject(random);
}

// Keys that agree, letter case aside, in their first 16 bytes or more and
// differ or end after them, with NUL bytes that must not read as the end
// of a shorter key.
std::string TiedSubject(std::mt19937& random) {
  static const char* heads[] = {"Tea and biscuits", "TEA AND BISCUITS", "tea and biscuits, please"};
  static const std::string tails("xX\0 z", 5);
  std::string subject = random() % 3 == 0 ? "Re: " : "";
  subject += heads[random() % 3];
  const std::size_t tail = random() % 6 == 0 ? 0 : random() % 30;
  for (std::size_t k = 0; k < tail; ++k) subject += tails[random() % tails.size()];
  return subject;
}

// A few keys, each met many times.
std::string RepeatedSubject(std::mt19937& random) {
  static const std::string subjects[] = {"", "a", "A", "Re: a", std::string("a\0", 2), "Re: Re: a", "RE: a"};
  return subjects[random() % std::size(subjects)];
}

// Thousands of keys, most met many times, some once: records grouped by
// key while the keys fill a large table.
std::string MostlyRepeatedSubject(std::mt19937& random) {
  static const char* heads[] = {"Tea and biscuits ", "TEA AND BISCUITS ", "tea, "};
  if (random() % 16 == 0) return RandomSubject(random);
  return std::string(random() % 2 == 0 ? "Re: " : "") + heads[random() % 3] + std::to_string(random() % 1500);
}

// Twenty thousand keys, each met about five times: an area in subject
// order meets them one after another, and groups them.
std::string ManyRepeatedSubject(std::mt19937& random) {
  return std::string(random() % 2 == 0 ? "Re: " : "") + "Tea and biscuits " + std::to_string(random() % 20000);
}

// Large areas are sorted in buckets, and every key is split into held bytes
// and a rest; records of keys met many times are grouped by key, unless
// the keys prove mostly distinct: whatever the keys and the file order, the
// index must give the plain stable order.
TEST(Order, LargeAndTiedAreasAgreeWithThePlainComparison) {
  enum class TFileOrder { AsMade, Sorted, Reversed };
  using TSubjects = std::string (*)(std::mt19937&);
  struct TCase {
    const char* Name;
    std::size_t Count;
    TSubjects Subject;
    TFileOrder FileOrder;
    TSubjects SecondHalf = nullptr;  // the subjects of the second half, if other
  };
  const std::vector<TCase> cases = {
      {"random bytes, bucketed", 40000, RandomSubject, TFileOrder::AsMade},
      {"random bytes, bucketed, in reverse order", 40000, RandomSubject, TFileOrder::Reversed},
      {"every byte value in the first three", 60000, AnyLeadingBytesSubject, TFileOrder::AsMade},
      {"heads tied past the held bytes", 20000, TiedSubject, TFileOrder::AsMade},
      {"heads tied past the held bytes, in order", 20000, TiedSubject, TFileOrder::Sorted},
      {"heads tied, small area, in reverse order", 900, TiedSubject, TFileOrder::Reversed},
      {"a few keys met many times", 30000, RepeatedSubject, TFileOrder::AsMade},
      {"thousands of keys met many times", 60000, MostlyRepeatedSubject, TFileOrder::AsMade},
      {"thousands of keys met many times, in reverse order", 60000, MostlyRepeatedSubject, TFileOrder::Reversed},
      {"tens of thousands of keys met many times, in order", 100000, ManyRepeatedSubject, TFileOrder::Sorted},
      {"a few keys, then distinct ones", 40000, RepeatedSubject, TFileOrder::AsMade, RandomSubject},
      {"distinct keys, then a few", 40000, RandomSubject, TFileOrder::AsMade, RepeatedSubject},
  };
  for (const TCase& c : cases) {
    std::mt19937 random(5);
    TArticleIndex texts;
    std::vector<TArticle> articles(c.Count);
    for (std::size_t i = 0; i < articles.size(); ++i) {
      const TSubjects subject = c.SecondHalf != nullptr && 2 * i >= articles.size() ? c.SecondHalf : c.Subject;
      texts.SetTexts(articles[i], "", subject(random));
    }
    if (c.FileOrder != TFileOrder::AsMade) {
      std::stable_sort(articles.begin(), articles.end(), test::ArticleOrdersBefore);
      if (c.FileOrder == TFileOrder::Reversed) std::reverse(articles.begin(), articles.end());
    }
    for (std::size_t i = 0; i < articles.size(); ++i) articles[i].Number = static_cast<std::int32_t>(i);
    std::vector<TArticle> expected = articles;
    std::stable_sort(expected.begin(), expected.end(), test::ArticleOrdersBefore);
    // Sorted on one thread and on several, each taking runs of buckets.
    for (const std::size_t threads : {1, 3}) {
      TArticleIndex index;
      index.Build(articles, threads);
      ASSERT_EQ(index.Count(), expected.size()) << c.Name;
      std::size_t position = 0;
      for (const TArticle& a : index) {
        ASSERT_EQ(a.Number, expected[position].Number)
            << c.Name << ", " << threads << " threads, position " << position;
        ASSERT_EQ(a.Subject(), expected[position].Subject()) << c.Name << ", position " << position;
        ++position;
      }
    }
  }
}

// The keys of a sort, each with the readable slack after it that the
// sort needs.
class TKeyList {
 public:
  explicit TKeyList(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Held_.push_back(key + std::string(kSortKeySlack, '\0'));
    for (std::size_t i = 0; i < keys.size(); ++i) Views_.emplace_back(Held_[i].data(), keys[i].size());
  }
  [[nodiscard]] TSortKeys Keys(std::size_t from = 0, std::size_t count = std::string_view::npos) const {
    return {Views_.data() + from,
            [](const void* views, std::size_t place) { return static_cast<const std::string_view*>(views)[place]; },
            std::min(count, Views_.size() - from)};
  }

 private:
  std::vector<std::string> Held_;
  std::vector<std::string_view> Views_;
};

// The sort by itself, against the plain stable sort of the places: sorted
// whole on one thread and on several, spread into buckets by counts made
// before (as indexing counts them, in runs), and sorted in runs apart and
// merged (as a large file's pieces are).
TEST(SortedPlaces, GiveThePlainStableOrder) {
  using TSubjects = std::string (*)(std::mt19937&);
  const std::vector<std::pair<TSubjects, std::size_t>> cases = {
      {RandomSubject, 40},
      {RandomSubject, 900},
      {TiedSubject, 900},
      {RandomSubject, 40000},
      {AnyLeadingBytesSubject, 60000},
      {TiedSubject, 20000},
      {RepeatedSubject, 30000},
      {MostlyRepeatedSubject, 60000},
  };
  for (const auto& [subject, count] : cases) {
    std::mt19937 random(9);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) keys.emplace_back(SubjectSortKey(subject(random)));
    std::vector<std::uint32_t> expected(count);
    for (std::size_t i = 0; i < count; ++i) expected[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(expected.begin(), expected.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return test::KeyOrdersBefore(keys[a], keys[b]); });
    const TKeyList list(keys);
    const auto places = [count](const TPlaces& sorted) {
      return std::vector<std::uint32_t>(sorted.get(), sorted.get() + count);
    };
    const std::string name = keys.front() + ", " + std::to_string(count) + " keys";
    for (const std::size_t threads : {1, 3}) {
      EXPECT_EQ(places(SortedPlaces(list.Keys(), threads)), expected) << name << ", " << threads << " threads";
      // Counted before, in two runs.
      TCountedRuns runs;
      for (const std::size_t start : {std::size_t{0}, count / 3}) {
        runs.Starts.push_back(start);
        runs.Counts.emplace_back(kSortBuckets + 1, 0);
      }
      for (std::size_t i = 0; i < count; ++i) ++runs.Counts[i < count / 3 ? 0 : 1][SortBucketOf(keys[i]) + 1];
      EXPECT_EQ(places(SortedPlaces(list.Keys(), threads, std::move(runs))), expected)
          << name << ", counted, " << threads << " threads";
    }
    std::vector<TSortedRun> apart;
    std::vector<std::size_t> bases;
    for (std::size_t from = 0; from < count; from += count / 4 + 1) {
      apart.push_back(SortedRun(list.Keys(from, count / 4 + 1)));
      bases.push_back(from);
    }
    EXPECT_EQ(places(MergedPlaces(apart, bases)), expected) << name << ", merged runs";
  }
}

// Mostly distinct keys, which stop an index grouping its records.
std::string DistinctSubject(std::mt19937& random) {
  return random() % 4 == 0 ? RepeatedSubject(random) : RandomSubject(random);
}

// Indexes built apart (a large file's pieces, on threads of their own) and
// appended keep their bucket counts, or their keys, for ordering, or are
// merged when each was sorted apart; the order must be the one of a single
// index, also where a run was too small to count its buckets, where some
// runs grouped their keys and others did not, where only some were sorted
// apart, or the threads are fewer than the runs. Every other index expects
// many records, so that blocks of each kind are joined and given back.
TEST(Order, AppendedIndexesOrderAsOne) {
  struct TRun {
    std::size_t Size;
    std::string (*Subject)(std::mt19937&);
  };
  const std::vector<std::vector<TRun>> runs = {
      {{20000, DistinctSubject}, {20000, DistinctSubject}, {20000, DistinctSubject}},
      {{20000, DistinctSubject}, {100, DistinctSubject}, {20000, DistinctSubject}},
      {{30000, DistinctSubject}, {17000, DistinctSubject}},
      {{20000, MostlyRepeatedSubject}, {100, RepeatedSubject}, {20000, MostlyRepeatedSubject}},
      {{20000, MostlyRepeatedSubject}, {20000, DistinctSubject}},
      {{20000, DistinctSubject}, {20000, MostlyRepeatedSubject}},
      {{3000, TiedSubject}, {1, TiedSubject}, {2000, RepeatedSubject}, {2500, TiedSubject}, {40, DistinctSubject}},
  };
  enum class TApart { None, All, AllButLast };
  for (const std::vector<TRun>& run : runs) {
    std::vector<std::size_t> sizes;
    for (const TRun& r : run) sizes.push_back(r.Size);
    std::mt19937 random(11);
    TArticleIndex texts;
    std::vector<TArticle> articles;
    for (const TRun& r : run) {
      for (std::size_t i = 0; i < r.Size; ++i) {
        articles.emplace_back();
        texts.SetTexts(articles.back(), "", r.Subject(random));
        articles.back().Number = static_cast<std::int32_t>(articles.size() - 1);
      }
    }
    std::vector<TArticle> expected = articles;
    std::stable_sort(expected.begin(), expected.end(), test::ArticleOrdersBefore);
    for (const TApart apart : {TApart::None, TApart::All, TApart::AllButLast}) {
      for (const std::size_t threads : {2, 3}) {
        std::vector<TArticleIndex> pieces(sizes.size());
        std::size_t place = 0;
        for (std::size_t k = 0; k < sizes.size(); ++k) {
          if (k % 2 == 0) pieces[k].ExpectMany();
          for (std::size_t i = 0; i < sizes[k]; ++i, ++place) {
            TArticle& added = pieces[k].Add();
            added.Number = static_cast<std::int32_t>(i);  // Append numbers on
            pieces[k].SetTexts(added, "", articles[place].Subject());
          }
          if (apart == TApart::All || (apart == TApart::AllButLast && k + 1 < sizes.size())) pieces[k].SortApart();
        }
        std::vector<TArticleIndex*> later;
        for (std::size_t k = 1; k < pieces.size(); ++k) later.push_back(&pieces[k]);
        pieces[0].Append(later);
        if (!pieces[0].Ordered()) pieces[0].Order(threads);
        std::size_t position = 0;
        for (const TArticle& a : pieces[0]) {
          ASSERT_EQ(a.Number, expected[position].Number)
              << sizes.size() << " runs of " << sizes[1] << ", " << threads << " threads, sorted apart "
              << static_cast<int>(apart) << ", position " << position;
          ++position;
        }
      }
    }
  }
}

// Ordering gives the last block back its unused room; records added after
// that still land in order with the ones before, their links with them.
TEST(Order, RecordsAddedAfterOrderingJoinTheOrder) {
  // The larger indexes' texts fill large pages, whose unused part ordering
  // gives back: the texts added after it are written there. An index told
  // to expect many records has its small blocks in one large page, and its
  // larger ones mapped apart, and gives back their unused pages in the same
  // way: the last ordered block is one of the small ones, then a large one.
  struct TCase {
    std::size_t Total;
    std::size_t First;
    bool Many;
  };
  for (const auto& [total, first, many] :
       {TCase{300, 100, false}, TCase{60000, 40000, false}, TCase{300, 100, true}, TCase{100000, 70000, true}}) {
    std::mt19937 random(9);
    TArticleIndex texts;
    std::vector<TArticle> expected(total);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      texts.SetTexts(expected[i], "", TiedSubject(random));
      expected[i].Number = static_cast<std::int32_t>(i);
    }
    TArticleIndex index;
    index.Clear();
    if (many) index.ExpectMany();
    const auto add = [&](std::size_t i) {
      TArticle& added = index.Add();
      added = expected[i];
      index.SetTexts(added, "", expected[i].Subject());
      index.LastLinks() = {i + 1, i, static_cast<std::int64_t>(i)};
    };
    for (std::size_t i = 0; i < first; ++i) add(i);
    index.Order();
    for (std::size_t i = first; i < expected.size(); ++i) add(i);
    index.Order();
    std::stable_sort(expected.begin(), expected.end(), test::ArticleOrdersBefore);
    ASSERT_EQ(index.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(index.At(i).Number, expected[i].Number) << total << " " << many << ", position " << i;
      ASSERT_EQ(index.At(i).Subject(), expected[i].Subject()) << total << " " << many << ", position " << i;
      const auto number = static_cast<std::uint64_t>(expected[i].Number);
      ASSERT_EQ(index.Links(i), (TArticleLinks{number + 1, number, expected[i].Number})) << total << ", position " << i;
    }
  }
}

}  // namespace
}  // namespace tolvane
