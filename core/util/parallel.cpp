#include "util/parallel.hpp"

#include <omp.h>

#include <exception>
#include <string>

#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"

namespace quorbind::parallel {

namespace {

// Chunks per worker: enough slack to even out items of unequal cost.
constexpr std::size_t kChunksPerWorker = 4;

// The first failure of a job, kept once; later failures are dropped.
class FirstFailure {
 public:
  void keep(std::exception_ptr failure) {
    if (!claimed_.test_and_set(std::memory_order_acq_rel)) failure_ = std::move(failure);
  }
  // Rethrows the kept failure on the calling thread as an InternalFailure.
  void rethrow() const {
    if (!failure_) return;
    try {
      std::rethrow_exception(failure_);
    } catch (const InternalFailure&) {
      throw;
    } catch (const Interrupted&) {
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

}  // namespace

std::size_t worker_count() {
  static const std::size_t count = static_cast<std::size_t>(omp_get_num_procs() > 0 ? omp_get_num_procs() : 1);
  return count;
}

namespace detail {

std::size_t chunk_count(std::size_t items, std::size_t min_chunk) {
  if (items == 0) return 0;
  const std::size_t most = worker_count() == 1 ? 1 : worker_count() * kChunksPerWorker;
  const std::size_t fitting = items / (min_chunk == 0 ? 1 : min_chunk);
  return fitting < 1 ? 1 : fitting < most ? fitting : most;
}

void run(const Job& job) {
  std::atomic<bool> stop{false};
  FirstFailure failure;
  auto run_chunk = [&](std::size_t k) {
    if (stop.load(std::memory_order_relaxed)) return;
    try {
      job.run(job.context, k, stop);
    } catch (...) {
      failure.keep(std::current_exception());
      stop.store(true, std::memory_order_relaxed);
    }
  };

  const std::size_t chunks = job.chunks;
  if (chunks == 1) {
    run_chunk(0);
  } else if (omp_get_level() > 0) {
    // Inside a worker: add the chunks to the running pool as tasks; the wait at the end of the
    // taskloop is a scheduling point, so this thread runs queued tasks meanwhile.
#pragma omp taskloop grainsize(1) default(shared)
    for (std::size_t k = 0; k < chunks; ++k) run_chunk(k);
  } else {
    const int threads = static_cast<int>(chunks < worker_count() ? chunks : worker_count());
#pragma omp parallel num_threads(threads) default(shared)
#pragma omp single
#pragma omp taskloop grainsize(1) default(shared)
    for (std::size_t k = 0; k < chunks; ++k) run_chunk(k);
  }
  failure.rethrow();
}

}  // namespace detail

}  // namespace quorbind::parallel
