// Python class Ev.

#include "analysis/ev.hpp"

#include <cstdio>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Expected value of a poker call, derived from outcome counts and pot geometry.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Ev, WinLoseDraw, PotOdds\n"
    "    >>> odds = WinLoseDraw(7, 3, 0)\n"
    "    >>> pot_odds = PotOdds(200, 100)\n"
    "    >>> ev = Ev(odds, pot_odds)\n"
    "    >>> ev.is_positive()\n"
    "    True\n"
    "    >>> ev.as_chips()\n"
    "    110.0\n";

// Python passes odds first, but Ev is braced with pot_odds first, so the order is swapped here.
Ev make(const WinLoseDraw& odds, const PotOdds& pot_odds) { return Ev{pot_odds, odds}; }

std::string to_repr(const Ev& ev) {
  char chips[64];
  // Formats the chip value with two decimals into a stack buffer.
  int len = std::snprintf(chips, sizeof chips, "%.2f", ev.as_chips());
  // The string is cut to the length snprintf reported, not to the whole buffer.
  return "Ev(chips=" + std::string(chips, static_cast<std::size_t>(len)) + ")";
}

// equality lets Python compare two Ev objects with ==.
const glue::ClassDef<Ev> ev_class{
    "Ev",
    kDoc,
    {
        glue::constructor<&make>({"odds", "pot_odds"}),
        glue::method<&Ev::total>("total", "Total number of outcomes (wins + losses + draws)."),
        glue::method<&Ev::numerator>("numerator", "The signed EV numerator: wins \u00d7 pot - losses \u00d7 call."),
        glue::method<&Ev::as_chips>("as_chips", "EV in chip units as a float. Returns 0.0 if there are no outcomes."),
        glue::method<&Ev::is_positive>("is_positive", "True if calling is +EV."),
        glue::str<&Ev::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<Ev>(),
    },
};

// Ties the Ev definition to the number 42 in the glue layer.
const glue::Registration<Ev> registration{42, ev_class};

}  // namespace
}  // namespace quorbind::py
