// libFuzzer target: any bytes as a message file of any encoding, and as an
// areas file. Indexing, extraction, quoting, taking the reply address and
// saving to a folder (which is then indexed again) must never crash or read
// out of bounds, and the folder must read back as one entry per save.
//
// Input: one byte that selects the encoding (u, m, M, b, B or an unknown
// letter), then the file's bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/file_io.h"
#include "common/paths.h"
#include "packet/areas_file.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "store/quoting.h"

using namespace tolvane;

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
  (void)area.LoadArticles();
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

  (void)ReadAreasFile(messages);
  return 0;
}
