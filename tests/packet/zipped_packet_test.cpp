// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking zipped packets: a table of archives made here with libarchive's
// writer (good packets, and archives that try to write outside their folder,
// make links, clash in letter case, expand without bound or are cut short).
// Each refusal names its entry and leaves the packets folder empty.
#include "packet/zipped_packet.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/signals.h"
#include "process.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Builds archives in a temporary directory, gives them to UnpackPacket and checks both the answer
// and what is then in the packets folder. Lists of TEntry go through WriteArchive to libarchive; a
// size that does not match its data and a repeated directory record are instead put together byte
// by byte. Unpacks under a file-size or address-space limit run in a child process, so that the
// limit does not reach later tests, and they answer through the child's exit status.
enum class TKind { File, Folder, Symlink, Hardlink, Device };

struct TEntry {
  std::string Name;
  std::string Data;  // a file's bytes, or a link's target
  TKind Kind = TKind::File;
};

enum class TFormat { Zip, TarGz };

constexpr char kAreas[] = "0000001\tcomp.misc\tun\n";
// The 21 counts the bytes after the header line: 15 for the subject line, 1 for the empty line and
// 5 for "body\n".
constexpr char kMessages[] = "#! rnews 21\nSubject: hello\n\nbody\n";

// Writes `entries` as an archive at `path`.
void WriteArchive(const std::string& path, TFormat format, const std::vector<TEntry>& entries) {
  archive* writer = archive_write_new();
  if (format == TFormat::Zip) {
    ASSERT_EQ(archive_write_set_format_zip(writer), ARCHIVE_OK);
  } else {
    ASSERT_EQ(archive_write_set_format_pax_restricted(writer), ARCHIVE_OK);
    ASSERT_EQ(archive_write_add_filter_gzip(writer), ARCHIVE_OK);
  }
  ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
  archive_entry* entry = archive_entry_new();
  for (const TEntry& item : entries) {
    // The one entry object serves all items; without clearing it, a link target would carry over
    // to the next item.
    archive_entry_clear(entry);
    archive_entry_set_pathname(entry, item.Name.c_str());
    archive_entry_set_perm(entry, 0644);
    switch (item.Kind) {
      case TKind::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.Data.size()));
        break;
      case TKind::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case TKind::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, item.Data.c_str());
        break;
      case TKind::Hardlink:
        // A hard link is a regular entry that names another one as its target. It brings no data
        // of its own, so the write below is for TKind::File only.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, item.Data.c_str());
        break;
      case TKind::Device:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, ::makedev(1, 3));
        break;
    }
    ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
    if (item.Kind == TKind::File && !item.Data.empty()) {
      ASSERT_EQ(archive_write_data(writer, item.Data.data(), item.Data.size()),
                static_cast<la_ssize_t>(item.Data.size()));
    }
  }
  archive_entry_free(entry);
  // Closing writes the end of the archive, for a zip its central directory, so its result is
  // checked before the writer is freed.
  ASSERT_EQ(archive_write_close(writer), ARCHIVE_OK);
  archive_write_free(writer);
}

// A tar.gz of one entry whose header declares 100 GiB, followed by
// `zeros` bytes of zeros and nothing more: the tar header is written by hand
// (its size in the base-256 form) through libarchive's raw format.
void WriteDeclaredBomb(const std::string& path, std::size_t zeros) {
  // A tar header is one block of 512 bytes with fields at fixed offsets. The number fields are
  // octal text ending in a NUL, which is why the literals are copied with an explicit length: 7
  // digits and their NUL make 8.
  std::string header(512, '\0');
  header.replace(0, 7, "big.MSG");
  header.replace(100, 8, "0000644", 8);
  header.replace(108, 8, "0000000", 8);
  header.replace(116, 8, "0000000", 8);
  const std::uint64_t declared = std::uint64_t{100} << 30;
  // The high bit of the first size byte says that the field holds a binary number and not octal
  // text. Eleven octal digits reach only just below 8 GiB, too little for 100 GiB.
  header[124] = static_cast<char>(0x80);
  // The lowest byte goes last, at offset 135. 100 GiB is 0x1900000000, so the pass with i = 4 puts
  // 0x19 at offset 131 and the other passes write zeros.
  for (int i = 0; i < 8; ++i) header[135 - i] = static_cast<char>((declared >> (8 * i)) & 0xff);
  header.replace(136, 12, "00000000000", 12);
  header[156] = '0';
  // Two literals, because "\000" in one would be read as a single octal escape. The length of 8
  // carries the NUL in the middle along.
  header.replace(257, 8,
                 std::string("ustar\0"
                             "00",
                             8));
  // The checksum is taken with its own field counted as eight blanks, so they go in before the sum
  // and the digits replace them after it.
  header.replace(148, 8, "        ");
  unsigned sum = 0;
  // The bytes are summed as unsigned; where char is signed, 0x80 would otherwise lower the sum.
  for (const char c : header) sum += static_cast<unsigned char>(c);
  char checksum[8];
  std::snprintf(checksum, sizeof checksum, "%06o", sum);
  header.replace(148, 7, checksum, 7);

  archive* writer = archive_write_new();
  // The raw format passes its single entry through as it is, so the handmade header reaches gzip
  // without a second one around it.
  ASSERT_EQ(archive_write_set_format_raw(writer), ARCHIVE_OK);
  ASSERT_EQ(archive_write_add_filter_gzip(writer), ARCHIVE_OK);
  ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
  archive_entry* entry = archive_entry_new();
  archive_entry_set_filetype(entry, AE_IFREG);
  ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK);
  ASSERT_EQ(archive_write_data(writer, header.data(), header.size()), 512);
  const std::string block(1 << 20, '\0');
  for (std::size_t left = zeros; left > 0; left -= std::min(left, block.size())) {
    const std::size_t size = std::min(left, block.size());
    ASSERT_EQ(archive_write_data(writer, block.data(), size), static_cast<la_ssize_t>(size));
  }
  archive_entry_free(entry);
  ASSERT_EQ(archive_write_close(writer), ARCHIVE_OK);
  archive_write_free(writer);
}

// With an error code given, a folder that cannot be opened yields no names instead of throwing, so
// a packets folder that was never made counts as empty. Names beginning with a dot are listed too;
// the order is whatever the directory has.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(dir, error)) names.push_back(item.path().filename().string());
  return names;
}

std::vector<TEntry> GoodPacket(const std::string& folder = "") {
  return {{folder + "AREAS", kAreas}, {folder + "0000001.MSG", kMessages}};
}

// Puts `second` after `first` in the archive, so a clash shows up at the added entry, as when
// "areas" follows "AREAS".
std::vector<TEntry> Joined(std::vector<TEntry> first, const std::vector<TEntry>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(ZippedPacket, RefusesWhatCouldReachOutsideOrFillTheDiskAndLeavesNothing) {
  std::vector<TEntry> manyEntries;
  for (int i = 0; i < 200000; ++i) manyEntries.push_back({"e/" + std::to_string(i), ""});
  std::string tooDeep;
  // 40 folders make a name of only 81 bytes with the final "x", well below the length limit, so
  // the depth limit of 32 is the one met.
  for (int level = 0; level < 40; ++level) tooDeep += "a/";
  // Were the link made and followed, the last entry would land in /tmp as "planted"; the check
  // after the loop looks there.
  std::vector<TEntry> linkThenFile = {{"AREAS", kAreas}, {"out", "/tmp", TKind::Symlink}, {"out/planted", "x"}};

  // The row with a 300-byte part keeps the whole name under 1,024 bytes, while the 2,000-byte row
  // reaches 2,101 in all (100 + 1 + 2,000). That one also has a part over 255 bytes, and the
  // length of the whole name is what gets reported. "Gr\xC3\xBC\xC3\x9F" is split from "e.txt"
  // because "e" is a hex digit and would join the escape.
  const struct {
    const char* Name;
    TFormat Format;
    std::vector<TEntry> Entries;
    const char* Refusal;  // a part of the message, with the entry; nullptr: unpacked
    const char* AreasFile = "AREAS";
  } kCases[] = {
      {"good packet, zip", TFormat::Zip, GoodPacket(), nullptr},
      {"good packet one folder down, tar.gz", TFormat::TarGz, GoodPacket("pkt/"), nullptr, "pkt/AREAS"},
      {"areas file in lower case, beside a folder",
       TFormat::Zip,
       {{"docs/", "", TKind::Folder}, {"areas.txt", kAreas}, {"0000001.MSG", kMessages}},
       nullptr,
       "areas.txt"},
      {"zip slip", TFormat::Zip, {{"AREAS", kAreas}, {"../x", "planted"}}, "\"../x\" climbs out"},
      {"zip slip inside a name", TFormat::TarGz, {{"pkt/../../x", "planted"}}, "\"pkt/../../x\" climbs out"},
      {"absolute name", TFormat::TarGz, {{"AREAS", kAreas}, {"/etc/x", "planted"}}, "\"/etc/x\" has an absolute"},
      {"symbolic link",
       TFormat::Zip,
       {{"AREAS", kAreas}, {"link", "/etc/passwd", TKind::Symlink}},
       "\"link\" is a link"},
      {"link, then a file through it", TFormat::TarGz, linkThenFile, "\"out\" is a link"},
      {"hard link", TFormat::TarGz, {{"AREAS", kAreas}, {"hard", "AREAS", TKind::Hardlink}}, "\"hard\" is a link"},
      {"device", TFormat::TarGz, {{"AREAS", kAreas}, {"null", "", TKind::Device}}, "\"null\" is neither"},
      {"control character", TFormat::Zip, {{"AREAS", kAreas}, {"a\x1b[2Jb", "x"}}, "\"a\\x1B[2Jb\" holds a control"},
      {"case clash", TFormat::Zip, Joined(GoodPacket(), {{"areas", "x"}}), "\"areas\" differs only"},
      {"case clash of folders",
       TFormat::TarGz,
       {{"Pkt/AREAS", kAreas}, {"pkt/0000001.MSG", kMessages}},
       "\"pkt/0000001.MSG\" differs only in letter case from \"Pkt\""},
      {"one name twice", TFormat::TarGz, Joined(GoodPacket(), GoodPacket()), "\"AREAS\" is in the archive twice"},
      {"200,000 entries", TFormat::Zip, manyEntries, "more than 100000 entries"},
      {"40 folders deep", TFormat::TarGz, Joined(GoodPacket(), {{tooDeep + "x", ""}}), "more than 32 folders deep"},
      {"a name of 2,000 bytes", TFormat::TarGz,
       Joined(GoodPacket(), {{std::string(100, 'n') + "/" + std::string(2000, 'n'), ""}}),
       "has a name longer than 1024 bytes"},
      {"a part of 300 bytes", TFormat::TarGz, Joined(GoodPacket(), {{std::string(300, 'n'), ""}}),
       "has a part longer than 255 bytes"},
      {"an entry name in UTF-8, read under the C locale", TFormat::Zip,
       Joined(GoodPacket(), {{"Gr\xC3\xBC\xC3\x9F"
                              "e.txt",
                              "x"}}),
       nullptr},
      {"no areas file", TFormat::Zip, {{"0000001.MSG", kMessages}}, "no areas file"},
      {"areas file two folders down", TFormat::TarGz, GoodPacket("a/b/"), "no areas file"},
  };
  test::TTempDir dir;
  const std::string packets = dir.File("share/tolvane/packets");
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    const std::string archive = dir.File(row.Format == TFormat::Zip ? "in.zip" : "in.tar.gz");
    WriteArchive(archive, row.Format, row.Entries);
    TUnpackedPacket unpacked;
    const TResult result = UnpackPacket(archive, packets, unpacked);
    if (row.Refusal == nullptr) {
      EXPECT_TRUE(result.Ok()) << result.Problem().Describe();
      EXPECT_EQ(fs::path(unpacked.Folder).parent_path(), fs::path(packets));
      EXPECT_TRUE(fs::path(unpacked.Folder).filename().string().starts_with("in-"));
      EXPECT_EQ(unpacked.AreasFile, unpacked.Folder + "/" + row.AreasFile);
      if (result.Ok()) {
        EXPECT_EQ(test::ReadFile(unpacked.AreasFile), kAreas);
      }
      // Only the owner may enter the packets folder; the mask leaves the set-id and sticky bits
      // out of the comparison.
      EXPECT_EQ(fs::status(packets).permissions() & fs::perms::all, fs::perms::owner_all);
      fs::remove_all(unpacked.Folder);
    } else if (result.Ok()) {
      ADD_FAILURE() << "unpacked into " << unpacked.Folder;
    } else {
      EXPECT_NE(result.Problem().Describe().find(row.Refusal), std::string::npos) << result.Problem().Describe();
      EXPECT_TRUE(unpacked.Folder.empty());
    }
    // A "../x" taken at its word would end up here, one level above the packet's own folder.
    EXPECT_EQ(Listing(packets), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir.File("x"))) << "written outside the packet";
    // The next row starts from an empty packets folder, whatever this one left.
    for (const std::string& name : Listing(packets)) fs::remove_all(packets + "/" + name);
    fs::remove(archive);
  }
  EXPECT_FALSE(fs::exists("/tmp/planted"));
}

// Archives that are not whole, or would expand far beyond their size.
// Folders made on the way count as entries: 12 entries each 30 one-letter
// folders deep would make 360 folders where 100 entries are allowed.
TEST(ZippedPacket, FoldersCountAgainstTheEntryLimit) {
  test::TTempDir dir;
  std::vector<TEntry> entries = GoodPacket();
  for (int i = 0; i < 12; ++i) {
    // The leading number keeps the chains apart, so no folder is shared. Each has 31 folders, the
    // number and 30 times "d", which is still within the 32 allowed.
    std::string deep = std::to_string(i);
    for (int level = 0; level < 30; ++level) deep += "/d";
    entries.push_back({deep + "/x", ""});
  }
  const std::string archive = dir.File("folders.tar.gz");
  WriteArchive(archive, TFormat::TarGz, entries);
  TUnpackedPacket unpacked;
  TUnpackLimits limits;
  limits.MaxEntries = 100;
  const TResult result = UnpackPacket(archive, dir.File("packets"), unpacked, limits);
  ASSERT_TRUE(result.Failed());
  EXPECT_NE(result.Problem().Text.find("more than 100 entries (files and folders)"), std::string::npos)
      << result.Problem().Text;
  EXPECT_TRUE(Listing(dir.File("packets")).empty());
  // 12 chains of 31 folders and 1 file, plus the 2 files of the packet, make 386, so 400 is enough
  // and the same archive now unpacks.
  limits.MaxEntries = 400;
  EXPECT_TRUE(UnpackPacket(archive, dir.File("packets"), unpacked, limits).Ok());
}

TEST(ZippedPacket, RefusesADamagedArchiveAndABomb) {
  test::TTempDir dir;
  const std::string packets = dir.File("packets");
  std::vector<TEntry> large = GoodPacket();
  std::string body;
  // The changing numbers keep the text from compressing to almost nothing, so that half of the
  // archive is still a real part of its data.
  for (int i = 0; body.size() < 200000; ++i) body += "line " + std::to_string(i * 7919) + "\n";
  large.push_back({"0000002.MSG", body});
  const std::string zip = dir.File("cut.zip");
  const std::string tgz = dir.File("cut.tgz");
  WriteArchive(zip, TFormat::Zip, large);
  WriteArchive(tgz, TFormat::TarGz, large);
  const std::string bomb = dir.File("bomb.tar.gz");
  // 64 MiB of zeros compress about 1000 times; the 4 GiB limit is not needed.
  WriteDeclaredBomb(bomb, std::size_t{64} << 20);
  // A zip loses its central directory, which stands at the end; the tar.gz breaks off inside the
  // compressed stream.
  fs::resize_file(zip, fs::file_size(zip) / 2);
  fs::resize_file(tgz, fs::file_size(tgz) / 2);
  test::WriteFile(dir.File("text.zip"), "AREAS\tnot an archive\n");

  const struct {
    const char* Name;
    std::string Archive;
    const char* Problem;
  } kCases[] = {
      {"zip cut in half", zip, "damaged"},
      {"tar.gz cut in half", tgz, "damaged"},
      {"not an archive", dir.File("text.zip"), "not a zip or tar.gz"},
      {"one entry declaring 100 GiB", bomb, "\"big.MSG\" would unpack to more than"},
      {"missing archive", dir.File("missing.zip"), "missing.zip"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    TUnpackedPacket unpacked;
    const TResult result = UnpackPacket(row.Archive, packets, unpacked);
    if (result.Ok()) {
      ADD_FAILURE() << "unpacked into " << unpacked.Folder;
      continue;
    }
    EXPECT_NE(result.Problem().Describe().find(row.Problem), std::string::npos) << result.Problem().Describe();
    EXPECT_EQ(Listing(packets), std::vector<std::string>{});
  }
}

TEST(ZippedPacket, EachUnpackGetsANewFolderAndAFullDiskLeavesNone) {
  test::TTempDir dir;
  const std::string packets = dir.File("packets");
  const std::string archive = dir.File("news.tgz");
  std::vector<TEntry> entries = GoodPacket();
  entries.push_back({"0000002.MSG", std::string(300000, 'x')});
  WriteArchive(archive, TFormat::TarGz, entries);

  TUnpackedPacket first;
  TUnpackedPacket second;
  ASSERT_TRUE(UnpackPacket(archive, packets, first).Ok());
  ASSERT_TRUE(UnpackPacket(archive, packets, second).Ok());
  EXPECT_NE(first.Folder, second.Folder);
  EXPECT_EQ(test::ReadFile(second.Folder + "/0000002.MSG").size(), 300000u);
  EXPECT_EQ(Listing(packets).size(), 2u);

  // A disk that fills part-way: the file-size limit in a child process.
  test::TRunOptions limited;
  limited.FileSizeLimit = 100000;
  const test::TProgramRun child = test::RunInChild(
      [&] {
        // Writing past the limit raises SIGXFSZ, which ends a process by default; ignored, the
        // write fails with an error that the unpacking can report.
        IgnoreFileSizeSignal();
        TUnpackedPacket unpacked;
        // Turned round: the child exits with 0 when the unpacking failed as it should.
        return UnpackPacket(archive, packets, unpacked).Failed() ? 0 : 1;
      },
      limited);
  EXPECT_TRUE(child.Signal == 0 && child.Status == 0) << child.Status << " " << child.Signal;
  EXPECT_EQ(Listing(packets).size(), 2u);
}

// A zip whose central directory lists its first entry twice: the reader
// would step over the repeat unseen; the count that does not match is told.
TEST(ZippedPacket, ACentralDirectoryThatRepeatsAnEntryIsRefused) {
  test::TTempDir dir;
  const std::string zip = dir.File("repeats.zip");
  WriteArchive(zip, TFormat::Zip, GoodPacket());
  std::string bytes = test::ReadFile(zip);
  // Reads a little-endian number of `width` bytes, starting at the highest: the bytes 02 01 give 1
  // and then 1 << 8 | 2 = 258. It refers to `bytes` itself, so it sees the later insertion.
  const auto le = [&](std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  const auto put16 = [&](std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
  };
  // The end record is searched from the back, where it stands; its fields at 12 and 16 give the
  // size and the offset of the central directory.
  const std::size_t end = bytes.rfind(std::string_view("PK\x05\x06", 4));
  ASSERT_NE(end, std::string::npos);
  const std::uint32_t directory = le(end + 16, 4);
  const std::uint32_t directorySize = le(end + 12, 4);
  ASSERT_EQ(bytes.compare(directory, 4, std::string_view("PK\x01\x02", 4)), 0);
  // A directory record is 46 fixed bytes followed by the name, an extra field and a comment, whose
  // lengths stand at 28, 30 and 32.
  const std::size_t record = 46 + le(directory + 28, 2) + le(directory + 30, 2) + le(directory + 32, 2);
  const std::string first = bytes.substr(directory, record);
  // The copy goes behind the last record, so the offset of the directory stays right and only the
  // end record moves, by the length of the copy.
  bytes.insert(directory + directorySize, first);
  const std::size_t moved = end + record;
  // The end record holds the number of entries twice, for this disk and in total. Both go from 2
  // to 3, or the copy would not be announced.
  put16(moved + 8, le(moved + 8, 2) + 1);
  put16(moved + 10, le(moved + 10, 2) + 1);
  const std::uint32_t grown = directorySize + static_cast<std::uint32_t>(record);
  for (int i = 0; i < 4; ++i) bytes[moved + 12 + i] = static_cast<char>((grown >> (8 * i)) & 0xff);
  test::WriteFile(zip, bytes);

  TUnpackedPacket unpacked;
  const TResult result = UnpackPacket(zip, dir.File("packets"), unpacked);
  ASSERT_TRUE(result.Failed());
  EXPECT_EQ(result.Problem().Kind, TProblemKind::Refused);
  EXPECT_NE(result.Problem().Text.find("central directory lists 3 entries, but 2 could be read"), std::string::npos)
      << result.Problem().Text;
  EXPECT_TRUE(Listing(dir.File("packets")).empty());
}

// The unpacking tells how far it has read and stops when asked, leaving
// nothing behind.
TEST(ZippedPacket, ProgressIsToldAndCancelLeavesNothing) {
  test::TTempDir dir;
  const std::string archive = dir.File("news.tgz");
  std::vector<TEntry> entries = GoodPacket();
  for (int i = 0; i < 20; ++i) entries.push_back({"big" + std::to_string(i) + ".MSG", std::string(200000, 'x')});
  WriteArchive(archive, TFormat::TarGz, entries);
  const std::uint64_t size = FileSize(archive).value_or(0);
  TUnpackedPacket unpacked;
  std::uint64_t lastRead = 0;
  int calls = 0;
  TUnpackWatch watch;
  watch.Progress = [&](std::uint64_t read, std::uint64_t total) {
    EXPECT_EQ(total, size);
    EXPECT_GE(read, lastRead);
    lastRead = read;
    ++calls;
  };
  ASSERT_TRUE(UnpackPacket(archive, dir.File("packets"), unpacked, {}, watch).Ok());
  EXPECT_GT(calls, 20);
  EXPECT_EQ(lastRead, size);

  TCancelFlag cancel;
  watch.Cancel = &cancel;
  watch.Progress = [&](std::uint64_t read, std::uint64_t) {
    // Asked from within the progress call, so the unpacking is stopped part-way and not before it
    // starts.
    if (read > size / 2) cancel.Cancel();
  };
  const TResult cancelled = UnpackPacket(archive, dir.File("cancelled"), unpacked, {}, watch);
  ASSERT_TRUE(cancelled.Failed());
  EXPECT_EQ(cancelled.Problem().Kind, TProblemKind::Cancelled);
  EXPECT_TRUE(Listing(dir.File("cancelled")).empty());
}

// Under an address-space limit that leaves little room, unpacking either
// works or ends with a message, never a crash, and leaves no partial folder.
TEST(ZippedPacket, AnAddressSpaceLimitEndsWithAMessageAndLeavesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any small limit allows";
#else
  test::TTempDir dir;
  const std::string archive = dir.File("news.tgz");
  std::vector<TEntry> entries = GoodPacket();
  for (int i = 0; i < 300; ++i) entries.push_back({"d/" + std::string(200, 'n') + std::to_string(i), "x"});
  WriteArchive(archive, TFormat::TarGz, entries);
  const std::string packets = dir.File("packets");
  int refused = 0;
  for (const std::uint64_t room : {std::uint64_t{0}, std::uint64_t{64} << 10, std::uint64_t{512} << 10,
                                   std::uint64_t{2} << 20, std::uint64_t{8} << 20}) {
    SCOPED_TRACE("room " + std::to_string(room));
    // 0 means unpacked, 1 refused with a message, 2 refused without one and 3 that the limit could
    // not be set; only 0 and 1 are accepted below.
    const test::TProgramRun child = test::RunInChild([&] {
      // The limit is what the child has mapped now and a little more.
      std::ifstream statm("/proc/self/statm");
      std::uint64_t pages = 0;
      // The first number in statm is the size of the whole mapped address space in pages, so it is
      // multiplied by the page size.
      statm >> pages;
      const rlimit limit{pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room, RLIM_INFINITY};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
      TUnpackedPacket unpacked;
      const TResult result = UnpackPacket(archive, packets, unpacked);
      if (result.Ok()) return 0;
      return result.Problem().Text.empty() ? 2 : 1;
    });
    ASSERT_EQ(child.Signal, 0);
    ASSERT_TRUE(child.Status == 0 || child.Status == 1) << child.Status << child.Err;
    if (child.Status == 1) ++refused;
    for (const std::string& name : Listing(packets)) {
      EXPECT_FALSE(name.starts_with(".unpacking-")) << "a partial folder is left";
      if (!name.starts_with(".unpacking-")) fs::remove_all(packets + "/" + name);
    }
  }
  // Without this the test could pass with every unpack succeeding and the limit never felt.
  EXPECT_GT(refused, 0) << "no limit was tight enough to be met";
#endif
}

TEST(ZippedPacket, KnowsItsNames) {
  // Letter case is ignored and only the end of the whole path counts, so "/x.zip/AREAS" is no
  // archive name. ".tar" or ".gz" alone is not enough, nor is "zip" without its dot.
  for (const char* name : {"a.zip", "/x/news.TAR.GZ", "b.tgz", "c.Zip"}) EXPECT_TRUE(IsZippedPacketName(name)) << name;
  for (const char* name : {"AREAS", "a.tar", "a.gz", "zip", "/x.zip/AREAS"}) {
    EXPECT_FALSE(IsZippedPacketName(name)) << name;
  }
}

}  // namespace
}  // namespace tolvane
