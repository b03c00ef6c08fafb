/*
 * Holds the out-of-line conversion helpers: checks that an argument is a sequence or a tuple of a
 * given length, and conversions of C++ values into new Python references. Errors leave a Python
 * exception set and are reported by throwing ErrorSet.
 */
#include "glue/convert.hpp"

#include <iterator>

namespace quorbind::glue {

void raise_out_of_range() { raise(PyExc_OverflowError, "out of range integral type conversion attempted"); }

bool is_sequence(PyObject* obj) {
  // Lists and tuples skip the isinstance test against collections.abc.Sequence, which is looked up
  // once and cached in the static.
  if (PyList_Check(obj) || PyTuple_Check(obj)) return true;
  static PyObject* sequence_abc = [] {
    PyObject* abc = PyImport_ImportModule("collections.abc");
    PyObject* sequence = abc ? PyObject_GetAttrString(abc, "Sequence") : nullptr;
    Py_XDECREF(abc);
    return sequence;
  }();
  if (sequence_abc == nullptr) throw ErrorSet{};
  int result = PyObject_IsInstance(obj, sequence_abc);
  if (result < 0) throw ErrorSet{};
  return result == 1;
}

void check_tuple(PyObject* obj, Py_ssize_t length) {
  if (!PyTuple_Check(obj)) raise_not_instance(obj, "tuple");
  Py_ssize_t got = PyTuple_GET_SIZE(obj);
  if (got != length) {
    PyErr_Format(PyExc_ValueError, "expected tuple of length %zd, but got tuple of length %zd", length, got);
    throw ErrorSet{};
  }
}

PyObject* to_py(bool value) { return Py_NewRef(value ? Py_True : Py_False); }

PyObject* to_py(double value) { return check(PyFloat_FromDouble(value)); }

PyObject* to_py(WideCount value) {
  // Values up to 2^64 - 1 take this path; for example, 2^64 shifts to 1 and goes to the digit
  // path.
  if (value >> 64 == 0) return check(PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(value)));
  // Wider values go in by their decimal digits, which the public C API reads exactly.
  char digits[40];
  // 40 bytes hold the 39 digits of the largest value, 2^128 - 1, plus the terminator; digits are
  // written backward from the end, least significant first.
  char* first = std::end(digits) - 1;
  *first = '\0';
  do {
    *--first = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  return check(PyLong_FromString(first, nullptr, 10));
}

PyObject* to_py(std::string_view text) {
  return check(PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
}

PyObject* to_py(const Bytes& bytes) {
  return check(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data.data()),
                                         static_cast<Py_ssize_t>(bytes.data.size())));
}

}  // namespace quorbind::glue
