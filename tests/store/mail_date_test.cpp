// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Date headers and writing the classic date of mailbox separator
// lines.
#include "store/text/mail_date.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Each value goes through ParseMailDate and then ClassicDate, which gets the seconds alone: the
// weekday in the result is worked out from them, not copied from the header.
TEST(MailDate, DateHeadersInUtc) {
  struct TCase {
    const char* Name;
    const char* Value;
    const char* Classic;  // nullptr: does not parse
  };
  // Zones are subtracted: 01:30 at +0200 is 23:30 the day before, and 22:15:09 at -0330 is
  // 01:45:09 the next day, here in the next year. Second 60 rolls over into the next minute, while
  // minute 60 and hour 24 refuse the whole value. A zone may be missing, but a malformed one
  // refuses the value too.
  const std::vector<TCase> cases = {
      {"plain, in UTC", "Thu, 24 Dec 2026 17:04:16 +0000", "Thu Dec 24 17:04:16 2026"},
      {"an eastern zone goes back", "Fri, 25 Dec 2026 01:30:00 +0200", "Thu Dec 24 23:30:00 2026"},
      {"a western zone crosses the year", "31 Dec 2026 22:15:09 -0330", "Fri Jan  1 01:45:09 2027"},
      {"zone name and comment", "Mon, 4 Jan 2027 09:00 EST (Eastern)", "Mon Jan  4 14:00:00 2027"},
      {"GMT, comment after", "Sat, 29 Feb 2020 12:00:00 GMT (leap day)", "Sat Feb 29 12:00:00 2020"},
      {"two-digit year, no weekday", "3 Mar 99 08:07:06 +0100", "Wed Mar  3 07:07:06 1999"},
      {"two-digit year of this century", "3 Mar 04 08:07:06 UT", "Wed Mar  3 08:07:06 2004"},
      {"no zone: UTC", "Tue, 1 Jun 2021 10:00:00", "Tue Jun  1 10:00:00 2021"},
      {"extra blanks, full month name", "  Thu ,  24   December 2026  17:04:16   +0000 ", "Thu Dec 24 17:04:16 2026"},
      {"29 February of a common year", "29 Feb 2021 12:00:00 +0000", nullptr},
      {"hour 24", "24 Dec 2026 24:00:00 +0000", nullptr},
      {"no month", "24 2026 17:04:16 +0000", nullptr},
      {"words only", "yesterday at noon", nullptr},
      {"empty", "", nullptr},
      {"bad zone digits", "24 Dec 2026 17:04:16 +01", nullptr},
      // The common form is read without words; each near miss below is
      // read as the words read it.
      {"common, zone then comment", "Thu, 24 Dec 2026 17:04:16 +0100(CET)", "Thu Dec 24 16:04:16 2026"},
      {"common, zone then a comma", "Thu, 24 Dec 2026 17:04:16 -0000, more", "Thu Dec 24 17:04:16 2026"},
      {"common, one-digit day", "Mon, 4 Jan 2027 09:00:00 GMT", "Mon Jan  4 09:00:00 2027"},
      {"common, a zone of letters", "4 Jan 2027 09:00:00 pst", "Mon Jan  4 17:00:00 2027"},
      {"common, letter case", "MON, 04 JAN 2027 09:00:00 +0000", "Mon Jan  4 09:00:00 2027"},
      {"a weekday that is none", "Xyz, 24 Dec 2026 17:04:16 +0000", nullptr},
      {"a weekday without its comma", "Thu 24 Dec 2026 17:04:16 +0000", "Thu Dec 24 17:04:16 2026"},
      {"the zone right after the time", "24 Dec 2026 17:04:16+0000", nullptr},
      {"a tab before the zone", "24 Dec 2026 17:04:16\t+0100", "Thu Dec 24 16:04:16 2026"},
      {"a zone that runs on", "24 Dec 2026 17:04:16 +0100x", nullptr},
      {"zone minutes past 59", "24 Dec 2026 17:04:16 +0160", nullptr},
      {"second 60", "31 Dec 2026 23:59:60 +0000", "Fri Jan  1 00:00:00 2027"},
      {"minute 60", "31 Dec 2026 23:60:00 +0000", nullptr},
      {"a three-digit day", "124 Dec 2026 17:04:16 +0000", nullptr},
      {"day 0", "0 Dec 2026 17:04:16 +0000", nullptr},
      {"one-digit hour", "24 Dec 2026 7:04:16 +0000", "Thu Dec 24 07:04:16 2026"},
      {"a trailing blank", "24 Dec 2026 17:04:16 ", "Thu Dec 24 17:04:16 2026"},
      {"a line end before the value", "\r\n 24 Dec 2026 17:04:16 +0000", "Thu Dec 24 17:04:16 2026"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TUtcSeconds> parsed = ParseMailDate(c.Value);
    // Both sides fall back to the same text, so a refused value matches a null Classic, and one
    // wrongly taken or refused shows as a date against "(none)".
    EXPECT_EQ(parsed ? ClassicDate(*parsed) : "(none)", c.Classic ? c.Classic : "(none)");
  }
}

// Values read one after another take the day of the one before when their
// day's bytes are its: each must still read as it reads alone, whatever
// came before it (the same day with another time or a bad one, another
// day, year, weekday or letter case, a day that does not exist).
TEST(MailDate, AReaderOfManyValuesReadsEachAsItReadsAlone) {
  // The last value is built with an explicit length, because a string made from the bare literal
  // would stop at the NUL byte after the year.
  const std::vector<std::string> values = {
      "Sun, 01 Jan 1995 00:14:50 GMT",
      "Sun, 01 Jan 1995 23:59:60 +0100",
      "Sun, 01 Jan 1995 24:00:00 GMT",
      "Sun, 01 Jan 1995 00:14:50x",
      "Sun, 01 Jan 1996 00:14:50 GMT",
      "Mon, 01 Jan 1995 00:14:50 GMT",
      "SUN, 01 JAN 1995 00:14:50 GMT",
      "01 Jan 1995 00:14:50 GMT",
      "1 Jan 1995 00:14:50 GMT",
      "Sun, 1 Jan 1995 00:14:50 GMT",
      "Xyz, 01 Jan 1995 00:14:50 GMT",
      "Sun, 29 Feb 1995 10:00:00 GMT",
      "Sun, 29 Feb 1996 10:00:00 -0500",
      "  Sun, 01 Jan 1995 00:14:50 EST",
      "Sun, 01 Jan 1995 7:14:50 GMT",
      "Sun, 01 Jan 19950 00:14:50 GMT",
      "Sun, 01 Jan 1995",
      std::string("Sun, 01 Jan 1995\0 0:14:50", 26),
  };
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // A new reader starts with no day remembered. Its 20 draws come from 18 values, so at least
    // one value comes round again within a round.
    TMailDateReader reader;
    for (int k = 0; k < 20; ++k) {
      const std::string& value = values[random() % values.size()];
      // ParseMailDate is given the value alone and serves as the reference. Two empty results
      // compare equal, so refusals must agree as well.
      ASSERT_EQ(reader.Read(value), ParseMailDate(value)) << "round " << round << ": " << value;
    }
  }
}

TEST(MailDate, ClassicDateAtTheEdges) {
  EXPECT_EQ(ClassicDate(0), "Thu Jan  1 00:00:00 1970");
  // Days must be rounded down, not towards zero: -1 / 86400 is 0 in C++, but second -1 belongs to
  // day -1, as its second 86399.
  EXPECT_EQ(ClassicDate(-1), "Wed Dec 31 23:59:59 1969");
  // 951782400 is 11016 whole days: 10957 up to 2000 and 59 more to 29 February, a day 2000 has
  // because it divides by 400.
  EXPECT_EQ(ClassicDate(951782400), "Tue Feb 29 00:00:00 2000");
  // Seconds outside the years 1 to 9999 are held at the nearest end, which keeps the year at four
  // digits.
  EXPECT_EQ(ClassicDate(INT64_MAX), "Fri Dec 31 23:59:59 9999");
  EXPECT_EQ(ClassicDate(INT64_MIN), "Mon Jan  1 00:00:00 0001");
}

TEST(MailDate, SeparatorLinesWithAndWithoutADate) {
  struct TCase {
    const char* Line;
    bool Dated;
  };
  // The date needs a word before it: with the sender left out, the Thu line is not dated. Seconds
  // may be missing, a zone may stand before the year and other text after it, but without a year
  // there is no date. The line feed is optional.
  const std::vector<TCase> cases = {
      {"From a@b Thu Dec 24 17:04:16 2026\n", true},
      {"From a@b Mon Jan  4 09:00:00 2027", true},
      {"From a@b Thu Dec 24 17:04:16 +0000 2026\n", true},
      {"From a@b Thu Dec 24 17:04 2026 remote from x\n", true},
      {"From rec.food.tea\n", false},
      {"From a@b Mon\n", false},
      {"From Thu Dec 24 17:04:16 2026\n", false},
      {"From a@b Thu Dec 24 17:04:16\n", false},
      {"From \n", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(HasClassicDate(c.Line), c.Dated) << c.Line;
}

}  // namespace
}  // namespace tolvane
