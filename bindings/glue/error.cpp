/*
 * Turns failures into a set Python error indicator, after which ErrorSet is thrown so the call
 * guard can return NULL. raise and raise_not_instance set a new exception from a message.
 * to_py_err and dealer_err only build a ValueError object, which raise_exception sets later.
 * prefix_argument_error rewrites a TypeError that converting one argument has already set.
 */
#include "glue/error.hpp"

#include <cstring>
#include <string>

namespace quorbind::glue {

void raise(PyObject* type, std::string_view message) {
  PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
  // If the message cannot be converted, the conversion failure stays set as the error, and
  // ErrorSet is still thrown.
  if (text != nullptr) {
    PyErr_SetObject(type, text);
    Py_DECREF(text);
  }
  throw ErrorSet{};
}

namespace {
PyObject* value_error(std::string_view message) {
  PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
  // A NULL result leaves the conversion error set, and raise_exception then throws without
  // overwriting it.
  if (text == nullptr) return nullptr;
  PyObject* exception = PyObject_CallOneArg(PyExc_ValueError, text);
  Py_DECREF(text);
  return exception;
}
}  // namespace

PyObject* to_py_err(const QVError& error) { return value_error(error.display()); }

PyObject* dealer_err(std::string_view debug_text) { return value_error(debug_text); }

void raise_exception(PyObject* exception) {
  if (exception != nullptr) {
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception)), exception);
    Py_DECREF(exception);
  }
  throw ErrorSet{};
}

void prefix_argument_error(std::string_view parameter) {
  if (!PyErr_ExceptionMatches(PyExc_TypeError)) return;
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  // Normalizing makes value an exception instance, which is needed to read its text and to become
  // the new error's cause.
  PyErr_NormalizeException(&type, &value, &traceback);
  if (traceback != nullptr) PyException_SetTraceback(value, traceback);
  PyObject* original_text = PyObject_Str(value);
  if (original_text == nullptr) {
    PyErr_Restore(type, value, traceback);
    return;
  }
  Py_ssize_t size = 0;
  const char* original = PyUnicode_AsUTF8AndSize(original_text, &size);
  PyObject* message = nullptr;
  if (original != nullptr) {
    std::string text = "argument '" + std::string(parameter) + "': ";
    text.append(original, static_cast<std::size_t>(size));
    message = PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  }
  Py_DECREF(original_text);
  // Example: parameter rank with original text "expected int" gives TypeError "argument 'rank':
  // expected int".
  PyObject* wrapped = message ? PyObject_CallOneArg(PyExc_TypeError, message) : nullptr;
  Py_XDECREF(message);
  // If building the replacement fails, the original error is dropped and the failure from that
  // step stays set instead.
  if (wrapped == nullptr) {
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return;
  }
  PyException_SetCause(wrapped, value);  // steals the reference to value
  Py_XDECREF(type);
  Py_XDECREF(traceback);
  PyErr_SetObject(PyExc_TypeError, wrapped);
  Py_DECREF(wrapped);
}

void raise_not_instance(PyObject* obj, std::string_view expected) {
  std::string message;
  if (obj == Py_None) {
    message = "'None' is not an instance of '";
  } else {
    // The bare class name, without the module prefix a heap type's tp_name carries.
    const char* name = Py_TYPE(obj)->tp_name;
    // Only what follows the last dot is kept, so a tp_name of pkg.mod.Card shows as Card.
    const char* dot = std::strrchr(name, '.');
    message = "'";
    message += dot != nullptr ? dot + 1 : name;
    message += "' object is not an instance of '";
  }
  message += expected;
  message += "'";
  raise(PyExc_TypeError, message);
}

}  // namespace quorbind::glue
