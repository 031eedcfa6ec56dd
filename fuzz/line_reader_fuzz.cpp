// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the line reader with a small buffer (256 to 511 bytes),
// so that lines run past the buffer and every call refills it, driven by a
// sequence of calls that the input chooses and checked after each one
// against a plain model that holds the whole file in a string.
//
// Input: one byte for the buffer size, one for the number of call bytes,
// those call bytes, then the file's bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "store/index/line_reader.h"

using namespace tolvane;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kSeparators[] = {"", "#! rnews ", "From ", "\x01\x01\x01\x01\n", "\n", "F"};

// The file in a string and a position in it: what each call must give.
struct TModel {
  std::string_view File;
  std::size_t Pos = 0;

  [[nodiscard]] bool AtLineStart() const { return Pos == 0 || (Pos <= File.size() && File[Pos - 1] == '\n'); }

  bool NextLine(std::string_view& line, std::uint64_t limit) {
    if (limit == 0 || Pos >= File.size()) return false;
    const std::size_t feed = File.find('\n', Pos);
    std::size_t end = feed == std::string_view::npos ? File.size() : feed + 1;
    if (limit < end - Pos) end = Pos + static_cast<std::size_t>(limit);
    line = File.substr(Pos, end - Pos);
    Pos = end;
    return true;
  }

  std::size_t ReadBytes(std::string& out, std::size_t count) {
    const std::size_t take = Pos >= File.size() ? 0 : std::min(count, File.size() - Pos);
    out.assign(File.substr(Pos, take));
    Pos += take;
    return take;
  }

  std::uint64_t SkipLinesUntil(std::string_view separator, std::uint64_t limit) {
    std::uint64_t lines = 0;
    const std::size_t end =
        limit >= File.size() - std::min(Pos, File.size()) ? File.size() : Pos + static_cast<std::size_t>(limit);
    while (Pos < end) {
      if (!separator.empty() && File.substr(Pos).starts_with(separator)) break;
      const std::size_t feed = File.find('\n', Pos);
      ++lines;
      if (feed == std::string_view::npos || feed >= end) {
        Pos = end;
        break;
      }
      Pos = feed + 1;
    }
    return lines;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const std::string path = [] {
    std::string pattern = "/tmp/tolvane-line-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern.data())) + "/file";
  }();
  const std::size_t bufferSize = 256 + data[0];
  const std::size_t callCount = std::min<std::size_t>(data[1], size - 2);
  const std::uint8_t* calls = data + 2;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2 + callCount, size - 2 - callCount);
  if (WriteFileBytes(path, file).Failed()) return 0;

  TLineReader reader(bufferSize);
  if (reader.Open(path).Failed()) return 0;
  TModel model{file};
  std::string_view line, expected;
  std::string bytes, expectedBytes;
  for (std::size_t i = 0; i < callCount; ++i) {
    const unsigned op = calls[i] & 7;
    const unsigned arg = calls[i] >> 3;  // 0..31
    switch (op) {
      case 0:
      case 1: {
        const std::uint64_t limit = op == 0 ? TLineReader::kNoLimit : arg * 37;
        const bool got = reader.NextLine(line, limit);
        Check(got == model.NextLine(expected, limit));
        if (got) Check(line == expected);
        break;
      }
      case 2: {
        const std::uint64_t offset = file.size() * arg / 31;
        Check(reader.Seek(offset));
        model.Pos = static_cast<std::size_t>(offset);
        break;
      }
      case 3:
        // The reader and the model stand at the same byte; with an odd
        // argument the rest of the line is stepped over first.
        if ((arg & 1) != 0) {
          const std::size_t from = std::min(model.Pos, file.size());
          const std::size_t feed = file.find('\n', from);
          const std::size_t to = feed == std::string_view::npos ? file.size() : feed + 1;
          Check(reader.SkipLine() == to - from);
          model.Pos = to;
        }
        Check(reader.Position() == model.Pos);
        break;
      case 4: {
        const std::size_t count = arg * 41;
        bytes.assign(count, '\0');
        const std::size_t copied = reader.ReadBytes(bytes.data(), count);
        bytes.resize(copied);
        Check(copied == model.ReadBytes(expectedBytes, count));
        Check(bytes == expectedBytes);
        break;
      }
      default: {
        // The reader asks to start at a line start.
        if (!model.AtLineStart()) break;
        const std::string_view separator = kSeparators[arg % 6];
        const std::uint64_t limit = arg < 12 ? TLineReader::kNoLimit : (arg - 12) * 97 + (op - 5);
        Check(reader.SkipLinesUntil(separator, limit) == model.SkipLinesUntil(separator, limit));
        break;
      }
    }
    Check(reader.Position() == model.Pos);
  }

  // Then every line from the start, as the indexer and the folder reader
  // take them.
  Check(reader.Seek(0));
  model.Pos = 0;
  while (reader.NextLine(line)) {
    Check(model.NextLine(expected, TLineReader::kNoLimit) && line == expected);
  }
  Check(!model.NextLine(expected, TLineReader::kNoLimit));
  Check(reader.Error().Ok());
  return 0;
}
