#pragma once
// Stopping a long call at the caller's request (Ctrl-C in Python).
//
// The binding layer installs a check that runs on the thread that called into the library and
// reports whether the call should stop (a pending signal). Long operations call poll() on that
// thread between units of work; poll() reads the clock and runs the check at most every few
// milliseconds, so it is cheap enough to call between items of a microsecond or more (a test can
// make every poll run it: util/interrupt_testing.hpp). When the check asks to stop, poll() throws
// Interrupted; the operation must leave its state as it was after the last whole unit of work.
// The worker pool's threads never run the check: poll() does nothing there.

#include <exception>

namespace quorbind {

class Interrupted : public std::exception {
 public:
  const char* what() const noexcept override { return "interrupted"; }
};

namespace interrupt {

// True when the current call should stop. Must be safe to call from any thread.
using Check = bool (*)();

// Installs the check; nullptr removes it (then poll never throws).
void install(Check check) noexcept;

// Runs the installed check if a few milliseconds have passed since this thread last ran it, and
// throws Interrupted when it asks to stop.
void poll();

// Runs the installed check now, whatever the time since the last one.
void poll_now();

// Makes poll() and poll_now() do nothing on the current thread from now on: for the worker
// pool's threads, which must never run the check (it belongs to the calling thread).
void ignore_on_this_thread() noexcept;

}  // namespace interrupt
}  // namespace quorbind
