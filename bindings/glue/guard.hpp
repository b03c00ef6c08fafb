#pragma once
// The call guard every entry point runs under: C++ exceptions never reach the interpreter.
// A Python error already set passes through; a violated internal assumption is reported on
// standard error and raised as the internal-failure exception (derived from BaseException).

#include <Python.h>

#include <exception>
#include <new>
#include <source_location>
#include <string_view>

#include "glue/error.hpp"
#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"

namespace quorbind::glue {

// Writes the report to standard error and sets the internal-failure exception.
void raise_internal_failure(std::string_view message, const std::source_location* where) noexcept;

// Lets long library calls stop on a pending signal (Ctrl-C): the check runs the interpreter's
// signal handlers on the thread that holds the interpreter lock and reports nothing elsewhere.
void install_interrupt_check() noexcept;

// Sets KeyboardInterrupt unless a signal handler already set an error.
void raise_interrupted() noexcept;

// How deep the current thread is inside calls into the module.
int call_depth() noexcept;

class CallDepth {
 public:
  CallDepth() noexcept;
  ~CallDepth();
  CallDepth(const CallDepth&) = delete;
  CallDepth& operator=(const CallDepth&) = delete;
};

// Runs fn() and returns its result; on any failure sets the Python error and returns `failed`.
template <class R, class Fn>
R guarded(R failed, Fn&& fn) noexcept {
  CallDepth depth;
  try {
    return fn();
  } catch (const ErrorSet&) {
  } catch (const Interrupted&) {
    raise_interrupted();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const InternalFailure& failure) {
    raise_internal_failure(failure.what(), &failure.where());
  } catch (const std::exception& failure) {
    raise_internal_failure(failure.what(), nullptr);
  } catch (...) {
    raise_internal_failure({}, nullptr);
  }
  return failed;
}

template <class Fn>
PyObject* guarded(Fn&& fn) noexcept {
  return guarded<PyObject*>(nullptr, std::forward<Fn>(fn));
}

}  // namespace quorbind::glue
