#pragma once
// Declaring a Python class: a class file lists its members with the factories below and
// registers the definition; the type object is built from it on first need.
//
//   const glue::ClassDef<Card> card_class{"Card", kDoc, {
//       glue::static_method<&Card::from_str>("parse", {"s"}, "Parse a card ..."),
//       glue::method<&Card::rank>("rank", "Returns the rank of this card."),
//       glue::str<&Card::to_string>(),
//       glue::ordering<Card>(),
//   }};
//   const glue::Registration<Card> card_registration{3, card_class};

#include <Python.h>

#include <compare>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "glue/entry.hpp"

namespace quorbind::glue {

struct Member {
  enum class Kind { Method, StaticMethod, Getter, ClassAttribute, Slot, Constructor };
  Kind kind = Kind::Slot;
  std::string_view name = {};
  std::vector<std::string_view> params = {};
  std::string_view doc = {};
  Signature* signature = nullptr;       // the entry's parameter list, filled when the type is built
  PyCFunction function = nullptr;       // methods
  int flags = 0;                        // methods
  ::getter get = nullptr;               // getters
  PyObject* (*make_value)() = nullptr;  // class attributes
  int slot = 0;                         // slots and constructors
  void* slot_function = nullptr;
  bool declares_equality = false;  // a comparison slot without a hash makes the class unhashable
};

template <class T>
struct ClassDef {
  std::string_view name;
  std::string_view doc;
  std::vector<Member> members;
  // Set for classes whose instances belong to their creating thread, e.g. "quorbind::Player".
  const char* thread_bound_path = nullptr;
};

// ---- member factories ---------------------------------------------------------------------

template <auto F>
Member method(std::string_view name, std::initializer_list<std::string_view> params, std::string_view doc) {
  using E = MethodEntry<F>;
  return Member{.kind = Member::Kind::Method,
                .name = name,
                .params = params,
                .doc = doc,
                .signature = &E::signature,
                .function = method_function<E>(),
                .flags = E::flags};
}
template <auto F>
Member method(std::string_view name, std::string_view doc) {
  return method<F>(name, {}, doc);
}

template <auto F>
Member static_method(std::string_view name, std::initializer_list<std::string_view> params, std::string_view doc) {
  using E = StaticEntry<F>;
  return Member{.kind = Member::Kind::StaticMethod,
                .name = name,
                .params = params,
                .doc = doc,
                .signature = &E::signature,
                .function = method_function<E>(),
                .flags = E::flags | METH_STATIC};
}
template <auto F>
Member static_method(std::string_view name, std::string_view doc) {
  return static_method<F>(name, {}, doc);
}

template <auto F>
Member property(std::string_view name, std::string_view doc) {
  return Member{.kind = Member::Kind::Getter, .name = name, .doc = doc, .get = GetterEntry<F>::get};
}

// A class attribute: F() is converted once, when the type is built, and stored on the type.
template <auto F>
Member class_attribute(std::string_view name) {
  return Member{.kind = Member::Kind::ClassAttribute, .name = name, .make_value = [] { return call_and_convert<F>(); }};
}

template <auto F>
Member constructor(std::initializer_list<std::string_view> params) {
  using E = ConstructorEntry<F>;
  return Member{.kind = Member::Kind::Constructor,
                .name = "__new__",
                .params = params,
                .signature = &E::signature,
                .slot = Py_tp_new,
                .slot_function = reinterpret_cast<void*>(E::tp_new)};
}

template <auto F>
Member str() {
  return Member{
      .kind = Member::Kind::Slot, .slot = Py_tp_str, .slot_function = reinterpret_cast<void*>(SlotEntry<F>::unary)};
}
template <auto F>
Member repr() {
  return Member{
      .kind = Member::Kind::Slot, .slot = Py_tp_repr, .slot_function = reinterpret_cast<void*>(SlotEntry<F>::unary)};
}
template <auto F>
Member hash() {
  return Member{
      .kind = Member::Kind::Slot, .slot = Py_tp_hash, .slot_function = reinterpret_cast<void*>(SlotEntry<F>::hash)};
}
// __len__, which also gives the truth value.
template <auto F>
Member len() {
  return Member{
      .kind = Member::Kind::Slot, .slot = Py_sq_length, .slot_function = reinterpret_cast<void*>(SlotEntry<F>::length)};
}
// __iter__ returning a new iterator object made from F(self).
template <auto F>
Member iter() {
  return Member{
      .kind = Member::Kind::Slot, .slot = Py_tp_iter, .slot_function = reinterpret_cast<void*>(SlotEntry<F>::unary)};
}
// For iterator classes: __iter__ returns self and __next__ calls F (an optional; empty ends).
template <auto F>
std::vector<Member> iterator_protocol() {
  return {Member{.kind = Member::Kind::Slot, .slot = Py_tp_iter, .slot_function = reinterpret_cast<void*>(return_self)},
          Member{.kind = Member::Kind::Slot,
                 .slot = Py_tp_iternext,
                 .slot_function = reinterpret_cast<void*>(SlotEntry<F>::next)}};
}

// == and != by `Equal`; ordering operators are refused.
template <class T, auto Equal = std::equal_to<T>{}>
Member equality() {
  return Member{.kind = Member::Kind::Slot,
                .slot = Py_tp_richcompare,
                .slot_function = reinterpret_cast<void*>(richcompare<T, Equal, nullptr>),
                .declares_equality = true};
}
// All six operators: == by `Equal`, the order by `Compare` (a three-way comparison).
template <class T, auto Equal = std::equal_to<T>{}, auto Compare = std::compare_three_way{}>
Member ordering() {
  return Member{.kind = Member::Kind::Slot,
                .slot = Py_tp_richcompare,
                .slot_function = reinterpret_cast<void*>(richcompare<T, Equal, Compare>),
                .declares_equality = true};
}

// ---- building and registration ------------------------------------------------------------

struct TypeLayout {
  std::string_view name;
  std::string_view doc;
  const std::vector<Member>* members;
  int basic_size;
  destructor dealloc;
  newfunc refuse_new;
};

// Builds the type object and stores it in `info` before its class attributes are created
// (they may be instances of the class itself). Throws ErrorSet when the interpreter refuses.
void build_type(const TypeLayout& layout, TypeInfo& info);

template <class T>
PyObject* refuse_new(PyTypeObject*, PyObject*, PyObject*) {
  PyErr_Format(PyExc_TypeError, "cannot create 'builtins.%s' instances", type_info<T>.name);
  return nullptr;
}

template <class T>
inline const ClassDef<T>* class_def = nullptr;

template <class T>
PyTypeObject* build_class() {
  const ClassDef<T>& def = *class_def<T>;
  build_type(TypeLayout{def.name, def.doc, &def.members, static_cast<int>(sizeof(Instance<T>)), dealloc_instance<T>,
                        refuse_new<T>},
             type_info<T>);
  return type_info<T>.type;
}

// Adds a named object to the module at its position of the registration table.
void register_module_entry(int position, std::string_view name, PyObject* (*make)());

template <class T>
struct Registration {
  // A class that the module's execution step adds at `position`.
  Registration(int position, const ClassDef<T>& def) : Registration(def) {
    register_module_entry(position, def.name, [] { return Py_NewRef(reinterpret_cast<PyObject*>(type_object<T>())); });
  }
  // A class that is never a module attribute (an iterator made by another class).
  explicit Registration(const ClassDef<T>& def) {
    class_def<T> = &def;
    type_info<T>.build = build_class<T>;
    type_info<T>.name = def.name.data();
    type_info<T>.thread_bound_path = def.thread_bound_path;
  }
};

// A module function: F takes no arguments (its docstring is the signature and the summary).
template <auto F>
struct FunctionRegistration {
  FunctionRegistration(int position, std::string_view name, std::string_view doc);
};

PyObject* make_module_function(std::string_view name, std::string_view doc, PyCFunction function, int flags,
                               Signature* signature, std::initializer_list<std::string_view> params);

template <auto F>
FunctionRegistration<F>::FunctionRegistration(int position, std::string_view name, std::string_view doc) {
  static std::string_view s_name, s_doc;
  s_name = name;
  s_doc = doc;
  register_module_entry(position, name, [] {
    using E = StaticEntry<F>;
    return make_module_function(s_name, s_doc, method_function<E>(), E::flags, &E::signature, {});
  });
}

}  // namespace quorbind::glue
