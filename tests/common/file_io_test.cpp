// SPDX-License-Identifier: GPL-3.0-or-later
// The writers under a file that takes only so many bytes: a piece larger
// than the write buffer goes out in its place, a failure anywhere is kept
// and reported, and an append file comes back to its old length unless it
// is committed whole. (TAppendFile has no Create or Finish to call: opening
// for appending and then truncating or closing without the roll-back does
// not compile.)
#include "common/file_io.h"
#include "common/append_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "byte_faults.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// Larger than any write buffer the writers keep.
const std::string kBigPiece = std::string(1 << 20, 'b') + "end\n";

// Compares file bytes that may hold the big piece, telling a difference by
// its size and place rather than by a megabyte of b's.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // The four-iterator form of mismatch stops at the end of the shorter string, so strings of
  // different length are fine: when one is the start of the other, the place told is the shorter
  // one's length.
  const auto [differs, _] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, first different at byte " << (differs - actual.begin());
}

// The 5-byte head is small enough to wait in the buffer, while the big piece of 1048580 bytes
// cannot fit there. The head has to reach the file before the big piece does, and the tail after
// it, or the bytes come out in the wrong order.
TEST(FileWriter, APieceLargerThanTheBufferGoesOutInItsPlace) {
  test::TTempDir dir;
  TFileWriter file;
  ASSERT_TRUE(file.Create(dir.File("f")).Ok());
  file.Write("head\n");
  file.Write(kBigPiece);
  file.Write("tail\n");
  EXPECT_TRUE(file.Finish().Ok());
  EXPECT_TRUE(SameBytes(test::ReadFile(dir.File("f")), "head\n" + kBigPiece + "tail\n"));
}

// Writes a head, the big piece and maybe a tail to a file that takes only
// `room` bytes.
void ExpectTheWriteToFail(std::uint64_t room, bool tail) {
  // The order matters here: the file is created before the limit starts, so only the writes and
  // Finish can meet it.
  test::TTempDir dir;
  TFileWriter file;
  ASSERT_TRUE(file.Create(dir.File("f")).Ok());
  TResult finished;
  {
    const test::TFileSizeLimit limit(room);
    file.Write("head\n");
    file.Write(kBigPiece);
    if (tail) file.Write("tail\n");
    // Finish belongs inside the limited block, because bytes still in the buffer may reach the
    // file only now. The calls to Write are not checked one by one: a failure in an earlier one
    // has to come out here.
    finished = file.Finish();
  }
  ASSERT_TRUE(finished.Failed());
  EXPECT_EQ(finished.Problem().Kind, TProblemKind::CannotWrite);
  EXPECT_EQ(finished.Problem().File, dir.File("f"));
  // EFBIG is the error a write gets at the file-size limit. The expected text is built from the
  // same number, so the test does not depend on the system's wording.
  EXPECT_EQ(finished.Problem().Text, "Cannot write the file: " + SystemErrorText(EFBIG));
}

TEST(FileWriter, AFileThatTakesOnlySoManyBytesFailsTheWrite) {
  struct TCase {
    const char* Name;
    std::uint64_t Room;
    bool Tail;
  };
  // The rooms count from the start of the file: 5 bytes are the head, and 5 + 524290 ends in the
  // middle of the big piece. In the last row the limit is 1048587 of 1048590 bytes, so two bytes
  // of the tail fit and three do not. Each row thus puts the failure in another place.
  for (const TCase& c : {TCase{"nothing fits", 0, false}, TCase{"the buffered head fits", 5, false},
                         TCase{"the big piece is cut", 5 + kBigPiece.size() / 2, false},
                         TCase{"the big piece is cut, a tail follows", 5 + kBigPiece.size() / 2, true},
                         TCase{"only the tail is cut", 5 + kBigPiece.size() + 2, true}}) {
    SCOPED_TRACE(c.Name);
    ExpectTheWriteToFail(c.Room, c.Tail);
  }
}

TEST(AppendFile, CommittedWholeOrBackToItsOldLength) {
  const std::string old = "From earlier\n\nold\n";
  // Drop calls neither Commit nor Rollback and leaves the entry to the destructor, which has to
  // take it back as well.
  enum class TEnd { Commit, Rollback, Drop };
  struct TCase {
    const char* Name;
    std::optional<std::uint64_t> Room;  // the most the file may hold
    TEnd End;
    // Whether the new entry is expected in the file afterwards. If not, the file must hold exactly
    // its old bytes.
    bool Kept;
  };
  // The old bytes, the 6 bytes of "small\n" and the big piece: 18 + 6 + 1048580 = 1048604. With
  // this limit the commit succeeds, and with 1048603 the whole entry has to go, not just its last
  // byte.
  const std::uint64_t whole = old.size() + 6 + kBigPiece.size();
  const std::vector<TCase> cases = {
      {"committed", std::nullopt, TEnd::Commit, true},
      {"committed with exactly the room it needs", whole, TEnd::Commit, true},
      {"rolled back", std::nullopt, TEnd::Rollback, false},
      {"dropped without a commit", std::nullopt, TEnd::Drop, false},
      {"no room after the old bytes", old.size(), TEnd::Commit, false},
      {"the big piece is cut", old.size() + 6 + kBigPiece.size() / 2, TEnd::Commit, false},
      {"one byte short", whole - 1, TEnd::Commit, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TTempDir dir;
    const std::string path = dir.File("folder");
    test::WriteFile(path, old);
    // Stays a default result, which counts as Ok, in the rows that never call Commit. The check
    // after the block relies on this.
    TResult committed;
    {
      TAppendFile folder;
      const TResult opened = folder.Open(
          path, TOLVANE_PROBLEM_TEXT("Problem",
                                     "The folder is in use: another program holds its lock. Nothing was written."));
      EXPECT_TRUE(opened.Ok());
      // Declared after the folder and so destroyed before it: the folder's destructor runs with
      // the limit already lifted. An empty optional means no limit at all.
      std::optional<test::TFileSizeLimit> limit;
      if (c.Room) limit.emplace(*c.Room);
      folder.Write("small\n");
      folder.Write(kBigPiece);
      if (c.End == TEnd::Commit) committed = folder.Commit(true);
      if (c.End == TEnd::Rollback) folder.Rollback();
    }
    // For Rollback and Drop the untouched default result makes the left side true, so the right
    // side is true as well. Only a row that commits without being kept expects a failure.
    EXPECT_EQ(committed.Ok(), c.Kept || c.End != TEnd::Commit);
    // Read after the block, when the folder object is gone, so that a roll-back done by the
    // destructor is seen too.
    EXPECT_TRUE(SameBytes(test::ReadFile(path), c.Kept ? old + "small\n" + kBigPiece : old));
  }
}

// The parent directory is missing, so the open cannot make the file either.
TEST(AppendFile, AFileThatCannotBeOpenedIsReportedAndNotMade) {
  test::TTempDir dir;
  TAppendFile folder;
  const TResult opened = folder.Open(
      dir.File("missing/folder"),
      TOLVANE_PROBLEM_TEXT("Problem", "The folder is in use: another program holds its lock. Nothing was written."));
  ASSERT_TRUE(opened.Failed());
  EXPECT_EQ(opened.Problem().Kind, TProblemKind::CannotOpen);
  // Writing after a failed open has to be harmless. The loss is told by Commit, so a caller that
  // checks only Commit still learns of it.
  folder.Write("lost\n");
  EXPECT_TRUE(folder.Commit(false).Failed()) << "nothing to commit";
}

TEST(ReadFileIfPresent, MissingIsAbsentUnreadableIsAProblem) {
  test::TTempDir dir;
  test::WriteFile(dir.File("there"), "bytes\r\n");
  test::WriteFile(dir.File("plain"), "");
  struct TCase {
    const char* Name;
    std::string Path;
    bool Ok;
    // No value means the file is absent, which is a different answer from an empty string for a
    // file without bytes. Not compared in the row that expects a problem.
    std::optional<std::string> Bytes;
  };
  // "plain" serves twice: as an empty file, and as a plain file where the path "plain/x" needs a
  // directory. The system reports the latter with another error than a missing name, yet both have
  // to count as absent.
  const std::vector<TCase> cases = {
      {"a file is read unchanged", dir.File("there"), true, "bytes\r\n"},
      {"an empty file is there", dir.File("plain"), true, ""},
      {"a missing file is absent", dir.File("none"), true, std::nullopt},
      {"a file in place of a directory is absent", dir.File("plain/x"), true, std::nullopt},
      {"a directory is there but cannot be read", dir.Path(), false, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(c.Path);
    ASSERT_EQ(read.Ok(), c.Ok);
    if (read.Ok()) {
      EXPECT_EQ(read.Value(), c.Bytes);
    }
  }
}

// A plain open of a FIFO for reading waits until a writer comes, and reading /dev/zero never
// reaches an end. If the refusal were lost, this test would hang or use up memory rather than
// fail.
TEST(OpenRegularFile, AFifoOrADeviceIsRefusedWithoutBlocking) {
  test::TTempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const TResultOf<std::string> read = ReadFileBytes(path);
    ASSERT_TRUE(read.Failed());
    EXPECT_EQ(read.Problem().Kind, TProblemKind::CannotOpen);
    EXPECT_NE(read.Problem().Text.find("not a regular file"), std::string::npos);
    // A result without a value would let a caller go on as if nothing had that name.
    EXPECT_TRUE(ReadFileIfPresent(path).Failed()) << "not taken for absent";
    EXPECT_FALSE(FileExists(path));
  }
  // The append open has to refuse a FIFO too: bytes written to one cannot be cut back, so a
  // roll-back would be impossible.
  TAppendFile folder;
  const TResult opened = folder.Open(
      fifo,
      TOLVANE_PROBLEM_TEXT("Problem", "The folder is in use: another program holds its lock. Nothing was written."));
  ASSERT_TRUE(opened.Failed());
  EXPECT_NE(opened.Problem().Text.find("not a regular file"), std::string::npos);
}

// The program's own files (message.tmp, edit.tmp) are made by Create: a
// FIFO there is refused at once, where the open once blocked for ever, and
// a link there is replaced by the file instead of followed.
TEST(FileWriter, CreateRefusesAFifoAndReplacesALink) {
  test::TTempDir dir;
  const std::string fifo = dir.File("message.tmp");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TFileWriter writer;
  const TResult refused = writer.Create(fifo);
  ASSERT_TRUE(refused.Failed());
  EXPECT_NE(refused.Problem().Text.find("not a regular file"), std::string::npos) << refused.Problem().Text;
  {
    // With a reader on the FIFO the open itself would work.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // An open error can no longer cause the refusal here, so it has to come from looking at the
    // kind of file.
    EXPECT_TRUE(TFileWriter().Create(fifo).Failed());
    ::close(reader);
  }

  const std::string elsewhere = dir.File("users-file");
  test::WriteFile(elsewhere, "the user's own\n");
  const std::string edit = dir.File("edit.tmp");
  ASSERT_EQ(::symlink(elsewhere.c_str(), edit.c_str()), 0);
  // The writer refused above is used again on purpose: a failed Create must leave it fit for
  // another file.
  ASSERT_TRUE(writer.Create(edit).Ok());
  writer.Write("quoted\n");
  ASSERT_TRUE(writer.Finish().Ok());
  // is_symlink looks at the name itself, not at what it points to, so this shows that the link is
  // gone.
  EXPECT_FALSE(std::filesystem::is_symlink(edit));
  EXPECT_EQ(test::ReadFile(edit), "quoted\n");
  EXPECT_EQ(test::ReadFile(elsewhere), "the user's own\n") << "the link's target is untouched";
}

// Descriptors open in this process.
std::size_t OpenDescriptors() {
  // The iterator's own descriptor on the directory is counted as well. It is there in every count,
  // so two counts can be compared, but one alone is too high.
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(Descriptors, OneOwnerClosesOnceAndEveryExitPathCloses) {
  test::TTempDir dir;
  const std::string file = dir.File("file");
  test::WriteFile(file, "bytes\n");
  {
    TDescriptor first(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // The bare number is kept because the owner changes below, and fcntl with F_GETFD can then
    // tell whether that number is still open: it gives -1 for a closed one.
    const int raw = first.Get();
    ASSERT_GE(raw, 0);
    TDescriptor second(std::move(first));
    first.Reset();
    EXPECT_NE(::fcntl(raw, F_GETFD), -1) << "the moved-from descriptor closed what it gave away";
    // Assigning an empty descriptor has to close the one held before. Nothing may be opened
    // between this line and the check, as the system could hand out the same number again.
    second = TDescriptor();
    EXPECT_EQ(::fcntl(raw, F_GETFD), -1) << "the owner did not close";
  }

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::size_t before = OpenDescriptors();
  // The four paths lead through different exits: a readable file, a directory, a FIFO and a
  // missing name. The reading calls come first in the loop, since opening for append can make the
  // missing file.
  for (const std::string& path : {file, dir.Path(), fifo, dir.File("missing")}) {
    SCOPED_TRACE(path);
    static_cast<void>(ReadFileBytes(path));
    static_cast<void>(ReadFileStart(path, 2));
    static_cast<void>(ReadFileIfPresent(path));
    static_cast<void>(FileExists(path));
    TAppendFile rolledBack;
    if (rolledBack
            .Open(path, TOLVANE_PROBLEM_TEXT(
                            "Problem", "The folder is in use: another program holds its lock. Nothing was written."))
            .Ok())
      rolledBack.Rollback();
    TAppendFile dropped;
    static_cast<void>(dropped.Open(
        path,
        TOLVANE_PROBLEM_TEXT("Problem", "The folder is in use: another program holds its lock. Nothing was written.")));
    // Never finished, so closing it is left to the destructor at the end of each round.
    TFileWriter unfinished;
    static_cast<void>(unfinished.Create(dir.File("written")));
  }
  // Every object of the loop is gone by now, so even one descriptor left open on one path makes
  // the count differ.
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(WriteFileAtomically, KeepsAFileAlreadyThereAndLeavesNoTemporaryFile) {
  test::TTempDir dir;
  const std::string path = dir.File("kept.bin");
  const auto write = [](TFileWriter& out) {
    out.Write("new bytes");
    return TResult();
  };
  test::WriteFile(path, "old");
  // Keep has to fail with EEXIST rather than quietly succeed, so that the caller learns its bytes
  // were not stored.
  const TResult kept = WriteFileAtomically(path, write, TExisting::Keep);
  ASSERT_TRUE(kept.Failed());
  EXPECT_EQ(kept.Problem().SystemError, EEXIST);
  EXPECT_EQ(test::ReadFile(path), "old");

  ASSERT_TRUE(WriteFileAtomically(path, write, TExisting::Replace).Ok());
  EXPECT_EQ(test::ReadFile(path), "new bytes");
  const std::string fresh = dir.File("fresh.bin");
  ASSERT_TRUE(WriteFileAtomically(fresh, write, TExisting::Keep).Ok());
  EXPECT_EQ(test::ReadFile(fresh), "new bytes");

  // A writer that fails leaves nothing behind.
  const TResult failed = WriteFileAtomically(dir.File("never.bin"), [](TFileWriter& out) {
    out.Write("part");
    // The callback's own problem has to come back unchanged: its file is "source", not the target
    // "never.bin".
    return TResult(TProblem{TProblemKind::CannotRead, "source", 0, "Cannot read"});
  });
  EXPECT_EQ(failed.Problem().File, "source");
  // Listing the whole directory finds a leftover temporary file under whatever name, from any of
  // the four calls above. The names are sorted because a directory is read in no fixed order.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fresh.bin", "kept.bin"}));
}

// A replace killed between its temporary file and the rename leaves the
// temporary file; a later replace of the same file removes such leftovers
// once they are ten minutes old, and nothing else.
TEST(WriteFileAtomically, RemovesItsOwnOldLeftoversOnly) {
  test::TTempDir dir;
  const std::string path = dir.File("tolvane.ini");
  const auto make = [&](const std::string& name, bool old) {
    const std::string file = dir.File(name);
    test::WriteFile(file, "left over\n");
    if (old) {
      // Eleven minutes back, one past the ten-minute age. The two entries are the access and the
      // modification time.
      const timespec times[2] = {{std::time(nullptr) - 11 * 60, 0}, {std::time(nullptr) - 11 * 60, 0}};
      EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
  };
  make("tolvane.ini.tmp-aB3xYz", true);   // removed
  make("tolvane.ini.tmp-Recent", false);  // a replace going on now
  // Old enough, but with eight characters after ".tmp-" where the removed name has six, so it is
  // not taken for a leftover.
  make("tolvane.ini.tmp-TooLong7", true);
  // Old and of the right form, but it belongs to another target: replacing tolvane.ini must not
  // touch it.
  make("other.ini.tmp-aB3xYz", true);
  ASSERT_EQ(::mkdir(dir.File("tolvane.ini.tmp-Folder").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("nowhere", dir.File("tolvane.ini.tmp-Linked").c_str()), 0);
  ASSERT_TRUE(ReplaceFileAtomically(path, "[Preferences]\n").Ok());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Six names were made above and the replace adds tolvane.ini. Of these seven only
  // "tolvane.ini.tmp-aB3xYz" may be missing, and the replace's own temporary file must not show up
  // either.
  EXPECT_EQ(names,
            (std::vector<std::string>{"other.ini.tmp-aB3xYz", "tolvane.ini", "tolvane.ini.tmp-Folder",
                                      "tolvane.ini.tmp-Linked", "tolvane.ini.tmp-Recent", "tolvane.ini.tmp-TooLong7"}));
}

}  // namespace
}  // namespace tolvane
