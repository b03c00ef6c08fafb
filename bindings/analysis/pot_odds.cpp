// Python class PotOdds.

#include "analysis/pot_odds.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Pot odds and breakeven equity for a single decision point.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import PotOdds\n"
    "    >>> odds = PotOdds(200, 100)\n"
    "    >>> odds.breakeven()\n"
    "    0.3333333333333333\n"
    "    >>> odds.is_profitable(0.40)\n"
    "    True\n";

// Builds the value from the Python arguments in the order given to the constructor below, so
// PotOdds(200, 100) has pot 200 and call 100.
PotOdds make(std::uint64_t pot, std::uint64_t call) { return PotOdds{pot, call}; }
std::uint64_t pot(const PotOdds& o) { return o.pot; }
std::uint64_t call(const PotOdds& o) { return o.call; }
// Prints both fields in constructor order, so the repr reads back as a constructor call, e.g.
// PotOdds(200, 100).
std::string to_repr(const PotOdds& o) {
  return "PotOdds(" + std::to_string(o.pot) + ", " + std::to_string(o.call) + ")";
}

// The ratio docstring defines ratio as call / (pot + call). For the docstring example that is 100
// / 300 ≈ 0.333, the same value breakeven reports, so is_profitable(0.40) returns True.
const glue::ClassDef<PotOdds> pot_odds_class{
    "PotOdds",
    kDoc,
    {
        glue::constructor<&make>({"pot", "call"}),
        glue::property<&pot>("pot", "Chips already in the pot before the call."),
        glue::property<&call>("call", "Amount the player must put in to call."),
        glue::method<&PotOdds::ratio>("ratio",
                                      "The fraction of the total pot the player is risking: call / (pot + call)."),
        glue::method<&PotOdds::breakeven>("breakeven",
                                          "Minimum equity (0.0\u20131.0) needed to make calling profitable."),
        glue::method<&PotOdds::is_profitable>("is_profitable", {"equity"},
                                              "True if the given equity (0.0\u20131.0) justifies a call."),
        glue::str<&PotOdds::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<PotOdds>(),
    },
};

const glue::Registration<PotOdds> registration{41, pot_odds_class};

}  // namespace
}  // namespace quorbind::py
