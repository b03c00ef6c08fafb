#pragma once
// The library's worker pool: data-parallel map, reduce and sum over index ranges [0, n).
//
// One process-wide pool, one thread per available processor counting the caller's, started by
// the first parallel call and kept for the life of the process; every calling thread shares it,
// and callers that arrive while it starts wait until it runs. The calling thread works on its own
// call's items too and looks for an interrupt (interrupt::poll) as the call starts, between its
// items and while it waits for the workers, so a Ctrl-C stops the whole call within a few items
// per thread. Calls nest: a call made from inside a worker adds its work to the running pool, and
// the worker runs pieces of it until none are left to take, so nesting neither deadlocks nor adds
// threads. Results come back in input order whatever the scheduling. The first exception thrown
// by an item stops the items not yet started and is rethrown on the calling thread as an
// InternalFailure (an InternalFailure, an Interrupted or a std::bad_alloc passes through
// unchanged). Items run on worker threads: they must touch only plain values.
//
// Every call takes min_chunk, the fewest items worth handing to a worker: a range too small to be
// cut into two such chunks runs on the calling thread alone.

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/interrupt.hpp"

namespace quorbind::parallel {

// Number of threads of the pool, the calling thread included.
std::size_t worker_count();

namespace detail {

// Items between two looks for an interrupt on the calling thread (none on workers, where
// interrupt::poll does nothing).
inline constexpr std::size_t kItemsPerPoll = 64;

// Asked before item i of a chunk: whether the job has stopped (another chunk failed); every
// kItemsPerPoll items it also looks for an interrupt, which throws Interrupted.
inline bool stopped_before(std::size_t i, const std::atomic<bool>& stop) {
  if (i % kItemsPerPoll == 0) interrupt::poll();
  return stop.load(std::memory_order_relaxed);
}

// A job of `items` items cut into `chunks` chunks by chunk_size, in order; run(context, k, begin,
// end, stop) works through chunk k, items begin .. end - 1, and should give up early once stop is
// set (another chunk has failed).
struct Job {
  std::size_t items;
  std::size_t min_chunk;
  std::size_t chunks;
  void* context;
  void (*run)(void* context, std::size_t chunk, std::size_t begin, std::size_t end, const std::atomic<bool>& stop);
};

// Runs every chunk of the job on the pool and returns when all are done, or rethrows the first
// failure as described above.
void run(const Job& job);

// The items of the next chunk of `items` when `left` of them are left: a share of those left, so
// that chunks shrink as they run out and the last ones end close together, capped at a small
// share of all; at least min_chunk items (all that are left when fewer than min_chunk would
// remain).
std::size_t chunk_size(std::size_t items, std::size_t left, std::size_t min_chunk);

// How many chunks n items are cut into by chunk_size: 0 for no items, 1 when two chunks of
// min_chunk items do not fit.
std::size_t chunk_count(std::size_t items, std::size_t min_chunk);

template <class Body>
void for_each_chunk(std::size_t items, std::size_t min_chunk, std::size_t chunks, Body& body) {
  if (items == 0) return;
  Job job{items, min_chunk, chunks, &body,
          [](void* raw, std::size_t k, std::size_t begin, std::size_t end, const std::atomic<bool>& stop) {
            (*static_cast<Body*>(raw))(k, begin, end, stop);
          }};
  run(job);
}

}  // namespace detail

// f(i) for every i in [0, n), in no particular order.
template <class F>
void for_each_index(std::size_t n, F&& f, std::size_t min_chunk = 1) {
  auto body = [&](std::size_t, std::size_t begin, std::size_t end, const std::atomic<bool>& stop) {
    for (std::size_t i = begin; i < end && !detail::stopped_before(i, stop); ++i) f(i);
  };
  detail::for_each_chunk(n, min_chunk, detail::chunk_count(n, min_chunk), body);
}

// The list f(0), f(1), ..., f(n - 1), in that order. The result type must be default-constructible.
template <class F, class T = std::decay_t<std::invoke_result_t<F&, std::size_t>>>
std::vector<T> map(std::size_t n, F&& f, std::size_t min_chunk = 1) {
  std::vector<T> out(n);
  for_each_index(
      n, [&](std::size_t i) { out[i] = f(i); }, min_chunk);
  return out;
}

// Folds f(0) ... f(n - 1) with combine, starting from identity: each chunk folds its items in
// order, and the chunk results are then folded left to right on the calling thread. With an
// associative combine the result is the same for every chunking.
template <class T, class F, class Combine>
T reduce(std::size_t n, T identity, F&& f, Combine&& combine, std::size_t min_chunk = 1) {
  const std::size_t chunks = detail::chunk_count(n, min_chunk);
  std::vector<T> partials(chunks, identity);
  auto body = [&](std::size_t k, std::size_t begin, std::size_t end, const std::atomic<bool>& stop) {
    T acc = identity;
    for (std::size_t i = begin; i < end && !detail::stopped_before(i, stop); ++i) acc = combine(std::move(acc), f(i));
    partials[k] = std::move(acc);
  };
  detail::for_each_chunk(n, min_chunk, chunks, body);
  T total = std::move(identity);
  for (T& part : partials) total = combine(std::move(total), std::move(part));
  return total;
}

// f(0) + f(1) + ... + f(n - 1), starting from a value-initialised sum.
template <class F, class T = std::decay_t<std::invoke_result_t<F&, std::size_t>>>
T sum(std::size_t n, F&& f, std::size_t min_chunk = 1) {
  return reduce(
      n, T{}, std::forward<F>(f), [](T a, T b) { return a + b; }, min_chunk);
}

}  // namespace quorbind::parallel
