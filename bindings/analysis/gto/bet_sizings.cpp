// Python class BetSizings.

#include <string>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// The class help. BetSizings keeps separate size lists for the flop, turn and river.
constexpr std::string_view kDoc =
    "Bet sizes available on each street.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import BetSize, BetSizings\n"
    "    >>> BetSizings.uniform([BetSize.half_pot(), BetSize.pot()])\n"
    "    BetSizings(...)\n";

// The three lists are taken by value and moved into BetSizings, in the order flop, turn, river.
BetSizings make(std::vector<BetSize> flop, std::vector<BetSize> turn, std::vector<BetSize> river) {
  return BetSizings{std::move(flop), std::move(turn), std::move(river)};
}
// A single list is given to BetSizings::uniform, which per its help uses it on every street.
BetSizings uniform(std::vector<BetSize> sizes) { return BetSizings::uniform(sizes); }
// The repr elides the sizes.
std::string to_repr(const BetSizings&) { return "BetSizings(...)"; }

// Both factories are static, so Python builds a BetSizings only through new or uniform, never by
// calling the class.
const glue::ClassDef<BetSizings> bet_sizings_class{
    "BetSizings",
    kDoc,
    {
        glue::static_method<&make>("new", {"flop", "turn", "river"},
                                   "Creates bet sizings from one list of BetSize per street."),
        glue::static_method<&uniform>("uniform", {"sizes"}, "Creates bet sizings with the same sizes on every street."),
        glue::repr<&to_repr>(),
    },
};

// Ties the BetSizings definition to the number 49 in the glue layer.
const glue::Registration<BetSizings> registration{49, bet_sizings_class};

}  // namespace
}  // namespace quorbind::py
