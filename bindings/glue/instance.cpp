#include "glue/instance.hpp"

namespace quorbind::glue {

// Every caller holds the interpreter lock, so a plain load and store of the atomic flag
// cannot race with another borrow; no read-modify-write instruction is needed.
bool try_borrow_shared(InstanceHeader& header) noexcept {
  std::int32_t current = header.borrow.load(std::memory_order_relaxed);
  if (current < 0) return false;
  header.borrow.store(current + 1, std::memory_order_relaxed);
  return true;
}

bool try_borrow_exclusive(InstanceHeader& header) noexcept {
  if (header.borrow.load(std::memory_order_relaxed) != 0) return false;
  header.borrow.store(-1, std::memory_order_relaxed);
  return true;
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
