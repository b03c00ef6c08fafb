// Python class SolverResult.

#include "analysis/gto/solver_result.hpp"

#include <cstdint>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the example shows a solve started from a fresh solver reporting 10000
// iterations.
constexpr std::string_view kDoc =
    "The output of a completed solve: the iteration count and the exploitability of the average "
    "strategy, in chips per hand pair.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Board, Combos, Solver, SolverConfig\n"
    "    >>> config = SolverConfig(Combos.parse(\"KK+\"), Combos.parse(\"AKs\"), Board.parse(\"2h 3d 4c 5s 6h\"), "
    "1000, 100)\n"
    "    >>> result = Solver(config).solve()\n"
    "    >>> result.iterations\n"
    "    10000\n";

// Each getter returns its field by value, and both are bound as read-only properties because no
// setter is given.
std::uint64_t iterations(const SolverResult& self) { return self.iterations; }
double exploitability(const SolverResult& self) { return self.exploitability; }

// No constructor is listed here; the route to an instance shown in the docstring is
// Solver.solve().
const glue::ClassDef<SolverResult> solver_result_class{
    "SolverResult",
    kDoc,
    {
        glue::property<&iterations>("iterations", "All iterations the solver has run, this solve included."),
        glue::property<&exploitability>("exploitability",
                                        "The exploitability of the average strategy, in chips per hand pair."),
        glue::repr<&SolverResult::to_repr>(),
    },
};

// Uses solver_result_class, which is defined above in this file and so is built first.
const glue::Registration<SolverResult> registration{52, solver_result_class};

}  // namespace
}  // namespace quorbind::py
