// Python class Stack.

#include "casino/stack.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A stack of chips. It may be used only on the thread that created it.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Stack\n"
    "    >>> Stack(1000)\n"
    "    Stack(1000)\n"
    "    >>> Stack(0).is_empty()\n"
    "    True\n";

// The amount is stored as is, so Stack(0) is a valid, empty stack.
Stack make(std::uint64_t amount) { return Stack{amount}; }
std::uint64_t count(const Stack& s) { return s.count; }
// The str form is only the number, for example '1000'. The repr wraps it as Stack(1000).
std::string to_string(const Stack& s) { return std::to_string(s.count); }
std::string to_repr(const Stack& s) { return "Stack(" + std::to_string(s.count) + ")"; }

// No equality or hash is bound, so two Stacks with the same count are distinct objects to Python.
const glue::ClassDef<Stack> stack_class{
    "Stack",
    kDoc,
    {
        glue::constructor<&make>({"amount"}),
        glue::method<&count>("count", "The number of chips."),
        glue::method<&Stack::is_empty>("is_empty", "True when the stack holds no chips."),
        glue::str<&to_string>(),
        glue::repr<&to_repr>(),
    },
    "quorbind::Stack",
};

const glue::Registration<Stack> registration{14, stack_class};

}  // namespace
}  // namespace quorbind::py
