// Python class Outs.

#include "analysis/outs.hpp"

#include <optional>
#include <string>

#include "analysis/case_evals.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the example shows player 1 with 42 outs and player 2 with two eights.
constexpr std::string_view kDoc =
    "The outs for each player \u2014 cards that, if dealt on the river, cause that player to win.\n"
    "\n"
    "Created from a `CaseEvals` instance.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game, Outs\n"
    "    >>> game = Game(HoleCards.parse(\"As Kh 8d Kc\"), Board.parse(\"Ac 8h 7h 9s\"))\n"
    "    >>> outs = Outs.from_case_evals(game.turn_case_evals())\n"
    "    >>> outs.longest_player(), outs.len_longest()\n"
    "    (1, 42)\n"
    "    >>> print(outs.get(2))\n"
    "    8\u2660 8\u2663\n";

// Starts from an empty Outs and folds in each CaseEval in iteration order through
// add_from_case_eval, so one Outs gathers the outs from every case.
Outs from_case_evals(const CaseEvals& case_evals) {
  Outs outs;
  for (const CaseEval& c : case_evals) outs.add_from_case_eval(c);
  return outs;
}

// Outs::get gives a pointer that is null when the player has no outs, and that becomes None.
// Otherwise the Cards are copied into the optional, so the Python value does not refer into outs.
std::optional<Cards> get(const Outs& outs, std::uint64_t player) {
  const Cards* cards = outs.get(player);
  if (cards == nullptr) return std::nullopt;
  return *cards;
}

// repr shows only the leading player and that player's count, for example "Outs(longest_player=1,
// len_longest=42)" for the docstring game.
std::string to_repr(const Outs& outs) {
  return "Outs(longest_player=" + std::to_string(outs.longest_player()) +
         ", len_longest=" + std::to_string(outs.len_longest()) + ")";
}

// Every player argument is 1-indexed, matching the ids that longest_player returns.
const glue::ClassDef<Outs> outs_class{
    "Outs",
    kDoc,
    {
        glue::static_method<&from_case_evals>("from_case_evals", {"case_evals"},
                                              "Build an Outs from a CaseEvals collection."),
        glue::method<&get>("get", {"player"},
                           "Returns the cards that are outs for the given player (1-indexed).\n"
                           "Returns None if the player has no outs."),
        glue::method<&Outs::len_for_player>("len_for_player", {"player"},
                                            "Returns the number of outs for the given player (1-indexed)."),
        glue::method<&Outs::len_longest>("len_longest",
                                         "Returns the number of outs for the player with the most outs."),
        glue::method<&Outs::longest_player>("longest_player", "Returns the player id (1-indexed) with the most outs."),
        glue::method<&Outs::is_longest>("is_longest", {"player"},
                                        "Returns True if the given player has the most outs."),
        glue::repr<&to_repr>(),
    },
};

// Uses outs_class, defined above in this file, so it is built first.
const glue::Registration<Outs> registration{28, outs_class};

}  // namespace
}  // namespace quorbind::py
