// SPDX-License-Identifier: GPL-3.0-or-later
// The short-article folder both benches index: a mailbox of many short mail
// articles (about 300 bytes each: a "From " line, eight header lines, two or
// three body lines) with varied authors and subjects, the same bytes on
// every machine.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace tolvane::bench {

class TShortArticles {
 public:
  // Replaces `entry` with the next article and `subject` with its Subject
  // value.
  void Next(std::string& entry, std::string& subject) {
    const auto word = [&] { return std::string(kWords[Random_() % 10]); };
    entry = "From user" + std::to_string(Random_() % 5000) + "@example.org Mon Dec 21 10:00:00 2026\n";
    entry += "From: User " + std::to_string(Random_() % 5000) + " <user@example.org>\n";
    entry += "To: list@example.org\n";
    subject = Random_() % 3 == 0 ? "Re: " : "";
    subject += word() + " " + word() + " " + word();
    entry += "Subject: " + subject + "\n";
    entry += "Date: Mon, 21 Dec 2026 10:00:00 +0000\n";
    entry += "Message-ID: <" + std::to_string(Serial_++) + "@example.org>\n";
    entry += "MIME-Version: 1.0\nContent-Type: text/plain\n\n";
    const int body = 2 + static_cast<int>(Random_() % 2);
    for (int b = 0; b < body; ++b) entry += "A line of " + word() + " and " + word() + " in the body.\n";
  }

 private:
  static constexpr const char* kWords[] = {"tea",  "kettle", "green", "oolong", "brew",
                                           "leaf", "cup",    "pot",   "steep",  "water"};
  std::mt19937 Random_{42};
  std::uint64_t Serial_ = 0;
};

}  // namespace tolvane::bench
