#pragma once
// How failures travel through the glue layer: a C++ exception that says "a Python error is
// already set", plus the bridges from library errors to Python exceptions.

#include <Python.h>

#include <string_view>

#include "qv_error.hpp"

namespace quorbind::glue {

// Thrown after the Python error indicator has been set; the call guard returns NULL.
struct ErrorSet {};

// Sets a Python exception of the given type with a UTF-8 message and throws ErrorSet.
[[noreturn]] void raise(PyObject* type, std::string_view message);

// Throws ErrorSet when the interpreter has reported a failure (a NULL new reference).
inline PyObject* check(PyObject* obj) {
  if (obj == nullptr) throw ErrorSet{};
  return obj;
}

// A library error as the Python exception to raise: ValueError carrying the error's message.
PyObject* to_py_err(const QVError& error);

// A dealer error as the Python exception to raise: ValueError carrying the error's debug text.
PyObject* dealer_err(std::string_view debug_text);

// Raises the exception object returned by to_py_err / dealer_err.
[[noreturn]] void raise_exception(PyObject* exception);

// Re-raises the current TypeError as TypeError "argument '{name}': {message}" with the original
// as its cause; other errors pass unchanged.
void prefix_argument_error(std::string_view parameter);

// "'int' object is not an instance of 'Rank'"; for None "'None' is not an instance of 'Rank'".
[[noreturn]] void raise_not_instance(PyObject* obj, std::string_view expected);

}  // namespace quorbind::glue
