#pragma once
// Python objects that hold a core value by value, their borrow flags, and the per-type
// registry that maps a C++ type to its lazily built Python type object.

#include <Python.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "glue/error.hpp"
#include "util/internal_failure.hpp"

namespace quorbind::glue {

struct InstanceHeader {
  PyObject_HEAD
      // 0: free; n > 0: n shared borrows; -1: one exclusive borrow.
      std::atomic<std::int32_t>
          borrow;
  // The creating thread; checked only for thread-bound classes.
  unsigned long owner_thread;
};

template <class T>
struct Instance {
  InstanceHeader header;
  T value;
};

// What the glue knows of the Python class of a C++ type T.
struct TypeInfo {
  PyTypeObject* type = nullptr;
  PyTypeObject* (*build)() = nullptr;  // builds the type object; throws ErrorSet on failure
  const char* name = nullptr;
  const char* thread_bound_path = nullptr;  // e.g. "quorbind::Player" for thread-bound classes
};

template <class T>
inline TypeInfo type_info{};

// The Python type object of T, built on first need (under the interpreter lock).
template <class T>
PyTypeObject* type_object() {
  TypeInfo& info = type_info<T>;
  if (info.type == nullptr) {
    ensure(info.build != nullptr, "no Python class is declared for this C++ type");
    info.build();
  }
  return info.type;
}

template <class T>
bool is_instance(PyObject* obj) {
  return PyObject_TypeCheck(obj, type_object<T>()) != 0;
}

template <class T>
Instance<T>* as_instance(PyObject* obj) {
  return reinterpret_cast<Instance<T>*>(obj);
}

// Thread-bound classes may be used only on the thread that created the instance.
template <class T>
void check_thread(PyObject* obj) {
  const char* path = type_info<T>.thread_bound_path;
  if (path == nullptr) return;
  unsigned long owner = as_instance<T>(obj)->header.owner_thread;
  unsigned long current = PyThread_get_thread_ident();
  if (owner != current) {
    throw InternalFailure("assertion `left == right` failed: " + std::string(path) +
                          " is unsendable, but sent to another thread\n  left: " + std::to_string(current) +
                          "\n right: " + std::to_string(owner));
  }
}

bool try_borrow_shared(InstanceHeader& header) noexcept;
bool try_borrow_exclusive(InstanceHeader& header) noexcept;
inline void release_shared(InstanceHeader& header) noexcept {
  header.borrow.store(header.borrow.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
}
inline void release_exclusive(InstanceHeader& header) noexcept { header.borrow.store(0, std::memory_order_relaxed); }
[[noreturn]] void raise_already_mutably_borrowed();
[[noreturn]] void raise_already_borrowed();

// A shared (read) borrow of an instance's value for the span of one call.
template <class T>
class SharedRef {
 public:
  explicit SharedRef(PyObject* obj) : inst_(as_instance<T>(obj)) {
    check_thread<T>(obj);
    if (!try_borrow_shared(inst_->header)) raise_already_mutably_borrowed();
  }
  ~SharedRef() { release_shared(inst_->header); }
  SharedRef(const SharedRef&) = delete;
  SharedRef& operator=(const SharedRef&) = delete;
  const T& get() const { return inst_->value; }

 private:
  Instance<T>* inst_;
};

// An exclusive (write) borrow of an instance's value for the span of one call.
template <class T>
class ExclusiveRef {
 public:
  explicit ExclusiveRef(PyObject* obj) : inst_(as_instance<T>(obj)) {
    check_thread<T>(obj);
    if (!try_borrow_exclusive(inst_->header)) raise_already_borrowed();
  }
  ~ExclusiveRef() { release_exclusive(inst_->header); }
  ExclusiveRef(const ExclusiveRef&) = delete;
  ExclusiveRef& operator=(const ExclusiveRef&) = delete;
  T& get() const { return inst_->value; }

 private:
  Instance<T>* inst_;
};

// A new Python instance of T's class holding the value.
template <class T>
PyObject* make_instance(T value) {
  PyTypeObject* type = type_object<T>();
  PyObject* obj = check(type->tp_alloc(type, 0));
  auto* inst = as_instance<T>(obj);
  new (&inst->header.borrow) std::atomic<std::int32_t>(0);
  if (type_info<T>.thread_bound_path != nullptr) inst->header.owner_thread = PyThread_get_thread_ident();
  if constexpr (std::is_nothrow_move_constructible_v<T>) {
    new (&inst->value) T(std::move(value));
  } else {
    try {
      new (&inst->value) T(std::move(value));
    } catch (...) {
      type->tp_free(obj);
      Py_DECREF(type);
      throw;
    }
  }
  return obj;
}

void report_foreign_drop(PyObject* obj, const char* path);

template <class T>
void dealloc_instance(PyObject* obj) {
  PyTypeObject* type = Py_TYPE(obj);
  const char* path = type_info<T>.thread_bound_path;
  if (path != nullptr && as_instance<T>(obj)->header.owner_thread != PyThread_get_thread_ident()) {
    // The value belongs to its thread: leave it allocated rather than destroy it here.
    report_foreign_drop(obj, path);
  } else {
    as_instance<T>(obj)->value.~T();
  }
  type->tp_free(obj);
  Py_DECREF(type);
}

}  // namespace quorbind::glue
