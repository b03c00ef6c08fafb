// Python class RangeEquity.

#include "analysis/gto/range_equity.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; its example shows the WinLoseDraw printed for a full five-card board.
constexpr std::string_view kDoc =
    "Range-vs-range equity on a given board.\n"
    "\n"
    "Computes the combined WinLoseDraw across all hero hands against a villain range.\n"
    "Requires at least the flop to be dealt.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import RangeEquity, Combos, Board\n"
    "    >>> equity = RangeEquity(Combos.parse(\"QQ+\"), Combos.parse(\"AKs,AKo\"), Board.parse(\"As Kh 2d 7c 3c\"))\n"
    "    >>> equity.combined_odds()\n"
    "    WinLoseDraw(wins=18, losses=54, draws=0)\n";

// The Python keywords hero, villain and board listed in the constructor entry must stay in the
// same order as these parameters, since they are matched by position.
RangeEquity make(const Combos& hero, const Combos& villain, const Board& board) {
  return RangeEquity{hero, villain, board};
}
// repr is a fixed placeholder that reads no state; str() goes to RangeEquity::to_string instead.
std::string to_repr(const RangeEquity&) { return "RangeEquity(...)"; }

// combined_odds is bound straight to the member function; its docstring says it raises ValueError
// when no board is set.
const glue::ClassDef<RangeEquity> range_equity_class{
    "RangeEquity",
    kDoc,
    {
        glue::constructor<&make>({"hero", "villain", "board"}),
        glue::method<&RangeEquity::combined_odds>(
            "combined_odds",
            "Compute the aggregated WinLoseDraw for hero range vs villain range.\n"
            "Raises ValueError if no board is set (preflop not yet supported)."),
        glue::str<&RangeEquity::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Uses range_equity_class, defined earlier in this file, so it is already built when this
// registration is constructed.
const glue::Registration<RangeEquity> registration{45, range_equity_class};

}  // namespace
}  // namespace quorbind::py
