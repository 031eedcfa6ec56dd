// SPDX-License-Identifier: GPL-3.0-or-later
// The attachment bench, run by hand: an area of two mails, a short one and
// the same with a base64 attachment of SIZE MB (50 by default), and the
// time to show each (ReadArticleText: the article located in its message
// file and read by the MIME module, as the article window and `show` do),
// alternated, the median of RUNS runs each, and their ratio. A mail with
// an attachment should show within 1.5 times the short one: the size is
// taken from the encoded length, and the attachment is decoded only to be
// saved.
//
//   attachment_bench [--mb SIZE] [--runs RUNS] [--dir DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/paths.h"
#include "store/group.h"
#include "store/text/mime/article_text.h"

namespace {

using TClock = std::chrono::steady_clock;

std::string Rnews(const std::string& article) { return "#! rnews " + std::to_string(article.size()) + "\n" + article; }

// `bytes` bytes of base64 text in lines of 76.
std::string Base64Lines(std::size_t bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve(bytes / 3 * 4 + bytes / 57 + 8);
  std::uint32_t seed = 1;
  for (std::size_t done = 0; done < bytes; done += 57) {
    for (int i = 0; i < 76; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += kAlphabet[(seed >> 16) & 63];
    }
    text += '\n';
  }
  return text;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t megabytes = 50;
  int runs = 21;
  std::string dir = std::filesystem::temp_directory_path() / "tolvane-attachment-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--mb") megabytes = std::strtoul(argv[i + 1], nullptr, 10);
    if (option == "--runs") runs = std::atoi(argv[i + 1]);
    if (option == "--dir") dir = argv[i + 1];
  }
  std::filesystem::create_directories(dir);
  const std::string head =
      "From: Ana <ana@example.org>\nSubject: The report\nMIME-Version: 1.0\n"
      "Content-Type: multipart/mixed; boundary=\"b\"\n\n--b\nContent-Type: text/plain; charset=utf-8\n\n"
      "Here is the report, as promised on the phone this morning. The figures for the second quarter\n"
      "are on page three; the rest is as before. Tell me what you think.\n\nAna\n";
  const std::string shortMail = head + "--b--\n";
  const std::string bigMail = head +
                              "--b\nContent-Type: application/pdf; name=report.pdf\n"
                              "Content-Disposition: attachment; filename=report.pdf\n"
                              "Content-Transfer-Encoding: base64\n\n" +
                              Base64Lines(megabytes << 20) + "--b--\n";
  tolvane::TGroup area;
  area.Name = "bench.attachment";
  area.FileName = tolvane::JoinPath(dir, "0000001.MSG");
  area.SetEncoding("un");
  if (tolvane::WriteFileBytes(area.FileName, Rnews(shortMail) + Rnews(bigMail)).Failed() ||
      area.LoadArticles().Failed() || area.Articles.Count() != 2) {
    std::fprintf(stderr, "attachment_bench: cannot write or index %s\n", area.FileName.c_str());
    return 1;
  }
  // The articles in file order: the short one first.
  const tolvane::TArticle* articles[2] = {&area.Articles.At(0), &area.Articles.At(1)};
  if (articles[0]->Offset > articles[1]->Offset) std::swap(articles[0], articles[1]);
  std::vector<double> times[2];
  std::string label;
  for (int run = 0; run < runs + 1; ++run) {
    for (int which = 0; which < 2; ++which) {
      const auto start = TClock::now();
      const auto text = tolvane::ReadArticleText(area, *articles[which]);
      const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
      if (text.Failed()) return 1;
      if (which == 1 && !text.Value().Attachments.empty())
        label = tolvane::AttachmentLabel(text.Value().Attachments[0]);
      if (run > 0) times[which].push_back(ms);  // the first run warms the module and the cache
    }
  }
  const double shortMs = Median(times[0]);
  const double bigMs = Median(times[1]);
  std::printf("short mail:                 %8.3f ms (median of %d)\n", shortMs, runs);
  std::printf("mail with %3zu MB attachment: %8.3f ms (%s)\n", megabytes, bigMs, label.c_str());
  std::printf("ratio:                      %8.2fx\n", bigMs / shortMs);
  std::filesystem::remove_all(dir);
  return 0;
}
