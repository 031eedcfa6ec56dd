// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/parallel.h"

#include <sched.h>
#include <exception>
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
  // What each part threw; an exception must not leave a thread of its own,
  // which would end the process.
  std::vector<std::exception_ptr> thrown(parts);
  const auto run = [&part, &thrown](std::size_t k) {
    try {
      part(k);
    } catch (...) {
      thrown[k] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::vector<std::size_t> left;  // parts no thread could be started for
  // Room first: a failure to grow them would leave threads unjoined.
  threads.reserve(parts);
  left.reserve(parts);
  for (std::size_t k = 1; k < parts; ++k) {
    try {
      threads.emplace_back([&run, &elsewhere, k] {
        if (CPU_COUNT(&elsewhere) > 0) (void)::sched_setaffinity(0, sizeof elsewhere, &elsewhere);
        run(k);
      });
    } catch (const std::system_error&) {
      left.push_back(k);
    }
  }
  run(0);
  for (const std::size_t k : left) run(k);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& exception : thrown) {
    if (exception) std::rethrow_exception(exception);
  }
}

}  // namespace tolvane
