// Python class ComboPairs.

#include "analysis/gto/combo_pairs.hpp"

#include <optional>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// In the example, AK splits into AKs, 4 of 4 hands, and AKo, 12 of 12: the 16 hands of the combo.
constexpr std::string_view kDoc =
    "Concrete hands grouped by combo: one line per combo, greatest first, with the number of its\n"
    "hands held out of its full count.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Combos\n"
    "    >>> print(Combos.parse(\"AK\").combo_pairs(), end=\"\")\n"
    "    AKs  4 of  4: A\u2660 K\u2660, A\u2665 K\u2665, A\u2666 K\u2666, A\u2663 K\u2663\n"
    "    AKo 12 of 12: A\u2660 K\u2665, A\u2660 K\u2666, A\u2660 K\u2663, A\u2665 K\u2660, A\u2665 K\u2666, "
    "A\u2665 K\u2663, A\u2666 K\u2660, A\u2666 K\u2665, A\u2666 K\u2663, A\u2663 K\u2660, A\u2663 K\u2665, "
    "A\u2663 K\u2666\n";

// The repr elides the grouping; str prints one line per combo.
std::string to_repr(const ComboPairs&) { return "ComboPairs(...)"; }

// Turns the pointer lookup into an optional that Python sees as a value or None.
std::optional<Twos> twos_for_combo(const ComboPairs& pairs, const Combo& combo) {
  // A null pointer means the combo is not a key of the grouping.
  const Twos* hands = pairs.twos_for_combo(combo);
  if (hands == nullptr) return std::nullopt;
  // Copies the Twos into the optional, so the Python object does not refer back into pairs.
  return *hands;
}

// key_vec lists the keys from the greatest combo down, matching the printed order.
const glue::ClassDef<ComboPairs> combo_pairs_class{
    "ComboPairs",
    kDoc,
    {
        glue::method<&ComboPairs::key_vec>("key_vec", "The combos from the greatest to the least."),
        glue::method<&twos_for_combo>("twos_for_combo", {"combo"},
                                      "The hands held under the combo, or None when it is not a key."),
        glue::str<&ComboPairs::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the ComboPairs definition to the number 34 in the glue layer.
const glue::Registration<ComboPairs> registration{34, combo_pairs_class};

}  // namespace
}  // namespace quorbind::py
