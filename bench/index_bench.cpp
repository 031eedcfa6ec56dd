// The indexing bench, run by hand: writes message files of a chosen size in
// the u, m, M and b layouts (made-up but realistic news articles from a fixed
// seed), then, with each file in the page cache, times `wc -l` and
// TGroup::LoadArticles on it, measures the heap the index keeps per article,
// and times the subject order on the same articles written in sorted and in
// reverse subject order.
//
//   index_bench [--dir DIR] [--mb N] [--runs N] [--seed N] [--keep]
//   index_bench --load FILE ENCODING [--runs N]
//
// Without --dir the files go to a fresh directory under $TMPDIR (or /tmp).
// The files are removed at the end unless --keep is given. --load only
// indexes an existing file (one kept with --keep, say) `runs` times, which
// is what a profiler wants to look at.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/article.h"
#include "store/article_index.h"
#include "store/group.h"

extern char** environ;

#ifndef TOLVANE_BUILD_TYPE
#define TOLVANE_BUILD_TYPE "unknown"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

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
  std::uint32_t Below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
  }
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
    "the", "a", "an", "and", "or", "but", "if", "then", "when", "while", "because", "so", "not",
    "is", "was", "are", "were", "be", "been", "have", "has", "had", "do", "does", "did", "will",
    "would", "can", "could", "should", "might", "must", "i", "you", "he", "she", "it", "we",
    "they", "this", "that", "these", "those", "my", "your", "our", "their", "what", "which", "who",
    "how", "why", "where", "there", "here", "all", "some", "any", "no", "every", "one", "two",
    "three", "first", "last", "next", "other", "same", "new", "old", "good", "bad", "better",
    "best", "more", "most", "less", "few", "many", "much", "very", "just", "only", "also", "still",
    "already", "again", "never", "always", "often", "sometimes", "about", "after", "before",
    "with", "without", "into", "over", "under", "between", "through", "for", "of", "to", "in",
    "on", "at", "by", "from", "up", "down", "out", "off", "think", "know", "see", "say", "said",
    "tried", "try", "use", "used", "work", "works", "worked", "run", "running", "get", "got",
    "make", "made", "read", "write", "wrote", "found", "find", "need", "want", "seems", "looks",
    "problem", "question", "answer", "idea", "reason", "point", "thing", "way", "time", "day",
    "year", "people", "machine", "system", "program", "file", "files", "disk", "drive", "memory",
    "kernel", "compiler", "driver", "modem", "port", "board", "card", "screen", "keyboard",
    "version", "release", "patch", "bug", "fix", "error", "message", "mail", "news", "group",
    "article", "post", "thread", "reply", "list", "server", "network", "line", "lines", "code",
    "source", "library", "function", "pointer", "array", "string", "buffer", "format", "header",
    "manual", "documentation", "book", "chapter", "author", "story", "novel", "series", "launch",
    "orbit", "rocket", "engine", "budget", "mission", "station", "theory", "evidence", "paper",
    "result", "test", "tests", "benchmark", "speed", "faster", "slower", "bigger", "smaller",
    "really", "probably", "actually", "exactly", "certainly", "perhaps", "anyway", "however",
    "otherwise", "instead", "nothing", "something", "everything", "anyone", "someone",
};

constexpr const char* kCapitalWords[] = {
    "Linux", "Unix", "DOS", "Windows", "OS/2", "Amiga", "Atari", "NeXT", "VMS", "C", "C++",
    "Perl", "Tcl", "Lisp", "Pascal", "Fortran", "Emacs", "Usenet", "Internet", "FTP", "TCP/IP",
    "SCSI", "IDE", "VGA", "NASA", "ESA", "Shuttle", "Mir", "Hubble", "Mars", "Jupiter",
    "Tolkien", "Asimov", "Heinlein", "Clarke", "IBM", "DEC", "Sun", "SGI", "Motorola", "Intel",
};

// A few non-ASCII words, so that subjects and bodies hold some UTF-8.
constexpr const char* kForeignWords[] = {
    "caf\xC3\xA9", "Z\xC3\xBCrich", "na\xC3\xAFve", "se\xC3\xB1or", "M\xC3\xBCnchen",
    "r\xC3\xA9sum\xC3\xA9", "\xC3\x85ngstr\xC3\xB6m", "Krak\xC3\xB3w", "S\xC3\xA3o Paulo",
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
};

constexpr const char* kFirstNames[] = {
    "John", "Mary", "Peter", "Anne", "David", "Susan", "Michael", "Linda", "James", "Karen",
    "Robert", "Nancy", "Thomas", "Helen", "Richard", "Carol", "Mark", "Ruth", "Paul", "Sarah",
    "Hans", "Ingrid", "Pierre", "Marie", "Giovanni", "Lucia", "Jan", "Eva", "Olaf", "Kirsten",
    "Ken", "Yuki", "Raj", "Priya", "Ahmed", "Fatima", "Bjorn", "Astrid", "Sean", "Siobhan",
};

constexpr const char* kLastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson", "Anderson",
    "Taylor", "Thomas", "Moore", "Martin", "Jackson", "Thompson", "White", "Harris", "Clark",
    "Lewis", "Robinson", "Walker", "Young", "Allen", "King", "Wright", "Scott", "Green", "Baker",
    "Adams", "Nelson", "Mueller", "Schmidt", "Dupont", "Rossi", "de Vries", "Larsen", "Tanaka",
    "Patel", "Kowalski", "O'Brien", "Van der Berg", "Fitzgerald-Hamilton",
};

constexpr const char* kDomains[] = {
    "cs.example.edu", "math.example.edu", "physics.uni-example.de", "ee.example.ac.uk",
    "example.com", "mail.example.net", "dialup.example.org", "research.example.com",
    "lab.example.fr", "uni-example.nl", "example.se", "cc.example.fi", "example.co.jp",
    "bbs.example.com", "netcom.example.com", "world.example.org",
};

constexpr const char* kHosts[] = {
    "news.example.edu", "uunet", "news-feed.example.net", "howland.example.net", "europa.example",
    "news.example.de", "sunic", "mcsun", "decwrl", "hplabs", "ames", "agate", "nntp-server",
    "newshub.example.com", "feeder.example.org", "bounce-back", "nntp.example.co.uk",
};

constexpr const char* kGroups[] = {
    "comp.lang.c", "comp.lang.c++", "comp.os.linux.misc", "comp.os.linux.setup",
    "comp.sys.ibm.pc.hardware", "comp.sys.amiga.misc", "comp.unix.questions",
    "comp.unix.shell", "comp.dcom.modems", "news.software.readers", "news.admin.misc",
    "rec.arts.sf.written", "rec.arts.books", "sci.space.policy", "sci.space.tech",
    "sci.physics", "alt.folklore.computers", "misc.misc", "soc.culture.nordic",
    "rec.music.classical", "comp.compression", "comp.mail.misc",
};

constexpr const char* kOrganizations[] = {
    "Department of Computer Science, Example University", "Example Research Laboratories",
    "Netcom On-line Communication Services", "The World Public Access UNIX",
    "Home of the Blue Modem BBS", "Universitaet Example, Germany", "None",
    "Example Telecom Research", "Private site, running off a 2400 baud modem",
};

constexpr const char* kReaders[] = {
    "QuillNews 2.3", "Hearth Reader 1.4.1", "PaperBoat/0.9 (Linux 1.2.13)", "Kestrel 3.11",
    "Tolvane 0.1", "WireTap News 4.0b2", "Lantern/1.0 (OS/2)",
};

constexpr const char* kPrefixes[] = {"[ANN] ", "HELP: ", "Q: ", "FAQ: ", "WTB: ", "FS: ", "OT: "};

struct TPerson {
  std::string Address;  // user@domain
  std::string Name;
  int Style = 0;        // how the From: line shows them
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

class TArticleMaker {
 public:
  explicit TArticleMaker(std::uint64_t seed) : Random_(seed) {
    for (int i = 0; i < 600; ++i) {
      TPerson person;
      std::string first = Random_.Pick(kFirstNames);
      std::string last = Random_.Pick(kLastNames);
      person.Name = first + " " + last;
      std::string user;
      switch (Random_.Below(3)) {
        case 0: user = Lower(first.substr(0, 1) + last); break;
        case 1: user = Lower(first) + "." + Lower(last); break;
        default: user = Lower(first) + std::to_string(Random_.Below(100)); break;
      }
      user.erase(std::remove_if(user.begin(), user.end(), [](char c) { return c == ' ' || c == '\''; }),
                 user.end());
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
    const std::uint32_t bodyLines = 5 + static_cast<std::uint32_t>(195.0 * Squared(Random_.Unit()));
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
    OptionalHeaders(text, author, groups, 10 + Random_.Below(11) - static_cast<std::uint32_t>(fields));
    text += '\n';

    // Body.
    const std::uint32_t signature = bodyLines >= 10 && Random_.Chance(0.6) ? Random_.Between(2, 4) : 0;
    const std::uint32_t content = bodyLines - signature;
    std::uint32_t done = 0;
    std::string line;
    if (reply && content >= 5) {
      const TPerson& quoted = Random_.Pick(People_);
      text += Random_.Chance(0.5) ? "In article " + thread->Ids.back() + ", " + quoted.Address + " (" +
                                        quoted.Name + ") wrote:\n"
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
  static double Squared(double x) { return x * x; }

  static std::string Lower(std::string text) {
    for (char& c : text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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
      case 0: return person.Address + " (" + person.Name + ")";
      case 1: return person.Name + " <" + person.Address + ">";
      case 2: return "\"" + person.Name + "\" <" + person.Address + ">";
      default: return person.Address;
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
      std::string_view word = kind < 0.06   ? Random_.Pick(kCapitalWords)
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

  // One line of text: mostly 20 to 76 characters, some a long unbroken
  // paragraph as some posting programs send it (4.5% of the text lines make
  // about 3% of all lines).
  void TextLine(std::string& line) {
    if (Random_.Chance(0.045)) {
      Words(line, Random_.Between(301, 1400), true);
    } else {
      Words(line, Random_.Between(20, 76), Random_.Chance(0.3));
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
  void OptionalHeaders(std::string& text, const TPerson& author, const std::string& groups,
                       std::uint32_t count) {
    constexpr int kFields = 16;
    std::uint32_t wanted = std::min<std::uint32_t>(count, kFields);
    for (int field = 0; field < kFields && wanted > 0; ++field) {
      // Selection sampling: each field is taken with the chance that leaves
      // exactly `wanted` of the remaining ones.
      if (Random_.Below(static_cast<std::uint32_t>(kFields - field)) >= wanted) continue;
      --wanted;
      const std::string domain = author.Address.substr(author.Address.find('@') + 1);
      switch (field) {
        case 0: Header(text, "Organization", Random_.Pick(kOrganizations)); break;
        case 1: Header(text, "X-Newsreader", Random_.Pick(kReaders)); break;
        case 2: Header(text, "NNTP-Posting-Host", "host" + std::to_string(Random_.Below(250)) + "." + domain); break;
        case 3: Header(text, "Sender", "news@" + domain); break;
        case 4: Header(text, "Reply-To", author.Address); break;
        case 5: Header(text, "Followup-To", groups.substr(0, groups.find(','))); break;
        case 6: Header(text, "Distribution", Random_.Chance(0.5) ? "world" : "na"); break;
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
          Header(text, "Xref", std::string(Random_.Pick(kHosts)) + " " + groups.substr(0, groups.find(',')) +
                                   ":" + std::to_string(Random_.Between(1000, 99999)));
          break;
        case 10: Header(text, "MIME-Version", "1.0"); break;
        case 11: {
          constexpr const char* kTypes[] = {"text/plain; charset=us-ascii", "text/plain; charset=ISO-8859-1",
                                            "text/plain; charset=UTF-8; format=flowed"};
          Header(text, "Content-Type", Random_.Pick(kTypes));
          break;
        }
        case 12: Header(text, "Content-Transfer-Encoding", Random_.Chance(0.7) ? "7bit" : "8bit"); break;
        case 13:
          Header(text, "X-Trace", std::string(Random_.Pick(kHosts)) + " " + std::to_string(Now_) + " " +
                                      std::to_string(Random_.Below(30000)) + " 192.0.2." +
                                      std::to_string(Random_.Below(255)));
          break;
        case 14: Header(text, "X-Complaints-To", "abuse@" + domain); break;
        default: Header(text, "NNTP-Posting-Date", NewsDate()); break;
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

  TRandom Random_;
  std::vector<TPerson> People_;
  std::vector<TThread> Threads_;
  std::time_t Now_ = 788918400;  // 1 January 1995
  std::uint64_t Serial_ = 0;
};

// ---------------------------------------------------------------------------
// Message files

constexpr char kEncodings[] = {'u', 'm', 'M', 'b'};

// Appends one article to `out` in the layout of `encoding`.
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
  subject = subject.substr(0, tolvane::CutOnCharacter(subject, tolvane::TArticle::SubjectSize));
  std::string key(tolvane::SubjectSortKey(subject));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// One article kept for the order files: where its mbox bytes stand in the
// kept text, and its key.
struct TKept {
  std::size_t Offset;
  std::size_t Size;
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

// One run of `wc -l FILE`, its output thrown away; seconds from spawn to
// exit, or a negative number when it failed.
double TimeWc(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "wc";
  std::string option = "-l";
  std::string file = path;
  char* arguments[] = {program.data(), option.data(), file.data(), nullptr};
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawnp(&pid, "wc", &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const double seconds = SecondsSince(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Heap bytes in use, mmap'd blocks included (large vectors land there).
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

struct TLoad {
  double Seconds = 0;
  std::size_t Count = 0;
  std::size_t Kept = 0;         // heap growth over the call
  std::size_t MemoryBytes = 0;  // what the index says it holds
  std::string Problem;
  std::unique_ptr<tolvane::TGroup> Group;
};

TLoad LoadOnce(const std::string& path, char encoding) {
  TLoad load;
  load.Group = std::make_unique<tolvane::TGroup>();
  load.Group->FileName = path;
  load.Group->SetEncoding(std::string(1, encoding) + "n");
  const std::size_t before = HeapInUse();
  const auto start = Clock::now();
  const tolvane::TResult outcome = load.Group->LoadArticles();
  load.Seconds = SecondsSince(start);
  const std::size_t after = HeapInUse();
  load.Kept = after > before ? after - before : 0;
  load.Count = load.Group->Articles.Count();
  load.MemoryBytes = load.Group->Articles.MemoryBytes();
  if (outcome.Failed()) load.Problem = outcome.Problem().Describe();
  return load;
}

// The best of `runs` loads; the group of the last one is kept.
TLoad LoadBest(const std::string& path, char encoding, int runs) {
  TLoad best;
  for (int run = 0; run < runs; ++run) {
    best.Group.reset();
    TLoad load = LoadOnce(path, encoding);
    if (run == 0 || load.Seconds < best.Seconds) {
      best = std::move(load);
    } else {
      best.Group = std::move(load.Group);
    }
  }
  return best;
}

double BestWc(const std::string& path, int runs) {
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    const double seconds = TimeWc(path);
    if (seconds < 0) return -1;
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

// Seconds for TArticleIndex::Build on `records` as given, best of `runs`.
double BestBuild(const std::vector<tolvane::TArticle>& records, int runs) {
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    std::vector<tolvane::TArticle> copy = records;
    tolvane::TArticleIndex index;
    const auto start = Clock::now();
    index.Build(std::move(copy));
    const double seconds = SecondsSince(start);
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

struct TOptions {
  std::string Dir;
  double Mb = 200;
  int Runs = 3;
  std::uint64_t Seed = 0x70176A4E;
  bool Keep = false;
  std::string LoadFile;  // --load: index this file only
  char LoadEncoding = 0;
};

void Usage(std::FILE* out) {
  std::fputs(
      "usage: index_bench [--dir DIR] [--mb N] [--runs N] [--seed N] [--keep]\n"
      "       index_bench --load FILE ENCODING [--runs N]\n"
      "  --dir DIR  where the message files go (default: a fresh temporary directory)\n"
      "  --mb N     size of each message file in MB of 10^6 bytes (default 200)\n"
      "  --runs N   timed runs of each measure; the best counts (default 3)\n"
      "  --seed N   seed of the article generator (default fixed)\n"
      "  --keep     leave the message files in place\n"
      "  --load     only index FILE, an area of ENCODING (u, m, M, b or B), `runs` times\n",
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
    } else if (arg == "--load" && i + 2 < argc && std::strlen(argv[i + 2]) == 1) {
      options.LoadFile = argv[++i];
      options.LoadEncoding = argv[++i][0];
    } else if (arg == "--dir" && hasValue) {
      options.Dir = argv[++i];
    } else if (arg == "--mb" && hasValue) {
      options.Mb = std::atof(argv[++i]);
    } else if (arg == "--runs" && hasValue) {
      options.Runs = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      options.Seed = std::strtoull(argv[++i], nullptr, 0);
    } else {
      return false;
    }
  }
  return options.Mb > 0 && options.Runs > 0;
}

struct TEncodingRow {
  char Encoding;
  std::uint64_t Bytes = 0;
  std::size_t Articles = 0;
  double Wc = 0;
  double Load = 0;
  std::size_t Kept = 0;
  std::size_t MemoryBytes = 0;
};

struct TOrderRow {
  const char* Name;
  std::uint64_t Bytes = 0;
  std::size_t Articles = 0;
  double Load = 0;
  double Build = 0;
};

double PerArticle(std::size_t bytes, std::size_t count) {
  return count == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage(stderr);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  if (!options.LoadFile.empty()) {
    Warm(options.LoadFile);
    for (int run = 0; run < options.Runs; ++run) {
      const TLoad load = LoadOnce(options.LoadFile, options.LoadEncoding);
      std::printf("LoadArticles %s: %.1f ms, %zu articles, kept %.1f bytes/article%s%s\n", options.LoadFile.c_str(),
                  load.Seconds * 1e3, load.Count, PerArticle(load.Kept, load.Count),
                  load.Problem.empty() ? "" : ": ", load.Problem.c_str());
      if (!load.Problem.empty()) return 1;
    }
    return 0;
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
  std::vector<std::string> written;
  auto pathOf = [&](const std::string& name) { return options.Dir + "/" + name; };
  auto cleanUp = [&] {
    if (options.Keep) {
      std::printf("files kept in %s\n", options.Dir.c_str());
      return;
    }
    for (const std::string& path : written) ::unlink(path.c_str());
    if (madeDir) ::rmdir(options.Dir.c_str());
  };

  std::printf("index_bench: build type %s, files of %.0f MB in %s, best of %d runs\n", TOLVANE_BUILD_TYPE,
              options.Mb, options.Dir.c_str(), options.Runs);

  // Generate the same articles into all four layouts, and keep their mbox
  // form for the order files.
  const auto target = static_cast<std::uint64_t>(options.Mb * 1e6);
  TOutput outputs[std::size(kEncodings)];
  std::string paths[std::size(kEncodings)];
  for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
    paths[e] = pathOf(std::string("area-") + (kEncodings[e] == 'M' ? "MM" : std::string(1, kEncodings[e])) + ".msg");
    if (!outputs[e].Open(paths[e])) {
      std::fprintf(stderr, "index_bench: cannot create %s: %s\n", paths[e].c_str(), std::strerror(errno));
      cleanUp();
      return 1;
    }
    written.push_back(paths[e]);
  }
  TShape shape;
  std::string kept;
  kept.reserve(static_cast<std::size_t>(target) + (16u << 20));
  std::vector<TKept> keptArticles;
  {
    const auto start = Clock::now();
    TArticleMaker maker(options.Seed);
    std::string text;
    while (outputs[0].Size() < target) {
      const TMade made = maker.Next(text, shape);
      for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
        Frame(kEncodings[e], outputs[e].Buffer(), text, made);
        if (!outputs[e].Flush()) {
          std::fprintf(stderr, "index_bench: cannot write %s: %s\n", paths[e].c_str(), std::strerror(errno));
          cleanUp();
          return 1;
        }
      }
      const std::size_t offset = kept.size();
      Frame('m', kept, text, made);
      keptArticles.push_back(TKept{offset, kept.size() - offset, OrderKey(made.Subject)});
    }
    for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
      if (!outputs[e].Close()) {
        std::fprintf(stderr, "index_bench: cannot write %s: %s\n", paths[e].c_str(), std::strerror(errno));
        cleanUp();
        return 1;
      }
    }
    const double lines = static_cast<double>(shape.HeaderLines + shape.BodyLines);
    const double articles = static_cast<double>(shape.Articles);
    std::printf(
        "generated %llu articles in %.1f s: %.1f header lines and %.1f body lines each on average, "
        "%.1f%% replies, %.2f%% of lines over 300 characters, %llu \">From \" lines, %.0f bytes of text each\n",
        static_cast<unsigned long long>(shape.Articles), SecondsSince(start),
        static_cast<double>(shape.HeaderLines) / articles, static_cast<double>(shape.BodyLines) / articles,
        100.0 * static_cast<double>(shape.Replies) / articles,
        100.0 * static_cast<double>(shape.LongLines) / lines, static_cast<unsigned long long>(shape.QuotedFrom),
        static_cast<double>(shape.TextBytes) / articles);
  }

  bool failed = false;
  std::vector<TEncodingRow> rows;
  std::unique_ptr<tolvane::TGroup> mboxGroup;
  for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
    TEncodingRow row;
    row.Encoding = kEncodings[e];
    row.Bytes = static_cast<std::uint64_t>(fs::file_size(paths[e]));
    if (!Warm(paths[e])) {
      std::fprintf(stderr, "index_bench: cannot read %s\n", paths[e].c_str());
      failed = true;
      continue;
    }
    row.Wc = BestWc(paths[e], options.Runs);
    if (row.Wc < 0) {
      std::fprintf(stderr, "index_bench: wc -l %s failed\n", paths[e].c_str());
      failed = true;
    }
    TLoad load = LoadBest(paths[e], row.Encoding, options.Runs);
    if (!load.Problem.empty()) {
      std::fprintf(stderr, "index_bench: LoadArticles on %s: %s\n", paths[e].c_str(), load.Problem.c_str());
      failed = true;
    }
    if (load.Count != shape.Articles) {
      std::fprintf(stderr, "index_bench: %s: %zu articles indexed, %llu written\n", paths[e].c_str(), load.Count,
                   static_cast<unsigned long long>(shape.Articles));
      failed = true;
    }
    row.Load = load.Seconds;
    row.Articles = load.Count;
    row.Kept = load.Kept;
    row.MemoryBytes = load.MemoryBytes;
    std::printf("%c: %.1f MB, %zu articles: wc -l %.1f ms (%.0f MB/s), LoadArticles %.1f ms (%.0f MB/s), "
                "ratio %.2f, kept %.1f bytes/article (MemoryBytes %.1f)\n",
                row.Encoding, MegaBytes(row.Bytes), row.Articles, row.Wc * 1e3, MegaBytes(row.Bytes) / row.Wc,
                row.Load * 1e3, MegaBytes(row.Bytes) / row.Load, row.Load / row.Wc,
                PerArticle(row.Kept, row.Articles), PerArticle(row.MemoryBytes, row.Articles));
    if (row.Encoding == 'm') mboxGroup = std::move(load.Group);
    rows.push_back(row);
  }

  // The same articles in sorted and in reverse subject order.
  std::vector<TOrderRow> orders;
  {
    std::vector<std::size_t> order(keptArticles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keptArticles[a].Key < keptArticles[b].Key; });
    const std::string sortedPath = pathOf("sorted-m.msg");
    const std::string reversePath = pathOf("reverse-m.msg");
    for (int pass = 0; pass < 2 && !failed; ++pass) {
      const std::string& path = pass == 0 ? sortedPath : reversePath;
      TOutput output;
      if (!output.Open(path)) {
        std::fprintf(stderr, "index_bench: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        failed = true;
        break;
      }
      written.push_back(path);
      for (std::size_t i = 0; i < order.size(); ++i) {
        const TKept& article = keptArticles[order[pass == 0 ? i : order.size() - 1 - i]];
        output.Buffer().append(kept, article.Offset, article.Size);
        if (!output.Flush()) break;
      }
      if (!output.Close()) {
        std::fprintf(stderr, "index_bench: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        failed = true;
      }
    }
    kept.clear();
    kept.shrink_to_fit();

    // Records in file order, subject order and reverse subject order, for
    // timing the sort by itself.
    std::vector<tolvane::TArticle> bySubject;
    if (mboxGroup) bySubject.assign(mboxGroup->Articles.begin(), mboxGroup->Articles.end());
    std::vector<tolvane::TArticle> byFile = bySubject;
    std::sort(byFile.begin(), byFile.end(),
              [](const tolvane::TArticle& a, const tolvane::TArticle& b) { return a.Number < b.Number; });
    std::vector<tolvane::TArticle> reversed(bySubject.rbegin(), bySubject.rend());
    mboxGroup.reset();

    if (!failed) {
      const auto rowFor = [&](const char* name, const std::string& path, const std::vector<tolvane::TArticle>& records,
                              bool checkIdentity) {
        TOrderRow row;
        row.Name = name;
        row.Bytes = static_cast<std::uint64_t>(fs::file_size(path));
        Warm(path);
        TLoad load = LoadBest(path, 'm', options.Runs);
        if (!load.Problem.empty() || load.Count != shape.Articles) {
          std::fprintf(stderr, "index_bench: %s: %zu articles indexed %s\n", path.c_str(), load.Count,
                       load.Problem.c_str());
          failed = true;
        }
        if (checkIdentity) {
          // Written in the index's own order, the file indexes to itself.
          for (std::size_t i = 0; i < load.Count; ++i) {
            if (load.Group->Articles.At(i).Number != static_cast<std::int32_t>(i)) {
              std::fprintf(stderr, "index_bench: %s: position %zu holds article %d; the orders disagree\n",
                           path.c_str(), i, load.Group->Articles.At(i).Number);
              failed = true;
              break;
            }
          }
        }
        row.Articles = load.Count;
        row.Load = load.Seconds;
        row.Build = BestBuild(records, options.Runs);
        std::printf("%s order: %.1f MB, %zu articles: LoadArticles %.1f ms (%.0f MB/s), Build alone %.2f ms\n", name,
                    MegaBytes(row.Bytes), row.Articles, row.Load * 1e3, MegaBytes(row.Bytes) / row.Load,
                    row.Build * 1e3);
        orders.push_back(row);
      };
      const std::size_t m = 1;  // kEncodings[1] == 'm'
      rowFor("file", paths[m], byFile, false);
      rowFor("sorted", sortedPath, bySubject, true);
      rowFor("reverse", reversePath, reversed, false);
    }
  }

  std::printf("\nbuild type %s; MB = 10^6 bytes; times are the best of %d runs, files in the page cache\n",
              TOLVANE_BUILD_TYPE, options.Runs);
  std::printf("%-4s %8s %9s %11s %13s %7s %11s %11s\n", "enc", "file MB", "articles", "wc -l MB/s",
              "LoadArt MB/s", "ratio", "kept B/art", "MemB/art");
  for (const TEncodingRow& row : rows) {
    std::printf("%-4c %8.1f %9zu %11.0f %13.0f %7.2f %11.1f %11.1f\n", row.Encoding, MegaBytes(row.Bytes),
                row.Articles, MegaBytes(row.Bytes) / row.Wc, MegaBytes(row.Bytes) / row.Load, row.Load / row.Wc,
                PerArticle(row.Kept, row.Articles), PerArticle(row.MemoryBytes, row.Articles));
  }
  std::printf("\n%-8s %8s %9s %12s %13s %10s\n", "m order", "file MB", "articles", "LoadArt ms", "LoadArt MB/s",
              "Build ms");
  for (const TOrderRow& row : orders) {
    std::printf("%-8s %8.1f %9zu %12.1f %13.0f %10.2f\n", row.Name, MegaBytes(row.Bytes), row.Articles,
                row.Load * 1e3, MegaBytes(row.Bytes) / row.Load, row.Build * 1e3);
  }

  cleanUp();
  return failed ? 1 : 0;
}
