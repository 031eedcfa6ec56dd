// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking a zipped packet with libarchive, which stays inside this file:
// every entry is checked before anything of it is written, files are made
// only with O_EXCL and O_NOFOLLOW in folders this code made, and no link is
// ever made, so nothing can reach outside the new folder.
#include "packet/zipped_packet.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "packet/packet_path.h"

namespace tolvane {
namespace {

constexpr std::string_view kArchiveSuffixes[] = {".zip", ".tar.gz", ".tgz"};
constexpr std::size_t kReadBlock = 64 * 1024;
// Room for a readable folder name; the time and a counter follow it.
constexpr std::size_t kMaxBaseName = 100;
constexpr int kMaxNameTries = 1000;
// No packet needs more: names deeper or longer than these are refused, so
// an archive cannot make folders without end.
constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxNameBytes = 1024;
constexpr std::size_t kMaxPartBytes = 255;

// Text from the archive as a message shows it: control characters as \xHH,
// a long text cut.
std::string Escaped(std::string_view name) {
  constexpr std::size_t kMaxShown = 200;
  std::string shown;
  for (const char c : name.substr(0, kMaxShown)) {
    if (IsAsciiControl(c)) {
      constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  if (name.size() > kMaxShown) shown += "...";
  return shown;
}

// An entry name in a message, escaped and in quotes.
std::string Shown(std::string_view name) { return "\"" + Escaped(name) + "\""; }

struct TArchiveFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
using TArchiveReader = std::unique_ptr<archive, TArchiveFree>;

// Removes a folder and everything in it unless Keep() was called: the
// temporary folder of an unpack that did not finish. It holds a reserve of
// memory that it gives back before removing, so an unpack that ran out of
// memory (an address-space limit) can still clear its folder away.
class TFolderGuard {
 public:
  // The reserve is taken first, so a folder is never made that its guard
  // could not take back.
  TFolderGuard() : Reserve_(new char[kReserve]) {}
  ~TFolderGuard() {
    if (Path_.empty()) return;
    Reserve_.reset();
    try {
      std::error_code ignored;
      std::filesystem::remove_all(Path_, ignored);
    } catch (const std::bad_alloc&) {
      // Nothing more can be done without memory; the folder is hidden.
    }
  }
  TFolderGuard(const TFolderGuard&) = delete;
  TFolderGuard& operator=(const TFolderGuard&) = delete;
  void Watch(std::string path) { Path_ = std::move(path); }
  void Keep() { Path_.clear(); }

 private:
  static constexpr std::size_t kReserve = 1 << 20;
  std::string Path_;
  std::unique_ptr<char[]> Reserve_;
};

// The archive's file name without its suffix, as the start of a folder
// name: control characters and a leading dot become "_", and a long name
// is cut on a UTF-8 character boundary.
std::string FolderBaseName(const std::string& archivePath) {
  std::string name = FileNamePart(archivePath);
  for (const std::string_view suffix : kArchiveSuffixes) {
    if (EndsWithIgnoringAsciiCase(name, suffix)) {
      name.resize(name.size() - suffix.size());
      break;
    }
  }
  if (name.size() > kMaxBaseName) {
    std::size_t cut = kMaxBaseName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  for (char& c : name) {
    if (IsAsciiControl(c)) c = '_';
  }
  if (name.empty() || name.front() == '.') name.insert(0, "_");
  return name;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

TProblem OutOfMemory(const std::string& archivePath) {
  return MakeProblem(TProblemKind::OutOfMemory, archivePath, 0,
                     TOLVANE_PROBLEM_TEXT(
                         "Problem", "There is not enough memory to unpack the zipped packet; nothing of it was kept."));
}

// Reads an archive's entries into `root`, checking each one first.
class TUnpacker {
 public:
  TUnpacker(const std::string& archivePath, std::string rootPath, TDescriptor root, std::uint64_t byteLimit,
            std::uint64_t entryLimit, std::uint64_t archiveSize, const TUnpackWatch& watch)
      : ArchivePath_(archivePath),
        RootPath_(std::move(rootPath)),
        Root_(std::move(root)),
        ByteLimit_(byteLimit),
        EntryLimit_(entryLimit),
        ArchiveSize_(archiveSize),
        Watch_(watch) {}

  // The entries the archive gave, folders made on the way not counted.
  [[nodiscard]] std::uint64_t ArchiveEntries() const { return ArchiveEntries_; }

  TResult Run(archive* reader) {
    for (;;) {
      if (TResult going = GoOn(reader); going.Failed()) return going;
      archive_entry* entry = nullptr;
      const int status = archive_read_next_header(reader, &entry);
      if (status == ARCHIVE_EOF) return {};
      if (status < ARCHIVE_WARN) return Damaged(reader);
      ++ArchiveEntries_;
      if (++Entries_ > EntryLimit_) return TooManyEntries();
      if (TResult done = Entry(reader, entry); done.Failed()) return done;
    }
  }

 private:
  TResult Refused(const TProblemText& why) const {
    return MakeProblem(TProblemKind::Refused, ArchivePath_, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet is refused: %1"), why});
  }
  TResult RefusedEntry(std::string_view name, const TProblemText& why) const {
    return Refused(TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "the entry %1 %2"), Shown(name), why));
  }
  TResult Damaged(archive* reader) const {
    if (archive_errno(reader) == ENOMEM) return OutOfMemory(ArchivePath_);
    const char* error = archive_error_string(reader);
    return MakeProblem(
        TProblemKind::BadFormat, ArchivePath_, 0,
        error != nullptr
            ? TProblemText(TOLVANE_PROBLEM_TEXT("Problem",
                                                "The zipped packet is damaged or is not a zip or tar.gz archive: %1."),
                           Escaped(error))
            : TProblemText(
                  TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet is damaged or is not a zip or tar.gz archive.")));
  }
  TResult CannotWrite(const std::string& path, int error) const {
    return MakeProblem(
        TProblemKind::CannotWrite, path, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet could not be unpacked: %1"), SystemErrorText(error)});
  }

  TResult Entry(archive* reader, archive_entry* entry) {
    // libarchive hands names over as C strings, so a name holding a NUL
    // arrives cut at it, and that shorter name is checked like any other.
    // The UTF-8 form first: the locale's form is missing under LANG=C for
    // any name beyond ASCII; raw bytes when neither converts.
    const char* rawName = archive_entry_pathname_utf8(entry);
    if (rawName == nullptr) rawName = archive_entry_pathname(entry);
    if (rawName == nullptr) {
      return Refused(TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "entry number %1 has no name that can be read."),
                                  std::to_string(Entries_)));
    }
    const std::string_view name(rawName);
    if (std::any_of(name.begin(), name.end(), IsAsciiControl))
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "holds a control character.")));
    if (name.front() == kPathSeparator)
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "has an absolute name.")));
    if (name.size() > kMaxNameBytes) {
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "has a name longer than %1 bytes."),
                                             std::to_string(kMaxNameBytes)));
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= name.size();) {
      const std::size_t end = std::min(name.find(kPathSeparator, start), name.size());
      const std::string_view part = name.substr(start, end - start);
      if (part == "..")
        return RefusedEntry(name,
                            TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "climbs out of its folder with \"..\".")));
      if (part.size() > kMaxPartBytes) {
        return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "has a part longer than %1 bytes."),
                                               std::to_string(kMaxPartBytes)));
      }
      if (!part.empty() && part != ".") parts.push_back(part);
      start = end + 1;
    }
    if (parts.size() > kMaxDepth) {
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "lies more than %1 folders deep."),
                                             std::to_string(kMaxDepth)));
    }

    const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_filetype(entry) == AE_IFLNK) {
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "is a link.")));
    }
    if (!isFolder && archive_entry_filetype(entry) != AE_IFREG) {
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "is neither a file nor a folder.")));
    }
    if (parts.empty()) {
      if (isFolder) return {};  // "./": the top folder itself
      return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "has no file name.")));
    }

    // Each folder on the way is made (or entered) relative to the one
    // above it, so no path grows past what the system takes; a folder made
    // counts against the entry limit like an entry, and each name made is
    // kept once, by its letter-case-folded form, against clashes.
    TDescriptor parent(::dup(Root_.Get()));
    if (!parent.IsOpen()) return CannotWrite(RootPath_, errno);
    std::string relative;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) relative += kPathSeparator;
      relative += parts[i];
      const bool isLast = i + 1 == parts.size();
      const auto [seen, added] = Spellings_.emplace(AsciiLowered(relative), relative);
      if (!added && seen->second != relative) {
        return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "differs only in letter case from %1."),
                                               Shown(seen->second)));
      }
      if (isLast && !isFolder) {
        if (!added)
          return RefusedEntry(name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "is in the archive twice.")));
        return WriteFile(reader, name, parent.Get(), std::string(parts[i]), relative);
      }
      const std::string part(parts[i]);
      if (added) {
        // An entry that is this folder was counted when it was read.
        if (!isLast && ++Entries_ > EntryLimit_) return TooManyEntries();
        if (::mkdirat(parent.Get(), part.c_str(), 0700) != 0 && errno != EEXIST) {
          return CannotWrite(JoinPath(RootPath_, relative), errno);
        }
      }
      TDescriptor next(::openat(parent.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!next.IsOpen()) return CannotWrite(JoinPath(RootPath_, relative), errno);
      parent = std::move(next);
    }
    return {};
  }

  // Tells how far the reading has come, and stops when asked to.
  TResult GoOn(archive* reader) const {
    if (IsCancelled(Watch_.Cancel)) {
      return MakeProblem(TProblemKind::Cancelled, ArchivePath_, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "The unpacking was cancelled; nothing was kept."));
    }
    if (Watch_.Progress) {
      Watch_.Progress(static_cast<std::uint64_t>(std::max<la_int64_t>(archive_filter_bytes(reader, -1), 0)),
                      ArchiveSize_);
    }
    return {};
  }

  TResult TooManyEntries() const {
    return Refused(TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "it holds more than %1 entries (files and folders)."),
                                std::to_string(EntryLimit_)));
  }

  TResult WriteFile(archive* reader, std::string_view name, int folder, const std::string& part,
                    const std::string& relative) {
    const std::string path = JoinPath(RootPath_, relative);
    TDescriptor fd(::openat(folder, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) {
      // A name not seen before that the file system takes for one made
      // already: the same name in another Unicode spelling (NFC, NFD).
      if (errno == EEXIST)
        return RefusedEntry(
            name, TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "is in the archive twice, spelled two ways.")));
      return CannotWrite(path, errno);
    }
    TResult written = WriteData(reader, name, path, fd.Get());
    if (const int error = fd.Close(); error != 0 && written.Ok()) written = CannotWrite(path, error);
    return written;
  }

  TResult WriteData(archive* reader, std::string_view name, const std::string& path, int fd) {
    std::int64_t position = 0;
    for (;;) {
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      if (TResult going = GoOn(reader); going.Failed()) return going;
      const int status = archive_read_data_block(reader, &block, &size, &offset);
      if (status == ARCHIVE_EOF) break;
      if (status < ARCHIVE_WARN || offset < position) return Damaged(reader);
      // Holes of a sparse entry count as written: the file is that long.
      const auto added = static_cast<std::uint64_t>(offset - position) + size;
      if (added > ByteLimit_ - Written_) {
        return RefusedEntry(
            name,
            TProblemText(
                TOLVANE_PROBLEM_TEXT(
                    "Problem", "would unpack to more than %1 bytes in all, far more than a packet of this size holds."),
                std::to_string(ByteLimit_)));
      }
      Written_ += added;
      const char* bytes = static_cast<const char*>(block);
      while (size > 0) {
        const ssize_t put = ::pwrite(fd, bytes, size, offset);
        if (put < 0) {
          if (errno == EINTR) continue;
          return CannotWrite(path, errno);
        }
        bytes += put;
        size -= static_cast<std::size_t>(put);
        offset += put;
      }
      position = offset;
    }
    if (::ftruncate(fd, position) != 0) return CannotWrite(path, errno);
    return {};
  }

  const std::string& ArchivePath_;
  std::string RootPath_;
  TDescriptor Root_;  // the folder unpacked into
  std::uint64_t ByteLimit_;
  std::uint64_t EntryLimit_;
  std::uint64_t ArchiveSize_;
  const TUnpackWatch& Watch_;
  std::uint64_t Written_ = 0;
  std::uint64_t Entries_ = 0;         // entries and the folders made for them
  std::uint64_t ArchiveEntries_ = 0;  // entries as the archive gave them
  // Each name unpacked so far, by its letter-case-folded form.
  std::unordered_map<std::string, std::string> Spellings_;
};

// The number of entries the end record of a zip archive's central
// directory gives, or nothing when there is no end record to be found or it
// defers to a Zip64 one.
std::optional<std::uint64_t> ZipDirectoryCount(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < 22) return std::nullopt;
  // The end record is 22 bytes and a comment of at most 65535.
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const std::uint64_t tail = std::min<std::uint64_t>(size, 22 + 65535);
  std::string bytes(static_cast<std::size_t>(tail), '\0');
  if (ReadAt(fd, bytes.data(), bytes.size(), size - tail) != static_cast<std::int64_t>(tail)) return std::nullopt;
  const std::size_t end = bytes.rfind(std::string_view("PK\x05\x06", 4));
  if (end == std::string::npos || end + 22 > bytes.size()) return std::nullopt;
  const auto at = [&](std::size_t offset) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[end + offset])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[end + offset + 1])) << 8;
  };
  const unsigned total = at(10);
  if (total == 0xFFFF) return std::nullopt;
  return total;
}

// The areas file at the top of `root`, else in the first folder below it
// (by name) that holds one; "" when there is none.
std::string FindAreasFile(const std::string& root) {
  if (std::string top = FindAreasFileIn(root); !top.empty()) return top;
  std::vector<std::string> names;
  (void)ListDirectory(root, names);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string folder = JoinPath(root, name);
    if (!IsDirectory(folder)) continue;
    if (std::string found = FindAreasFileIn(folder); !found.empty()) return found;
  }
  return {};
}

}  // namespace

bool IsZippedPacketName(std::string_view path) {
  return std::any_of(std::begin(kArchiveSuffixes), std::end(kArchiveSuffixes),
                     [&](std::string_view suffix) { return EndsWithIgnoringAsciiCase(path, suffix); });
}

namespace {

TResult UnpackPacketInto(const std::string& archivePath, const std::string& packetsDir, TUnpackedPacket& unpacked,
                         const TUnpackLimits& limits, const TUnpackWatch& watch) {
  // The reader reads the descriptor but never closes it: `file` does, after
  // the reader is gone.
  const TResultOf<TDescriptor> file = OpenRegularFile(archivePath, O_RDONLY | O_CLOEXEC,
                                                      TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the zipped packet"));
  if (file.Failed()) return file.Problem();
  const int fd = file.Value().Get();
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    return MakeProblem(TProblemKind::CannotRead, archivePath, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the zipped packet: %1"), SystemErrorText(error)});
  }
  TArchiveReader reader(archive_read_new());
  if (!reader) {
    return MakeProblem(TProblemKind::OutOfMemory, archivePath, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to read the zipped packet."));
  }
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_zip(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  if (archive_read_open_fd(reader.get(), fd, kReadBlock) != ARCHIVE_OK) {
    const char* error = archive_error_string(reader.get());
    return MakeProblem(
        TProblemKind::BadFormat, archivePath, 0,
        error != nullptr ? TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The file is not a zip or tar.gz archive: %1."),
                                        Escaped(error))
                         : TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The file is not a zip or tar.gz archive.")));
  }

  if (TResult made =
          MakeDirectories(packetsDir, TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the folder for zipped packets"));
      made.Failed())
    return made;
  TFolderGuard guard;
  std::string partial = JoinPath(packetsDir, ".unpacking-XXXXXX");
  if (::mkdtemp(partial.data()) == nullptr) {
    return MakeProblem(
        TProblemKind::CannotWrite, packetsDir, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "Cannot make a folder for the zipped packet: %1"), SystemErrorText(errno)});
  }
  guard.Watch(partial);

  const auto archiveSize = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 1));
  const std::uint64_t byteLimit =
      archiveSize > limits.MaxBytes / limits.MaxRatio ? limits.MaxBytes : archiveSize * limits.MaxRatio;
  TDescriptor root(::open(partial.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.IsOpen()) {
    return MakeProblem(
        TProblemKind::CannotWrite, partial, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the folder for the zipped packet: %1"), SystemErrorText(errno)});
  }
  TUnpacker unpacker(archivePath, partial, std::move(root), byteLimit, limits.MaxEntries,
                     static_cast<std::uint64_t>(info.st_size), watch);
  try {
    if (TResult read = unpacker.Run(reader.get()); read.Failed()) return read;
  } catch (const std::bad_alloc&) {
    return OutOfMemory(archivePath);
  }
  const bool zip = (archive_format(reader.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
  reader.reset();
  // The reader steps over central-directory records that repeat an entry;
  // what it gave must be what the directory lists, or files went unseen.
  if (const std::optional<std::uint64_t> listed = zip ? ZipDirectoryCount(fd) : std::nullopt;
      listed && *listed != unpacker.ArchiveEntries()) {
    return MakeProblem(TProblemKind::Refused, archivePath, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem",
                                             "The zipped packet is refused: its central directory lists %1 entries, "
                                             "but %2 could be read (entries repeated or missing)."),
                        std::to_string(*listed), std::to_string(unpacker.ArchiveEntries())});
  }

  // Written data that the disk could not take shows here at the latest.
  if (const TDescriptor folder(::open(partial.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      !folder.IsOpen() || ::syncfs(folder.Get()) != 0) {
    return MakeProblem(
        TProblemKind::CannotWrite, partial, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet could not be unpacked: %1"), SystemErrorText(errno)});
  }

  const std::string areas = FindAreasFile(partial);
  if (areas.empty()) {
    return MakeProblem(
        TProblemKind::Refused, archivePath, 0,
        TOLVANE_PROBLEM_TEXT(
            "Problem",
            "The zipped packet is refused: it holds no areas file (AREAS) at its top or in a folder just below it."));
  }

  const std::string base = JoinPath(packetsDir, FolderBaseName(archivePath) + "-" + LocalTimeStamp());
  for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
    const std::string folder = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // Never over an old folder, even an empty one, which rename() would replace.
    if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0) {
      guard.Keep();
      unpacked.Folder = folder;
      unpacked.AreasFile = JoinPath(folder, areas.substr(partial.size() + 1));
      return {};
    }
    if (errno != EEXIST) {
      return MakeProblem(
          TProblemKind::CannotWrite, folder, 0,
          {TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet could not be put in place: %1"), SystemErrorText(errno)});
    }
  }
  return MakeProblem(TProblemKind::CannotWrite, base, 0,
                     TOLVANE_PROBLEM_TEXT("Problem", "The zipped packet could not be given a folder of its own."));
}

}  // namespace

TResult UnpackPacket(const std::string& archivePath, const std::string& packetsDir, TUnpackedPacket& unpacked,
                     const TUnpackLimits& limits, const TUnpackWatch& watch) {
  // Under an address-space limit any step may find no memory: the partial
  // folder goes as the stack unwinds, and the user is told.
  try {
    return UnpackPacketInto(archivePath, packetsDir, unpacked, limits, watch);
  } catch (const std::bad_alloc&) {
    return OutOfMemory(archivePath);
  }
}

}  // namespace tolvane
