#pragma once
// The interpreter-facing entry functions, one instantiation per bound callable. Each runs its
// member under the call guard: bind arguments, borrow the receiver, convert arguments in order,
// call, convert the result; every borrow is released on every path.

#include <Python.h>

#include <functional>
#include <tuple>
#include <utility>

#include "glue/callable.hpp"
#include "glue/convert.hpp"
#include "glue/guard.hpp"
#include "glue/signature.hpp"

namespace quorbind::glue {

// The receiver of an instance method: shared for `const T&`, exclusive for `T&`.
template <class Self>
struct Receiver;
template <class T>
struct Receiver<const T&> {
  using Value = T;
  SharedRef<T> ref;
  explicit Receiver(PyObject* self) : ref(self) {}
  const T& get() const { return ref.get(); }
};
template <class T>
struct Receiver<T&> {
  using Value = T;
  ExclusiveRef<T> ref;
  explicit Receiver(PyObject* self) : ref(self) {}
  T& get() const { return ref.get(); }
};

template <class P>
void load_argument(Arg<P>& arg, PyObject* obj, const std::string& name) {
  try {
    arg.load(obj);
  } catch (const ErrorSet&) {
    prefix_argument_error(name);
    throw;
  }
}

template <auto F, class... A>
PyObject* call_and_convert(A&&... args) {
  using R = decltype(std::invoke(F, std::forward<A>(args)...));
  if constexpr (std::is_void_v<R>) {
    std::invoke(F, std::forward<A>(args)...);
    Py_RETURN_NONE;
  } else {
    return to_py(std::invoke(F, std::forward<A>(args)...));
  }
}

template <auto F, class... Ps, std::size_t... I, class... Pre>
PyObject* call_with_arguments(const Signature& sig, const BoundArgs& bound, TypeList<Ps...>, std::index_sequence<I...>,
                              Pre&&... pre) {
  std::tuple<Arg<Ps>...> args;
  (load_argument(std::get<I>(args), bound[I], sig.names[I]), ...);
  return call_and_convert<F>(std::forward<Pre>(pre)..., std::get<I>(args).get()...);
}

// Members without parameters take the interpreter's no-argument convention (and its own
// "takes no arguments" message); the others the fast call with keywords.
template <class Entry>
PyCFunction method_function() {
  if constexpr (Entry::arity == 0)
    return Entry::noargs;
  else
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Entry::fastcall));
}
constexpr int method_flags(std::size_t arity) { return arity == 0 ? METH_NOARGS : METH_FASTCALL | METH_KEYWORDS; }

// Instance methods: F's first parameter is the receiver.
template <auto F>
struct MethodEntry {
  using Params = typename CallableOf<F>::Params;
  using Self = typename Head<Params>::type;
  using Rest = typename Head<Params>::Tail;
  static constexpr std::size_t arity = Rest::size;
  static_assert(arity <= kMaxParams, "too many parameters");
  static inline Signature signature;

  static PyObject* fastcall(PyObject* self, PyObject* const* args, Py_ssize_t nargsf, PyObject* kwnames) {
    return guarded([&] {
      BoundArgs bound;
      bind_arguments(signature, args, static_cast<std::size_t>(PyVectorcall_NARGS(nargsf)), kwnames, bound);
      Receiver<Self> receiver(self);
      return call_with_arguments<F>(signature, bound, Rest{}, std::make_index_sequence<arity>{}, receiver.get());
    });
  }
  static PyObject* noargs(PyObject* self, PyObject*) {
    return guarded([&] {
      Receiver<Self> receiver(self);
      return call_and_convert<F>(receiver.get());
    });
  }
  static constexpr int flags = method_flags(arity);
};

// Static methods and module functions: every parameter is an argument.
template <auto F>
struct StaticEntry {
  using Params = typename CallableOf<F>::Params;
  static constexpr std::size_t arity = Params::size;
  static_assert(arity <= kMaxParams, "too many parameters");
  static inline Signature signature;

  static PyObject* fastcall(PyObject*, PyObject* const* args, Py_ssize_t nargsf, PyObject* kwnames) {
    return guarded([&] {
      BoundArgs bound;
      bind_arguments(signature, args, static_cast<std::size_t>(PyVectorcall_NARGS(nargsf)), kwnames, bound);
      return call_with_arguments<F>(signature, bound, Params{}, std::make_index_sequence<arity>{});
    });
  }
  static PyObject* noargs(PyObject*, PyObject*) {
    return guarded([] { return call_and_convert<F>(); });
  }
  static constexpr int flags = method_flags(arity);
};

// A constructor: F builds the value (or a Result of it) from the arguments.
template <auto F>
struct ConstructorEntry {
  using Params = typename CallableOf<F>::Params;
  static constexpr std::size_t arity = Params::size;
  static inline Signature signature;

  static PyObject* tp_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
      BoundArgs bound;
      bind_arguments(signature, args, kwargs, bound);
      return call_with_arguments<F>(signature, bound, Params{}, std::make_index_sequence<arity>{});
    });
  }
};

template <auto F>
struct GetterEntry {
  using Self = typename Head<typename CallableOf<F>::Params>::type;
  static PyObject* get(PyObject* self, void*) {
    return guarded([&] {
      Receiver<Self> receiver(self);
      return call_and_convert<F>(receiver.get());
    });
  }
};

// ---- slots --------------------------------------------------------------------------------

template <auto F>
struct SlotEntry {
  using Self = typename Head<typename CallableOf<F>::Params>::type;

  // __str__, __repr__, __iter__: the result converted to a Python object.
  static PyObject* unary(PyObject* self) {
    return guarded([&] {
      Receiver<Self> receiver(self);
      return call_and_convert<F>(receiver.get());
    });
  }
  // __hash__: the interpreter reserves -1 for errors, so -1 becomes -2.
  static Py_hash_t hash(PyObject* self) {
    return guarded<Py_hash_t>(-1, [&] {
      Receiver<Self> receiver(self);
      auto value = static_cast<Py_hash_t>(std::invoke(F, receiver.get()));
      return value == -1 ? Py_hash_t{-2} : value;
    });
  }
  static Py_ssize_t length(PyObject* self) {
    return guarded<Py_ssize_t>(-1, [&] {
      Receiver<Self> receiver(self);
      return static_cast<Py_ssize_t>(std::invoke(F, receiver.get()));
    });
  }
  // __next__: F returns an optional; nothing left ends the iteration.
  static PyObject* next(PyObject* self) {
    return guarded([&]() -> PyObject* {
      Receiver<Self> receiver(self);
      auto item = std::invoke(F, receiver.get());
      if (!item) return nullptr;
      return to_py(*std::move(item));
    });
  }
};

inline PyObject* return_self(PyObject* self) { return Py_NewRef(self); }

// Comparison by value. `!=` evaluates `==` through the full protocol and negates it; ordering
// is offered only where declared; a foreign operand or an unborrowable receiver gives
// NotImplemented.
template <class T, auto Equal, auto Compare>
PyObject* richcompare(PyObject* a, PyObject* b, int op) {
  return guarded([&]() -> PyObject* {
    if (op == Py_NE) {
      PyObject* equal = check(PyObject_RichCompare(a, b, Py_EQ));
      int truth = PyObject_IsTrue(equal);
      Py_DECREF(equal);
      if (truth < 0) throw ErrorSet{};
      return to_py(truth == 0);
    }
    constexpr bool ordered = !std::is_same_v<decltype(Compare), std::nullptr_t>;
    if ((op != Py_EQ && !ordered) || !is_instance<T>(b)) Py_RETURN_NOTIMPLEMENTED;
    auto* left = as_instance<T>(a);
    auto* right = as_instance<T>(b);
    check_thread<T>(a);
    check_thread<T>(b);
    if (!try_borrow_shared(left->header)) Py_RETURN_NOTIMPLEMENTED;
    if (!try_borrow_shared(right->header)) {
      release_shared(left->header);
      Py_RETURN_NOTIMPLEMENTED;
    }
    bool result = false;
    if (op == Py_EQ) {
      result = std::invoke(Equal, left->value, right->value);
    } else {
      if constexpr (ordered) {
        auto order = std::invoke(Compare, left->value, right->value);
        result = op == Py_LT ? order < 0 : op == Py_LE ? order <= 0 : op == Py_GT ? order > 0 : order >= 0;
      }
    }
    release_shared(right->header);
    release_shared(left->header);
    return to_py(result);
  });
}

}  // namespace quorbind::glue
