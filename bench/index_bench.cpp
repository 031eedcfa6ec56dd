// SPDX-License-Identifier: GPL-3.0-or-later
// The indexing bench, run by hand. It writes message files of three
// profiles, made-up articles from a fixed seed:
//   long   the bench's first files, in the u, m, M and b layouts: news
//          articles with fewer, longer lines than real packets have;
//   real   the same kind of articles shaped like real packets (about 3.9
//          million lines per 200 MB, 16 header lines per article, bodies
//          of 5 to 200 lines, 3% of lines over 300 characters) in all five
//          encodings u, m, M, b and B, and its mbox articles again in
//          sorted and in reverse subject order;
//   short  a mailbox folder of a million short articles (the group window
//          bench's folder), also in sorted and in reverse subject order;
//   threaded  a million short articles as short, but with subjects as
//          varied as real ones (most distinct, threads of replies sharing
//          one) and References linking every reply to its parent: the
//          profile the order's speed is judged on.
// Then, with each file in the page cache, it times in alternated runs
// `wc -l`, TGroup::LoadArticles in a fresh process of its own, and the
// whole `tolvane-packet check` process over an areas file that names the
// file alone, and reports the medians as ratios to `wc -l`, the memory the
// index keeps per article (its blocks, as it counts them, unused room
// included: they are not all on the heap), and the check process's peak
// resident memory per article beyond what it takes over an empty area.
//
//   index_bench [--dir DIR] [--mb N] [--articles N] [--runs N] [--seed N] [--keep]
//               [--profiles LIST] [--packet PROGRAM] [--before [LABEL=]PROGRAM]...
//   index_bench --load FILE ENCODING [--runs N]
//
// Without --dir the files go to a fresh directory under $TMPDIR (or /tmp).
// The files are removed at the end unless --keep is given. Each --before
// times another tolvane-packet (an earlier build, or one built without some
// part) alternately with the first, in the same run; LABEL names its
// column (default "before", then "before2" and so on).
// --load only indexes an existing file (one kept with --keep, say) `runs`
// times, which is what a profiler wants to look at, and then times the
// order alone on its records.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_text.h"
#include "common/paths.h"
#include "short_folder.h"
#include "store/group.h"
#include "store/index/article.h"
#include "store/index/article_index.h"

extern char** environ;

#ifndef TOLVANE_BUILD_TYPE
#define TOLVANE_BUILD_TYPE "unknown"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double MegaBytes(std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; }

// xoshiro256** seeded through splitmix64: the same articles on every machine
// and with every standard library.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) {
    for (auto& word : State_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotate(State_[1] * 5, 7) * 9;
    const std::uint64_t t = State_[1] << 17;
    State_[2] ^= State_[0];
    State_[3] ^= State_[1];
    State_[1] ^= State_[2];
    State_[0] ^= State_[3];
    State_[2] ^= t;
    State_[3] = Rotate(State_[3], 45);
    return result;
  }

  // A number in [0, n).
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }
  // A number in [low, high].
  std::uint32_t Between(std::uint32_t low, std::uint32_t high) { return low + Below(high - low + 1); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Unit() < p; }

  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<std::uint32_t>(N))];
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<std::uint32_t>(items.size()))];
  }

 private:
  static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t State_[4];
};

// ---------------------------------------------------------------------------
// Article text

constexpr const char* kWords[] = {
    "the",      "a",         "an",        "and",       "or",        "but",        "if",       "then",
    "when",     "while",     "because",   "so",        "not",       "is",         "was",      "are",
    "were",     "be",        "been",      "have",      "has",       "had",        "do",       "does",
    "did",      "will",      "would",     "can",       "could",     "should",     "might",    "must",
    "i",        "you",       "he",        "she",       "it",        "we",         "they",     "this",
    "that",     "these",     "those",     "my",        "your",      "our",        "their",    "what",
    "which",    "who",       "how",       "why",       "where",     "there",      "here",     "all",
    "some",     "any",       "no",        "every",     "one",       "two",        "three",    "first",
    "last",     "next",      "other",     "same",      "new",       "old",        "good",     "bad",
    "better",   "best",      "more",      "most",      "less",      "few",        "many",     "much",
    "very",     "just",      "only",      "also",      "still",     "already",    "again",    "never",
    "always",   "often",     "sometimes", "about",     "after",     "before",     "with",     "without",
    "into",     "over",      "under",     "between",   "through",   "for",        "of",       "to",
    "in",       "on",        "at",        "by",        "from",      "up",         "down",     "out",
    "off",      "think",     "know",      "see",       "say",       "said",       "tried",    "try",
    "use",      "used",      "work",      "works",     "worked",    "run",        "running",  "get",
    "got",      "make",      "made",      "read",      "write",     "wrote",      "found",    "find",
    "need",     "want",      "seems",     "looks",     "problem",   "question",   "answer",   "idea",
    "reason",   "point",     "thing",     "way",       "time",      "day",        "year",     "people",
    "machine",  "system",    "program",   "file",      "files",     "disk",       "drive",    "memory",
    "kernel",   "compiler",  "driver",    "modem",     "port",      "board",      "card",     "screen",
    "keyboard", "version",   "release",   "patch",     "bug",       "fix",        "error",    "message",
    "mail",     "news",      "group",     "article",   "post",      "thread",     "reply",    "list",
    "server",   "network",   "line",      "lines",     "code",      "source",     "library",  "function",
    "pointer",  "array",     "string",    "buffer",    "format",    "header",     "manual",   "documentation",
    "book",     "chapter",   "author",    "story",     "novel",     "series",     "launch",   "orbit",
    "rocket",   "engine",    "budget",    "mission",   "station",   "theory",     "evidence", "paper",
    "result",   "test",      "tests",     "benchmark", "speed",     "faster",     "slower",   "bigger",
    "smaller",  "really",    "probably",  "actually",  "exactly",   "certainly",  "perhaps",  "anyway",
    "however",  "otherwise", "instead",   "nothing",   "something", "everything", "anyone",   "someone",
};

constexpr const char* kCapitalWords[] = {
    "Linux",    "Unix",   "DOS",  "Windows", "OS/2",    "Amiga", "Atari",    "NeXT",     "VMS",     "C",       "C++",
    "Perl",     "Tcl",    "Lisp", "Pascal",  "Fortran", "Emacs", "Usenet",   "Internet", "FTP",     "TCP/IP",  "SCSI",
    "IDE",      "VGA",    "NASA", "ESA",     "Shuttle", "Mir",   "Hubble",   "Mars",     "Jupiter", "Tolkien", "Asimov",
    "Heinlein", "Clarke", "IBM",  "DEC",     "Sun",     "SGI",   "Motorola", "Intel",
};

// A few non-ASCII words, so that subjects and bodies hold some UTF-8.
constexpr const char* kForeignWords[] = {
    "caf\xC3\xA9",
    "Z\xC3\xBCrich",
    "na\xC3\xAFve",
    "se\xC3\xB1or",
    "M\xC3\xBCnchen",
    "r\xC3\xA9sum\xC3\xA9",
    "\xC3\x85ngstr\xC3\xB6m",
    "Krak\xC3\xB3w",
    "S\xC3\xA3o Paulo",
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
};

constexpr const char* kFirstNames[] = {
    "John",   "Mary",   "Peter",  "Anne",  "David",    "Susan",  "Michael", "Linda",  "James", "Karen",
    "Robert", "Nancy",  "Thomas", "Helen", "Richard",  "Carol",  "Mark",    "Ruth",   "Paul",  "Sarah",
    "Hans",   "Ingrid", "Pierre", "Marie", "Giovanni", "Lucia",  "Jan",     "Eva",    "Olaf",  "Kirsten",
    "Ken",    "Yuki",   "Raj",    "Priya", "Ahmed",    "Fatima", "Bjorn",   "Astrid", "Sean",  "Siobhan",
};

constexpr const char* kLastNames[] = {
    "Smith",    "Johnson",  "Williams", "Brown",    "Jones",   "Miller",       "Davis",
    "Wilson",   "Anderson", "Taylor",   "Thomas",   "Moore",   "Martin",       "Jackson",
    "Thompson", "White",    "Harris",   "Clark",    "Lewis",   "Robinson",     "Walker",
    "Young",    "Allen",    "King",     "Wright",   "Scott",   "Green",        "Baker",
    "Adams",    "Nelson",   "Mueller",  "Schmidt",  "Dupont",  "Rossi",        "de Vries",
    "Larsen",   "Tanaka",   "Patel",    "Kowalski", "O'Brien", "Van der Berg", "Fitzgerald-Hamilton",
};

constexpr const char* kDomains[] = {
    "cs.example.edu",    "math.example.edu",   "physics.uni-example.de", "ee.example.ac.uk", "example.com",
    "mail.example.net",  "dialup.example.org", "research.example.com",   "lab.example.fr",   "uni-example.nl",
    "example.se",        "cc.example.fi",      "example.co.jp",          "bbs.example.com",  "netcom.example.com",
    "world.example.org",
};

constexpr const char* kHosts[] = {
    "news.example.edu",
    "uunet",
    "news-feed.example.net",
    "howland.example.net",
    "europa.example",
    "news.example.de",
    "sunic",
    "mcsun",
    "decwrl",
    "hplabs",
    "ames",
    "agate",
    "nntp-server",
    "newshub.example.com",
    "feeder.example.org",
    "bounce-back",
    "nntp.example.co.uk",
};

constexpr const char* kGroups[] = {
    "comp.lang.c",
    "comp.lang.c++",
    "comp.os.linux.misc",
    "comp.os.linux.setup",
    "comp.sys.ibm.pc.hardware",
    "comp.sys.amiga.misc",
    "comp.unix.questions",
    "comp.unix.shell",
    "comp.dcom.modems",
    "news.software.readers",
    "news.admin.misc",
    "rec.arts.sf.written",
    "rec.arts.books",
    "sci.space.policy",
    "sci.space.tech",
    "sci.physics",
    "alt.folklore.computers",
    "misc.misc",
    "soc.culture.nordic",
    "rec.music.classical",
    "comp.compression",
    "comp.mail.misc",
};

constexpr const char* kOrganizations[] = {
    "Department of Computer Science, Example University",
    "Example Research Laboratories",
    "Netcom On-line Communication Services",
    "The World Public Access UNIX",
    "Home of the Blue Modem BBS",
    "Universitaet Example, Germany",
    "None",
    "Example Telecom Research",
    "Private site, running off a 2400 baud modem",
};

constexpr const char* kReaders[] = {
    "QuillNews 2.3", "Hearth Reader 1.4.1", "PaperBoat/0.9 (Linux 1.2.13)", "Kestrel 3.11",
    "Tolvane 0.1",   "WireTap News 4.0b2",  "Lantern/1.0 (OS/2)",
};

constexpr const char* kPrefixes[] = {"[ANN] ", "HELP: ", "Q: ", "FAQ: ", "WTB: ", "FS: ", "OT: "};

struct TPerson {
  std::string Address;  // user@domain
  std::string Name;
  int Style = 0;  // how the From: line shows them
};

struct TThread {
  std::string Subject;  // without any "Re: "
  std::string Group;
  std::vector<std::string> Ids;
};

// What the generator knows about the article it made.
struct TMade {
  std::string Subject;   // the value of the Subject: line
  std::string Envelope;  // the mbox "From " line, with its line feed
};

// Numbers about the generated articles, to check that they look as intended.
struct TShape {
  std::uint64_t Articles = 0;
  std::uint64_t Replies = 0;
  std::uint64_t HeaderLines = 0;
  std::uint64_t BodyLines = 0;
  std::uint64_t LongLines = 0;   // over 300 characters, line feed not counted
  std::uint64_t QuotedFrom = 0;  // body lines that begin with ">From "
  std::uint64_t TextBytes = 0;
};

// The shape of a generator's articles.
struct TStyle {
  double BodyPower;                     // body lines: 5 + 195 u^BodyPower, u uniform in [0, 1)
  std::uint32_t FieldsLow, FieldsHigh;  // header fields in all, uniform
  std::uint32_t LineLow, LineHigh;      // characters of a usual text line
  double LongChance;                    // a text line being a long unbroken paragraph
  std::uint32_t LongLow, LongHigh;      // its characters
};

// The bench's first files: fewer, longer lines than real news (4.5% of the
// text lines are long paragraphs of up to 1400 characters).
constexpr TStyle kLongStyle{2.0, 10, 20, 20, 76, 0.045, 301, 1400};
// Lines as real packets have them: about 3.9 million per 200 MB, 16 header
// lines per article, bodies of 5 to 200 lines (53 on average), lines of about
// 52 bytes on average, 3% of them over 300 characters.
constexpr TStyle kRealStyle{3.0, 11, 21, 12, 74, 0.05, 301, 620};

class TArticleMaker {
 public:
  TArticleMaker(std::uint64_t seed, const TStyle& style) : Style_(style), Random_(seed) {
    for (int i = 0; i < 600; ++i) {
      TPerson person;
      std::string first = Random_.Pick(kFirstNames);
      std::string last = Random_.Pick(kLastNames);
      person.Name = first + " " + last;
      std::string user;
      switch (Random_.Below(3)) {
        case 0:
          user = Lower(first.substr(0, 1) + last);
          break;
        case 1:
          user = Lower(first) + "." + Lower(last);
          break;
        default:
          user = Lower(first) + std::to_string(Random_.Below(100));
          break;
      }
      user.erase(std::remove_if(user.begin(), user.end(), [](char c) { return c == ' ' || c == '\''; }), user.end());
      person.Address = user + "@" + Random_.Pick(kDomains);
      person.Style = static_cast<int>(Random_.Below(4));
      People_.push_back(std::move(person));
    }
  }

  // Replaces `text` with the next article: header lines, a blank line, the
  // body, every line ending with a line feed.
  TMade Next(std::string& text, TShape& shape) {
    text.clear();
    TMade made;
    Now_ += static_cast<std::time_t>(Random_.Between(5, 900));
    const TPerson& author = Random_.Pick(People_);
    const bool reply = !Threads_.empty() && Random_.Chance(0.6);
    TThread* thread = nullptr;
    if (reply) {
      const auto recent = static_cast<std::uint32_t>(std::min<std::size_t>(Threads_.size(), 400));
      thread = &Threads_[Threads_.size() - 1 - Random_.Below(recent)];
    } else {
      Threads_.push_back(TThread{NewSubject(), Random_.Pick(kGroups), {}});
      thread = &Threads_.back();
    }
    if (reply) {
      const double kind = Random_.Unit();
      made.Subject = (kind < 0.95 ? "Re: " : kind < 0.98 ? "Re: Re: " : "RE: ") + thread->Subject;
    } else {
      made.Subject = thread->Subject;
    }
    const std::string id = MessageId(author);

    // Header lines.
    std::string path;
    for (std::uint32_t hops = Random_.Between(3, 9); hops > 0; --hops) {
      path += Random_.Pick(kHosts);
      path += '!';
    }
    path += "not-for-mail";
    Header(text, "Path", path);
    Header(text, "From", FromValue(author));
    std::string groups = thread->Group;
    if (Random_.Chance(0.1)) {
      for (std::uint32_t more = Random_.Between(1, 2); more > 0; --more) {
        groups += ',';
        groups += Random_.Pick(kGroups);
      }
    }
    Header(text, "Newsgroups", groups);
    Header(text, "Subject", made.Subject);
    Header(text, "Date", NewsDate());
    const std::uint32_t bodyLines = 5 + static_cast<std::uint32_t>(195.0 * std::pow(Random_.Unit(), Style_.BodyPower));
    Header(text, "Lines", std::to_string(bodyLines));
    Header(text, "Message-ID", id);
    int fields = 7;
    if (reply && !thread->Ids.empty()) {
      const std::size_t from = thread->Ids.size() > 12 ? thread->Ids.size() - 12 : 0;
      text += "References:";
      const bool folded = Random_.Chance(0.5);
      for (std::size_t i = from; i < thread->Ids.size(); ++i) {
        text += folded && i != from ? "\n\t" : " ";
        text += thread->Ids[i];
      }
      text += '\n';
      ++fields;
    }
    OptionalHeaders(text, author, groups,
                    Random_.Between(Style_.FieldsLow, Style_.FieldsHigh) - static_cast<std::uint32_t>(fields));
    text += '\n';

    // Body.
    const std::uint32_t signature = bodyLines >= 10 && Random_.Chance(0.6) ? Random_.Between(2, 4) : 0;
    const std::uint32_t content = bodyLines - signature;
    std::uint32_t done = 0;
    std::string line;
    if (reply && content >= 5) {
      const TPerson& quoted = Random_.Pick(People_);
      text += Random_.Chance(0.5)
                  ? "In article " + thread->Ids.back() + ", " + quoted.Address + " (" + quoted.Name + ") wrote:\n"
                  : quoted.Name + " <" + quoted.Address + "> wrote:\n";
      const std::uint32_t quotes = std::min(content - 3, Random_.Between(1, 10));
      for (std::uint32_t i = 0; i < quotes; ++i) {
        line = Random_.Chance(0.25) ? "> > " : "> ";
        TextLine(line);
        Emit(text, line);
      }
      text += '\n';
      done = quotes + 2;
    }
    bool quotedFrom = Random_.Chance(0.05);
    while (done < content) {
      const std::uint32_t paragraph = std::min(content - done, Random_.Between(1, 8));
      for (std::uint32_t i = 0; i < paragraph; ++i) {
        line.clear();
        if (quotedFrom && i == 0) {
          // A line that began with "From " in the poster's text, as writers
          // that keep mbox files safe turn it.
          line = ">From ";
          quotedFrom = false;
        }
        TextLine(line);
        Emit(text, line);
      }
      done += paragraph;
      if (done < content) {
        text += '\n';
        ++done;
      }
    }
    if (signature > 0) {
      text += "-- \n";
      text += author.Name + "   " + author.Address + "\n";
      for (std::uint32_t i = 2; i < signature; ++i) {
        line.clear();
        Words(line, Random_.Between(20, 70), true);
        Emit(text, line);
      }
    }

    thread->Ids.push_back(id);
    made.Envelope = "From " + author.Address + " " + EnvelopeDate() + "\n";
    Measure(text, reply, shape);
    return made;
  }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) {
      c = tolvane::AsciiLower(c);
    }
    return text;
  }

  static void Header(std::string& text, std::string_view name, std::string_view value) {
    text += name;
    text += ": ";
    text += value;
    text += '\n';
  }

  // Adds a body line; a line that would begin with "From " is written
  // ">From ", as it would be in a real packet.
  static void Emit(std::string& text, std::string_view line) {
    if (line.starts_with("From ")) text += '>';
    text += line;
    text += '\n';
  }

  // The Date: value of the article being made.
  [[nodiscard]] std::string NewsDate() const {
    const std::tm parts = Parts();
    char buffer[64];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &parts));
  }

  // The date of the mbox "From " line.
  [[nodiscard]] std::string EnvelopeDate() const {
    const std::tm parts = Parts();
    char buffer[64];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &parts));
  }

  [[nodiscard]] std::tm Parts() const {
    std::tm parts{};
    gmtime_r(&Now_, &parts);
    return parts;
  }

  std::string FromValue(const TPerson& person) {
    switch (person.Style) {
      case 0:
        return person.Address + " (" + person.Name + ")";
      case 1:
        return person.Name + " <" + person.Address + ">";
      case 2:
        return "\"" + person.Name + "\" <" + person.Address + ">";
      default:
        return person.Address;
    }
  }

  std::string MessageId(const TPerson& person) {
    ++Serial_;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string id = "<";
    for (std::uint64_t n = Random_.Next() >> 24; n != 0; n /= 36) id += kDigits[n % 36];
    id += '.';
    id += std::to_string(Serial_);
    id += '@';
    id += person.Address.substr(person.Address.find('@') + 1);
    id += '>';
    return id;
  }

  // Appends words up to about `length` characters, now and then with a
  // comma or a full stop.
  void Words(std::string& out, std::size_t length, bool capital) {
    const std::size_t start = out.size();
    while (out.size() - start < length) {
      if (out.size() > start) out += ' ';
      const double kind = Random_.Unit();
      std::string_view word = kind < 0.06    ? Random_.Pick(kCapitalWords)
                              : kind < 0.065 ? Random_.Pick(kForeignWords)
                                             : Random_.Pick(kWords);
      if (capital && word[0] >= 'a' && word[0] <= 'z') {
        out += static_cast<char>(word[0] - 'a' + 'A');
        word.remove_prefix(1);
      }
      out += word;
      const double mark = Random_.Unit();
      capital = mark < 0.06;
      if (capital) {
        out += '.';
      } else if (mark < 0.12) {
        out += ',';
      }
    }
  }

  // One line of text: mostly of the style's usual length, some a long
  // unbroken paragraph as some posting programs send it.
  void TextLine(std::string& line) {
    if (Random_.Chance(Style_.LongChance)) {
      Words(line, Random_.Between(Style_.LongLow, Style_.LongHigh), true);
    } else {
      Words(line, Random_.Between(Style_.LineLow, Style_.LineHigh), Random_.Chance(0.3));
    }
  }

  std::string NewSubject() {
    std::string subject;
    if (Random_.Chance(0.1)) subject = Random_.Pick(kPrefixes);
    Words(subject, Random_.Between(12, 70), true);
    if (Random_.Chance(0.03)) {
      subject += ' ';
      subject += Random_.Pick(kForeignWords);
    }
    if (Random_.Chance(0.2)) subject += '?';
    return subject;
  }

  // Adds `count` of the optional header fields, in their usual order.
  void OptionalHeaders(std::string& text, const TPerson& author, const std::string& groups, std::uint32_t count) {
    constexpr int kFields = 16;
    std::uint32_t wanted = std::min<std::uint32_t>(count, kFields);
    for (int field = 0; field < kFields && wanted > 0; ++field) {
      // Selection sampling: each field is taken with the chance that leaves
      // exactly `wanted` of the remaining ones.
      if (Random_.Below(static_cast<std::uint32_t>(kFields - field)) >= wanted) continue;
      --wanted;
      const std::string domain = author.Address.substr(author.Address.find('@') + 1);
      switch (field) {
        case 0:
          Header(text, "Organization", Random_.Pick(kOrganizations));
          break;
        case 1:
          Header(text, "X-Newsreader", Random_.Pick(kReaders));
          break;
        case 2:
          Header(text, "NNTP-Posting-Host", "host" + std::to_string(Random_.Below(250)) + "." + domain);
          break;
        case 3:
          Header(text, "Sender", "news@" + domain);
          break;
        case 4:
          Header(text, "Reply-To", author.Address);
          break;
        case 5:
          Header(text, "Followup-To", groups.substr(0, groups.find(',')));
          break;
        case 6:
          Header(text, "Distribution", Random_.Chance(0.5) ? "world" : "na");
          break;
        case 7: {
          std::string keywords;
          Words(keywords, Random_.Between(8, 40), false);
          Header(text, "Keywords", keywords);
          break;
        }
        case 8: {
          std::string summary;
          Words(summary, Random_.Between(20, 90), true);
          Header(text, "Summary", summary);
          break;
        }
        case 9:
          Header(text, "Xref",
                 std::string(Random_.Pick(kHosts)) + " " + groups.substr(0, groups.find(',')) + ":" +
                     std::to_string(Random_.Between(1000, 99999)));
          break;
        case 10:
          Header(text, "MIME-Version", "1.0");
          break;
        case 11: {
          constexpr const char* kTypes[] = {"text/plain; charset=us-ascii", "text/plain; charset=ISO-8859-1",
                                            "text/plain; charset=UTF-8; format=flowed"};
          Header(text, "Content-Type", Random_.Pick(kTypes));
          break;
        }
        case 12:
          Header(text, "Content-Transfer-Encoding", Random_.Chance(0.7) ? "7bit" : "8bit");
          break;
        case 13:
          Header(text, "X-Trace",
                 std::string(Random_.Pick(kHosts)) + " " + std::to_string(Now_) + " " +
                     std::to_string(Random_.Below(30000)) + " 192.0.2." + std::to_string(Random_.Below(255)));
          break;
        case 14:
          Header(text, "X-Complaints-To", "abuse@" + domain);
          break;
        default:
          Header(text, "NNTP-Posting-Date", NewsDate());
          break;
      }
    }
  }

  static void Measure(std::string_view text, bool reply, TShape& shape) {
    ++shape.Articles;
    if (reply) ++shape.Replies;
    shape.TextBytes += text.size();
    bool body = false;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end + 1);
      if (!body && line.empty()) {
        body = true;
        continue;
      }
      ++(body ? shape.BodyLines : shape.HeaderLines);
      if (line.size() > 300) ++shape.LongLines;
      if (body && line.starts_with(">From ")) ++shape.QuotedFrom;
    }
  }

  TStyle Style_;
  TRandom Random_;
  std::vector<TPerson> People_;
  std::vector<TThread> Threads_;
  std::time_t Now_ = 788918400;  // 1 January 1995
  std::uint64_t Serial_ = 0;
};

// ---------------------------------------------------------------------------
// Message files

// Appends one article to `out` in the layout of `encoding` (`b` and `B`
// alike).
void Frame(char encoding, std::string& out, std::string_view text, const TMade& made) {
  switch (encoding) {
    case 'u':
      out += "#! rnews ";
      out += std::to_string(text.size());
      out += '\n';
      out += text;
      break;
    case 'm':
      out += made.Envelope;
      out += text;
      out += '\n';  // mbox writers leave a blank line before the next "From "
      break;
    case 'M':
      out += "\x01\x01\x01\x01\n";
      out += text;
      out += "\x01\x01\x01\x01\n";
      break;
    default: {
      const auto size = static_cast<std::uint32_t>(text.size());
      out += static_cast<char>(size >> 24);
      out += static_cast<char>((size >> 16) & 0xFF);
      out += static_cast<char>((size >> 8) & 0xFF);
      out += static_cast<char>(size & 0xFF);
      out += text;
      break;
    }
  }
}

// A message file being written, through a large buffer.
class TOutput {
 public:
  bool Open(const std::string& path) {
    Fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return Fd_ >= 0;
  }
  ~TOutput() {
    if (Fd_ >= 0) ::close(Fd_);
  }

  std::string& Buffer() { return Buffer_; }
  [[nodiscard]] std::uint64_t Size() const { return Written_ + Buffer_.size(); }

  // Writes out the buffer once it holds enough (or always, when `all`).
  bool Flush(bool all = false) {
    if (!all && Buffer_.size() < (4u << 20)) return true;
    std::size_t done = 0;
    while (done < Buffer_.size()) {
      const ssize_t n = ::write(Fd_, Buffer_.data() + done, Buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    Written_ += Buffer_.size();
    Buffer_.clear();
    return true;
  }

  bool Close() {
    const bool flushed = Flush(true);
    const bool closed = ::close(Fd_) == 0;
    Fd_ = -1;
    return flushed && closed;
  }

 private:
  int Fd_ = -1;
  std::string Buffer_;
  std::uint64_t Written_ = 0;
};

// The sort key of a generated subject, made the way the index makes it: the
// stored (cut) subject without one leading "Re: ", a to z as A to Z.
std::string OrderKey(std::string_view subject) {
  subject.remove_prefix(std::min(subject.find_first_not_of(" \t"), subject.size()));
  subject = subject.substr(
      0, tolvane::CutOnCharacters(subject, tolvane::TArticle::SubjectCharacters, tolvane::TArticle::SubjectBytes));
  std::string key(tolvane::SubjectSortKey(subject));
  for (char& c : key) {
    c = tolvane::AsciiUpper(c);
  }
  return key;
}

// One article of an mbox file, kept for the order files: where its bytes
// stand in the file, and its key.
struct TKept {
  std::uint64_t Offset;
  std::uint64_t Size;
  std::string Key;
};

// Reads the file once so that the timings below start with it in the page
// cache.
bool Warm(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> buffer(1 << 20);
  ssize_t n;
  while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
  }
  ::close(fd);
  return n == 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return done == bytes.size();
}

bool WriteText(const std::string& path, std::string_view text) {
  TOutput output;
  if (!output.Open(path)) return false;
  output.Buffer() = text;
  return output.Close();
}

// ---------------------------------------------------------------------------
// Processes

// A program run to its end: seconds from spawn to exit, its peak resident
// memory, and what it wrote when that was asked for.
struct TChild {
  bool Ok = false;  // started and exited with status 0
  double Seconds = 0;
  std::uint64_t PeakBytes = 0;
  std::string Output;
};

TChild Spawn(const std::vector<std::string>& args, bool capture) {
  TChild child;
  int pipeFds[2] = {-1, -1};
  if (capture && ::pipe2(pipeFds, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (capture) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (capture) ::close(pipeFds[1]);
  if (spawned != 0) {
    if (capture) ::close(pipeFds[0]);
    return child;
  }
  if (capture) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) child.Output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  int status = 0;
  struct rusage usage {};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  child.Seconds = SecondsSince(start);
  child.PeakBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
  child.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return child;
}

// Runs `args` from a small launcher process of this program and returns
// its figures. The launcher matters for the peak: a program started
// straight from this (large) process would report this process's peak as
// its own.
TChild Launch(const std::string& self, const std::vector<std::string>& args) {
  std::vector<std::string> command = {self, "--run"};
  command.insert(command.end(), args.begin(), args.end());
  TChild launcher = Spawn(command, true);
  TChild child;
  double seconds = 0;
  unsigned long long peak = 0;
  int ok = 0;
  if (launcher.Ok && std::sscanf(launcher.Output.c_str(), "%lf %llu %d", &seconds, &peak, &ok) == 3) {
    child.Ok = ok == 1;
    child.Seconds = seconds;
    child.PeakBytes = peak;
  }
  return child;
}

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---------------------------------------------------------------------------
// Indexing in this process

struct TLoad {
  double Seconds = 0;
  std::size_t Count = 0;
  std::size_t Kept = 0;  // what the index says it holds
  std::string Problem;
  std::unique_ptr<tolvane::TGroup> Group;
};

TLoad LoadOnce(const std::string& path, char encoding) {
  TLoad load;
  load.Group = std::make_unique<tolvane::TGroup>();
  load.Group->FileName = path;
  load.Group->SetEncoding(std::string(1, encoding) + "n");
  const auto start = Clock::now();
  const tolvane::TResult outcome = load.Group->LoadArticles();
  load.Seconds = SecondsSince(start);
  load.Count = load.Group->Articles.Count();
  load.Kept = load.Group->Articles.MemoryBytes();
  if (outcome.Failed()) load.Problem = outcome.Problem().Describe();
  return load;
}

// Seconds for TArticleIndex::Build on `records` as given, the median of
// `runs`.
double BuildSeconds(const std::vector<tolvane::TArticle>& records, int runs) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    std::vector<tolvane::TArticle> copy = records;
    tolvane::TArticleIndex index;
    const auto start = Clock::now();
    index.Build(std::move(copy));
    seconds.push_back(SecondsSince(start));
  }
  return Median(seconds);
}

double PerArticle(double bytes, std::size_t count) { return count == 0 ? 0.0 : bytes / static_cast<double>(count); }

// ---------------------------------------------------------------------------
// The measures of one message file

struct TFile {
  std::string Profile;
  std::string Label;  // the encoding, or the order of an order file
  char Encoding = 'm';
  std::string Path;         // the message file
  std::string Areas;        // an areas file that names it alone
  std::size_t Written = 0;  // articles written into it
};

struct TFigures {
  std::uint64_t Bytes = 0;
  std::size_t Articles = 0;
  double Wc = 0;  // seconds, medians of alternated runs
  double Load = 0;
  double Check = 0;
  double Kept = 0;  // bytes the index keeps per article
  double Peak = 0;  // peak resident bytes per article beyond the process's start
  // The other programs' checks, in the order they were given.
  std::vector<double> Before;
  std::vector<double> BeforePeak;
};

// A tolvane-packet timed beside the one measured.
struct TOtherProgram {
  std::string Label;
  std::string Path;
  std::uint64_t Start = 0;  // as TPrograms::PacketStart
};

struct TPrograms {
  std::string Self;
  std::string Packet;
  std::vector<TOtherProgram> Before;
  std::uint64_t PacketStart = 0;  // peak resident bytes of a check over an empty area
};

// Runs `wc -l`, a fresh process of this program indexing the file, and the
// whole `check` process (and the other program's, when given), alternated,
// `runs` times each.
bool Measure(const TFile& file, const TPrograms& programs, int runs, TFigures& figures) {
  figures.Bytes = std::filesystem::file_size(file.Path);
  if (!Warm(file.Path)) {
    std::fprintf(stderr, "index_bench: cannot read %s\n", file.Path.c_str());
    return false;
  }
  std::vector<double> wc, load, check, kept, peak;
  std::vector<std::vector<double>> before(programs.Before.size()), beforePeak(programs.Before.size());
  bool ok = true;
  auto runWc = [&] {
    const TChild child = Launch(programs.Self, {"wc", "-l", file.Path});
    ok = ok && child.Ok;
    wc.push_back(child.Seconds);
  };
  auto runLoad = [&] {
    const TChild child = Spawn({programs.Self, "--step", file.Path, std::string(1, file.Encoding)}, true);
    double seconds = 0, keptBytes = 0;
    unsigned long long count = 0;
    if (!child.Ok || std::sscanf(child.Output.c_str(), "%lf %lf %llu", &seconds, &keptBytes, &count) != 3 ||
        count != file.Written) {
      std::fprintf(stderr, "index_bench: indexing %s in a fresh process failed: %s\n", file.Path.c_str(),
                   child.Output.c_str());
      ok = false;
      return;
    }
    figures.Articles = static_cast<std::size_t>(count);
    load.push_back(seconds);
    kept.push_back(keptBytes / static_cast<double>(count));
  };
  auto runCheck = [&](const std::string& program, std::uint64_t start, std::vector<double>& times,
                      std::vector<double>& peaks) {
    const TChild child = Launch(programs.Self, {program, "check", file.Areas});
    if (!child.Ok) {
      std::fprintf(stderr, "index_bench: %s check %s failed\n", program.c_str(), file.Areas.c_str());
      ok = false;
    }
    times.push_back(child.Seconds);
    peaks.push_back(
        PerArticle(static_cast<double>(child.PeakBytes > start ? child.PeakBytes - start : 0), file.Written));
  };
  for (int run = 0; run < runs && ok; ++run) {
    // Every other run the other way round, so that no step always follows
    // the same one.
    std::vector<std::function<void()>> steps = {runWc, runLoad,
                                                [&] { runCheck(programs.Packet, programs.PacketStart, check, peak); }};
    for (std::size_t k = 0; k < programs.Before.size(); ++k) {
      steps.emplace_back(
          [&, k] { runCheck(programs.Before[k].Path, programs.Before[k].Start, before[k], beforePeak[k]); });
    }
    if (run % 2 == 1) std::reverse(steps.begin(), steps.end());
    for (const auto& step : steps) step();
  }
  figures.Wc = Median(wc);
  figures.Load = Median(load);
  figures.Check = Median(check);
  figures.Kept = Median(kept);
  figures.Peak = Median(peak);
  for (std::size_t k = 0; k < before.size(); ++k) {
    figures.Before.push_back(Median(before[k]));
    figures.BeforePeak.push_back(Median(beforePeak[k]));
  }
  return ok;
}

// ---------------------------------------------------------------------------
// The profiles

struct TOptions {
  std::string Dir;
  double Mb = 200;
  long ShortArticles = 1000000;
  int Runs = 5;
  std::uint64_t Seed = 0x70176A4E;
  bool Keep = false;
  std::string Profiles = "long,real,short,threaded";
  std::string Packet;  // default: the tolvane-packet built beside this program
  std::vector<TOtherProgram> Before;
  std::string LoadFile;  // --load and --step: index this file only
  char LoadEncoding = 0;
  bool Step = false;
};

void Usage(std::FILE* out) {
  std::fputs(
      "usage: index_bench [--dir DIR] [--mb N] [--articles N] [--runs N] [--seed N] [--keep]\n"
      "                   [--profiles LIST] [--packet PROGRAM] [--before [LABEL=]PROGRAM]...\n"
      "       index_bench --load FILE ENCODING [--runs N]\n"
      "  --dir DIR         where the message files go (default: a fresh temporary directory)\n"
      "  --mb N            size of each file of the long and real profiles in MB of 10^6 bytes (default 200)\n"
      "  --articles N      articles of the short profile (default 1000000)\n"
      "  --runs N          alternated runs of each measure; the median counts (default 5)\n"
      "  --seed N          seed of the article generator (default fixed)\n"
      "  --keep            leave the files in place\n"
      "  --profiles LIST   which of long, real, short and threaded to write and measure (default all)\n"
      "  --packet PROGRAM  the tolvane-packet whose check is timed (default: the one built beside this)\n"
      "  --before [LABEL=]PROGRAM  another tolvane-packet (an earlier build, say) timed alternately with it;\n"
      "                    may be given more than once, LABEL heads its columns\n"
      "  --load            only index FILE, an area of ENCODING (u, m, M, b or B), `runs` times\n",
      out);
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      std::exit(0);
    } else if (arg == "--keep") {
      options.Keep = true;
    } else if ((arg == "--load" || arg == "--step") && i + 2 < argc && std::strlen(argv[i + 2]) == 1) {
      options.Step = arg == "--step";
      options.LoadFile = argv[++i];
      options.LoadEncoding = argv[++i][0];
    } else if (arg == "--dir" && hasValue) {
      options.Dir = argv[++i];
    } else if (arg == "--mb" && hasValue) {
      options.Mb = std::atof(argv[++i]);
    } else if (arg == "--articles" && hasValue) {
      options.ShortArticles = std::atol(argv[++i]);
    } else if (arg == "--runs" && hasValue) {
      options.Runs = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      options.Seed = std::strtoull(argv[++i], nullptr, 0);
    } else if (arg == "--profiles" && hasValue) {
      options.Profiles = argv[++i];
    } else if (arg == "--packet" && hasValue) {
      options.Packet = argv[++i];
    } else if (arg == "--before" && hasValue) {
      // LABEL=PROGRAM, where the label holds no slash.
      const std::string value = argv[++i];
      const auto equals = value.find('=');
      const bool labelled = equals != std::string::npos && value.find('/') > equals;
      const std::size_t k = options.Before.size();
      options.Before.push_back(
          {labelled ? value.substr(0, equals) : (k == 0 ? std::string("before") : "before" + std::to_string(k + 1)),
           labelled ? value.substr(equals + 1) : value});
    } else {
      return false;
    }
  }
  return options.Mb > 0 && options.Runs > 0 && options.ShortArticles > 0;
}

bool Wanted(const TOptions& options, std::string_view profile) {
  std::string_view list = options.Profiles;
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (list.substr(0, comma) == profile) return true;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

// The files of a bench run and how they are made.
class TBenchFiles {
 public:
  TBenchFiles(std::string dir, bool keep) : Dir_(std::move(dir)), Keep_(keep) {}
  ~TBenchFiles() {
    if (Keep_) {
      std::printf("files kept in %s\n", Dir_.c_str());
      return;
    }
    for (const std::string& path : Written_) ::unlink(path.c_str());
  }
  TBenchFiles(const TBenchFiles&) = delete;
  TBenchFiles& operator=(const TBenchFiles&) = delete;

  // A message file named after `name` and an areas file that names it
  // alone.
  TFile Add(const std::string& profile, const std::string& label, char encoding, const std::string& name,
            std::size_t written) {
    TFile file{
        profile, label, encoding, tolvane::JoinPath(Dir_, name + ".MSG"), tolvane::JoinPath(Dir_, "AREAS." + name),
        written};
    Written_.push_back(file.Path);
    Written_.push_back(file.Areas);
    const std::string line = name + "\t" + profile + "." + name + "\t" + std::string(1, encoding) + "n\tbench\t" +
                             std::to_string(written) + "\n";
    if (!WriteText(file.Areas, line)) {
      std::fprintf(stderr, "index_bench: cannot write %s\n", file.Areas.c_str());
    }
    return file;
  }

  [[nodiscard]] std::string PathOf(const std::string& name) const { return tolvane::JoinPath(Dir_, name + ".MSG"); }

 private:
  std::string Dir_;
  bool Keep_;
  std::vector<std::string> Written_;
};

// Writes the articles of a generator in every encoding of `encodings` until
// the first file holds `target` bytes; keeps the places and keys of the
// mbox articles.
bool WriteGenerated(TBenchFiles& files, const std::string& profile, std::string_view encodings, const TStyle& style,
                    std::uint64_t seed, std::uint64_t target, std::vector<TKept>& kept, std::vector<TFile>& out) {
  const auto start = Clock::now();
  std::vector<TOutput> outputs(encodings.size());
  std::vector<std::string> names, paths;
  for (std::size_t e = 0; e < encodings.size(); ++e) {
    // Capital letters doubled, for file systems that ignore letter case.
    const char letter = encodings[e];
    names.push_back(profile + "-" + std::string(letter >= 'A' && letter <= 'Z' ? 2 : 1, letter));
    paths.push_back(files.PathOf(names[e]));
    if (!outputs[e].Open(paths[e])) {
      std::fprintf(stderr, "index_bench: cannot create %s: %s\n", paths[e].c_str(), std::strerror(errno));
      return false;
    }
  }
  TShape shape;
  TArticleMaker maker(seed, style);
  std::string text;
  while (outputs[0].Size() < target) {
    const TMade made = maker.Next(text, shape);
    for (std::size_t e = 0; e < encodings.size(); ++e) {
      const std::uint64_t offset = outputs[e].Size();
      Frame(encodings[e], outputs[e].Buffer(), text, made);
      if (encodings[e] == 'm') kept.push_back(TKept{offset, outputs[e].Size() - offset, OrderKey(made.Subject)});
      if (!outputs[e].Flush()) {
        std::fprintf(stderr, "index_bench: cannot write %s: %s\n", paths[e].c_str(), std::strerror(errno));
        return false;
      }
    }
  }
  for (std::size_t e = 0; e < encodings.size(); ++e) {
    if (!outputs[e].Close()) {
      std::fprintf(stderr, "index_bench: cannot write %s: %s\n", paths[e].c_str(), std::strerror(errno));
      return false;
    }
    out.push_back(files.Add(profile, std::string(1, encodings[e]), encodings[e], names[e], shape.Articles));
  }
  // Lines as `wc -l` counts them: header lines, the blank line and the body
  // of every article.
  const double lines = static_cast<double>(shape.HeaderLines + shape.Articles + shape.BodyLines);
  const double articles = static_cast<double>(shape.Articles);
  std::printf(
      "%s: %llu articles in %.1f s: %.1f header lines and %.1f body lines each, %.1f%% replies, "
      "%.2f%% of lines over 300 characters, %.1f bytes per line, %.2f million lines per 200 MB\n",
      profile.c_str(), static_cast<unsigned long long>(shape.Articles), SecondsSince(start),
      static_cast<double>(shape.HeaderLines) / articles, static_cast<double>(shape.BodyLines) / articles,
      100.0 * static_cast<double>(shape.Replies) / articles, 100.0 * static_cast<double>(shape.LongLines) / lines,
      static_cast<double>(shape.TextBytes) / lines, lines / static_cast<double>(outputs[0].Size()) * 200.0);
  return true;
}

// Writes the short-article folder of `count` articles.
bool WriteShort(TBenchFiles& files, long count, std::vector<TKept>& kept, std::vector<TFile>& out) {
  const std::string path = files.PathOf("short-m");
  TOutput output;
  if (!output.Open(path)) {
    std::fprintf(stderr, "index_bench: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  tolvane::bench::TShortArticles articles;
  std::string entry, subject;
  for (long i = 0; i < count; ++i) {
    articles.Next(entry, subject);
    kept.push_back(TKept{output.Size(), entry.size(), OrderKey(subject)});
    output.Buffer() += entry;
    if (!output.Flush()) return false;
  }
  if (!output.Close()) return false;
  out.push_back(files.Add("short", "m", 'm', "short-m", static_cast<std::size_t>(count)));
  std::printf("short: %ld articles, %.1f MB\n", count, MegaBytes(std::filesystem::file_size(path)));
  return true;
}

// Writes the threaded short-article folder of `count` articles.
bool WriteThreaded(TBenchFiles& files, long count, std::vector<TFile>& out) {
  const std::string path = files.PathOf("threaded-m");
  TOutput output;
  if (!output.Open(path)) {
    std::fprintf(stderr, "index_bench: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  tolvane::bench::TThreadedShortArticles articles;
  std::string entry, subject;
  std::vector<std::string> keys;
  long replies = 0;
  for (long i = 0; i < count; ++i) {
    articles.Next(entry, subject);
    keys.push_back(OrderKey(subject));
    replies += subject.starts_with("Re: ") ? 1 : 0;
    output.Buffer() += entry;
    if (!output.Flush()) return false;
  }
  if (!output.Close()) return false;
  std::sort(keys.begin(), keys.end());
  const auto distinct = static_cast<long>(std::unique(keys.begin(), keys.end()) - keys.begin());
  out.push_back(files.Add("threaded", "m", 'm', "threaded-m", static_cast<std::size_t>(count)));
  std::printf("threaded: %ld articles, %.1f MB, %ld distinct sort keys, %.1f%% replies\n", count,
              MegaBytes(std::filesystem::file_size(path)), distinct, 100.0 * static_cast<double>(replies) / count);
  return true;
}

// Writes the articles of the mbox file `from` in sorted and in reverse
// subject order.
bool WriteOrders(TBenchFiles& files, const std::string& profile, const TFile& from, const std::vector<TKept>& kept,
                 std::vector<TFile>& out) {
  std::string bytes;
  if (!ReadWholeFile(from.Path, bytes)) return false;
  std::vector<std::size_t> order(kept.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return kept[a].Key < kept[b].Key; });
  for (const char* label : {"sorted", "reverse"}) {
    const bool reverse = label[0] == 'r';
    const std::string name = profile + "-" + label + "-m";
    const std::string path = files.PathOf(name);
    TOutput output;
    if (!output.Open(path)) return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const TKept& article = kept[order[reverse ? order.size() - 1 - i : i]];
      output.Buffer().append(bytes, article.Offset, article.Size);
      if (!output.Flush()) return false;
    }
    if (!output.Close()) return false;
    out.push_back(files.Add(profile, std::string(label) + " m", 'm', name, kept.size()));
  }
  return true;
}

// The same records in file, subject and reverse subject order, for timing
// the order by itself.
void PrintBuildTimes(const std::string& profile, const TFile& mbox, int runs) {
  TLoad load = LoadOnce(mbox.Path, 'm');
  if (!load.Problem.empty()) return;
  std::vector<tolvane::TArticle> bySubject(load.Group->Articles.begin(), load.Group->Articles.end());
  std::vector<tolvane::TArticle> byFile = bySubject;
  std::sort(byFile.begin(), byFile.end(),
            [](const tolvane::TArticle& a, const tolvane::TArticle& b) { return a.Number < b.Number; });
  std::vector<tolvane::TArticle> reversed(bySubject.rbegin(), bySubject.rend());
  // The group lives on: its index holds the records' texts.
  std::printf("%s: TArticleIndex::Build alone on %zu records: file order %.2f ms, sorted %.2f ms, reverse %.2f ms\n",
              profile.c_str(), bySubject.size(), BuildSeconds(byFile, runs) * 1e3, BuildSeconds(bySubject, runs) * 1e3,
              BuildSeconds(reversed, runs) * 1e3);
}

// Peak resident bytes of a check over an empty area: what the process takes
// before it holds any article.
std::uint64_t StartPeak(const std::string& self, const std::string& program, const std::string& areas) {
  std::uint64_t least = 0;
  for (int run = 0; run < 3; ++run) {
    const TChild child = Launch(self, {program, "check", areas});
    if (child.Ok && (least == 0 || child.PeakBytes < least)) least = child.PeakBytes;
  }
  return least;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "--run") {
    // The launcher: "SECONDS PEAK-BYTES OK" of the program after --run.
    const TChild child = Spawn(std::vector<std::string>(argv + 2, argv + argc), false);
    std::printf("%.6f %llu %d\n", child.Seconds, static_cast<unsigned long long>(child.PeakBytes), child.Ok ? 1 : 0);
    return 0;
  }
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage(stderr);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  if (options.Step) {
    // One load in this fresh process: "SECONDS KEPT-BYTES ARTICLES".
    const TLoad load = LoadOnce(options.LoadFile, options.LoadEncoding);
    if (!load.Problem.empty()) {
      std::printf("%s\n", load.Problem.c_str());
      return 1;
    }
    std::printf("%.6f %zu %zu\n", load.Seconds, load.Kept, load.Count);
    return 0;
  }
  if (!options.LoadFile.empty()) {
    Warm(options.LoadFile);
    for (int run = 0; run < options.Runs; ++run) {
      const TLoad load = LoadOnce(options.LoadFile, options.LoadEncoding);
      std::printf("LoadArticles %s: %.1f ms, %zu articles, kept %.1f bytes/article%s%s\n", options.LoadFile.c_str(),
                  load.Seconds * 1e3, load.Count, PerArticle(static_cast<double>(load.Kept), load.Count),
                  load.Problem.empty() ? "" : ": ", load.Problem.c_str());
      if (!load.Problem.empty()) return 1;
    }
    // The order by itself, on the same records in file order.
    TLoad load = LoadOnce(options.LoadFile, options.LoadEncoding);
    std::vector<tolvane::TArticle> byFile(load.Group->Articles.begin(), load.Group->Articles.end());
    std::sort(byFile.begin(), byFile.end(),
              [](const tolvane::TArticle& a, const tolvane::TArticle& b) { return a.Number < b.Number; });
    // The group lives on: its index holds the records' texts.
    std::printf("TArticleIndex::Build alone on the records in file order: %.2f ms (median of %d)\n",
                BuildSeconds(byFile, options.Runs) * 1e3, options.Runs);
    return 0;
  }

  TPrograms programs;
  programs.Self = ProgramPath();
  programs.Packet =
      options.Packet.empty()
          ? (std::filesystem::path(programs.Self).parent_path().parent_path() / "src/cli/tolvane-packet").string()
          : options.Packet;
  programs.Before = options.Before;
  if (programs.Self.empty() || ::access(programs.Packet.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "index_bench: no tolvane-packet at %s (give --packet)\n", programs.Packet.c_str());
    return 1;
  }

  // Where the files go.
  bool madeDir = false;
  namespace fs = std::filesystem;
  if (options.Dir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/index-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "index_bench: cannot make a directory %s: %s\n", pattern.c_str(), std::strerror(errno));
      return 1;
    }
    options.Dir = pattern;
    madeDir = true;
  } else {
    std::error_code error;
    if (!fs::exists(options.Dir, error)) {
      fs::create_directories(options.Dir, error);
      if (error) {
        std::fprintf(stderr, "index_bench: cannot make %s: %s\n", options.Dir.c_str(), error.message().c_str());
        return 1;
      }
      madeDir = true;
    }
  }

  std::printf("index_bench: build type %s, files in %s, medians of %d alternated runs\n", TOLVANE_BUILD_TYPE,
              options.Dir.c_str(), options.Runs);
  std::printf("check: %s\n", programs.Packet.c_str());
  for (const TOtherProgram& other : programs.Before) std::printf("%s: %s\n", other.Label.c_str(), other.Path.c_str());

  bool failed = false;
  {
    TBenchFiles files(options.Dir, options.Keep);
    const TFile empty = files.Add("empty", "m", 'm', "empty-m", 0);
    if (!WriteText(empty.Path, "")) failed = true;
    programs.PacketStart = StartPeak(programs.Self, programs.Packet, empty.Areas);
    std::printf("peak resident memory of a check over an empty area: %.1f MB", MegaBytes(programs.PacketStart));
    for (TOtherProgram& other : programs.Before) {
      other.Start = StartPeak(programs.Self, other.Path, empty.Areas);
      std::printf(", %s: %.1f MB", other.Label.c_str(), MegaBytes(other.Start));
    }
    std::printf("\n");

    const auto target = static_cast<std::uint64_t>(options.Mb * 1e6);
    std::vector<TFile> measured;
    std::vector<std::pair<std::string, TFile>> orderSources;
    if (!failed && Wanted(options, "long")) {
      std::vector<TKept> kept;
      std::vector<TFile> made;
      failed = !WriteGenerated(files, "long", "umMb", kLongStyle, options.Seed, target, kept, made);
      measured.insert(measured.end(), made.begin(), made.end());
    }
    if (!failed && Wanted(options, "real")) {
      std::vector<TKept> kept;
      std::vector<TFile> made;
      failed = !WriteGenerated(files, "real", "umMbB", kRealStyle, options.Seed, target, kept, made) ||
               !WriteOrders(files, "real", made[1], kept, made);
      measured.insert(measured.end(), made.begin(), made.end());
      if (!failed) orderSources.emplace_back("real", made[1]);
    }
    if (!failed && Wanted(options, "short")) {
      std::vector<TKept> kept;
      std::vector<TFile> made;
      failed =
          !WriteShort(files, options.ShortArticles, kept, made) || !WriteOrders(files, "short", made[0], kept, made);
      measured.insert(measured.end(), made.begin(), made.end());
      if (!failed) orderSources.emplace_back("short", made[0]);
    }
    if (!failed && Wanted(options, "threaded")) {
      std::vector<TFile> made;
      failed = !WriteThreaded(files, options.ShortArticles, made);
      measured.insert(measured.end(), made.begin(), made.end());
      if (!failed) orderSources.emplace_back("threaded", made[0]);
    }
    if (failed) std::fprintf(stderr, "index_bench: the files could not be written\n");

    std::vector<TFigures> figures(measured.size());
    for (std::size_t i = 0; i < measured.size() && !failed; ++i) {
      failed = !Measure(measured[i], programs, options.Runs, figures[i]);
      const TFigures& f = figures[i];
      std::printf("%s %s: %.1f MB, %zu articles: wc -l %.1f ms, LoadArticles %.1f ms, check %.1f ms",
                  measured[i].Profile.c_str(), measured[i].Label.c_str(), MegaBytes(f.Bytes), f.Articles, f.Wc * 1e3,
                  f.Load * 1e3, f.Check * 1e3);
      for (std::size_t k = 0; k < f.Before.size(); ++k) {
        std::printf(", %s %.1f ms", programs.Before[k].Label.c_str(), f.Before[k] * 1e3);
      }
      std::printf("\n");
    }
    for (const auto& [profile, mbox] : orderSources) {
      if (!failed) PrintBuildTimes(profile, mbox, options.Runs);
    }

    std::printf(
        "\nbuild type %s; MB = 10^6 bytes; medians of %d alternated runs, files in the page cache;\n"
        "ratios to wc -l; kept = memory the index keeps; peak = the check process's peak resident memory\n"
        "beyond that of a check over an empty area, per article\n",
        TOLVANE_BUILD_TYPE, options.Runs);
    std::printf("%-8s %-10s %8s %9s %9s %8s %8s %8s %8s", "profile", "file", "MB", "articles", "wc ms", "Load x",
                "check x", "kept B", "peak B");
    for (const TOtherProgram& other : programs.Before) {
      std::printf(" %9s %8s", (other.Label.substr(0, 7) + " x").c_str(), "peak B");
    }
    std::printf("\n");
    for (std::size_t i = 0; i < measured.size(); ++i) {
      const TFigures& f = figures[i];
      if (f.Wc <= 0) continue;
      std::printf("%-8s %-10s %8.1f %9zu %9.1f %8.2f %8.2f %8.1f %8.1f", measured[i].Profile.c_str(),
                  measured[i].Label.c_str(), MegaBytes(f.Bytes), f.Articles, f.Wc * 1e3, f.Load / f.Wc, f.Check / f.Wc,
                  f.Kept, f.Peak);
      for (std::size_t k = 0; k < f.Before.size(); ++k)
        std::printf(" %9.2f %8.1f", f.Before[k] / f.Wc, f.BeforePeak[k]);
      std::printf("\n");
    }
  }
  if (madeDir && !options.Keep) ::rmdir(options.Dir.c_str());
  return failed ? 1 : 0;
}
