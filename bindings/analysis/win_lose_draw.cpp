// Python class WinLoseDraw.

#include <string>

#include "analysis/gto/odds.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Aggregate win, loss, and draw counts for a heads-up matchup.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Versus, Two, Combos\n"
    "    >>> versus = Versus(Two.parse(\"K\u2660 K\u2665\"), Combos.parse(\"66+,AJs+,KQs,AJo+,KQo\"))\n"
    "    >>> hups = versus.hups_at_deal()\n"
    "    >>> odds = Versus.combined_odds_at_deal(hups)\n"
    "    >>> odds.win_percentage() > 50.0\n"
    "    True\n";

// Read-only getters for the three counters; their Python docstrings are left empty.
std::uint64_t wins(const WinLoseDraw& o) { return o.wins; }
std::uint64_t losses(const WinLoseDraw& o) { return o.losses; }
std::uint64_t draws(const WinLoseDraw& o) { return o.draws; }

// Keyword form with all three counts, so two objects with the same repr have the same counters.
std::string to_repr(const WinLoseDraw& o) {
  return "WinLoseDraw(wins=" + std::to_string(o.wins) + ", losses=" + std::to_string(o.losses) +
         ", draws=" + std::to_string(o.draws) + ")";
}

// total is wins + losses + draws, and each percentage is its count over that total, scaled to
// 0–100. For example, 30 wins, 10 losses and 10 draws give a total of 50 and a win_percentage of
// 60.
const glue::ClassDef<WinLoseDraw> win_lose_draw_class{
    "WinLoseDraw",
    kDoc,
    {
        glue::property<&wins>("wins", ""),
        glue::property<&losses>("losses", ""),
        glue::property<&draws>("draws", ""),
        glue::method<&WinLoseDraw::total>("total", "Total number of outcomes (wins + losses + draws)."),
        glue::method<&WinLoseDraw::win_percentage>("win_percentage",
                                                   "Fraction of outcomes that are wins, as a percentage (0\u2013100)."),
        glue::method<&WinLoseDraw::loss_percentage>(
            "loss_percentage", "Fraction of outcomes that are losses, as a percentage (0\u2013100)."),
        glue::method<&WinLoseDraw::draw_percentage>(
            "draw_percentage", "Fraction of outcomes that are draws, as a percentage (0\u2013100)."),
        glue::str<&WinLoseDraw::to_string>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<WinLoseDraw> registration{32, win_lose_draw_class};

}  // namespace
}  // namespace quorbind::py
