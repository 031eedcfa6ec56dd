// The article order: subjects compared without one leading "Re: ", letters
// without case, and equal keys kept in file order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "store/article_index.h"

namespace tolvane {
namespace {

// The subjects of an index built from `subjects` in file order.
std::vector<std::string> Ordered(const std::vector<std::string>& subjects, std::vector<int>* numbers = nullptr) {
  std::vector<TArticle> articles(subjects.size());
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    articles[i].Subject.Assign(subjects[i]);
    articles[i].Number = static_cast<std::int32_t>(i);
  }
  TArticleIndex index;
  index.Build(articles);
  std::vector<std::string> ordered;
  for (const TArticle& a : index) {
    ordered.emplace_back(a.Subject.View());
    if (numbers) numbers->push_back(a.Number);
  }
  return ordered;
}

TEST(Order, SubjectsInListOrder) {
  std::vector<int> numbers;
  EXPECT_EQ(Ordered({"Tea", "Re: coffee", "Coffee", "Re: Tea", "apples", "Re: Re: Tea", "RE: apples"}, &numbers),
            (std::vector<std::string>{"apples", "Re: coffee", "Coffee", "RE: apples", "Re: Re: Tea", "Tea",
                                      "Re: Tea"}));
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
  std::vector<TArticle> articles(3000);
  for (std::size_t i = 0; i < articles.size(); ++i) {
    std::string subject = random() % 4 == 0 ? "Re: " : "";
    const std::size_t length = random() % 3 == 0 ? 8 + random() % 4 : random() % 60;
    for (std::size_t k = 0; k < length; ++k) subject += alphabet[random() % alphabet.size()];
    articles[i].Subject.Assign(subject);
    articles[i].Number = static_cast<std::int32_t>(i);
  }
  std::vector<TArticle> expected = articles;
  std::stable_sort(expected.begin(), expected.end(), ArticleOrdersBefore);
  TArticleIndex index;
  index.Build(articles);
  ASSERT_EQ(index.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(index.At(i).Number, expected[i].Number) << "position " << i;
  }
}

}  // namespace
}  // namespace tolvane
