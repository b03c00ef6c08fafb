// Python class Solver.

#include "analysis/gto/solver.hpp"

#include <cstdint>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the example shows iterate() returning a value and the iteration count moving
// from 0 to 1.
constexpr std::string_view kDoc =
    "A CFR solver for river spots, to be iterated and then solved.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Board, Combos, Solver, SolverConfig\n"
    "    >>> config = SolverConfig(Combos.parse(\"KK+\"), Combos.parse(\"AKs\"), Board.parse(\"2h 3d 4c 5s 6h\"), "
    "1000, 100)\n"
    "    >>> solver = Solver(config)\n"
    "    >>> solver\n"
    "    Solver(iteration=0)\n"
    "    >>> round(solver.iterate(), 4)\n"
    "    -1.7808\n"
    "    >>> solver.iteration()\n"
    "    1\n";

// The constructor builds the Solver from the SolverConfig passed as the only argument.
Solver make(const SolverConfig& config) { return Solver(config); }
// iterate and solve take a non-const Solver because they advance its state; iteration only reads
// it, so it takes a const reference.
double iterate(Solver& self) { return self.iterate(); }
SolverResult solve(Solver& self) { return self.solve(); }
std::uint64_t iteration(const Solver& self) { return self.iteration(); }
// repr reads the live iteration count, so it changes as the solver runs: a fresh solver shows
// "Solver(iteration=0)" and one call to iterate makes it "Solver(iteration=1)".
std::string to_repr(const Solver& self) { return "Solver(iteration=" + std::to_string(self.iteration()) + ")"; }

// iterate and solve both act on the same Solver held by the Python object, and the count reported
// by iteration and repr reflects every earlier call to either.
const glue::ClassDef<Solver> solver_class{
    "Solver",
    kDoc,
    {
        glue::constructor<&make>({"config"}),
        glue::method<&iterate>("iterate",
                               "Runs one iteration over every hand pair and returns the mean value of the root to "
                               "the hero."),
        glue::method<&iteration>("iteration", "The number of iterations run so far."),
        glue::method<&solve>("solve",
                             "Runs the configured number of iterations, then returns the average strategy's "
                             "iteration count and exploitability as a SolverResult."),
        glue::repr<&to_repr>(),
    },
};

// Uses solver_class, defined above in this file, so the definition exists when this registration
// is built.
const glue::Registration<Solver> registration{53, solver_class};

}  // namespace
}  // namespace quorbind::py
