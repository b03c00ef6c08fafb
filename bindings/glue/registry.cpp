/*
 * Collects module-level entries, each registered with a position, a name and a factory, and
 * installs them during the module's execution step. add_registered_entries sorts a copy of the
 * entries by position and treats a repeated position as an internal failure. It then calls each
 * factory and adds the result both as a module attribute and as a name in __all__, all under the
 * call guard.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "glue/class_def.hpp"
#include "glue/module.hpp"

namespace quorbind::glue {
namespace {

struct ModuleEntry {
  int position;
  std::string_view name;
  PyObject* (*make)();
};

std::vector<ModuleEntry>& module_entries() {
  // The list is function-local, so it exists before any registration reaches it, whatever the
  // order of static initialization.
  static std::vector<ModuleEntry> entries;
  return entries;
}

// Sets the attribute and appends the name to __all__, creating the list on the first addition.
void add_to_module(PyObject* module, std::string_view name, PyObject* value) {
  std::string key(name);
  int status = PyModule_AddObjectRef(module, key.c_str(), value);
  // PyModule_AddObjectRef does not steal the reference, so the factory's reference is dropped here
  // whether the call succeeds or fails.
  Py_DECREF(value);
  if (status < 0) throw ErrorSet{};
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (all == nullptr) {
    PyErr_Clear();
    all = check(PyList_New(0));
    if (PyModule_AddObjectRef(module, "__all__", all) < 0) {
      Py_DECREF(all);
      throw ErrorSet{};
    }
  }
  PyObject* text = PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size()));
  int appended = text ? PyList_Append(all, text) : -1;
  Py_XDECREF(text);
  Py_DECREF(all);
  if (appended < 0) throw ErrorSet{};
}

}  // namespace

void register_module_entry(int position, std::string_view name, PyObject* (*make)()) {
  module_entries().push_back(ModuleEntry{position, name, make});
}

PyObject* make_module_function(std::string_view name, std::string_view doc, PyCFunction function, int flags,
                               Signature* signature, std::initializer_list<std::string_view> params) {
  signature->set({}, name, params);
  // The definition and its strings are allocated and never freed, because function objects made
  // from the definition keep pointing at them.
  auto* def = new PyMethodDef{};  // lives as long as the function objects made from it
  def->ml_name = (new std::string(name))->c_str();
  def->ml_meth = function;
  def->ml_flags = flags;
  def->ml_doc = (new std::string(method_doc(signature->text_signature(name, false), doc)))->c_str();
  return check(PyCFunction_NewEx(def, nullptr, nullptr));
}

int add_registered_entries(PyObject* module) {
  return guarded<int>(-1, [&] {
    if (!PyModule_Check(module)) raise(PyExc_TypeError, "the execution step needs a module object");
    // Sorting a copy leaves the registration list unchanged, so a later execution step sees it as
    // registered.
    std::vector<ModuleEntry> entries = module_entries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ModuleEntry& a, const ModuleEntry& b) { return a.position < b.position; });
    for (std::size_t i = 1; i < entries.size(); ++i)
      ensure(entries[i].position != entries[i - 1].position, "two module entries share a registration position");
    for (const ModuleEntry& entry : entries) add_to_module(module, entry.name, entry.make());
    return 0;
  });
}

}  // namespace quorbind::glue
