/*
 * Builds a Python heap type from a TypeLayout with PyType_FromSpec and stores it in the TypeInfo.
 * A first pass over the members fills the method and getset tables and the slot list, and default
 * slots and all-null terminators are then appended. A second pass runs after info.type is set: it
 * creates the class attributes and stores them in the type's dict. Every string and array the type
 * points into lives in one TypeStorage, which is released rather than freed once the type is
 * complete.
 */
#include "glue/class_def.hpp"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace quorbind::glue {
namespace {

// Everything a type object points into; it lives as long as the type, i.e. to the end.
struct TypeStorage {
  std::string name;
  std::string doc;
  // A deque, because appending never moves earlier strings, so the c_str pointers handed to the
  // interpreter stay valid; a vector could reallocate and leave them dangling.
  std::deque<std::string> texts;
  std::vector<PyMethodDef> methods;
  std::vector<PyGetSetDef> getsets;
  std::vector<PyType_Slot> slots;
};

const char* keep(TypeStorage& storage, std::string text) { return storage.texts.emplace_back(std::move(text)).c_str(); }

}  // namespace

void build_type(const TypeLayout& layout, TypeInfo& info) {
  auto storage = std::make_unique<TypeStorage>();
  // A dotted name gives the class its module: "builtins", as for classes made without one.
  storage->name = "builtins." + std::string(layout.name);
  storage->doc = layout.doc;

  bool has_hash = false, has_new = false, declares_equality = false;
  for (const Member& m : *layout.members) {
    switch (m.kind) {
      case Member::Kind::Method:
      case Member::Kind::StaticMethod: {
        m.signature->set(layout.name, m.name, m.params);
        bool with_self = m.kind == Member::Kind::Method;
        const char* doc = keep(*storage, method_doc(m.signature->text_signature(m.name, with_self), m.doc));
        storage->methods.push_back(PyMethodDef{keep(*storage, std::string(m.name)), m.function, m.flags, doc});
        break;
      }
      case Member::Kind::Getter:
        storage->getsets.push_back(PyGetSetDef{keep(*storage, std::string(m.name)), m.get, nullptr,
                                               m.doc.empty() ? nullptr : keep(*storage, std::string(m.doc)), nullptr});
        break;
      case Member::Kind::Constructor:
        m.signature->set(layout.name, m.name, m.params);
        // The class docstring carries the constructor's text signature.
        storage->doc = method_doc(m.signature->text_signature(layout.name, false), layout.doc);
        storage->slots.push_back(PyType_Slot{m.slot, m.slot_function});
        has_new = true;
        break;
      case Member::Kind::Slot:
        storage->slots.push_back(PyType_Slot{m.slot, m.slot_function});
        has_hash = has_hash || m.slot == Py_tp_hash;
        declares_equality = declares_equality || m.declares_equality;
        break;
      case Member::Kind::ClassAttribute:
        break;
    }
  }
  // The interpreter reads the method and getset arrays up to these all-null entries.
  storage->methods.push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
  storage->getsets.push_back(PyGetSetDef{nullptr, nullptr, nullptr, nullptr, nullptr});

  if (!has_new) storage->slots.push_back(PyType_Slot{Py_tp_new, reinterpret_cast<void*>(layout.refuse_new)});
  // For example, a class that lists equality() but no hash() gets PyObject_HashNotImplemented, so
  // hash(obj) raises TypeError instead of hashing by identity.
  if (declares_equality && !has_hash)
    storage->slots.push_back(PyType_Slot{Py_tp_hash, reinterpret_cast<void*>(PyObject_HashNotImplemented)});
  storage->slots.push_back(PyType_Slot{Py_tp_dealloc, reinterpret_cast<void*>(layout.dealloc)});
  storage->slots.push_back(PyType_Slot{Py_tp_doc, const_cast<char*>(storage->doc.c_str())});
  storage->slots.push_back(PyType_Slot{Py_tp_methods, storage->methods.data()});
  storage->slots.push_back(PyType_Slot{Py_tp_getset, storage->getsets.data()});
  storage->slots.push_back(PyType_Slot{0, nullptr});

  PyType_Spec spec{storage->name.c_str(), layout.basic_size, 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE,
                   storage->slots.data()};
  PyObject* type = check(PyType_FromSpec(&spec));
  info.type = reinterpret_cast<PyTypeObject*>(type);

  // Class attributes are made once and stored on the type itself.
  for (const Member& m : *layout.members) {
    if (m.kind != Member::Kind::ClassAttribute) continue;
    PyObject* value = nullptr;
    try {
      // On failure info.type is cleared before the reference is dropped, so it never points at a
      // type that may be freed; storage is then freed by its unique_ptr.
      value = m.make_value();
    } catch (...) {
      info.type = nullptr;
      Py_DECREF(type);
      throw;
    }
    int status = PyDict_SetItemString(info.type->tp_dict, std::string(m.name).c_str(), value);
    // PyDict_SetItemString takes its own reference, so ours is dropped whether or not the store
    // succeeded.
    Py_DECREF(value);
    if (status < 0) {
      info.type = nullptr;
      Py_DECREF(type);
      throw ErrorSet{};
    }
  }
  // tp_dict was changed directly, so the type's attribute caches must be invalidated.
  PyType_Modified(info.type);
  storage.release();  // owned by the type object from here on, which is never freed
}

}  // namespace quorbind::glue
