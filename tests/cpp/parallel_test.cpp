// The worker pool facade: input order, nesting, the first failure reaching the caller, many
// callers sharing one pool, and an interrupt stopping a call.

#undef NDEBUG  // the checks below must run in every build type

#include "util/parallel.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"
#include "util/interrupt_testing.hpp"

using namespace quorbind;

namespace {

void map_keeps_input_order() {
  for (std::size_t n : {0u, 1u, 2u, 7u, 44u, 990u, 100000u}) {
    auto squares = parallel::map(n, [](std::size_t i) { return std::uint64_t{i} * i; });
    assert(squares.size() == n);
    for (std::size_t i = 0; i < n; ++i) assert(squares[i] == std::uint64_t{i} * i);
  }
}

void reduce_folds_chunks_left_to_right() {
  // Concatenation is associative but not commutative: any reordering of chunks shows.
  auto text = parallel::reduce(
      300, std::string{}, [](std::size_t i) { return std::to_string(i) + ","; },
      [](std::string a, const std::string& b) { return a + b; });
  std::string expected;
  for (std::size_t i = 0; i < 300; ++i) expected += std::to_string(i) + ",";
  assert(text == expected);
  assert(parallel::sum(100001, [](std::size_t i) { return std::uint64_t{i}; }) == 5000050000u);
  assert(parallel::sum(0, [](std::size_t) { return 1; }) == 0);
}

void nested_calls_finish_with_right_results() {
  // Three levels, each wider than the pool: a blocked worker must keep running queued tasks.
  const std::size_t outer = parallel::worker_count() * 8;
  auto rows = parallel::map(outer, [](std::size_t i) {
    return parallel::sum(64, [i](std::size_t j) {
      auto leaves = parallel::map(16, [i, j](std::size_t k) { return std::uint64_t{i + j + k}; });
      std::uint64_t total = 0;
      for (auto v : leaves) total += v;
      return total;
    });
  });
  for (std::size_t i = 0; i < outer; ++i) {
    std::uint64_t expected = 0;
    for (std::size_t j = 0; j < 64; ++j)
      for (std::size_t k = 0; k < 16; ++k) expected += i + j + k;
    assert(rows[i] == expected);
  }
}

void nesting_adds_no_threads() {
  auto ids = parallel::map(parallel::worker_count() * 4, [](std::size_t) {
    return parallel::map(32, [](std::size_t) { return std::this_thread::get_id(); });
  });
  std::vector<std::thread::id> distinct;
  for (auto& row : ids)
    for (auto id : row) {
      bool known = false;
      for (auto d : distinct) known = known || d == id;
      if (!known) distinct.push_back(id);
    }
  assert(distinct.size() <= parallel::worker_count());
}

void small_ranges_stay_on_the_calling_thread() {
  assert(parallel::detail::chunk_count(0, 1) == 0);
  assert(parallel::detail::chunk_count(100, 1000) == 1);
  assert(parallel::detail::chunk_count(100, 50) == std::min<std::size_t>(2, parallel::detail::chunk_count(100, 1)));
  const auto caller = std::this_thread::get_id();
  auto ids = parallel::map(
      999, [](std::size_t) { return std::this_thread::get_id(); }, 1000);
  for (auto id : ids) assert(id == caller);
}

// Chunks tile the range in order, hold at least min_chunk items each, and shrink towards the end
// so that the threads finish close together: the last chunk holds fewer than 2 * min_chunk. None
// holds more than a small part of a thread's share, which a thread stopped by the system would sit
// on while the others run out of work.
void chunks_tile_the_range_and_shrink() {
  struct Case {
    std::size_t items, min_chunk;
  };
  for (const Case& c :
       {Case{1, 1}, Case{17, 1}, Case{100, 50}, Case{1000, 1}, Case{1954, 1}, Case{100000, 64}, Case{5'000'000, 1}}) {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::size_t>> chunks(parallel::detail::chunk_count(c.items, c.min_chunk));
    auto body = [&](std::size_t k, std::size_t begin, std::size_t end, const std::atomic<bool>&) {
      std::lock_guard lock(mutex);
      chunks.at(k) = {begin, end};
    };
    parallel::detail::for_each_chunk(c.items, c.min_chunk, chunks.size(), body);
    std::size_t next = 0;
    for (auto [begin, end] : chunks) {
      assert(begin == next && end > begin);
      assert(end - begin >= std::min(c.min_chunk, c.items));
      assert(end - begin < c.items / (16 * parallel::worker_count()) + 2 * c.min_chunk);
      next = end;
    }
    assert(next == c.items);
    assert(chunks.size() == 1 || chunks.back().second - chunks.back().first < 2 * c.min_chunk);
    // Chunks are few enough to hand out cheaply.
    assert(chunks.size() <= 64 * parallel::worker_count());
  }
}

void first_failure_reaches_the_caller() {
  // Any other exception becomes an InternalFailure with its message.
  bool caught = false;
  try {
    parallel::map(1000, [](std::size_t i) {
      if (i == 417) throw std::runtime_error("item 417 failed");
      return i;
    });
  } catch (const InternalFailure& failure) {
    caught = std::string(failure.what()) == "item 417 failed";
  }
  assert(caught);

  // An InternalFailure passes through unchanged, also from a nested call.
  caught = false;
  try {
    parallel::for_each_index(50, [](std::size_t i) {
      parallel::for_each_index(50, [i](std::size_t j) { ensure(!(i == 3 && j == 9), "inner assumption broken"); });
    });
  } catch (const InternalFailure& failure) {
    caught = std::string(failure.what()) == "inner assumption broken";
  }
  assert(caught);

  // A failed allocation passes through too, so that it is reported as on the calling thread.
  caught = false;
  try {
    parallel::for_each_index(1000, [](std::size_t i) {
      if (i == 777) throw std::bad_alloc();
    });
  } catch (const std::bad_alloc&) {
    caught = true;
  }
  assert(caught);

  // The failure stops the items not yet started: far fewer than all run.
  std::atomic<std::size_t> ran{0};
  try {
    parallel::for_each_index(1000000, [&ran](std::size_t i) {
      ran.fetch_add(1, std::memory_order_relaxed);
      if (i == 0) throw std::logic_error("stop");
    });
    assert(false);
  } catch (const InternalFailure&) {
  }
  assert(ran.load() < 1000000);

  // The pool stays usable after a failure.
  assert(parallel::sum(1000, [](std::size_t) { return 1; }) == 1000);
}

void calls_from_several_threads() {
  std::vector<std::thread> callers;
  std::atomic<int> good{0};
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&good, t] {
      auto v = parallel::map(5000, [t](std::size_t i) { return i + static_cast<std::size_t>(t); });
      bool ok = true;
      for (std::size_t i = 0; i < v.size(); ++i) ok = ok && v[i] == i + static_cast<std::size_t>(t);
      if (ok) good.fetch_add(1);
    });
  for (auto& c : callers) c.join();
  assert(good.load() == 4);
}

// Several threads call at once, again and again, with nested calls and failing items: each
// gets its own results and its own failure, and all share one pool: the threads that ever ran an
// item are the callers and at most worker_count() - 1 others. Run under ThreadSanitizer in CI.
void many_callers_share_one_pool() {
  constexpr int kCallers = 8;
  constexpr int kRounds = 20;
  std::mutex seen_mutex;
  std::set<std::thread::id> seen;
  auto note_thread = [&] {
    thread_local bool noted = false;
    if (noted) return;
    noted = true;
    std::lock_guard lock(seen_mutex);
    seen.insert(std::this_thread::get_id());
  };
  std::atomic<int> good{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < kCallers; ++t)
    callers.emplace_back([&, t] {
      bool ok = true;
      for (int round = 0; round < kRounds; ++round) {
        const std::size_t n = 2000 + static_cast<std::size_t>(t * 97 + round);
        auto v = parallel::map(n, [&](std::size_t i) {
          note_thread();
          return i * static_cast<std::size_t>(t + 1);
        });
        for (std::size_t i = 0; i < n; ++i) ok = ok && v[i] == i * static_cast<std::size_t>(t + 1);

        auto text = parallel::reduce(
            200, std::string{}, [](std::size_t i) { return std::to_string(i) + ","; },
            [](std::string a, const std::string& b) { return a + b; });
        ok = ok && text.size() == 690 && text.rfind("0,1,2,", 0) == 0;

        auto nested = parallel::sum(64, [&](std::size_t i) {
          note_thread();
          return parallel::sum(100, [i](std::size_t j) { return std::uint64_t{i + j}; });
        });
        ok = ok && nested == 64 * 4950 + 100 * 2016;

        const std::string mine = "caller " + std::to_string(t) + " round " + std::to_string(round);
        try {
          parallel::for_each_index(5000, [&](std::size_t i) {
            if (i == 1234) throw std::runtime_error(mine);
          });
          ok = false;
        } catch (const InternalFailure& failure) {
          ok = ok && failure.what() == mine;
        }
      }
      if (ok) good.fetch_add(1);
    });
  for (auto& c : callers) c.join();
  assert(good.load() == kCallers);
  assert(seen.size() <= kCallers + parallel::worker_count() - 1);
}

// A stop asked for on the calling thread (a Ctrl-C) stops the workers too: the call throws
// Interrupted long before its items are all run, and the pool serves the next call. Once enough
// items have run, the workers' items hold until the check has asked to stop, so the call cannot
// end first, however the threads are scheduled; every poll runs the check.
void interrupt_stops_the_workers() {
  const interrupt::testing::CheckEveryPoll every_poll;
  static std::atomic<std::size_t> ran{0};
  static std::atomic<bool> stop_asked{false};
  interrupt::install([] {
    if (ran.load() >= 2000) stop_asked = true;
    return stop_asked.load();
  });
  const std::size_t n = 50'000'000;
  const auto caller = std::this_thread::get_id();
  bool interrupted = false;
  try {
    parallel::for_each_index(n, [caller](std::size_t) {
      ran.fetch_add(1, std::memory_order_relaxed);
      if (std::this_thread::get_id() != caller)
        while (ran.load() >= 2000 && !stop_asked.load()) std::this_thread::yield();
    });
  } catch (const Interrupted&) {
    interrupted = true;
  }
  assert(interrupted);
  assert(ran.load() < n);

  // The calling thread has run its own chunk and waits on a worker's: it still sees the stop.
  // The caller's item holds until a worker has taken the other chunk, whose item holds until the
  // check has run. The check asks to stop only once a worker holds, so that the look as the call
  // starts does not stop it.
  static std::atomic<bool> checked{false};
  static std::atomic<bool> worker_started{false};
  interrupt::install([] {
    if (!worker_started.load()) return false;
    checked = true;
    return true;
  });
  if (parallel::worker_count() > 1) {
    interrupted = false;
    try {
      parallel::for_each_index(2, [caller](std::size_t) {
        if (std::this_thread::get_id() == caller) {
          while (!worker_started.load()) std::this_thread::yield();
        } else {
          worker_started = true;
          while (!checked.load()) std::this_thread::yield();
        }
      });
    } catch (const Interrupted&) {
      interrupted = true;
    }
    assert(interrupted && checked.load());
  }
  interrupt::install(nullptr);
  assert(parallel::sum(1000, [](std::size_t) { return 1; }) == 1000);
}

}  // namespace

int main() {
  map_keeps_input_order();
  reduce_folds_chunks_left_to_right();
  nested_calls_finish_with_right_results();
  nesting_adds_no_threads();
  small_ranges_stay_on_the_calling_thread();
  chunks_tile_the_range_and_shrink();
  first_failure_reaches_the_caller();
  calls_from_several_threads();
  many_callers_share_one_pool();
  interrupt_stops_the_workers();
  std::puts("parallel_test: ok");
  return 0;
}
