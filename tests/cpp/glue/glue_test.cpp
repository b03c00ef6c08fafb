// What Python cannot reach through the module's public classes: the internal-failure path of
// the call guard and the thread binding of instances. Runs an embedded interpreter.

#include <Python.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "check.hpp"
#include "glue/class_def.hpp"
#include "glue/console_route.hpp"
#include "util/console.hpp"
#include "util/interrupt_testing.hpp"

namespace {

// Fetches the pending exception's class name, message and whether it is an Exception.
struct Raised {
  // Filled from a fetched exception by fetch below; every field stays empty or false when no
  // exception was pending.
  std::string type, message;
  bool is_exception = false, is_base_exception = false;
};

// Takes and clears the pending exception, so the next Python call starts with no error set.
// Normalizing first makes value an exception instance even when the error was set as a bare
// string, so str(value) gives its message.
Raised fetch() {
  Raised r;
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyErr_NormalizeException(&type, &value, &tb);
  if (type == nullptr) return r;
  r.type = reinterpret_cast<PyTypeObject*>(type)->tp_name;
  r.is_exception = PyObject_IsSubclass(type, PyExc_Exception) == 1;
  r.is_base_exception = PyObject_IsSubclass(type, PyExc_BaseException) == 1;
  // A class that also derives from Exception, or from a subclass of BaseException, fails the check
  // at the next line, because only a single base equal to BaseException itself counts.
  PyObject* bases = PyObject_GetAttrString(type, "__bases__");
  if (bases == nullptr || PyTuple_GET_SIZE(bases) != 1 || PyTuple_GET_ITEM(bases, 0) != PyExc_BaseException)
    r.is_base_exception = false;  // must derive directly from BaseException
  Py_XDECREF(bases);
  PyObject* text = PyObject_Str(value);
  r.message = text ? PyUnicode_AsUTF8(text) : "";
  Py_XDECREF(text);
  // PyErr_Fetch hands over owned references; releasing all three here leaves nothing behind after
  // the copy into r.
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(tb);
  return r;
}

// Bound to the thread that creates it; test_thread_binding shows that use or release from another
// thread reports an error naming the qualified name given as the last ClassDef argument below.
struct Unsendable {
  int chips = 0;
};

int chips(const Unsendable& u) { return u.chips; }

const quorbind::glue::ClassDef<Unsendable> unsendable_class{"Unsendable",
                                                            "A thread-bound test class.",
                                                            {quorbind::glue::method<&chips>("chips", "The chips.")},
                                                            "quorbind::Unsendable"};
// A namespace-scope object, so it is constructed during static initialization, before main starts
// the interpreter.
const quorbind::glue::Registration<Unsendable> unsendable_registration{unsendable_class};

// A class whose members take every kind of parameter the layer converts.
struct Probe {
  int value = 0;
};

std::uint8_t echo_u8(std::uint8_t v) { return v; }
std::int16_t echo_i16(std::int16_t v) { return v; }
std::uint32_t echo_u32(std::uint32_t v) { return v; }
std::int64_t echo_i64(std::int64_t v) { return v; }
std::uint64_t echo_u64(std::uint64_t v) { return v; }
double echo_f64(double v) { return v; }
std::vector<std::uint8_t> echo_list(std::vector<std::uint8_t> v) { return v; }
quorbind::glue::Bytes echo_bytes(std::vector<std::uint8_t> v) { return {std::move(v)}; }
std::tuple<int, std::string> echo_pair(std::tuple<int, std::string> v) { return v; }
// A None argument reaches this function as an empty optional, so P.opt(1, None) gives 1 + 100 =
// 101 in the script.
int with_default(int a, std::optional<int> b) { return a + b.value_or(100); }
// Unlike opt, the default applies only when b is omitted; the script expects passing None to raise
// TypeError instead.
int with_plain_default(int a, quorbind::glue::Defaulted<int> b) { return a + b.value_or(100); }
Probe make_probe(int value) { return Probe{value}; }
int probe_value(const Probe& p) { return p.value; }
void absorb(Probe& into, const Probe& from) { into.value += from.value; }
// An error result surfaces in Python as ValueError "Invalid Action Error"; Ok surfaces as None.
quorbind::Result<quorbind::Ok> refuse_odd(int v) {
  if (v % 2 != 0) return quorbind::QVError::InvalidAction;
  return quorbind::Ok{};
}

// The names passed in braces become Python parameter names, and "b=100" shows up as the default in
// inspect.signature, as the script checks for both opt and dflt.
const quorbind::glue::ClassDef<Probe> probe_class{
    "Probe",
    "Conversion probe.",
    {
        quorbind::glue::constructor<&make_probe>({"value"}),
        quorbind::glue::static_method<&echo_u8>("u8", {"x"}, "."),
        quorbind::glue::static_method<&echo_i16>("i16", {"x"}, "."),
        quorbind::glue::static_method<&echo_u32>("u32", {"x"}, "."),
        quorbind::glue::static_method<&echo_i64>("i64", {"x"}, "."),
        quorbind::glue::static_method<&echo_u64>("u64", {"x"}, "."),
        quorbind::glue::static_method<&echo_f64>("f64", {"x"}, "."),
        quorbind::glue::static_method<&echo_list>("seq", {"x"}, "."),
        quorbind::glue::static_method<&echo_bytes>("raw", {"x"}, "."),
        quorbind::glue::static_method<&echo_pair>("pair", {"x"}, "."),
        quorbind::glue::static_method<&with_default>("opt", {"a", "b=100"}, "."),
        quorbind::glue::static_method<&with_plain_default>("dflt", {"a", "b=100"}, "."),
        quorbind::glue::static_method<&refuse_odd>("even", {"x"}, "."),
        quorbind::glue::method<&probe_value>("value", "."),
        quorbind::glue::method<&absorb>("absorb", {"other"}, "."),
    },
};
const quorbind::glue::Registration<Probe> probe_registration{probe_class};

// Each raises call checks the exact message as well as the class. Boastful reports a huge length
// but stops at index 1, and P.seq returning [9] shows conversion ends at the first IndexError.
// p.absorb(p) borrows the same instance as both target and argument, which must raise without
// changing the value.
constexpr const char* kConversionScript = R"py(
import collections.abc, inspect
P = Probe

def raises(exc, message, f, *args, **kw):
    try:
        f(*args, **kw)
    except exc as e:
        assert str(e) == message, (str(e), message)
        return e
    raise AssertionError(f"no {exc.__name__}: {message}")

class Index:
    def __index__(self):
        return 7

class Boastful(collections.abc.Sequence):
    def __len__(self): return 2**62
    def __getitem__(self, i):
        if i >= 1: raise IndexError
        return 9

class MySeq(collections.abc.Sequence):
    def __len__(self): return 2
    def __getitem__(self, i):
        if i >= 2: raise IndexError
        return i + 1

small = "out of range integral type conversion attempted"
assert P.u8(255) == 255 and P.u8(Index()) == 7 and P.u8(True) == 1
raises(OverflowError, small, P.u8, 256)
raises(OverflowError, small, P.u8, -1)
raises(OverflowError, small, P.i16, 40000)
raises(OverflowError, small, P.u32, 2**32)
raises(OverflowError, small, P.u32, 2**70)
assert P.u32(2**32 - 1) == 2**32 - 1 and P.i16(-32768) == -32768
assert P.u64(2**64 - 1) == 2**64 - 1 and P.i64(-2**63) == -2**63
raises(OverflowError, "can't convert negative int to unsigned", P.u64, -1)
raises(OverflowError, "int too big to convert", P.u64, 2**64)
raises(OverflowError, "Python int too large to convert to C long", P.i64, 2**63)
e = raises(TypeError, "argument 'x': 'float' object cannot be interpreted as an integer", P.u8, 1.5)
assert isinstance(e.__cause__, TypeError)
raises(TypeError, "argument 'x': 'str' object cannot be interpreted as an integer", P.u64, "1")
assert P.f64(2) == 2.0 and P.f64(0.5) == 0.5
raises(TypeError, "argument 'x': must be real number, not str", P.f64, "x")
assert P.seq([1, 2]) == [1, 2] and P.seq((3,)) == [3] and P.seq(MySeq()) == [1, 2]
assert P.raw([104, 105]) == b"hi"
assert P.seq(Boastful()) == [9]
raises(TypeError, "argument 'x': Can't extract `str` to `Vec`", P.seq, "ab")
raises(TypeError, "argument 'x': 'int' object is not an instance of 'Sequence'", P.seq, 5)
raises(TypeError, "argument 'x': 'set' object is not an instance of 'Sequence'", P.seq, {1})
raises(OverflowError, small, P.seq, [1, 300])
assert P.pair((1, "a")) == (1, "a")
raises(ValueError, "expected tuple of length 2, but got tuple of length 3", P.pair, (1, "a", 2))
raises(TypeError, "argument 'x': 'list' object is not an instance of 'tuple'", P.pair, [1, "a"])
assert P.opt(1) == 101 and P.opt(1, 2) == 3 and P.opt(b=2, a=1) == 3
assert P.even(2) is None
raises(ValueError, "Invalid Action Error", P.even, 3)
raises(TypeError, "Probe.opt() takes from 1 to 2 positional arguments but 3 were given", P.opt, 1, 2, 3)
raises(TypeError, "Probe.opt() missing 1 required positional argument: 'a'", P.opt, b=2)
assert str(inspect.signature(P.opt)) == "(a, b=100)"
assert P.opt(1, None) == 101 and P.dflt(1) == 101 and P.dflt(1, 2) == P.dflt(b=2, a=1) == 3
raises(TypeError, "argument 'b': 'NoneType' object cannot be interpreted as an integer", P.dflt, 1, None)
assert str(inspect.signature(P.dflt)) == "(a, b=100)"
assert str(inspect.signature(P)) == "(value)"
p = P(5)
assert p.value() == 5 and P(value=6).value() == 6
raises(TypeError, "Probe.__new__() missing 1 required positional argument: 'value'", P)
q = P(2)
p.absorb(q)
assert p.value() == 7 and q.value() == 2
raises(RuntimeError, "Already mutably borrowed", p.absorb, p)
assert p.value() == 7
raises(TypeError, "argument 'other': 'int' object is not an instance of 'Probe'", p.absorb, 1)
ok = True
)py";

void test_conversions() {
  PyObject* main_dict = PyModule_GetDict(PyImport_AddModule("__main__"));
  // Py_NewRef gives this function its own reference. PyDict_SetItemString adds one of its own
  // rather than taking ours, which is why the next line releases it.
  PyObject* type = quorbind::glue::guarded(
      [] { return Py_NewRef(reinterpret_cast<PyObject*>(quorbind::glue::type_object<Probe>())); });
  PyDict_SetItemString(main_dict, "Probe", type);
  Py_XDECREF(type);
  // With Py_file_input the script runs as module statements. Any failed assert or unexpected
  // exception makes the result null, and PyErr_Print shows the traceback before CHECK fails.
  PyObject* result = PyRun_String(kConversionScript, Py_file_input, main_dict, main_dict);
  if (result == nullptr) PyErr_Print();
  CHECK(result != nullptr);
  Py_XDECREF(result);
}

void test_internal_failure() {
  using quorbind::glue::guarded;
  // The guard turns the thrown C++ exception into a null return plus a pending Python exception.
  // Its class derives directly from BaseException, so a Python `except Exception` would not catch
  // it.
  PyObject* result = guarded([]() -> PyObject* { throw quorbind::InternalFailure("index out of range"); });
  CHECK(result == nullptr);
  Raised r = fetch();
  CHECK(r.message == "index out of range");
  CHECK(r.is_base_exception && !r.is_exception);

  // Even an empty what() must yield a non-empty message, and a standard exception also maps to a
  // class outside Exception.
  result = guarded([]() -> PyObject* { throw std::logic_error(""); });
  r = fetch();
  CHECK(result == nullptr && !r.message.empty() && !r.is_exception);
}

void test_interrupt() {
  using quorbind::glue::guarded;
  quorbind::glue::install_interrupt_check();
  // Every poll runs the check, so a call stops at its first poll however fast it runs.
  const quorbind::interrupt::testing::CheckEveryPoll every_poll;
  // A pending SIGINT stops a call only through Python's handler, which the interpreter does not
  // install when the process starts with SIGINT ignored (under nohup, in a background job): the
  // test installs it for its own duration.
  PyRun_SimpleString(
      "import signal\n"
      "saved_sigint = signal.signal(signal.SIGINT, signal.default_int_handler)\n");

  // A thread without the interpreter lock (a pool worker) never sees the pending signal.
  PyErr_SetInterrupt();
  bool worker_stopped = false;
  // This thread holds no interpreter lock, so poll_now must not throw here even though a signal is
  // pending.
  std::thread worker([&] {
    try {
      quorbind::interrupt::poll_now();
    } catch (const quorbind::Interrupted&) {
      worker_stopped = true;
    }
  });
  worker.join();
  CHECK(!worker_stopped);

  // The calling thread stops at its next poll and the call raises KeyboardInterrupt.
  PyObject* result = guarded([] {
    for (int i = 0; i < 1000; ++i) quorbind::interrupt::poll();
    return Py_NewRef(Py_None);
  });
  CHECK(result == nullptr);
  Py_XDECREF(result);
  CHECK(PyErr_ExceptionMatches(PyExc_KeyboardInterrupt));
  PyErr_Clear();

  // With no signal pending, polling never stops the call.
  result = guarded([] {
    for (int i = 0; i < 1000; ++i) quorbind::interrupt::poll_now();
    return Py_NewRef(Py_None);
  });
  CHECK(result == Py_None);
  Py_XDECREF(result);
  // Puts back the SIGINT handler saved at the start, so the process keeps its original disposition
  // after this test.
  PyRun_SimpleString("signal.signal(signal.SIGINT, saved_sigint)\n");
}

void test_thread_binding() {
  using namespace quorbind::glue;
  PyObject* obj = guarded([] { return make_instance(Unsendable{7}); });
  CHECK(obj != nullptr);
  PyObject* value = PyObject_CallMethod(obj, "chips", nullptr);
  CHECK(value != nullptr && PyLong_AsLong(value) == 7);
  Py_XDECREF(value);

  // Use from another thread is an internal failure naming the class.
  Raised from_other;
  // Releases the interpreter lock. Without it, PyGILState_Ensure on the other thread would block
  // forever while the main thread waits in join.
  PyThreadState* main_state = PyEval_SaveThread();
  std::thread other([&] {
    PyGILState_STATE gil = PyGILState_Ensure();
    PyObject* v = PyObject_CallMethod(obj, "chips", nullptr);
    CHECK(v == nullptr);
    // The error indicator belongs to the thread that raised it, so it has to be fetched here,
    // while this thread still holds the lock.
    from_other = fetch();
    PyGILState_Release(gil);
  });
  other.join();
  PyEval_RestoreThread(main_state);
  // Thread misuse is reported as an internal failure, in the same class shape
  // test_internal_failure checks.
  CHECK(!from_other.is_exception && from_other.is_base_exception);
  CHECK(from_other.message.find("quorbind::Unsendable is unsendable, but sent to another thread") != std::string::npos);

  // Dropping it on another thread reports through the unraisable hook instead of raising.
  PyRun_SimpleString(
      "import sys\n"
      "unraisable = []\n"
      "sys.unraisablehook = lambda u: unraisable.append(str(u.exc_value))\n");
  main_state = PyEval_SaveThread();
  std::thread dropper([&] {
    PyGILState_STATE gil = PyGILState_Ensure();
    // Drops the only reference, taken from make_instance, so deallocation runs on the wrong
    // thread. The failure must go to the hook, leaving no pending error.
    Py_DECREF(obj);
    CHECK(!PyErr_Occurred());
    PyGILState_Release(gil);
  });
  dropper.join();
  PyEval_RestoreThread(main_state);
  PyObject* main_module = PyImport_AddModule("__main__");
  PyObject* reports = PyObject_GetAttrString(main_module, "unraisable");
  // Exactly one report is expected, with the full message for a drop rather than for a call.
  bool reported = reports && PyList_GET_SIZE(reports) == 1 &&
                  std::string(PyUnicode_AsUTF8(PyList_GET_ITEM(reports, 0))) ==
                      "quorbind::Unsendable is unsendable, but is being dropped on another thread";
  Py_XDECREF(reports);
  CHECK(reported);
}

}  // namespace

void test_console_route() {
  quorbind::glue::install_console_route();
  // stdout is swapped for a StringIO, so the captured text shows whether routed output lands
  // between the two Python prints, in order.
  PyRun_SimpleString("import io, sys\nsys.stdout = io.StringIO()\nprint('first')");
  // The error is set before the routed write, to check that the write leaves an existing pending
  // error intact.
  PyErr_SetString(PyExc_KeyError, "pending");
  quorbind::console::print("Unable to process \xce\xb1\n");
  CHECK(PyErr_ExceptionMatches(PyExc_KeyError));  // an error already set survives the write
  PyErr_Clear();
  PyRun_SimpleString("print('second')\ncaptured = sys.stdout.getvalue()\nsys.stdout = sys.__stdout__");
  PyObject* captured = PyObject_GetAttrString(PyImport_AddModule("__main__"), "captured");
  // The non-ASCII UTF-8 bytes must come through unchanged between the two Python lines.
  CHECK(captured != nullptr &&
        std::string(PyUnicode_AsUTF8(captured)) == "first\nUnable to process \xce\xb1\nsecond\n");
  Py_XDECREF(captured);

  // Without a stdout, or on a thread without the interpreter lock, the line goes nowhere Python sees.
  PyRun_SimpleString("sys.stdout = None");
  quorbind::console::print("");
  PyRun_SimpleString("sys.stdout = sys.__stdout__");
  // A thread without the interpreter lock must not touch Python at all, so no error can be pending
  // afterwards.
  std::thread worker([] { quorbind::console::print(""); });
  worker.join();
  CHECK(!PyErr_Occurred());
}

int main() {
  // Every test calls the Python C API, so the interpreter has to exist before the first one runs.
  // test_interrupt restores its handler and test_console_route restores stdout, so the tests that
  // follow them see the original state.
  Py_Initialize();
  test_conversions();
  test_internal_failure();
  test_interrupt();
  test_thread_binding();
  test_console_route();
  Py_Finalize();
  // The exit status comes from finish, not from Py_Finalize.
  return quorbind::testing::finish();
}
