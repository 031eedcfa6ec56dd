// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the reply batch walker. Any bytes as a batch: the walk
// of the bytes in memory and the walk of the same bytes in a file agree,
// the whole messages tile the batch from its start to WholeEnd, each
// starts with a count line whose number is its text's length, and a tail
// called mendable (cut, not damaged) holds no whole count line after an LF,
// so mending it can never take a whole message away.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "reply/batch_walk.h"

using namespace tolvane;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string pattern = "/tmp/tolvane-batch-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern.data())) + "/RNEWS.MSG";
  }();
  const std::string_view batch(reinterpret_cast<const char*>(data), size);
  std::vector<TBatchEntry> entries;
  const TBatchWalk walk = WalkBatchBytes(batch, [&](const TBatchEntry& e) { entries.push_back(e); });
  Check(walk.Size == size && walk.WholeEnd <= walk.Size && walk.Messages == entries.size());
  std::uint64_t at = 0;
  for (const TBatchEntry& e : entries) {
    Check(e.Start == at && e.TextStart > e.Start && e.TextStart + e.Length <= walk.WholeEnd);
    const std::string_view line = batch.substr(e.Start, e.TextStart - e.Start);
    Check(line.starts_with("#! rnews ") && line.ends_with('\n'));
    Check(std::to_string(e.Length) == line.substr(9, line.size() - 10) || line[9] == '0');
    at = e.TextStart + e.Length;
  }
  Check(at == walk.WholeEnd);
  Check(!walk.Damaged || walk.Cut());
  if (walk.Cut() && !walk.Damaged) {
    // The plain model: no "\n#! rnews DIGITS\n" anywhere in the tail.
    const std::string_view tail = batch.substr(walk.WholeEnd);
    for (std::size_t lf = tail.find('\n'); lf != std::string_view::npos; lf = tail.find('\n', lf + 1)) {
      const std::string_view rest = tail.substr(lf + 1);
      if (!rest.starts_with("#! rnews ")) continue;
      std::size_t digits = 9;
      while (digits < rest.size() && digits < 28 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      Check(!(digits > 9 && digits < rest.size() && rest[digits] == '\n'));
    }
  }

  if (WriteFileBytes(path, batch).Failed()) return 0;
  const TResultOf<TBatchWalk> file = WalkBatch(path);
  Check(file.Ok());
  Check(file.Value().Messages == walk.Messages && file.Value().WholeEnd == walk.WholeEnd &&
        file.Value().Size == walk.Size && file.Value().Damaged == walk.Damaged);
  return 0;
}
