// Python class CaseEvals.

#include "analysis/case_evals.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python shows this text as the class help. The example's 44 is 52 cards minus the four hole cards
// and the four board cards.
constexpr std::string_view kDoc =
    "A collection of case evaluations, one per possible river card.\n"
    "\n"
    "Obtained from `Game.turn_case_evals()`. Used to calculate outs.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game\n"
    "    >>> game = Game(HoleCards.parse(\"As Kh 8d Kc\"), Board.parse(\"Ac 8h 7h 9s\"))\n"
    "    >>> case_evals = game.turn_case_evals()\n"
    "    >>> len(case_evals)\n"
    "    44\n";

// Backs Python len(): the number of case evaluations held, one per river card left.
std::size_t length(const CaseEvals& c) { return c.size(); }
// The repr gives only the size, not the evaluations themselves.
std::string to_repr(const CaseEvals& c) { return "CaseEvals(len=" + std::to_string(c.size()) + ")"; }

const glue::ClassDef<CaseEvals> case_evals_class{
    "CaseEvals",
    kDoc,
    {
        glue::len<&length>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the class definition to the number 27 in the glue layer.
const glue::Registration<CaseEvals> registration{27, case_evals_class};

}  // namespace
}  // namespace quorbind::py
