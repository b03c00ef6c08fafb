// Python class Combos.

#include "analysis/gto/combos.hpp"

#include <string>

#include "analysis/gto/combo_pairs.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// In the example, PERCENT_2_5 holds 2 combos that explode to 34 hands, and T9s-76s expands to its
// four suited connectors.
constexpr std::string_view kDoc =
    "A range: a set of combos parsed from range text such as \"QQ+, AK\", \"66+,AJs+,KQs\" or \"T9s-54s\".\n"
    "\n"
    "Its text lists the combos in an order that may differ between equal ranges; to_list is sorted.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Combos\n"
    "    >>> villain = Combos.parse(Combos.PERCENT_2_5)\n"
    "    >>> len(villain), len(villain.explode())\n"
    "    (2, 34)\n"
    "    >>> [str(c) for c in Combos.parse(\"T9s-76s\").to_list()]\n"
    "    ['T9s', '98s', '87s', '76s']\n";

// len counts combos, not hands: 2 for PERCENT_2_5, against the 34 from explode.
std::size_t length(const Combos& c) { return c.len(); }
// The repr is built from to_string, whose order may differ between equal ranges, so two equal
// ranges can show different reprs.
std::string to_repr(const Combos& c) { return "Combos.parse('" + c.to_string() + "')"; }
// Explodes the range into concrete hands first, then regroups them under each hand's combo.
ComboPairs combo_pairs(const Combos& c) { return ComboPairs::from(c.explode()); }

// One instance is made per predefined range, keyed by the address of its stored text. Each is a
// no-argument function that can back a class attribute.
template <const std::string_view* Text>
std::string_view predefined() {
  // Returns the range text itself, not a parsed Combos, so Python passes it to Combos.parse as in
  // the help example.
  return *Text;
}

// parse is static, so a Combos comes from range text; a weight after ":" does not change the
// result.
const glue::ClassDef<Combos> combos_class{
    "Combos",
    kDoc,
    {
        glue::static_method<&Combos::from_str>(
            "parse", {"s"},
            "Parse range text: comma-separated combos (\"QQ+, AK\") and dash ranges (\"T9s-54s\", \"22-55\"); "
            "a weight after \":\" is ignored."),
        glue::method<&Combos::is_empty>("is_empty", "True if the range holds no combo."),
        glue::method<&Combos::to_vec>("to_list", "The combos from the greatest to the least."),
        glue::method<&Combos::explode>("explode", "Every concrete two-card hand of the range."),
        glue::method<&combo_pairs>("combo_pairs", "The range's hands grouped under the combo of each hand."),
        glue::class_attribute<&predefined<&Combos::PERCENT_2_5>>("PERCENT_2_5"),
        glue::class_attribute<&predefined<&Combos::PERCENT_5>>("PERCENT_5"),
        glue::class_attribute<&predefined<&Combos::PERCENT_10>>("PERCENT_10"),
        glue::class_attribute<&predefined<&Combos::PERCENT_20>>("PERCENT_20"),
        glue::class_attribute<&predefined<&Combos::PERCENT_33>>("PERCENT_33"),
        glue::len<&length>(),
        glue::str<&Combos::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the Combos definition to the number 40 in the glue layer.
const glue::Registration<Combos> registration{40, combos_class};

}  // namespace
}  // namespace quorbind::py
