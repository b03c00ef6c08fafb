#pragma once
// Argument conversion (Python -> C++) and result conversion (C++ -> Python).
//
// Parameters: integers (8 to 64 bits; __index__ objects accepted), bool, floats, str as
// std::string / std::string_view, sequences as std::vector, fixed tuples as std::tuple /
// std::pair, optional parameters as std::optional, and instances of the module's classes as
// `const T&` (shared borrow), `T&` (exclusive borrow) or `T` (a copy).
// Results: the same kinds back, plus Result<T> (errors become ValueError), Bytes, void and Ok -> None,
// and owned PyObject references for the few members that build their own objects.

#include <Python.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "glue/error.hpp"
#include "glue/instance.hpp"
#include "result.hpp"

namespace quorbind::glue {

// A list of bytes returned to Python as a `bytes` object.
struct Bytes {
  std::vector<std::uint8_t> data;
};

// An owned (new) reference produced by a member itself.
struct Owned {
  PyObject* obj;
};

template <class T>
struct is_std_vector : std::false_type {};
template <class T, class A>
struct is_std_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_tuple_like : std::false_type {};
template <class... T>
struct is_tuple_like<std::tuple<T...>> : std::true_type {};
template <class A, class B>
struct is_tuple_like<std::pair<A, B>> : std::true_type {};
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct Defaulted;
template <class T>
struct is_defaulted : std::false_type {};
template <class T>
struct is_defaulted<Defaulted<T>> : std::true_type {};
template <class T>
struct is_result : std::false_type {};
template <class T>
struct is_result<Result<T>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;
// A sum of 64-bit counts, which may not fit in 64 bits; it reaches Python as an exact int.
__extension__ using WideCount = unsigned __int128;
template <class T>
concept Builtin =
    Integer<T> || std::floating_point<T> || std::same_as<T, bool> || std::same_as<T, std::string> ||
    std::same_as<T, std::string_view> || is_std_vector<T>::value || is_tuple_like<T>::value || is_optional<T>::value;

// Types converted by value rules rather than as instances of the module's classes.
template <class T>
concept Plain = Builtin<T> || is_result<T>::value || is_defaulted<T>::value || std::same_as<T, Bytes> ||
                std::same_as<T, Owned> || std::same_as<T, std::nullopt_t> || std::same_as<T, Ok> ||
                std::same_as<T, WideCount>;

[[noreturn]] void raise_out_of_range();
bool is_sequence(PyObject* obj);

// ---- Python -> C++ ------------------------------------------------------------------------

// Arg<P> loads one Python object and hands out the parameter value P; it owns whatever the
// value borrows (a borrow flag, a UTF-8 buffer's object) until the call ends.
template <class P>
struct Arg;

template <Integer I>
struct Arg<I> {
  I value{};
  void load(PyObject* obj) {
    PyObject* index = check(PyNumber_Index(obj));
    if constexpr (sizeof(I) <= 4) {
      int overflow = 0;
      long long v = PyLong_AsLongLongAndOverflow(index, &overflow);
      Py_DECREF(index);
      if (v == -1 && PyErr_Occurred()) throw ErrorSet{};
      if (overflow != 0 || v < static_cast<long long>(std::numeric_limits<I>::min()) ||
          v > static_cast<long long>(std::numeric_limits<I>::max()))
        raise_out_of_range();
      value = static_cast<I>(v);
    } else if constexpr (std::is_signed_v<I>) {
      long v = PyLong_AsLong(index);
      Py_DECREF(index);
      if (v == -1 && PyErr_Occurred()) throw ErrorSet{};
      value = static_cast<I>(v);
    } else {
      unsigned long long v = PyLong_AsUnsignedLongLong(index);
      Py_DECREF(index);
      if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) throw ErrorSet{};
      value = static_cast<I>(v);
    }
  }
  I get() const { return value; }
};

template <>
struct Arg<bool> {
  bool value = false;
  void load(PyObject* obj) {
    if (!PyBool_Check(obj)) raise_not_instance(obj, "bool");
    value = obj == Py_True;
  }
  bool get() const { return value; }
};

template <std::floating_point F>
struct Arg<F> {
  F value{};
  void load(PyObject* obj) {
    double v = PyFloat_AsDouble(obj);
    if (v == -1.0 && PyErr_Occurred()) throw ErrorSet{};
    value = static_cast<F>(v);
  }
  F get() const { return value; }
};

template <>
struct Arg<std::string_view> {
  std::string_view value;
  void load(PyObject* obj) {
    if (!PyUnicode_Check(obj)) raise_not_instance(obj, "str");
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(obj, &size);
    if (data == nullptr) throw ErrorSet{};
    value = std::string_view(data, static_cast<std::size_t>(size));
  }
  std::string_view get() const { return value; }
};

template <>
struct Arg<std::string> {
  Arg<std::string_view> view;
  void load(PyObject* obj) { view.load(obj); }
  std::string get() const { return std::string(view.get()); }
};

// Instances of the module's classes.
template <class T>
struct Arg<const T&> {
  std::optional<SharedRef<T>> ref;
  void load(PyObject* obj) {
    if (!is_instance<T>(obj)) raise_not_instance(obj, type_info<T>.name);
    ref.emplace(obj);
  }
  const T& get() const { return ref->get(); }
};

template <class T>
struct Arg<T&> {
  std::optional<ExclusiveRef<T>> ref;
  void load(PyObject* obj) {
    if (!is_instance<T>(obj)) raise_not_instance(obj, type_info<T>.name);
    ref.emplace(obj);
  }
  T& get() const { return ref->get(); }
};

template <class T>
  requires(!Plain<T>)
struct Arg<T> {
  std::optional<T> value;
  void load(PyObject* obj) {
    if (!is_instance<T>(obj)) raise_not_instance(obj, type_info<T>.name);
    SharedRef<T> ref(obj);
    value.emplace(ref.get());
  }
  T get() const { return *value; }
};

template <class E, class A>
struct Arg<std::vector<E, A>> {
  std::vector<E, A> value;
  void load(PyObject* obj) {
    if (PyUnicode_Check(obj)) raise(PyExc_TypeError, "Can't extract `str` to `Vec`");
    if (!is_sequence(obj)) raise_not_instance(obj, "Sequence");
    // The length only sizes the first allocation: a sequence may claim any length it likes.
    Py_ssize_t size = PySequence_Size(obj);
    if (size < 0) {
      PyErr_Clear();
      size = 0;
    }
    value.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), 4096));
    PyObject* iter = check(PyObject_GetIter(obj));
    while (PyObject* item = PyIter_Next(iter)) {
      Arg<E> element;
      try {
        element.load(item);
        value.push_back(element.get());
      } catch (...) {
        Py_DECREF(item);
        Py_DECREF(iter);
        throw;
      }
      Py_DECREF(item);
    }
    Py_DECREF(iter);
    if (PyErr_Occurred()) throw ErrorSet{};
  }
  std::vector<E, A> get() const { return value; }
};

void check_tuple(PyObject* obj, Py_ssize_t length);

template <class... E>
struct Arg<std::tuple<E...>> {
  std::optional<std::tuple<E...>> value;
  void load(PyObject* obj) {
    check_tuple(obj, sizeof...(E));
    load_items(obj, std::index_sequence_for<E...>{});
  }
  template <std::size_t... I>
  void load_items(PyObject* obj, std::index_sequence<I...>) {
    std::tuple<Arg<E>...> args;
    (std::get<I>(args).load(PyTuple_GET_ITEM(obj, I)), ...);
    value.emplace(std::get<I>(args).get()...);
  }
  std::tuple<E...> get() const { return *value; }
};

template <class A, class B>
struct Arg<std::pair<A, B>> {
  Arg<std::tuple<A, B>> inner;
  void load(PyObject* obj) { inner.load(obj); }
  std::pair<A, B> get() const {
    auto [a, b] = inner.get();
    return {a, b};
  }
};

// An optional parameter: nullopt when the caller leaves it out (or passes None).
template <class E>
struct Arg<std::optional<E>> {
  std::optional<Arg<E>> inner;
  void load(PyObject* obj) {
    if (obj == nullptr || obj == Py_None) return;
    inner.emplace();
    inner->load(obj);
  }
  std::optional<std::decay_t<E>> get() const {
    if (!inner) return std::nullopt;
    return inner->get();
  }
};

// A parameter with a default that the caller may only leave out: None is converted like any
// other argument (an integer parameter refuses it), where std::optional would take it as absent.
template <class T>
struct Defaulted {
  std::optional<T> value;
  T value_or(T fallback) const { return value.value_or(fallback); }
};

template <class E>
struct Arg<Defaulted<E>> {
  std::optional<Arg<E>> inner;
  void load(PyObject* obj) {
    if (obj == nullptr) return;
    inner.emplace();
    inner->load(obj);
  }
  Defaulted<std::decay_t<E>> get() const {
    if (!inner) return {};
    return {inner->get()};
  }
};

template <class P>
inline constexpr bool is_optional_param = is_optional<std::remove_cvref_t<P>>::value;

// ---- C++ -> Python ------------------------------------------------------------------------

PyObject* to_py(bool value);
PyObject* to_py(double value);
PyObject* to_py(std::string_view text);
PyObject* to_py(const Bytes& bytes);
PyObject* to_py(WideCount value);
inline PyObject* to_py(const std::string& text) { return to_py(std::string_view(text)); }
inline PyObject* to_py(const char* text) { return to_py(std::string_view(text)); }
inline PyObject* to_py(float value) { return to_py(static_cast<double>(value)); }
inline PyObject* to_py(Owned owned) { return check(owned.obj); }
inline PyObject* to_py(std::nullopt_t) { Py_RETURN_NONE; }
// A fallible operation that returns nothing on success.
inline PyObject* to_py(Ok) { Py_RETURN_NONE; }

template <Integer I>
PyObject* to_py(I value) {
  if constexpr (std::is_signed_v<I>)
    return check(PyLong_FromLongLong(static_cast<long long>(value)));
  else
    return check(PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(value)));
}

template <class T>
  requires(!Plain<T> && !std::is_pointer_v<T>)
PyObject* to_py(const T& value) {
  return make_instance<T>(value);
}
template <class T>
  requires(!Plain<std::remove_cvref_t<T>> && !std::is_pointer_v<T> && !std::is_lvalue_reference_v<T>)
PyObject* to_py(T&& value) {
  return make_instance<std::remove_cvref_t<T>>(std::move(value));
}

template <class T>
PyObject* to_py(const Result<T>& result);
template <class T>
PyObject* to_py(Result<T>&& result);
template <class T>
PyObject* to_py(const std::optional<T>& value);
template <class T, class A>
PyObject* to_py(const std::vector<T, A>& values);
template <class... T>
PyObject* to_py(const std::tuple<T...>& values);
template <class A, class B>
PyObject* to_py(const std::pair<A, B>& values);

template <class T>
PyObject* to_py(const Result<T>& result) {
  if (!result) raise_exception(to_py_err(result.error()));
  return to_py(result.value());
}
template <class T>
PyObject* to_py(Result<T>&& result) {
  if (!result) raise_exception(to_py_err(result.error()));
  return to_py(std::move(result).value());
}

template <class T>
PyObject* to_py(const std::optional<T>& value) {
  if (!value) Py_RETURN_NONE;
  return to_py(*value);
}

template <class T, class A>
PyObject* to_py(const std::vector<T, A>& values) {
  PyObject* list = check(PyList_New(static_cast<Py_ssize_t>(values.size())));
  for (std::size_t i = 0; i < values.size(); ++i) {
    PyObject* item;
    try {
      item = to_py(values[i]);
    } catch (...) {
      Py_DECREF(list);
      throw;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
  }
  return list;
}

template <class Tuple, std::size_t... I>
PyObject* tuple_to_py(const Tuple& values, std::index_sequence<I...>) {
  PyObject* tuple = check(PyTuple_New(sizeof...(I)));
  try {
    (PyTuple_SET_ITEM(tuple, I, to_py(std::get<I>(values))), ...);
  } catch (...) {
    Py_DECREF(tuple);
    throw;
  }
  return tuple;
}

template <class... T>
PyObject* to_py(const std::tuple<T...>& values) {
  return tuple_to_py(values, std::index_sequence_for<T...>{});
}
template <class A, class B>
PyObject* to_py(const std::pair<A, B>& values) {
  return tuple_to_py(values, std::index_sequence<0, 1>{});
}

}  // namespace quorbind::glue
