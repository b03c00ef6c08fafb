// The extension module `_quorbind`: its only exported symbol and its four module functions.
// Classes register themselves at their table positions from their own files.

#include "glue/module.hpp"

#include <Python.h>

#include <cstdint>

#include "glue/class_def.hpp"
#include "glue/console_route.hpp"
#include "glue/guard.hpp"

namespace quorbind::py {
namespace {

// These counts are fixed values returned as plain integers. 2598960 is 52 choose 5 and 1326 is 52
// choose 2, so the unique counts follow from the deck size alone.
std::uint32_t unique_5_card_hands() { return 2598960; }
std::uint32_t distinct_5_card_hands() { return 7462; }
std::uint32_t unique_2_card_hands() { return 1326; }
std::uint32_t distinct_2_card_hands() { return 169; }

const glue::FunctionRegistration<&unique_5_card_hands> unique_5{61, "unique_5_card_hands",
                                                                "Number of unique 5-card hands from a 52-card deck."};
const glue::FunctionRegistration<&distinct_5_card_hands> distinct_5{62, "distinct_5_card_hands",
                                                                    "Number of distinct 5-card hand rankings."};
const glue::FunctionRegistration<&unique_2_card_hands> unique_2{63, "unique_2_card_hands",
                                                                "Number of unique 2-card starting hands."};
const glue::FunctionRegistration<&distinct_2_card_hands> distinct_2{64, "distinct_2_card_hands",
                                                                    "Number of distinct 2-card starting hand types."};

// Runs as the Py_mod_exec slot, so once for each fresh module object. The value of
// add_registered_entries goes back to the interpreter unchanged: 0 means success and -1 means a
// raised error.
int exec_module(PyObject* module) {
  glue::install_interrupt_check();
  glue::install_console_route();
  return glue::add_registered_entries(module);
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "_quorbind", "", 0, nullptr, module_slots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace quorbind::py

// CPython looks this symbol up by the module name, so it must stay PyInit_ followed by _quorbind.
// PyModuleDef_Init only hands back the definition for multi-phase initialization, and exec_module
// does the setup.
PyMODINIT_FUNC PyInit__quorbind() { return PyModuleDef_Init(&quorbind::py::module_def); }
