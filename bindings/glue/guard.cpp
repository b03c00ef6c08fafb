/*
 * Keeps the per-thread call depth that CallDepth raises and lowers, and the ways guarded turns a
 * caught failure into a Python error. An interrupted call becomes KeyboardInterrupt. Anything
 * unexpected is reported on standard error and then raised as the internal-failure exception. The
 * installed interrupt check reads the depth to decide whether the current thread may run signal
 * handlers.
 */
#include "glue/guard.hpp"

#include <cstdio>
#include <string>

namespace quorbind::glue {
namespace {

thread_local int t_call_depth = 0;

constexpr std::string_view kGenericMessage = "internal failure without a message";

PyObject* internal_failure_type() {
  // Created on first use and kept for the process; if creation returns NULL, the function-local
  // static keeps that NULL and is never retried.
  static PyObject* type =
      PyErr_NewExceptionWithDoc("quorbind.runtime.InternalFailure",
                                "A violated internal assumption inside quorbind. It derives from BaseException so that "
                                "`except Exception` does not swallow it.",
                                PyExc_BaseException, nullptr);
  return type;
}

std::string thread_name() { return "thread " + std::to_string(PyThread_get_thread_ident()); }

}  // namespace

CallDepth::CallDepth() noexcept { ++t_call_depth; }
CallDepth::~CallDepth() { --t_call_depth; }
int call_depth() noexcept { return t_call_depth; }

namespace {
// Only a thread inside a call into the module holds the interpreter lock here; pool workers never do.
bool pending_signal_stops_call() { return t_call_depth > 0 && PyErr_CheckSignals() != 0; }
}  // namespace

void install_interrupt_check() noexcept { interrupt::install(&pending_signal_stops_call); }

void raise_interrupted() noexcept {
  // An exception raised by a signal handler during the check is kept rather than replaced.
  if (PyErr_Occurred() == nullptr) PyErr_SetNone(PyExc_KeyboardInterrupt);
}

void raise_internal_failure(std::string_view message, const std::source_location* where) noexcept {
  // An empty message is replaced, so neither the report nor the exception carries empty text.
  if (message.empty()) message = kGenericMessage;
  std::string name = thread_name();
  if (where != nullptr) {
    std::fprintf(stderr, "%s failed at %s:%u:%u:\n%.*s\n", name.c_str(), where->file_name(),
                 static_cast<unsigned>(where->line()), static_cast<unsigned>(where->column()),
                 static_cast<int>(message.size()), message.data());
  } else {
    std::fprintf(stderr, "%s failed at an unknown location:\n%.*s\n", name.c_str(), static_cast<int>(message.size()),
                 message.data());
  }
  std::fflush(stderr);
  PyObject* type = internal_failure_type();
  if (type == nullptr) return;  // the type's creation left its own error set
  PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
  if (text == nullptr) return;
  PyErr_SetObject(type, text);
  Py_DECREF(text);
}

}  // namespace quorbind::glue
