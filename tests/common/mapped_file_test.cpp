// SPDX-License-Identifier: GPL-3.0-or-later
// A mapped file reads as the file's bytes with zeros after them, survives the
// file being cut shorter under it (the pages lost read as zeros and the
// mapping says it was cut), and leaves a fault in memory it does not guard
// as deadly as ever; and memory mapped at large pages for large arrays.
#include "common/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "common/descriptor.h"
#include "common/memory.h"
#include "process.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// `pages` pages and `extra` bytes, each page's bytes telling it apart.
std::string PagedBytes(std::size_t pages, std::size_t extra) {
  std::string bytes;
  for (std::size_t k = 0; k < pages * kPage + extra; ++k) bytes += static_cast<char>('a' + (k / kPage + k) % 26);
  return bytes;
}

TDescriptor OpenForReading(const std::string& path) { return TDescriptor(::open(path.c_str(), O_RDONLY)); }

TEST(MappedFile, HoldsTheFileAndZerosAfterItWhateverItsSize) {
  test::TTempDir dir;
  for (const std::size_t extra : {std::size_t{0}, std::size_t{1}, kPage - 1}) {
    SCOPED_TRACE(extra);
    const std::string bytes = PagedBytes(3, extra);
    test::WriteFile(dir.File("f"), bytes);
    const TDescriptor fd = OpenForReading(dir.File("f"));
    const auto mapped = TMappedFile::Map(fd.Get(), bytes.size());
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(mapped->Size(), bytes.size());
    EXPECT_EQ(std::string(mapped->Data(), mapped->Size()), bytes);
    EXPECT_EQ(std::string(mapped->Data() + mapped->Size(), TMappedFile::kZerosAfter),
              std::string(TMappedFile::kZerosAfter, '\0'));
    // Given back, the pages read the same again.
    mapped->Release(2 * kPage + 1);
    EXPECT_EQ(std::string(mapped->Data(), mapped->Size()), bytes);
    EXPECT_FALSE(mapped->Cut());
  }
  test::WriteFile(dir.File("empty"), "");
  EXPECT_EQ(TMappedFile::Map(OpenForReading(dir.File("empty")).Get(), 0), nullptr) << "nothing to map";
}

TEST(MappedFile, PagesCutFromTheFileReadAsZerosAndMarkItCut) {
  test::TTempDir dir;
  const std::string bytes = PagedBytes(8, 100);
  test::WriteFile(dir.File("cut"), bytes);
  test::WriteFile(dir.File("whole"), bytes);
  const TDescriptor cutFd = OpenForReading(dir.File("cut"));
  const TDescriptor wholeFd = OpenForReading(dir.File("whole"));
  const auto cut = TMappedFile::Map(cutFd.Get(), bytes.size());
  const auto whole = TMappedFile::Map(wholeFd.Get(), bytes.size());
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(cut->Data()[0], bytes[0]);  // the first page is mapped before the cut
  ASSERT_EQ(::truncate(dir.File("cut").c_str(), static_cast<off_t>(3 * kPage + 10)), 0);

  // Reading every byte would end the process with SIGBUS past the new end's
  // page; here the bytes up to that page stay, and the rest are zeros.
  const std::string seen(cut->Data(), cut->Size());
  EXPECT_TRUE(cut->Cut());
  EXPECT_EQ(seen.substr(0, 3 * kPage + 10), bytes.substr(0, 3 * kPage + 10));
  EXPECT_EQ(seen.substr(4 * kPage), std::string(seen.size() - 4 * kPage, '\0'));
  EXPECT_EQ(std::string(whole->Data(), whole->Size()), bytes);
  EXPECT_FALSE(whole->Cut()) << "another file's mapping is not marked";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(MappedFile, AFaultOutsideEveryMappingStillEndsTheProcess) {
  test::TTempDir dir;
  test::WriteFile(dir.File("f"), PagedBytes(4, 0));
  const std::string path = dir.File("f");
  test::TRunOptions options;
  options.MayBeKilled = true;
  const test::TProgramRun run = test::RunInChild(
      [&] {
        // The guard is in place, for a file of its own.
        const TDescriptor fd = OpenForReading(path);
        const auto guarded = TMappedFile::Map(fd.Get(), 4 * kPage);
        if (guarded == nullptr) return 2;
        // A mapping of the same file made without it, past the file's end.
        auto* plain = static_cast<volatile char*>(::mmap(nullptr, 4 * kPage, PROT_READ, MAP_SHARED, fd.Get(), 0));
        if (plain == MAP_FAILED || ::ftruncate(::open(path.c_str(), O_WRONLY), 0) != 0) return 3;
        return plain[2 * kPage] == 0 ? 4 : 5;
      },
      options);
  // Ended by the disposition that was there before: the default's SIGBUS,
  // or the address sanitizer's report, which aborts with abort_on_error
  // set and otherwise exits with its status, 1.
  EXPECT_TRUE(run.Signal == SIGBUS || run.Signal == SIGABRT || (kAddressSanitizer && run.Status == 1))
      << "signal " << run.Signal << ", status " << run.Status;
}

// Memory mapped apart for large arrays starts at a large page, reads as
// zeros and takes writes, whatever its size.
TEST(AlignedMemory, IsAlignedZeroedAndWritable) {
  for (const std::size_t bytes : {std::size_t{1}, kPage + 1, kLargePageBytes, 3 * kLargePageBytes + 100}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<char*>(MapAligned(bytes, true));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePageBytes, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    block[0] = 'x';
    block[bytes - 1] = 'x';
    UnmapMemory(block, bytes);
  }
}

}  // namespace
}  // namespace tolvane
