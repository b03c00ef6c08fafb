#pragma once
// The module's execution step: adds every registered class and function in table order.

#include <Python.h>

namespace quorbind::glue {

// Returns 0, or -1 with the Python error of the first addition that failed.
int add_registered_entries(PyObject* module);

}  // namespace quorbind::glue
