// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/mime/flowed_text.h"

#include <vector>

namespace tolvane {
namespace {

// Undoes format=flowed line by line. ParseLine splits a line into quote depth, text and whether it
// continues; ReflowText gathers continuing lines of one depth into a paragraph, and WrapParagraph
// writes it when a fixed line, a change of depth or the end of the text closes it. Text is a view
// into the caller's text, so it must not outlive that.
struct TFlowedLine {
  std::size_t Depth = 0;
  std::string_view Text;  // after the quote marks and stuffing, without the line feed
  bool Flowed = false;
};

[[nodiscard]] TFlowedLine ParseLine(std::string_view line) {
  TFlowedLine parsed;
  while (parsed.Depth < line.size() && line[parsed.Depth] == '>') ++parsed.Depth;
  line.remove_prefix(parsed.Depth);
  if (line.starts_with(' ')) line.remove_prefix(1);  // space-stuffing
  // The signature line ends with a blank too, but is fixed.
  parsed.Flowed = line.ends_with(' ') && line != "-- ";
  parsed.Text = line;
  return parsed;
}

[[nodiscard]] std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  // Counts the bytes that are not UTF-8 continuation bytes: "é" (C3 A9) is one character.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

[[nodiscard]] std::string QuotePrefix(std::size_t depth) {
  return depth == 0 ? std::string() : std::string(depth, '>') + ' ';
}

// Writes one paragraph wrapped at blanks to the width.
void WrapParagraph(std::string& out, std::size_t depth, std::string_view paragraph) {
  const std::string prefix = QuotePrefix(depth);
  // Depth 3 has a prefix of 4 characters and leaves 72. At least 20 are kept, which also stops the
  // unsigned subtraction from wrapping round under deep quotes.
  const std::size_t room = kFlowedWidth > Characters(prefix) + 20 ? kFlowedWidth - Characters(prefix) : 20;
  std::string line;
  std::size_t lineWidth = 0;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    std::size_t end = paragraph.find(' ', at);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(at, end - at);
    const std::size_t width = Characters(word);
    // With room for 76 and 70 used, a word of 5 fits (70 + 1 + 5) and one of 6 starts a new line.
    // A word on an empty line is taken whatever its length.
    if (!line.empty() && lineWidth + 1 + width > room) {
      out += prefix + line + '\n';
      line.clear();
      lineWidth = 0;
    }
    if (!line.empty()) {
      line += ' ';
      ++lineWidth;
    }
    line += word;
    lineWidth += width;
    at = end + 1;
  }
  out += prefix + line + '\n';
}

}  // namespace

std::string ReflowText(std::string_view text, bool deleteSpace) {
  std::string out;
  out.reserve(text.size());
  std::string paragraph;
  std::size_t paragraphDepth = 0;
  bool inParagraph = false;
  bool inSignature = false;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    // Without a line feed `feed` is npos, and the rest of the text is the last line.
    const std::string_view raw = text.substr(0, feed);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    if (inSignature) {
      out += raw;
      out += '\n';
      continue;
    }
    const TFlowedLine line = ParseLine(raw);
    if (inParagraph && line.Depth != paragraphDepth) {
      // A change of depth ends a paragraph that did not end properly.
      WrapParagraph(out, paragraphDepth, paragraph);
      paragraph.clear();
      inParagraph = false;
    }
    if (line.Depth == 0 && line.Text == "-- " && !inParagraph) {
      inSignature = true;
      out += raw;
      out += '\n';
      continue;
    }
    std::string_view piece = line.Text;
    // Flowed "foo " before "bar" gives "foobar" with deleteSpace, "foo bar" without.
    if (line.Flowed && deleteSpace) piece.remove_suffix(1);
    if (line.Flowed) {
      paragraph += piece;
      paragraphDepth = line.Depth;
      inParagraph = true;
      continue;
    }
    // A fixed line is the last piece of an open paragraph.
    if (inParagraph) {
      paragraph += piece;
      WrapParagraph(out, paragraphDepth, paragraph);
      paragraph.clear();
      inParagraph = false;
      continue;
    }
    out += QuotePrefix(line.Depth);
    out += piece;
    out += '\n';
  }
  // The text ended on a flowed line, so its paragraph is still unwritten.
  if (inParagraph) WrapParagraph(out, paragraphDepth, paragraph);
  return out;
}

}  // namespace tolvane
