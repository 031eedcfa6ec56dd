// The one reader of message files, areas files and folders: whole lines of
// any length out of a large read() buffer, positions as 64-bit file offsets,
// and a bulk line counter for the indexer's hot loop.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// What Open says of a FIFO, a device or a directory.
inline constexpr std::string_view kNotARegularFile = "not a regular file";

class TReadAhead;

class TLineReader {
 public:
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  // How the file will be read. Sequential: from one place to the end, as
  // the indexer reads a message file; a helper thread then reads the next
  // bytes while the caller works through the buffered ones, so the pass
  // costs the longer of the two rather than both.
  enum class TAccess { Random, Sequential };

  static constexpr std::size_t kDefaultBufferSize = 1 << 20;

  explicit TLineReader(std::size_t bufferSize = kDefaultBufferSize, TAccess access = TAccess::Random);
  ~TLineReader();
  TLineReader(const TLineReader&) = delete;
  TLineReader& operator=(const TLineReader&) = delete;

  TResult Open(const std::string& path);
  [[nodiscard]] const std::string& Path() const { return Path_; }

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


  // Copies up to `count` raw bytes; returns how many were copied.
  std::size_t ReadBytes(char* out, std::size_t count);

  // Skips lines from the current position (which must be a line start) up
  // to the first line that begins with `separator` (never, when it is
  // empty), the end of the file, or `limit` bytes. Returns the number of
  // lines skipped; a last line without a line feed counts. The separator
  // line itself is left unread.
  std::uint64_t SkipLinesUntil(std::string_view separator, std::uint64_t limit = kNoLimit);

  // Failed at the first read error met; reading stops at it as at the end.
  [[nodiscard]] const TResult& Error() const { return Error_; }

 private:
  struct TFreeBuffer {
    void operator()(char* buffer) const;
  };
  using TBuffer = std::unique_ptr<char[], TFreeBuffer>;

  // Reads more bytes behind the unread ones; false when nothing more came.
  bool Fill();
  // Fill() while reading ahead: takes the bytes the helper read.
  bool FillAhead();
  // Sets the helper reading the file from `offset` into the spare buffer.
  void StartAhead(std::uint64_t offset);
  // Moves the unread bytes to the front, to the place that agrees with
  // their file offset, and makes room behind them for `room` more bytes.
  void MakeRoom(std::size_t room);
  // The outcome of a read of `n` bytes (or of -errno); false at the end.
  bool TakeRead(long n);
  // Lets the helper's read run out and forgets it.
  void DropReadAhead();
  [[nodiscard]] std::size_t Available() const { return End_ - Begin_; }

  int Fd_ = -1;
  std::string Path_;
  TBuffer Buffer_;
  std::size_t Capacity_ = 0;
  std::size_t Valid_ = 0;              // first byte in Buffer_ that holds file bytes
  std::size_t Begin_ = 0;              // first unread byte in Buffer_
  std::size_t End_ = 0;                // one past the last buffered byte
  std::uint64_t BufferOffset_ = 0;     // file offset of Buffer_[0]
  bool AtEnd_ = false;                 // the file has no more bytes after End_
  TResult Error_;

  // Reading ahead: the helper reads into the spare buffer, at SpareAt_,
  // the bytes from file offset AheadOffset_ on; a fill then swaps buffers.
  TAccess Access_;
  std::unique_ptr<TReadAhead> Ahead_;
  TBuffer Spare_;
  std::size_t SpareCapacity_ = 0;
  std::size_t SpareAt_ = 0;
  std::uint64_t AheadOffset_ = 0;
  bool AheadPending_ = false;
};

}  // namespace tolvane
