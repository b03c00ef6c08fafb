#include "glue/console_route.hpp"

#include <Python.h>

#include <cstdio>
#include <string_view>

#include "util/console.hpp"

namespace quorbind::glue {

namespace {

void write_to_c_stdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Writing may run Python code; an error it raises is dropped and any error already pending is
// kept as it was.
void write_to_sys_stdout(std::string_view text) {
  if (PyGILState_Check() == 0) {
    write_to_c_stdout(text);
    return;
  }
  PyObject *pending_type, *pending_value, *pending_traceback;
  PyErr_Fetch(&pending_type, &pending_value, &pending_traceback);
  PyObject* out = PySys_GetObject("stdout");  // borrowed
  if (out != nullptr && out != Py_None) {
    PyObject* line = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (line != nullptr) {
      Py_INCREF(out);
      PyObject* written = PyObject_CallMethod(out, "write", "O", line);
      Py_XDECREF(written);
      PyObject* flushed = PyObject_CallMethod(out, "flush", nullptr);
      Py_XDECREF(flushed);
      Py_DECREF(out);
      Py_DECREF(line);
    }
  }
  PyErr_Clear();
  PyErr_Restore(pending_type, pending_value, pending_traceback);
}

// Writes out what Python holds buffered for sys.stdout before a write to the process's standard
// output; errors are handled as in write_to_sys_stdout.
void flush_sys_stdout() {
  if (PyGILState_Check() == 0) return;
  PyObject *pending_type, *pending_value, *pending_traceback;
  PyErr_Fetch(&pending_type, &pending_value, &pending_traceback);
  PyObject* out = PySys_GetObject("stdout");  // borrowed
  if (out != nullptr && out != Py_None) {
    Py_INCREF(out);
    PyObject* flushed = PyObject_CallMethod(out, "flush", nullptr);
    Py_XDECREF(flushed);
    Py_DECREF(out);
  }
  PyErr_Clear();
  PyErr_Restore(pending_type, pending_value, pending_traceback);
}

}  // namespace

void install_console_route() noexcept {
  console::set_writer(&write_to_sys_stdout);
  console::set_flusher(&flush_sys_stdout);
}

}  // namespace quorbind::glue
