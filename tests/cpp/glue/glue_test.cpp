// What Python cannot reach through the module's public classes: the internal-failure path of
// the call guard and the thread binding of instances. Runs an embedded interpreter.

#include <Python.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "glue/class_def.hpp"

namespace {

int passed = 0, failed = 0;

void expect(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what);
  }
}

// Fetches the pending exception's class name, message and whether it is an Exception.
struct Raised {
  std::string type, message;
  bool is_exception = false, is_base_exception = false;
};

Raised fetch() {
  Raised r;
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyErr_NormalizeException(&type, &value, &tb);
  if (type == nullptr) return r;
  r.type = reinterpret_cast<PyTypeObject*>(type)->tp_name;
  r.is_exception = PyObject_IsSubclass(type, PyExc_Exception) == 1;
  r.is_base_exception = PyObject_IsSubclass(type, PyExc_BaseException) == 1;
  PyObject* bases = PyObject_GetAttrString(type, "__bases__");
  if (bases == nullptr || PyTuple_GET_SIZE(bases) != 1 || PyTuple_GET_ITEM(bases, 0) != PyExc_BaseException)
    r.is_base_exception = false;  // must derive directly from BaseException
  Py_XDECREF(bases);
  PyObject* text = PyObject_Str(value);
  r.message = text ? PyUnicode_AsUTF8(text) : "";
  Py_XDECREF(text);
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(tb);
  return r;
}

struct Unsendable {
  int chips = 0;
};

int chips(const Unsendable& u) { return u.chips; }

const quorbind::glue::ClassDef<Unsendable> unsendable_class{"Unsendable",
                                                            "A thread-bound test class.",
                                                            {quorbind::glue::method<&chips>("chips", "The chips.")},
                                                            "quorbind::Unsendable"};
const quorbind::glue::Registration<Unsendable> unsendable_registration{unsendable_class};

void test_internal_failure() {
  using quorbind::glue::guarded;
  PyObject* result = guarded([]() -> PyObject* { throw quorbind::InternalFailure("index out of range"); });
  expect(result == nullptr, "guard returns NULL");
  Raised r = fetch();
  expect(r.message == "index out of range", "internal failure carries its message");
  expect(r.is_base_exception && !r.is_exception, "internal failure derives directly from BaseException");

  result = guarded([]() -> PyObject* { throw std::logic_error(""); });
  r = fetch();
  expect(result == nullptr && !r.message.empty() && !r.is_exception, "a failure without a text gets a message");
}

void test_thread_binding() {
  using namespace quorbind::glue;
  PyObject* obj = guarded([] { return make_instance(Unsendable{7}); });
  expect(obj != nullptr, "instance made");
  PyObject* value = PyObject_CallMethod(obj, "chips", nullptr);
  expect(value != nullptr && PyLong_AsLong(value) == 7, "usable on its own thread");
  Py_XDECREF(value);

  // Use from another thread is an internal failure naming the class.
  Raised from_other;
  PyThreadState* main_state = PyEval_SaveThread();
  std::thread other([&] {
    PyGILState_STATE gil = PyGILState_Ensure();
    PyObject* v = PyObject_CallMethod(obj, "chips", nullptr);
    expect(v == nullptr, "foreign call fails");
    from_other = fetch();
    PyGILState_Release(gil);
  });
  other.join();
  PyEval_RestoreThread(main_state);
  expect(!from_other.is_exception && from_other.is_base_exception, "foreign use raises the internal failure");
  expect(from_other.message.find("quorbind::Unsendable is unsendable, but sent to another thread") != std::string::npos,
         "foreign use message names the class");

  // Dropping it on another thread reports through the unraisable hook instead of raising.
  PyRun_SimpleString(
      "import sys\n"
      "unraisable = []\n"
      "sys.unraisablehook = lambda u: unraisable.append(str(u.exc_value))\n");
  main_state = PyEval_SaveThread();
  std::thread dropper([&] {
    PyGILState_STATE gil = PyGILState_Ensure();
    Py_DECREF(obj);
    expect(!PyErr_Occurred(), "no exception raised by a foreign drop");
    PyGILState_Release(gil);
  });
  dropper.join();
  PyEval_RestoreThread(main_state);
  PyObject* main_module = PyImport_AddModule("__main__");
  PyObject* reports = PyObject_GetAttrString(main_module, "unraisable");
  bool reported = reports && PyList_GET_SIZE(reports) == 1 &&
                  std::string(PyUnicode_AsUTF8(PyList_GET_ITEM(reports, 0))) ==
                      "quorbind::Unsendable is unsendable, but is being dropped on another thread";
  Py_XDECREF(reports);
  expect(reported, "foreign drop reported as RuntimeError through the unraisable hook");
}

}  // namespace

int main() {
  Py_Initialize();
  test_internal_failure();
  test_thread_binding();
  Py_Finalize();
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
