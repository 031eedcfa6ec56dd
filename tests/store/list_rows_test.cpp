// SPDX-License-Identifier: GPL-3.0-or-later
// The list's rows as the View menu chooses them: what threading takes of
// each article as indexing kept it (Message-ID, the last of folded
// References, In-Reply-To, Date) and the sorts, flat and threaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_fixture.h"
#include "store/list_rows.h"

namespace tolvane {
namespace {

// Listed by subject: d (Apples), a (Tea), b and c (Re: Tea).
const std::string kArea =
    test::Rnews("From: Zed\nMessage-ID: <a@x>\nSubject: Tea\nDate: Mon, 21 Dec 2026 10:00:00 +0000\n\n1\n2\n") +
    test::Rnews(
        "From: amy\nMessage-ID: <b@x>\nReferences: <zz@x>\n <a@x>\nSubject: Re: Tea\n"
        "Date: Mon, 21 Dec 2026 09:00:00 +0000\n\n1\n") +
    test::Rnews(
        "From: Bob\nMessage-ID: <c@x>\nIn-Reply-To: <b@x> (amy's)\nSubject: Re: Tea\n"
        "Date: Mon, 21 Dec 2026 11:00:00 +0000\n\n1\n2\n3\n4\n") +
    test::Rnews("From: carl\nmessage-id: <d@x>\nSubject: Apples\nDATE: Sun, 20 Dec 2026 10:00:00 +0000\n\n1\n2\n3\n");

// The rows as "depth:author".
std::vector<std::string> Rows(const TGroup& area, TListChoice choice) {
  const TResultOf<TThreadTree> rows = ListRows(area, choice);
  EXPECT_TRUE(rows.Ok());
  std::vector<std::string> shown;
  if (rows.Failed()) return shown;
  for (const TThreadRow& row : rows.Value()) {
    shown.push_back(std::to_string(row.Depth) + ":" + std::string(area.Articles.At(row.Position).From()));
  }
  return shown;
}

TEST(ListRows, SortsAndThreads) {
  test::TAreaFixture fixture;
  const auto area = fixture.IndexedArea("un", kArea);
  using TShown = std::vector<std::string>;
  struct TCase {
    const char* Name;
    TListChoice Choice;
    TShown Rows;
  };
  const std::vector<TCase> cases = {
      {"subject order", {false, TSortBy::Subject}, {"0:carl", "0:Zed", "0:amy", "0:Bob"}},
      {"by date", {false, TSortBy::Date}, {"0:carl", "0:amy", "0:Zed", "0:Bob"}},
      {"by author, case aside", {false, TSortBy::Author}, {"0:amy", "0:Bob", "0:carl", "0:Zed"}},
      {"by lines", {false, TSortBy::Lines}, {"0:amy", "0:Zed", "0:carl", "0:Bob"}},
      {"threads: the last reference, then In-Reply-To",
       {true, TSortBy::Subject},
       {"0:carl", "0:Zed", "1:amy", "2:Bob"}},
      {"threads by author", {true, TSortBy::Author}, {"0:carl", "0:Zed", "1:amy", "2:Bob"}},
      {"threads by lines", {true, TSortBy::Lines}, {"0:Zed", "1:amy", "2:Bob", "0:carl"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Rows(*area, c.Choice), c.Rows);
  }
}

}  // namespace
}  // namespace tolvane
