// SPDX-License-Identifier: GPL-3.0-or-later
// Work shared out over threads: every part runs, and what a part throws
// (an allocation that fails on a thread of its own, say) reaches the
// caller once every part has ended, instead of ending the process.
#include "common/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tolvane {
namespace {

TEST(Parallel, APartThatThrowsReachesTheCallerAfterEveryPartEnded) {
  struct TCase {
    const char* Name;
    std::vector<int> Throwing;  // parts that throw
    int Thrown;                 // the part whose exception arrives; -1 for none
    bool Allocation;            // they throw bad_alloc rather than runtime_error
  };
  const std::vector<TCase> cases = {
      {"none throws", {}, -1, false},
      {"a worker's allocation fails", {3}, 3, true},
      {"the calling thread's part", {0}, 0, false},
      {"several: the lowest part's", {5, 2, 7}, 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    constexpr std::size_t kParts = 8;
    std::vector<std::atomic<bool>> ran(kParts);
    const std::thread::id caller = std::this_thread::get_id();
    int thrown = -1;
    try {
      RunInParallel(kParts, [&](std::size_t k) {
        ran[k] = true;
        for (const int throwing : c.Throwing) {
          if (static_cast<std::size_t>(throwing) != k) continue;
          if (k == 0) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
          }
          if (c.Allocation) throw std::bad_alloc();
          throw std::runtime_error(std::to_string(k));
        }
      });
    } catch (const std::bad_alloc&) {
      thrown = c.Throwing.front();
    } catch (const std::runtime_error& error) {
      thrown = std::stoi(error.what());
    }
    EXPECT_EQ(thrown, c.Thrown);
    for (std::size_t k = 0; k < kParts; ++k) EXPECT_TRUE(ran[k]) << "part " << k;
  }
}

}  // namespace
}  // namespace tolvane
