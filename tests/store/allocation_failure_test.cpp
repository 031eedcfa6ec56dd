// SPDX-License-Identifier: GPL-3.0-or-later
// Indexing in pieces when an allocation fails on a thread of its own (a
// piece's reader, or the sort of a large area): the failure reaches the
// caller as a problem or is mended by the single reader, and never ends
// the process or leaves a half-made index.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "area_fixture.h"
#include "same_text.h"
#include "store/group.h"
#include "store/index/indexing_internal.h"
#include "store/index/line_reader.h"

namespace {

// While armed, allocations on any thread but the test's own are counted,
// and fail from the `Countdown`-th on.
std::atomic<bool> gArmed{false};
std::atomic<long> gCountdown{0};
std::atomic<long> gMade{0};
std::thread::id gTestThread;

void* Allocate(std::size_t size) {
  if (gArmed.load(std::memory_order_relaxed) && std::this_thread::get_id() != gTestThread) {
    gMade.fetch_add(1, std::memory_order_relaxed);
    if (gCountdown.fetch_sub(1, std::memory_order_relaxed) <= 0) throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace tolvane {
namespace {

// The index of `area`: its outcome, count and every record with its place.
std::string Dump(const TGroup& area, const TResult& outcome) {
  std::string dump =
      (outcome.Ok() ? std::string("ok") : outcome.Problem().Describe()) + " count " + std::to_string(area.Count) + "\n";
  for (const TArticle& a : area.Articles) {
    dump += std::to_string(a.Number) + " " + std::to_string(a.Offset) + " " + std::string(a.Subject()) + "\n";
  }
  return dump;
}

TEST(AllocationFailure, AWorkersFailedAllocationLosesNothing) {
  gTestThread = std::this_thread::get_id();
  std::string bytes;
  // Enough articles that the join and the order run on threads too.
  for (int i = 0; i < 400000; ++i)
    bytes += "From a Mon\nSubject: s" + std::to_string(std::int64_t{i} * 7919 % 100003) + "\n\nb\n";
  test::TAreaFixture fixture;
  auto area = fixture.Area("mn", bytes);
  TGroup whole;
  whole.FileName = area->FileName;
  whole.SetEncoding("mn");
  TLineReader alone;
  ASSERT_TRUE(alone.Open(whole.FileName).Ok());
  const std::string expected = Dump(whole, IndexMessageFile(whole, alone, {}, 1));
  // The workers' allocations counted once, then each of a spread of them
  // made to fail: in a piece's reading, its sorting, the join, the order.
  const auto indexInPieces = [&](TGroup& indexed) {
    indexed.FileName = area->FileName;
    indexed.SetEncoding("mn");
    TLineReader reader;
    EXPECT_TRUE(reader.Open(indexed.FileName, TLineReader::TReading::Mapped).Ok());
    gArmed = true;
    const TResult outcome = IndexMessageFile(indexed, reader, {}, 4);
    gArmed = false;
    return outcome;
  };
  gMade = 0;
  gCountdown = 1L << 40;
  TGroup counted;
  ASSERT_TRUE(test::SameText(Dump(counted, indexInPieces(counted)), expected));
  const long made = gMade;
  ASSERT_GT(made, 10);
  for (long countdown = 0; countdown < made; countdown += std::max(1L, made / 12)) {
    SCOPED_TRACE("allocations before the failure: " + std::to_string(countdown) + " of " + std::to_string(made));
    TGroup indexed;
    gCountdown = countdown;
    const TResult outcome = indexInPieces(indexed);
    if (outcome.Ok()) {
      EXPECT_TRUE(test::SameText(Dump(indexed, outcome), expected));
    } else {
      EXPECT_EQ(outcome.Problem().Kind, TProblemKind::OutOfMemory) << outcome.Problem().Describe();
      EXPECT_EQ(indexed.Articles.Count(), 0u) << "no half-made index";
      EXPECT_EQ(indexed.Count, 0);
    }
  }
}

}  // namespace
}  // namespace tolvane
