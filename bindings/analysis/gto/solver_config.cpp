// Python class SolverConfig.

#include "analysis/gto/solver_config.hpp"

#include <cstdint>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the bet sizes, discounting and iteration count it names are not set by the
// constructor below.
constexpr std::string_view kDoc =
    "Configuration for the CFR solver: the hero's and the villain's ranges, the board, the effective "
    "stack and the pot, with half-pot and pot bets, discounted regret minimisation and 10000 "
    "iterations per solve.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Board, Combos, SolverConfig\n"
    "    >>> SolverConfig(Combos.parse(\"QQ+, AK\"), Combos.parse(\"JJ+\"), Board.parse(\"2h 7d 9c Ks 3s\"), 1000, "
    "100)\n"
    "    SolverConfig(...)\n";

// Default-constructs the config and then assigns only the five fields given, so every other
// setting keeps whatever default SolverConfig has.
SolverConfig make(const Combos& hero_range, const Combos& villain_range, const Board& board,
                  std::uint64_t effective_stack, std::uint64_t pot) {
  SolverConfig config;
  config.hero_range = hero_range;
  config.villain_range = villain_range;
  config.board = board;
  config.effective_stack = effective_stack;
  config.pot = pot;
  return config;
}
// repr is a fixed placeholder and shows none of the fields.
std::string to_repr(const SolverConfig&) { return "SolverConfig(...)"; }

// The five keyword names must match make's parameter order, since arguments are passed by
// position; effective_stack comes before pot.
const glue::ClassDef<SolverConfig> solver_config_class{
    "SolverConfig",
    kDoc,
    {
        glue::constructor<&make>({"hero_range", "villain_range", "board", "effective_stack", "pot"}),
        glue::repr<&to_repr>(),
    },
};

// Uses solver_config_class, defined above, so static initialization builds it first.
const glue::Registration<SolverConfig> registration{50, solver_config_class};

}  // namespace
}  // namespace quorbind::py
