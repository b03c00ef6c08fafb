// Python class Versus.

#include "analysis/gto/versus.hpp"

#include <string>
#include <vector>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the printed line gives win, loss and draw percentages with raw counts for the
// preflop matchup.
constexpr std::string_view kDoc =
    "A heads-up matchup between a specific hero hand and a villain range.\n"
    "\n"
    "Core type for GTO range analysis. It removes the hero's blockers from the villain's\n"
    "range and measures the hero against every remaining villain hand: preflop from the\n"
    "heads-up table, and over every run-out of a flop or turn.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Versus, Two, Combos\n"
    "    >>> versus = Versus(Two.parse(\"K\u2660 K\u2665\"), Combos.parse(\"66+,AJs+,KQs,AJo+,KQo\"))\n"
    "    >>> print(Versus.combined_odds_at_deal(versus.hups_at_deal()))\n"
    "    72.40% (120246594), 26.11% (43363520), 1.50% (2483374)\n";

// The Python constructor passes a default Board{}, which is the preflop case; the with_board
// static method is the only shown route to a Versus with a given board.
Versus make(const Two& hero, const Combos& villain) { return Versus{hero, villain, Board{}}; }
Versus with_board(const Two& hero, const Combos& villain, const Board& board) { return Versus{hero, villain, board}; }
// hero and villain return the members by value, so Python receives copies, and changing them does
// not change the matchup. villain is the full range before blockers are removed.
Two hero(const Versus& v) { return v.hero; }
Combos villain(const Versus& v) { return v.villain; }
// Chains two steps: remaining_at_flop gives the villain hands still possible at the flop, and
// games_from_twos turns each one into a Game against the hero.
std::vector<Game> games_at_flop(const Versus& v) { return v.games_from_twos(v.remaining_at_flop()); }
// Takes the HUPResult list by value and forwards it to the static Versus::combined_odds_at_deal.
// Because it is static, callers pass the list from hups_at_deal themselves, and any list of
// HUPResult is accepted.
WinLoseDraw combined_odds_at_deal(std::vector<HUPResult> hups) { return Versus::combined_odds_at_deal(hups); }
// repr is a fixed placeholder; str() uses Versus::to_string.
std::string to_repr(const Versus&) { return "Versus(...)"; }

// The flop and turn aggregates, and games_at_flop, are documented as needing a board. That means a
// Versus made with with_board, not the two-argument constructor.
const glue::ClassDef<Versus> versus_class{
    "Versus",
    kDoc,
    {
        glue::constructor<&make>({"hero", "villain"}),
        glue::static_method<&with_board>("with_board", {"hero", "villain", "board"},
                                         "Create a postflop matchup with a board."),
        glue::property<&hero>("hero", "The hero's specific two-card hand."),
        glue::property<&villain>("villain", "The villain's full abstract range (before blockers)."),
        glue::method<&Versus::has_board>("has_board", "True if this solver has a board (postflop scenario)."),
        glue::method<&Versus::remaining>("remaining",
                                         "Villain's remaining concrete hands after removing hero's blockers."),
        glue::method<&Versus::combo_pairs>("combo_pairs",
                                           "Villain's remaining hands grouped by abstract combo (after blockers)."),
        glue::method<&Versus::hups_at_deal>("hups_at_deal",
                                            "Preflop heads-up odds for every villain hand vs. the hero.\n"
                                            "\n"
                                            "Returns a list of HUPResult objects, one per villain hand."),
        glue::static_method<&combined_odds_at_deal>("combined_odds_at_deal", {"hups"},
                                                    "Aggregate preflop equity across all villain hands.\n"
                                                    "\n"
                                                    "Pass the list returned by `hups_at_deal()`."),
        glue::method<&Versus::combined_odds_at_flop>(
            "combined_odds_at_flop", "Aggregate equity at the flop across all villain hands (requires board)."),
        glue::method<&Versus::combined_odds_at_turn>(
            "combined_odds_at_turn", "Aggregate equity at the turn across all villain hands (requires board)."),
        glue::method<&games_at_flop>("games_at_flop",
                                     "All Game objects for each villain hand at the flop (requires board)."),
        glue::str<&Versus::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Uses versus_class, defined above, so static initialization builds it first.
const glue::Registration<Versus> registration{35, versus_class};

}  // namespace
}  // namespace quorbind::py
