// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a message file of any encoding, and as an
// areas file. Indexing, extraction, quoting, taking the reply address and
// saving to a folder (which is then indexed again) must never crash or read
// out of bounds, and the folder must read back as one entry per save; the
// copies from offsets that no longer start a message refuse or copy whole. The
// file read in place, as the programs index it, must give exactly the index
// and outcome of the buffered reader, alone and in pieces on threads.
//
// Input: one byte that selects the encoding (u, m, M, b, B or an unknown
// letter) and the number of pieces (2 to 4), then the file's bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/file_io.h"
#include "common/paths.h"
#include "packet/areas_file.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "store/index/indexing_internal.h"
#include "store/index/line_reader.h"
#include "store/quoting.h"

using namespace tolvane;

namespace {

// Whether two indexes of the same file agree in every field, position by
// position, and in their count.
bool SameIndex(const TGroup& a, const TGroup& b) {
  if (a.Count != b.Count || a.Articles.Count() != b.Articles.Count()) return false;
  for (std::size_t i = 0; i < a.Articles.Count(); ++i) {
    const TArticle& x = a.Articles.At(i);
    const TArticle& y = b.Articles.At(i);
    if (x.Number != y.Number || x.Offset != y.Offset || x.Length != y.Length || x.Lines != y.Lines ||
        x.Flags != y.Flags || x.From() != y.From() || x.Subject() != y.Subject()) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string dir = [] {
    std::string pattern = "/tmp/tolvane-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern.data()));
  }();
  const std::string messages = JoinPath(dir, "0000001.MSG");
  const std::string folder = JoinPath(dir, "saved.mbx");
  const std::string scratch = JoinPath(dir, "scratch.tmp");
  const char encodings[] = "umMbBx";
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (WriteFileBytes(messages, bytes).Failed()) return 0;
  ::unlink(folder.c_str());

  TGroup area;
  area.FileName = messages;
  area.Name = "fuzz.area";
  area.SetEncoding(std::string(1, encodings[data[0] % 6]) + "n");
  // Read in place; the buffered reader alone and in pieces must agree.
  const TResult loaded = area.LoadArticles();
  for (const std::size_t pieces : {std::size_t{1}, std::size_t{2} + data[0] / 6 % 3}) {
    TGroup other;
    other.FileName = messages;
    other.SetEncoding(area.Encoding);
    TLineReader reader;
    if (reader.Open(messages).Ok()) {
      const TResult outcome = IndexMessageFile(other, reader, {}, pieces);
      if (outcome.Ok() != loaded.Ok() || (outcome.Failed() && outcome.Problem().Text != loaded.Problem().Text) ||
          !SameIndex(area, other)) {
        std::abort();
      }
    }
  }
  std::size_t saves = 0;
  for (std::size_t i = 0; i < area.Articles.Count() && i < 20; ++i) {
    (void)area.Articles.At(i).Extract(area, scratch);
    TSuppInfo info;
    (void)area.QuoteArticle(scratch, i, "> ", info);
    (void)ExtractAddress(info.From);
    if (area.SaveArticle(folder, i).Ok()) ++saves;
  }
  TGroup saved;
  saved.MakeFolder(folder);
  const TResult reread = saved.LoadArticles();
  if (saves > 0 && (reread.Failed() || saved.Articles.Count() != saves)) std::abort();

  // Offsets that no longer start their messages, as a file rewritten under
  // the index leaves them: every copy refuses them or copies a whole
  // message, and a refused save leaves the folder as it was.
  const std::string staleFolder = JoinPath(dir, "stale.mbx");
  ::unlink(staleFolder.c_str());
  const std::uint64_t shift = 1 + data[0] / 18;
  for (std::size_t i = 0; i < area.Articles.Count() && i < 20; ++i) {
    TArticle& article = area.Articles.At(i);
    const std::uint64_t offset = article.Offset;
    for (const std::uint64_t stale : {offset + shift, offset - std::min(offset, shift)}) {
      if (stale == offset) continue;
      article.Offset = stale;
      (void)article.Extract(area, scratch);
      TSuppInfo info;
      (void)area.QuoteArticle(scratch, i, "> ", info);
      const std::uint64_t before = FileSize(staleFolder).value_or(0);
      if (area.SaveArticle(staleFolder, i).Failed() && FileSize(staleFolder).value_or(0) != before) std::abort();
    }
    article.Offset = offset;
  }

  (void)ReadAreasFile(messages);
  return 0;
}
