// The worker pool's start: several threads make the process's first parallel call at the same
// moment. Each count of callers runs in a child process of its own, made before this process has
// a pool, so that its first call really is the first. All callers get their results and share
// one pool. Run under ThreadSanitizer in CI, which also sees a caller that uses the pool before
// it has started.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "check.hpp"
#include "util/parallel.hpp"

using namespace quorbind;

namespace {

// Every caller waits until all are ready, then calls: their first calls meet while the pool
// starts. Each checks its results through a nested call too; the threads that ran an item are
// the callers and at most worker_count() - 1 others.
bool first_calls_at_once(int callers) {
  std::atomic<int> ready{0};
  std::atomic<int> good{0};
  std::mutex seen_mutex;
  std::set<std::thread::id> seen;
  auto note_thread = [&] {
    std::lock_guard lock(seen_mutex);
    seen.insert(std::this_thread::get_id());
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < callers; ++t)
    threads.emplace_back([&, t] {
      const std::size_t factor = static_cast<std::size_t>(t) + 1;
      ready.fetch_add(1);
      while (ready.load() < callers) std::this_thread::yield();
      auto v = parallel::map(4000, [&](std::size_t i) {
        if (i % 64 == 0) note_thread();
        return i * factor;
      });
      bool ok = v.size() == 4000;
      for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i] == i * factor;
      const std::uint64_t nested = parallel::sum(64, [&](std::size_t i) {
        note_thread();
        return parallel::sum(100, [i](std::size_t j) { return std::uint64_t{i + j}; });
      });
      if (ok && nested == 64 * 4950 + 100 * 2016) good.fetch_add(1);
    });
  for (auto& thread : threads) thread.join();
  return good.load() == callers && seen.size() <= static_cast<std::size_t>(callers) + parallel::worker_count() - 1;
}

}  // namespace

int main() {
  for (int callers : {2, 4, 8, 16}) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    // exit, not _exit: a sanitizer sets the exit status of a process it reported on as it exits.
    if (child == 0) std::exit(first_calls_at_once(callers) ? 0 : 1);
    int status = 0;
    const bool exited = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status);
    const int exit_status = exited ? WEXITSTATUS(status) : -1;
    if (exit_status != 0) std::printf("%d callers:\n", callers);
    CHECK_EQ(exit_status, 0);
  }
  return quorbind::testing::finish();
}
