// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/parallel.h"

#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {

std::size_t UsableProcessors() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  const int count = CPU_COUNT(&cpus);
  return count > 0 ? static_cast<std::size_t>(count) : 1;
}

void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& part) {
  if (parts == 0) return;
  cpu_set_t elsewhere;
  CPU_ZERO(&elsewhere);
  if (const int here = ::sched_getcpu(); here < 0 || ::sched_getaffinity(0, sizeof elsewhere, &elsewhere) != 0) {
    CPU_ZERO(&elsewhere);
  } else {
    CPU_CLR(here, &elsewhere);
  }
  std::vector<std::thread> threads;
  std::vector<std::size_t> left;  // parts no thread could be started for
  for (std::size_t k = 1; k < parts; ++k) {
    try {
      threads.emplace_back([&part, &elsewhere, k] {
        if (CPU_COUNT(&elsewhere) > 0) (void)::sched_setaffinity(0, sizeof elsewhere, &elsewhere);
        part(k);
      });
    } catch (const std::system_error&) {
      left.push_back(k);
    }
  }
  part(0);
  for (const std::size_t k : left) part(k);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace tolvane
