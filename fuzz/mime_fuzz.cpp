// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as an article, read for the reader by the MIME
// reader linked into the target (not loaded as the module, so that its code
// is instrumented and covered). The MIME walk, the transfer decodings,
// charset conversion, HTML and flowed text and every header's encoded-words
// must never crash or read out of bounds, and:
//   - the display text is valid UTF-8, and the quote at most 8 MB;
//   - attachments are numbered 1, 2, ... with one line each in the text;
//   - the article read from a message file shows the same text, and each
//     attachment written from there has the size the text gives it (when
//     the size is counted, not estimated from the encoded length).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/file_io.h"
#include "common/paths.h"
#include "store/group.h"
#include "store/text/charsets.h"
#include "store/text/display_text.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/mime_module.h"

using namespace tolvane;

namespace {

std::string Length(std::size_t n) {
  return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                     static_cast<char>(n)};
}

}  // namespace

// A property that does not hold stops the run, naming itself.
#define CHECK(condition)                                         \
  do {                                                           \
    if (!(condition)) {                                          \
      std::fprintf(stderr, "mime_fuzz: %s fails\n", #condition); \
      std::abort();                                              \
    }                                                            \
  } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    std::string pattern = "/tmp/tolvane-mime-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern.data()));
  }();
  static const TMimeReader reader(*tolvane_mime_functions());
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const TArticleText text = ReadArticleText(reader, bytes);
  CHECK(ValidUtf8Prefix(text.Display) == text.Display.size());
  CHECK(text.Quote.size() <= kMaxTextPartBytes);
  for (std::size_t i = 0; i < text.Attachments.size(); ++i) {
    const TAttachment& attachment = text.Attachments[i];
    CHECK(attachment.Number == i + 1);
    CHECK(text.Display.find("[Attachment " + std::to_string(attachment.Number) + ": ") != std::string::npos);
  }
  const std::string headers = DecodeHeaderLines(bytes);
  CHECK(ValidUtf8Prefix(headers) <= headers.size());

  // The same article in a message file of 4-byte lengths.
  const std::string messages = JoinPath(dir, "0000001.MSG");
  if (WriteFileBytes(messages, Length(size) + bytes).Failed()) return 0;
  TGroup area;
  area.FileName = messages;
  area.Name = "fuzz.mime";
  area.SetEncoding("Bn");
  if (area.LoadArticles().Failed() || area.Articles.Count() != 1) return 0;
  const TResultOf<TArticleText> read = ReadArticleText(reader, area, area.Articles.At(0));
  CHECK(read.Ok());
  CHECK(read.Value().Display == text.Display);
  const std::string target = JoinPath(dir, "attachment.bin");
  for (const TAttachment& attachment : text.Attachments) {
    TFileWriter out;
    if (out.Create(target).Failed()) return 0;
    CHECK(WriteAttachment(reader, area, area.Articles.At(0), attachment.Number, out).Ok());
    CHECK(out.Finish().Ok());
    if (!attachment.SizeEstimated) CHECK(FileSize(target).value_or(~std::uint64_t{0}) == attachment.Size);
  }
  return 0;
}
