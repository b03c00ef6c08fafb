#include "util/parallel.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"

namespace quorbind::parallel {

namespace {

// A chunk takes 1 / (kShareOfLeft * threads) of the items left, and at most 1 / (kShareOfAll *
// threads) of all: the chunks shrink as the items run out, evening out items of unequal cost, and
// a thread that the system stops while it holds a chunk holds up the call by a small part of it.
constexpr std::size_t kShareOfLeft = 2;
constexpr std::size_t kShareOfAll = 32;

// How long a waiting caller sleeps between two looks for an interrupt.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// How long a thread keeps watching for what it waits for, yielding its processor to any other
// ready thread, before it sleeps.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(200);

// Yields before a thread sleeps on the pool's mutex: it is held for a few instructions at a time,
// and a thread put to sleep on it takes long to wake.
constexpr int kTriesBeforeSleep = 64;

std::unique_lock<std::mutex> lock_soon(std::mutex& mutex) {
  std::unique_lock lock(mutex, std::try_to_lock);
  for (int i = 0; !lock.owns_lock() && i < kTriesBeforeSleep; ++i) {
    std::this_thread::yield();
    lock.try_lock();
  }
  if (!lock.owns_lock()) lock.lock();
  return lock;
}

std::size_t available_processors() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? hardware : 1;
}

// The first failure of a job, kept once; later failures are dropped.
class FirstFailure {
 public:
  void keep(std::exception_ptr failure) {
    if (!claimed_.test_and_set(std::memory_order_acq_rel)) failure_ = std::move(failure);
  }
  // Rethrows the kept failure on the calling thread as an InternalFailure; an InternalFailure, an
  // Interrupted or a failed allocation passes through unchanged, to be reported as it would be on
  // the calling thread.
  void rethrow() const {
    if (!failure_) return;
    try {
      std::rethrow_exception(failure_);
    } catch (const InternalFailure&) {
      throw;
    } catch (const Interrupted&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      throw InternalFailure(e.what());
    } catch (...) {
      throw InternalFailure("a worker of the parallel pool failed with an unknown exception");
    }
  }

 private:
  std::atomic_flag claimed_;
  std::exception_ptr failure_;
};

struct Chunk {
  std::size_t k, begin, end;
};

// One call's job while it runs. It lives on the calling thread's stack. Threads claim its chunks
// in order by counting `next` up, without the pool's mutex; a thread holding a claimed chunk that
// is not yet counted done keeps the job alive, so it claims its next chunk before it counts the
// last one done. The counters sit on lines of their own: every thread writes them.
struct Running {
  explicit Running(const detail::Job& j) : job(j) {
    if (j.chunks < 2) return;
    bounds.resize(j.chunks + 1);
    for (std::size_t k = 0; k < j.chunks; ++k)
      bounds[k + 1] = bounds[k] + detail::chunk_size(j.items, j.items - bounds[k], j.min_chunk);
  }

  const detail::Job& job;
  std::vector<std::size_t> bounds;  // chunk k: items bounds[k] .. bounds[k + 1] - 1; none for one chunk
  std::atomic<bool> stop{false};
  FirstFailure failure;
  alignas(64) std::atomic<std::size_t> next{0};  // the first chunk nobody has claimed
  alignas(64) std::atomic<std::size_t> done{0};  // chunks finished, or passed over after a failure

  std::optional<Chunk> claim() {
    const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
    if (k >= job.chunks) return std::nullopt;
    return Chunk{k, bounds[k], bounds[k + 1]};
  }
  void run_chunk(const Chunk& chunk) {
    if (stop.load(std::memory_order_relaxed)) return;
    try {
      job.run(job.context, chunk.k, chunk.begin, chunk.end, stop);
    } catch (...) {
      fail(std::current_exception());
    }
  }
  void fail(std::exception_ptr why) {
    failure.keep(std::move(why));
    stop.store(true, std::memory_order_relaxed);
  }
  bool finished() const { return done.load(std::memory_order_acquire) == job.chunks; }
};

// Set on the pool's own threads.
thread_local bool t_is_worker = false;

// The process's worker threads and the queue of jobs that may still have chunks to claim.
// Workers join the oldest such job and claim its chunks until none are left. The thread that
// makes a call claims chunks of its own job until none are left, then waits for the chunks others
// are running: it never waits on work that only it could do, so nested calls from workers cannot
// deadlock. A caller that is not a worker looks for an interrupt while it waits, as it does
// between items.
class Pool {
 public:
  // Starts up to `threads` threads, fewer when one cannot start, and returns once all of them run,
  // so that no thread is still starting when the process ends. Callers get the pool only after
  // that (the_pool), so they read threads_, fixed here, without the mutex. The threads run on this
  // object: once one runs, nothing may throw out of here. With none, callers run every item.
  explicit Pool(std::size_t threads) {
    std::unique_lock lock(mutex_);
    while (threads_ < threads && start_thread()) ++threads_;
    running_.wait(lock, [this] { return started_ == threads_; });
  }

  void run(Running& job) {
    if (threads_ > 0) post(job);
    while (const std::optional<Chunk> chunk = claim(job)) {
      job.run_chunk(*chunk);
      finish(job);
    }
    if (job.finished()) return;
    spin_until([&] { return job.finished(); });
    std::unique_lock lock(mutex_);
    if (t_is_worker) {
      job_done_.wait(lock, [&] { return job.finished(); });
      return;
    }
    while (!job_done_.wait_for(lock, kPollInterval, [&] { return job.finished(); })) {
      if (job.stop.load(std::memory_order_relaxed)) continue;
      // The check may run Python code, which may call in again: never hold the mutex meanwhile.
      lock.unlock();
      try {
        interrupt::poll();
      } catch (...) {
        job.fail(std::current_exception());
      }
      lock.lock();
    }
  }

 private:
  // Queues the job and wakes as many sleeping workers as it has chunks for, after the mutex is
  // released, so that they do not wake only to wait for it.
  void post(Running& job) {
    {
      const auto lock = lock_soon(mutex_);
      queue_.push_back(&job);
      queued_.store(queue_.size());
    }
    posted_.fetch_add(1);
    if (job.job.chunks > threads_)
      posted_.notify_all();
    else
      for (std::size_t i = 1; i < job.job.chunks; ++i) posted_.notify_one();
  }

  // Starts a thread running work(); false when it cannot, whatever the reason: the system refuses
  // a thread (std::system_error) or memory for its state runs out (std::bad_alloc).
  bool start_thread() noexcept {
    try {
      std::thread(&Pool::work, this).detach();
      return true;
    } catch (...) {
      return false;
    }
  }

  void work() {
    t_is_worker = true;
    interrupt::ignore_on_this_thread();
    {
      std::lock_guard lock(mutex_);
      if (++started_ == threads_) running_.notify_one();
    }
    while (true) {
      Running* job = nullptr;
      std::optional<Chunk> chunk = join_queued(job);
      if (!chunk) {
        wait_for_work();
        continue;
      }
      while (chunk) {
        job->run_chunk(*chunk);
        const std::optional<Chunk> claimed = claim(*job);
        finish(*job);
        chunk = claimed;
      }
    }
  }

  // A chunk of the oldest queued job that has one left, and that job. A job found with none left
  // leaves the queue here, so that idle workers stop looking at it: the thread that claimed its
  // last chunk has yet to take it off the queue, and the job lives until that chunk is done.
  std::optional<Chunk> join_queued(Running*& job) {
    const auto lock = lock_soon(mutex_);
    while (!queue_.empty()) {
      Running& oldest = *queue_.front();
      std::optional<Chunk> chunk = oldest.claim();
      if (!chunk || chunk->k + 1 == oldest.job.chunks) leave_queue(oldest);
      if (!chunk) continue;
      job = &oldest;
      return chunk;
    }
    return std::nullopt;
  }

  // The job's next chunk, if any; the job leaves the queue with its last one, before that chunk
  // can be counted done.
  std::optional<Chunk> claim(Running& job) {
    std::optional<Chunk> chunk = job.claim();
    if (chunk && chunk->k + 1 == job.job.chunks) {
      const auto lock = lock_soon(mutex_);
      leave_queue(job);
    }
    return chunk;
  }

  // Returns when a job may have been queued. An idle worker first watches the queue a short
  // while: work that comes in quick succession then finds it awake.
  void wait_for_work() {
    const std::uint32_t seen = posted_.load();
    spin_until([this] { return queued_.load(std::memory_order_relaxed) > 0; });
    if (queued_.load() > 0) return;
    posted_.wait(seen);
  }

  // Before a thread sleeps on a condition it watches for it a short while: work that comes in
  // quick succession then finds workers awake, and a caller sees its job end at once, which
  // saves the wake-up of a sleeping thread each time.
  template <class Condition>
  static void spin_until(Condition&& condition) {
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    while (!condition() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  }

  // Counts a chunk done and wakes the threads waiting for the job when it was the job's last;
  // after that the job may be gone at once. Mutex not held: only the last chunk takes it, so that
  // a waiter, which looks at done with the mutex held, has either seen the count or is asleep and
  // gets woken.
  void finish(Running& job) {
    const std::size_t chunks = job.job.chunks;
    if (job.done.fetch_add(1, std::memory_order_acq_rel) + 1 != chunks) return;
    { const auto lock = lock_soon(mutex_); }
    job_done_.notify_all();
  }

  // Mutex held.
  void leave_queue(Running& job) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (*it == &job) {
        queue_.erase(it);
        queued_.store(queue_.size());
        return;
      }
  }

  std::mutex mutex_;
  std::condition_variable job_done_;
  std::condition_variable running_;  // all threads started
  std::deque<Running*> queue_;
  std::atomic<std::size_t> queued_{0};    // queue_.size(), for spinning workers
  std::atomic<std::uint32_t> posted_{0};  // jobs queued so far, which sleeping workers wait on
  std::size_t threads_ = 0;
  std::size_t started_ = 0;
};

// The process's pool, started by the first call that needs it and never destroyed, so idle
// workers never meet a destroyed pool while the process exits. Callers arriving together: one
// starts it while the others wait for g_start to say it is running; the pointer is written before
// that store (release) and read after seeing it (acquire). A child made by fork() has none of its
// parent's threads (and perhaps a mutex a parent thread held): it starts a pool of its own.
enum PoolStart : int { kNotStarted, kStarting, kRunning };
std::atomic<int> g_start{kNotStarted};
Pool* g_pool = nullptr;

Pool& the_pool() {
  if (g_start.load(std::memory_order_acquire) == kRunning) return *g_pool;
  static const int fork_handler = ::pthread_atfork(nullptr, nullptr, [] {
    g_pool = nullptr;
    g_start.store(kNotStarted, std::memory_order_relaxed);
  });
  (void)fork_handler;
  for (int state = g_start.load(std::memory_order_acquire); state != kRunning;
       state = g_start.load(std::memory_order_acquire)) {
    if (state == kStarting) {
      g_start.wait(kStarting, std::memory_order_acquire);
    } else if (g_start.compare_exchange_strong(state, kStarting, std::memory_order_acquire)) {
      // A start that fails, which it does only before any thread runs, lets the next caller try
      // again rather than leave the others waiting.
      try {
        g_pool = new Pool(worker_count() - 1);
      } catch (...) {
        g_start.store(kNotStarted, std::memory_order_relaxed);
        g_start.notify_all();
        throw;
      }
      g_start.store(kRunning, std::memory_order_release);
      g_start.notify_all();
    }
  }
  return *g_pool;
}

}  // namespace

std::size_t worker_count() {
  static const std::size_t count = available_processors();
  return count;
}

namespace detail {

std::size_t chunk_size(std::size_t items, std::size_t left, std::size_t min_chunk) {
  const std::size_t most = (items - 1) / (kShareOfAll * worker_count()) + 1;
  const std::size_t size =
      std::max({std::min(left / (kShareOfLeft * worker_count()), most), min_chunk, std::size_t{1}});
  return left - std::min(left, size) < min_chunk ? left : size;
}

std::size_t chunk_count(std::size_t items, std::size_t min_chunk) {
  std::size_t chunks = 0;
  for (std::size_t left = items; left > 0; left -= chunk_size(items, left, min_chunk)) ++chunks;
  return chunks;
}

void run(const Job& job) {
  Running running(job);
  if (job.chunks == 1)
    running.run_chunk(Chunk{0, 0, job.items});
  else if (job.chunks > 1) {
    // The calling thread may run none of the items, so it looks for an interrupt once here: every
    // call looks at least once, however the threads are scheduled.
    interrupt::poll();
    the_pool().run(running);
  }
  running.failure.rethrow();
}

}  // namespace detail

}  // namespace quorbind::parallel
