/*
 * Lets long operations stop at the caller's request. install() publishes one process-wide check;
 * poll() runs it on the calling thread at most once per kPollInterval and throws Interrupted when
 * it returns true. Threads marked ignored skip the check.
 */
#include "util/interrupt.hpp"

#include <atomic>
#include <chrono>
#include <utility>

#include "util/interrupt_testing.hpp"

namespace quorbind::interrupt {
namespace {

// Often enough that Ctrl-C feels immediate, rarely enough that the check costs nothing.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

std::atomic<Check> g_check{nullptr};
// Starts at the clock's epoch, so the first poll() on a thread always runs the check.
thread_local std::chrono::steady_clock::time_point t_last_check{};
thread_local bool t_ignored = false;
thread_local bool t_check_every_poll = false;

}  // namespace

void install(Check check) noexcept { g_check.store(check, std::memory_order_release); }

void ignore_on_this_thread() noexcept { t_ignored = true; }

void poll_now() {
  if (t_ignored) return;
  // The time is stamped before the check runs, so a check that throws still restarts the interval.
  t_last_check = std::chrono::steady_clock::now();
  const Check check = g_check.load(std::memory_order_acquire);
  if (check != nullptr && check()) throw Interrupted{};
}

void poll() {
  if (t_ignored) return;
  if (!t_check_every_poll && std::chrono::steady_clock::now() - t_last_check < kPollInterval) return;
  poll_now();
}

namespace testing {

bool check_every_poll(bool on) noexcept { return std::exchange(t_check_every_poll, on); }

}  // namespace testing

}  // namespace quorbind::interrupt
