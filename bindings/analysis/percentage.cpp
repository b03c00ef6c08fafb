// Python class Percentage.

#include "analysis/percentage.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the example turns 7 out of 10 into 70.0.
constexpr std::string_view kDoc =
    "A simple fraction expressed as number / total, with a percentage calculation.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Percentage\n"
    "    >>> Percentage(7, 10).calculate()\n"
    "    70.0\n";

// Braced initialization fills number and then total, so the constructor keywords must keep that
// order.
Percentage make(std::uint64_t number, std::uint64_t total) { return Percentage{number, total}; }
std::uint64_t number(const Percentage& p) { return p.number; }
std::uint64_t total(const Percentage& p) { return p.total; }
// repr mirrors the constructor call, so Percentage(7, 10) shows as "Percentage(7, 10)".
std::string to_repr(const Percentage& p) {
  return "Percentage(" + std::to_string(p.number) + ", " + std::to_string(p.total) + ")";
}

// number and total are read-only properties with empty docstrings, and calculate returns the value
// on a 0 to 100 scale.
const glue::ClassDef<Percentage> percentage_class{
    "Percentage",
    kDoc,
    {
        glue::constructor<&make>({"number", "total"}),
        glue::property<&number>("number", ""),
        glue::property<&total>("total", ""),
        glue::method<&Percentage::calculate>("calculate", "The percentage value (0.0\u2013100.0)."),
        glue::repr<&to_repr>(),
        glue::equality<Percentage>(),
    },
};

// Uses percentage_class, defined above, so it is constructed first.
const glue::Registration<Percentage> registration{43, percentage_class};

}  // namespace
}  // namespace quorbind::py
