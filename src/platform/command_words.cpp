// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting command settings into words.
#include "platform/command_words.h"

namespace tolvane {

std::vector<std::string> SplitCommandWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun, perhaps with an empty quoted part
  char quote = '\0';    // the quote that is open, or NUL
  for (const char c : command) {
    if (quote != '\0') {
      if (c == quote) {
        quote = '\0';
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (inWord) {
        words.push_back(std::move(word));
        word.clear();
        inWord = false;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::size_t> FindUnclosedQuote(std::string_view command) {
  char quote = '\0';
  std::size_t opened = 0;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (c == '\'' || c == '"') {
      quote = c;
      opened = i;
    }
  }
  if (quote == '\0') return std::nullopt;
  return opened;
}

}  // namespace tolvane
