// Python class Qualifier.

#include "analysis/gto/qualifier.hpp"

#include <cstdint>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring for the class; its examples show the three constants and that str() gives the
// bare name.
constexpr std::string_view kDoc =
    "The suit requirement of a combo: OFFSUIT, SUITED or ALL (no requirement; every pair).\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Combo, Qualifier\n"
    "    >>> Combo.parse(\"AKs\").qualifier == Qualifier.SUITED\n"
    "    True\n"
    "    >>> str(Qualifier.ALL)\n"
    "    'ALL'\n";

// str() uses the debug name, and repr() prefixes it with "Qualifier.", so the repr of the ALL
// constant reads "Qualifier.ALL".
std::string to_str(const Qualifier& q) { return std::string(qualifier_debug_name(q)); }
std::string to_repr(const Qualifier& q) { return "Qualifier." + to_str(q); }
// Hashes by qualifier_value, so two equal qualifiers give the same hash, as equality<Qualifier>
// below needs.
std::int64_t to_hash(const Qualifier& q) { return qualifier_value(q); }

// One zero-argument function per enumerator, because class_attribute takes a function pointer as a
// template argument, not a value.
template <Qualifier Q>
Qualifier constant() {
  return Q;
}

const glue::ClassDef<Qualifier> qualifier_class{
    "Qualifier",
    kDoc,
    {
        glue::class_attribute<&constant<Qualifier::OFFSUIT>>("OFFSUIT"),
        glue::class_attribute<&constant<Qualifier::SUITED>>("SUITED"),
        glue::class_attribute<&constant<Qualifier::ALL>>("ALL"),
        glue::str<&to_str>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<Qualifier>(),
    },
};

// Refers to qualifier_class defined above in this file, so static initialization builds the class
// definition before this registration.
const glue::Registration<Qualifier> registration{36, qualifier_class};

}  // namespace
}  // namespace quorbind::py
