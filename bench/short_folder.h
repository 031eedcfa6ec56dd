// SPDX-License-Identifier: GPL-3.0-or-later
// The short-article folders the benches index, the same bytes on every
// machine: TShortArticles, a mailbox of many short mail articles (about 300
// bytes each: a "From " line, eight header lines, two or three body lines)
// with varied authors and 1,000 subjects; and TThreadedShortArticles, as
// short, whose subjects are as varied as real ones (most of them distinct)
// and whose replies share their thread's subject and name their parents in
// References.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// Short articles in threads: about 45% start a thread with a subject of
// three to nine words from a list of 152 (so nearly every one is new), the
// rest reply to an article of one of the 3,000 threads started last, with
// "Re: " and the thread's subject (now and then a changed one), References
// naming the parent's references and the parent (the thread's first and
// last nine when there are more), and, in one of ten, In-Reply-To as well.
// Every article has a Message-ID and a Date one to 300 seconds after the
// last.
class TThreadedShortArticles {
 public:
  // Replaces `entry` with the next article and `subject` with its Subject
  // value.
  void Next(std::string& entry, std::string& subject) {
    Now_ += static_cast<std::time_t>(1 + Random_() % 300);
    const std::string id =
        "<" + std::to_string(Serial_++) + "." + std::to_string(Random_() % 100000) + "@" + kHosts[Random_() % 6] + ">";
    std::string references;
    std::string inReplyTo;
    if (Threads_.empty() || Random_() % 100 < 45) {
      subject = NewSubject();
      Threads_.push_back(TThread{subject, {}});
      if (Threads_.size() > kRecentThreads) Threads_.pop_front();
      Threads_.back().Articles.push_back({id, -1});
    } else {
      TThread& thread = Threads_[Threads_.size() - 1 - Random_() % Threads_.size()];
      // Most replies answer one of the last few articles of the thread.
      const std::size_t count = thread.Articles.size();
      const std::size_t parent = count - 1 - std::min<std::size_t>(count - 1, Random_() % 4);
      std::vector<const std::string*> chain;
      for (int at = static_cast<int>(parent); at >= 0; at = thread.Articles[static_cast<std::size_t>(at)].Parent) {
        chain.push_back(&thread.Articles[static_cast<std::size_t>(at)].Id);
      }
      std::reverse(chain.begin(), chain.end());
      for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain.size() > 10 && i > 0 && i + 9 < chain.size()) continue;
        references += (references.empty() ? "" : i % 4 == 3 ? "\n\t" : " ") + *chain[i];
      }
      if (Random_() % 10 == 0) inReplyTo = *chain.back();
      subject =
          Random_() % 50 == 0 ? "Re: " + NewSubject() + " (was: " + thread.Subject + ")" : "Re: " + thread.Subject;
      thread.Articles.push_back({id, static_cast<int>(parent)});
    }
    const unsigned user = static_cast<unsigned>(Random_() % 5000);
    entry = "From user" + std::to_string(user) + "@example.org " + ClassicDate() + "\n";
    entry += "From: " + std::string(kFirst[user % 16]) + " " + kLast[user / 16 % 16] + " <user" + std::to_string(user) +
             "@example.org>\n";
    entry += "To: list@example.org\n";
    entry += "Subject: " + subject + "\n";
    entry += "Date: " + MailDate() + "\n";
    entry += "Message-ID: " + id + "\n";
    if (!inReplyTo.empty()) entry += "In-Reply-To: " + inReplyTo + "\n";
    if (!references.empty()) entry += "References: " + references + "\n";
    entry += "MIME-Version: 1.0\nContent-Type: text/plain\n\n";
    const int body = 2 + static_cast<int>(Random_() % 2);
    for (int b = 0; b < body; ++b) entry += "A line of " + Word() + " and " + Word() + " in the body.\n";
  }

 private:
  static constexpr std::size_t kRecentThreads = 3000;
  struct TArticle {
    std::string Id;
    int Parent;  // its place in the thread; -1 for the first
  };
  struct TThread {
    std::string Subject;
    std::vector<TArticle> Articles;
  };

  std::string Word() { return kWords[Random_() % (sizeof kWords / sizeof kWords[0])]; }

  std::string NewSubject() {
    std::string text;
    for (unsigned n = 3 + static_cast<unsigned>(Random_() % 7); n > 0; --n) {
      if (!text.empty()) text += ' ';
      text += Word();
    }
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (Random_() % 5 == 0) text += '?';
    return text;
  }

  std::tm Parts() const {
    std::tm parts{};
    gmtime_r(&Now_, &parts);
    return parts;
  }
  std::string MailDate() const {
    const std::tm parts = Parts();
    char buffer[64];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &parts));
  }
  std::string ClassicDate() const {
    const std::tm parts = Parts();
    char buffer[64];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &parts));
  }

  static constexpr const char* kHosts[] = {"example.org",      "news.example.com", "mail.example.net",
                                           "host.example.edu", "example.co.uk",    "a.example"};
  static constexpr const char* kFirst[] = {"Ann", "Bob", "Cara", "Dan", "Eva", "Finn", "Gia", "Hal",
                                           "Ida", "Jon", "Kim",  "Lev", "Mia", "Ned",  "Ola", "Pia"};
  static constexpr const char* kLast[] = {"Berg", "Cole", "Dahl", "Ek",   "Falk",   "Gray", "Holm", "Iver",
                                          "Juul", "Kent", "Lund", "Moss", "Nyberg", "Ost",  "Park", "Quist"};
  static constexpr const char* kWords[] = {
      "tea",     "kettle",   "green",   "oolong",  "brew",    "leaf",    "cup",     "pot",      "steep",   "water",
      "linux",   "kernel",   "driver",  "modem",   "disk",    "drive",   "memory",  "compiler", "bug",     "patch",
      "release", "version",  "server",  "network", "mail",    "news",    "reader",  "question", "answer",  "problem",
      "help",    "wanted",   "sale",    "trade",   "review",  "book",    "novel",   "series",   "author",  "chapter",
      "launch",  "orbit",    "rocket",  "engine",  "budget",  "mission", "station", "theory",   "paper",   "result",
      "test",    "speed",    "faster",  "slower",  "bigger",  "smaller", "new",     "old",      "good",    "bad",
      "best",    "worst",    "first",   "last",    "next",    "other",   "about",   "after",    "before",  "with",
      "without", "into",     "over",    "under",   "between", "through", "for",     "of",       "to",      "in",
      "on",      "at",       "by",      "from",    "how",     "why",     "where",   "when",     "what",    "which",
      "does",    "anyone",   "know",    "think",   "use",     "using",   "work",    "working",  "broken",  "fixed",
      "crash",   "error",    "message", "file",    "files",   "format",  "header",  "manual",   "library", "function",
      "pointer", "array",    "string",  "buffer",  "line",    "lines",   "code",    "source",   "program", "system",
      "machine", "keyboard", "screen",  "card",    "board",   "port",    "printer", "scanner",  "sound",   "video",
      "game",    "music",    "guitar",  "piano",   "concert", "recipe",  "garden",  "bicycle",  "train",   "weather",
      "winter",  "summer",   "holiday", "city",    "map",     "route",   "camera",  "photo",    "lens",    "film",
      "tape",    "radio",
  };
  std::mt19937 Random_{4242};
  std::uint64_t Serial_ = 0;
  std::time_t Now_ = 1609459200;  // 1 January 2021
  std::deque<TThread> Threads_;
};

// Writes a folder of `count` articles made by a TArticles (TShortArticles,
// TThreadedShortArticles) to `path`.
template <typename TArticles>
void WriteFolder(const std::string& path, long count) {
  std::ofstream out(path, std::ios::binary);
  TArticles articles;
  std::string entry, subject;
  for (long i = 0; i < count; ++i) {
    articles.Next(entry, subject);
    out << entry;
  }
}

}  // namespace tolvane::bench
