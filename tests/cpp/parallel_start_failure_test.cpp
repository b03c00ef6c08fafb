// The worker pool's start when a thread cannot be started. Each child process, made before this
// process has a pool, makes its first parallel call with the k-th allocation of its thread made
// to fail, for k = 1, 2, ... until the call makes fewer than k: std::thread allocates each
// thread's state on the starting thread, so the start fails before the pool exists, at its first
// thread and at each later one. A start that fails before any thread runs may fail the call with
// std::bad_alloc; from its first thread on, the pool keeps the threads that run (none: callers
// run every item) and the call succeeds. Other callers, let in as the allocation fails, meet the
// failing start. In every child all calls then give the right results, and the process never
// starts more threads than one pool has.

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "check.hpp"
#include "util/parallel.hpp"

using namespace quorbind;

namespace {

// Threads the process has created, the test's own and the pool's.
std::atomic<int> g_threads_created{0};

// Allocations on this thread until the one that fails, that one counted; 0 when none fails.
thread_local std::size_t t_allocations_to_failure = 0;

// Threads created when the allocation failed.
int g_threads_at_failure = 0;

// Set once the allocation has failed or the first call is over: the other callers then call.
std::atomic<bool> g_callers_let_in{false};

void let_callers_in() {
  g_callers_let_in.store(true);
  g_callers_let_in.notify_all();
}

}  // namespace

// Counts the threads created. This program's definition comes first, so std::thread calls it; the
// next one is the system's, or a sanitizer's in front of it. Visible to the libraries, whatever
// the build's default visibility.
extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread,
                                                                     const pthread_attr_t* attributes,
                                                                     void* (*start)(void*), void* argument) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto next_create = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  const int error = next_create(thread, attributes, start, argument);
  if (error == 0) g_threads_created.fetch_add(1);
  return error;
}

// The scalar allocation functions, all of them, so that what one allocates another frees; the
// array and aligned ones stay the runtime's, which pair among themselves.
void* operator new(std::size_t size) {
  if (t_allocations_to_failure > 0 && --t_allocations_to_failure == 0) {
    g_threads_at_failure = g_threads_created.load();
    let_callers_in();
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

constexpr std::size_t kItems = 10000;
constexpr int kOtherCallers = 3;
// Far more allocations than a start makes: the search for the last one ends before.
constexpr std::size_t kMostAllocations = 1000;
// A child still running after this long hangs.
constexpr auto kChildTimeLimit = std::chrono::seconds(120);

std::uint64_t sum_of_indices() {
  return parallel::sum(kItems, [](std::size_t i) { return std::uint64_t{i}; });
}

// Folding in order: a hash of the sequence, associative but not commutative.
struct Hash {
  std::uint64_t value = 0;
  std::uint64_t scale = 1;
};

Hash then(Hash a, Hash b) { return {a.value * b.scale + b.value, a.scale * b.scale}; }
Hash hash_of(std::size_t i) { return {i + 1, 1000003}; }

struct Call {
  const char* name;
  bool (*right)();
};

const Call kCalls[] = {
    {"map",
     [] {
       const std::vector<std::size_t> squares = parallel::map(kItems, [](std::size_t i) { return i * i; });
       bool right = squares.size() == kItems;
       for (std::size_t i = 0; right && i < kItems; ++i) right = squares[i] == i * i;
       return right;
     }},
    {"sum", [] { return sum_of_indices() == kItems * (kItems - 1) / 2; }},
    {"reduce",
     [] {
       Hash want;
       for (std::size_t i = 0; i < kItems; ++i) want = then(want, hash_of(i));
       const Hash got = parallel::reduce(kItems, Hash{}, hash_of, then);
       return got.value == want.value && got.scale == want.scale;
     }},
    {"nested",
     [] {
       const std::uint64_t got = parallel::sum(
           64, [](std::size_t i) { return parallel::sum(100, [i](std::size_t j) { return std::uint64_t{i + j}; }); });
       return got == 64 * 4950 + 100 * 2016;
     }},
};

// How a child's first call went, as its exit status when all its checks pass.
enum Outcome : int {
  kStartFailed = 10,  // the call failed with std::bad_alloc, and no thread ran
  kNoThread = 11,     // the pool's first thread could not start: callers run every item
  kSomeThreads = 12,  // a later thread could not start: the pool keeps those that run
  kNoFailure = 13,    // the call made fewer than k allocations
};

// The child's checks; its exit status.
int start_failing_at(std::size_t k) {
  std::atomic<int> wrong{0};
  auto make_calls = [&] {
    for (const Call& call : kCalls)
      if (!call.right()) {
        std::printf("allocation %zu failed: %s gave a wrong result\n", k, call.name);
        wrong.fetch_add(1);
      }
  };
  std::vector<std::thread> callers;
  for (int i = 0; i < kOtherCallers; ++i)
    callers.emplace_back([&] {
      g_callers_let_in.wait(false);
      make_calls();
    });
  // The callers' threads are counted, so the count works: it sees the pool's too.
  const int own_threads = g_threads_created.load();

  bool threw = false;
  bool right = false;
  t_allocations_to_failure = k;
  try {
    right = sum_of_indices() == kItems * (kItems - 1) / 2;
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  const bool allocation_failed = t_allocations_to_failure == 0;
  t_allocations_to_failure = 0;
  let_callers_in();
  make_calls();
  for (auto& caller : callers) caller.join();

  const int most_threads = static_cast<int>(parallel::worker_count()) - 1;
  const int pool_threads = g_threads_created.load() - own_threads;
  const int threads_at_failure = g_threads_at_failure - own_threads;
  CHECK_EQ(own_threads, kOtherCallers);
  CHECK_EQ(wrong.load(), 0);
  CHECK(threw || right);
  Outcome outcome = kNoFailure;
  if (!allocation_failed) {
    CHECK(!threw);
    CHECK(pool_threads <= most_threads);
  } else if (threw) {
    // Once a thread runs on the pool, the start must keep it and succeed.
    CHECK_EQ(threads_at_failure, 0);
    CHECK(pool_threads <= most_threads);
    outcome = kStartFailed;
  } else {
    // The pool keeps the threads that run, and no later call starts more.
    CHECK_EQ(pool_threads, threads_at_failure);
    outcome = threads_at_failure == 0 ? kNoThread : kSomeThreads;
  }
  return testing::failed == 0 ? outcome : 1;
}

// The child's exit status, or -1 when a signal ended it or it still ran after kChildTimeLimit
// (then it is killed), with the reason printed.
int exit_status_of(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      std::printf("the child still ran after %lld s\n", static_cast<long long>(kChildTimeLimit.count()));
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == child && WIFEXITED(status)) return WEXITSTATUS(status);
  if (ended == child && WIFSIGNALED(status)) std::printf("the child ended by signal %d\n", WTERMSIG(status));
  return -1;
}

}  // namespace

int main() {
  int seen[kNoFailure + 1] = {};
  std::size_t k = 1;
  for (; k <= kMostAllocations && seen[kNoFailure] == 0; ++k) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    // exit, not _exit: a sanitizer sets the exit status of a process it reported on as it exits.
    if (child == 0) std::exit(start_failing_at(k));
    const int status = child > 0 ? exit_status_of(child) : -1;
    const bool passed = status >= kStartFailed && status <= kNoFailure;
    if (!passed) std::printf("allocation %zu failed: the child's exit status is %d\n", k, status);
    CHECK(passed);
    if (!passed) break;
    ++seen[status];
  }
  std::printf("children 1 to %zu: %d starts failed, %d pools with no thread, %d with some, %d calls with no failure\n",
              k - 1, seen[kStartFailed], seen[kNoThread], seen[kSomeThreads], seen[kNoFailure]);
  CHECK(seen[kNoFailure] == 1);
  const std::size_t threads = parallel::worker_count() - 1;
  if (threads >= 1) CHECK(seen[kNoThread] > 0);
  if (threads >= 2) CHECK(seen[kSomeThreads] > 0);
  return testing::finish();
}
