#include "glue/instance.hpp"

namespace quorbind::glue {

bool try_borrow_shared(InstanceHeader& header) noexcept {
  std::int32_t current = header.borrow.load(std::memory_order_relaxed);
  do {
    if (current < 0) return false;
  } while (!header.borrow.compare_exchange_weak(current, current + 1, std::memory_order_acquire));
  return true;
}

bool try_borrow_exclusive(InstanceHeader& header) noexcept {
  std::int32_t expected = 0;
  return header.borrow.compare_exchange_strong(expected, -1, std::memory_order_acquire);
}

void raise_already_mutably_borrowed() { raise(PyExc_RuntimeError, "Already mutably borrowed"); }
void raise_already_borrowed() { raise(PyExc_RuntimeError, "Already borrowed"); }

void report_foreign_drop(PyObject*, const char* path) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_Format(PyExc_RuntimeError, "%s is unsendable, but is being dropped on another thread", path);
  // The dying object is not handed to the hook: it would be revived and dropped again.
  PyErr_WriteUnraisable(nullptr);
  PyErr_Restore(type, value, traceback);
}

}  // namespace quorbind::glue
