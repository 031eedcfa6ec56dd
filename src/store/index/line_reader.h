// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of message files, areas files and folders: whole lines of
// any length out of a large read() buffer (or, for the indexer, out of the
// file mapped in place), positions as 64-bit file offsets, and a bulk line
// counter for the indexer's hot loop.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "common/problem.h"

namespace tolvane {

class TMappedFile;

// What Open says of a FIFO, a device or a directory.
inline constexpr TProblemWording kNotARegularFile = TOLVANE_PROBLEM_TEXT("Problem", "not a regular file");

class TLineReader {
 public:
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  explicit TLineReader(std::size_t bufferSize = 1 << 20);
  ~TLineReader();
  TLineReader(const TLineReader&) = delete;
  TLineReader& operator=(const TLineReader&) = delete;

  // How Open reads the file.
  enum class TReading {
    Buffered,  // read() into the buffer, as far as the file goes when read
    // In place, mapped, when the file can be: no byte is copied, and the
    // bytes are those the file held when it was opened. A file cut shorter
    // while it is read ends the reading with a read error. What it buys
    // the indexer, measured against read(): a realistic 200 MB file indexed
    // 10-15% faster on one processor and 5-20% on two and six. Its cost is
    // the bus-error guard (TMappedFile) and the pages passed, given back as
    // reading goes on, without which the process would count the whole
    // file resident (about 3.8 KB an article of a realistic file, against
    // 0.2-1.3 KB); even so it peaks higher than read() on two processors
    // or more (about 1.5 times).
    Mapped,
  };

  TResult Open(const std::string& path, TReading reading = TReading::Buffered);
  // Opens the file `other` has open (not its path again, which may name
  // another file by now), at its start, reading as `reading` says: readers
  // of pieces of one file each read the very file opened first. Reads are
  // made at the reader's own offsets, so the readers do not share one.
  TResult OpenSame(const TLineReader& other, TReading reading = TReading::Buffered);
  // The size of the open file now (fstat); nothing when none is open or it
  // cannot be asked.
  [[nodiscard]] std::optional<std::uint64_t> FileSizeNow() const;
  [[nodiscard]] const std::string& Path() const { return Path_; }
  // The open file, for a look at what it is; -1 when none is open.
  [[nodiscard]] int Descriptor() const { return File_.Get(); }

  // Offset in the file of the next byte to be read.
  [[nodiscard]] std::uint64_t Position() const { return BufferOffset_ + Begin_; }
  // Moves to `offset`; a move inside the buffered bytes reads nothing again.
  [[nodiscard]] bool Seek(std::uint64_t offset);

  // The next line: its bytes up to and including the line feed, or up to the
  // end of the file, or `limit` bytes, whichever comes first. False when
  // nothing is left. The view stays valid until the next call that reads.
  bool NextLine(std::string_view& line, std::uint64_t limit = kNoLimit);

  // The buffered bytes from the next unread one on: at least `wanted` of
  // them unless the file ends first (the buffer grows when it must).
  // Nothing is consumed; the view stays valid until the next call that
  // reads.
  std::string_view Peek(std::size_t wanted);
  // Consumes `count` of the bytes the last Peek showed.
  void Skip(std::size_t count) { Begin_ += count; }

  // Has the processor fetch up to `length` bytes of the file from `offset`
  // into its cache ahead of their reading, when the file is read in place
  // (a selection read in the list's order, here and there in the file, is
  // foreseen by no hardware prefetcher); nothing otherwise.
  void Prefetch(std::uint64_t offset, std::uint64_t length) const;

  // Copies up to `count` raw bytes; returns how many were copied.
  std::size_t ReadBytes(char* out, std::size_t count);

  // Skips lines from the current position (which must be a line start) up
  // to the first line that begins with `separator` (never, when it is
  // empty), the end of the file, or `limit` bytes. Returns the number of
  // lines skipped; a last line without a line feed counts. The separator
  // line itself is left unread.
  std::uint64_t SkipLinesUntil(std::string_view separator, std::uint64_t limit = kNoLimit);

  // Skips the rest of the line the reader stands in, its line feed
  // included, without holding it: a line of any length costs no memory.
  // Returns the bytes skipped.
  std::uint64_t SkipLine();

  // Failed at the first read error met; reading stops at it as at the end.
  [[nodiscard]] const TResult& Error() const;
  // Whether the file, read in place, lost bytes while it was read: it was
  // cut shorter, or the disk failed. Error() then tells it too; reading it
  // again through the buffer gives the file as it is now.
  [[nodiscard]] bool WasCut() const;

 private:
  // Reads more bytes behind the unread ones; false when nothing more came.
  bool Fill();
  // Starts reading the open file File_ from its start.
  void StartReading(TReading reading);
  [[nodiscard]] std::size_t Available() const { return End_ - Begin_; }
  // Reading in place: gives back the pages passed, and stops where the
  // reader stands once the file proved cut.
  void FollowMapping();

  struct TFreeBuffer {
    void operator()(char* buffer) const;
  };

  TDescriptor File_;
  std::string Path_;
  std::unique_ptr<char[], TFreeBuffer> Buffer_;
  std::unique_ptr<TMappedFile> Mapped_;
  const char* Bytes_ = nullptr;  // the buffer's bytes, or the mapped file's
  std::size_t Capacity_ = 0;
  std::size_t Valid_ = 0;           // first byte in Buffer_ that holds file bytes
  std::size_t Begin_ = 0;           // first unread byte in Buffer_
  std::size_t End_ = 0;             // one past the last buffered byte
  std::uint64_t BufferOffset_ = 0;  // file offset of Buffer_[0]
  bool AtEnd_ = false;              // the file has no more bytes after End_
  std::size_t Released_ = 0;        // mapped bytes before this are given back
  // The first read error; a cut mapped file is noted when it is asked for.
  mutable TResult Error_;
};

}  // namespace tolvane
