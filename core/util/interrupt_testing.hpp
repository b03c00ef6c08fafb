#pragma once
// For tests only: whether a call stops must not depend on how fast the machine runs it. poll()
// runs the check at most every few milliseconds, so a test that counts on a poll reaching the
// check makes every poll on its thread run it. The bindings never use this.

namespace quorbind::interrupt::testing {

// While on, every poll() on the calling thread runs the check, as poll_now() does. Returns the
// previous setting.
bool check_every_poll(bool on) noexcept;

// Every poll() on the thread that made it runs the check while it lives.
class CheckEveryPoll {
 public:
  CheckEveryPoll() noexcept : was_on_(check_every_poll(true)) {}
  ~CheckEveryPoll() { check_every_poll(was_on_); }
  CheckEveryPoll(const CheckEveryPoll&) = delete;
  CheckEveryPoll& operator=(const CheckEveryPoll&) = delete;

 private:
  bool was_on_;
};

}  // namespace quorbind::interrupt::testing
