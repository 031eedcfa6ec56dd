// SPDX-License-Identifier: GPL-3.0-or-later
// record_dump, run by hand: prints every record of every area of an areas
// file, or of one message file, one line per index position with all its
// fields, so that the indexes of two builds can be compared with diff.
//
//   record_dump AREAS_FILE...
//   record_dump --file FILE ENCODING
#include <cstdio>
#include <string>
#include <string_view>

#include "packet/areas_file.h"
#include "store/group.h"

namespace {

// Bytes as they stand, except backslash, bytes below 0x20 and above 0x7e
// as escapes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte > 0x7e) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

void Dump(tolvane::TGroup& area) {
  const tolvane::TResult loaded = area.LoadArticles();
  std::printf("area %s (%s) count %lld%s%s\n", Escaped(area.Name).c_str(), area.Encoding.c_str(),
              static_cast<long long>(area.Count), loaded.Failed() ? " problem: " : "",
              loaded.Failed() ? loaded.Problem().Describe().c_str() : "");
  std::size_t position = 0;
  for (const tolvane::TArticle& a : area.Articles) {
    std::printf("%zu\tnumber %d\toffset %llu\tlength %u\tlines %d\tflags %u\tfrom \"%s\"\tsubject \"%s\"\n", position++,
                static_cast<int>(a.Number), static_cast<unsigned long long>(a.Offset), static_cast<unsigned>(a.Length),
                static_cast<int>(a.Lines), static_cast<unsigned>(a.Flags), Escaped(a.From()).c_str(),
                Escaped(a.Subject()).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc < 2 || first == "--help" || (first == "--file" && argc != 4)) {
    std::fprintf(stderr, "usage: record_dump AREAS_FILE...\n       record_dump --file FILE ENCODING\n");
    return 2;
  }
  if (first == "--file") {
    tolvane::TGroup area;
    area.FileName = argv[2];
    area.Name = argv[2];
    area.SetEncoding(argv[3]);
    Dump(area);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    tolvane::TAreasFile packet = tolvane::ReadAreasFile(argv[i]);
    std::printf("areas file %s: %zu areas, %zu problems\n", argv[i], packet.Areas.size(), packet.Problems.size());
    for (tolvane::TGroup& area : packet.Areas) Dump(area);
  }
  return 0;
}
