// SPDX-License-Identifier: GPL-3.0-or-later
// The display path over real mail: the email test data that Debian's
// libpython3.11-testsuite carries (scripts/install-deps.sh installs it).
// Every message shows without a crash, as valid UTF-8, with text where it
// has text, and with no line of the reader's that is not true of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ascii_text.h"
#include "store/text/charsets.h"
#include "store/text/mime/article_text.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

constexpr const char* kCorpus = "/usr/lib/python3.11/test/test_email/data";

// The body of `message` (after its first empty line) without blank lines,
// boundary lines and header lines: the text a reader should see some of.
[[nodiscard]] bool HasText(const std::string& message) {
  const std::size_t blank = message.find("\n\n");
  if (blank == std::string::npos) return false;
  std::size_t at = blank + 2;
  while (at < message.size()) {
    const std::size_t end = std::min(message.find('\n', at), message.size());
    const std::string line = message.substr(at, end - at);
    at = end + 1;
    const std::size_t colon = line.find(':');
    const bool header = colon != std::string::npos && colon > 0 && line.find(' ') > colon;
    if (line.find_first_not_of(" \t\r") == std::string::npos || line.starts_with("--") || header) continue;
    return true;
  }
  return false;
}

// The boundaries `message` declares, as written.
[[nodiscard]] std::vector<std::string> Boundaries(const std::string& message) {
  std::vector<std::string> found;
  const std::string lowered = AsciiLowered(message);
  for (std::size_t at = lowered.find("boundary="); at != std::string::npos; at = lowered.find("boundary=", at + 1)) {
    std::size_t start = at + 9;
    const bool quoted = start < message.size() && message[start] == '"';
    if (quoted) ++start;
    const std::size_t end = message.find_first_of(quoted ? "\"" : "; \t\r\n", start);
    found.push_back(message.substr(start, end - start));
  }
  return found;
}

// Whether a note of the reader's is true of `message`.
[[nodiscard]] bool NoteIsTrue(const std::string& note, const std::string& message) {
  const std::string lowered = AsciiLowered(message);
  if (note.starts_with("[Attachment ") || note == "[Enclosed message]" ||
      note == "[The message was HTML; its text is shown]") {
    return true;
  }
  if (note.starts_with("[The article ends inside a multipart")) return lowered.find("multipart/") != std::string::npos;
  if (note.starts_with("[A multipart names no boundary")) {
    return lowered.find("multipart/") != std::string::npos && Boundaries(message).size() < 1;
  }
  if (note.starts_with("[The parts of this multipart were not found")) {
    const std::vector<std::string> boundaries = Boundaries(message);
    return std::any_of(boundaries.begin(), boundaries.end(), [&](const std::string& boundary) {
      return message.find("\n--" + boundary) == std::string::npos;
    });
  }
  if (note.starts_with("[Unknown charset \"")) {
    const std::string charset = note.substr(18, note.find('"', 18) - 18);
    return !ConvertToUtf8(charset, "").has_value();
  }
  return false;  // a note this test does not know: look at it
}

TEST(MailCorpus, EveryMessageShowsItsTextWithOnlyTrueNotes) {
  if (!std::filesystem::is_directory(kCorpus)) {
    GTEST_SKIP() << kCorpus << " is not there: install libpython3.11-testsuite (scripts/install-deps.sh)";
  }
  // Messages whose text the reader rightly does not show.
  const std::vector<std::string> withoutText = {
      "msg_37.txt",  // its parts are text/x-one and text/x-two, offered as attachments
  };
  std::size_t messages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename();
    if (!name.starts_with("msg_") || !name.ends_with(".txt")) continue;
    SCOPED_TRACE(name);
    ++messages;
    const std::string message = test::ReadFile(entry.path());
    const TArticleText text = ReadArticleText(message);
    EXPECT_EQ(ValidUtf8Prefix(text.Display), text.Display.size());
    const std::size_t blank = text.Display.find("\n\n");
    std::string body;
    std::string falseNotes;
    const std::string shown = blank == std::string::npos ? std::string() : text.Display.substr(blank + 2);
    for (std::size_t at = 0; at < shown.size();) {
      const std::size_t end = std::min(shown.find('\n', at), shown.size());
      const std::string line = shown.substr(at, end - at);
      at = end + 1;
      // A line in brackets is the reader's unless the message has it.
      if (!line.starts_with("[") || message.find(line) != std::string::npos) {
        body += line;
      } else if (!NoteIsTrue(line, message)) {
        falseNotes += line + "\n";
      }
    }
    EXPECT_EQ(falseNotes, "");
    const bool expectText =
        HasText(message) && std::find(withoutText.begin(), withoutText.end(), name) == withoutText.end();
    if (expectText) {
      EXPECT_NE(body.find_first_not_of(" \t"), std::string::npos) << text.Display;
    }
  }
  EXPECT_GT(messages, 40u) << "the corpus holds fewer messages than it did";
}

}  // namespace
}  // namespace tolvane
