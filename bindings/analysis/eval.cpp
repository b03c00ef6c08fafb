// Python class Eval.

#include "analysis/eval.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "An evaluation of a single five-card poker hand.\n"
    "\n"
    "Contains the best five-card hand found and its rank.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Cards, Eval\n"
    "    >>> # Typically obtained via Game.turn_case_evals() rather than constructed directly.";

// Backs the hand_rank property by returning the whole HandRank. The two helpers below each pick
// out one of its fields.
HandRank hand_rank(const Eval& e) { return e.hand_rank; }
HandRankClass hand_class(const Eval& e) { return e.hand_rank.hand_class; }
std::uint16_t rank_value(const Eval& e) { return e.hand_rank.value; }
// Shows the numeric value and the readable class name from hand_rank_class_name, for example
// "Eval(rank_value=2185, class=...)".
std::string to_repr(const Eval& e) {
  return "Eval(rank_value=" + std::to_string(e.hand_rank.value) +
         ", class=" + std::string(hand_rank_class_name(e.hand_rank.hand_class)) + ")";
}

// hand_rank is a property, while hand_class and rank_value are methods, so Python calls the latter
// two with parentheses.
const glue::ClassDef<Eval> eval_class{
    "Eval",
    kDoc,
    {
        glue::property<&hand_rank>("hand_rank", "The hand rank of this evaluation."),
        glue::method<&hand_class>("hand_class", "The class of this hand (e.g., 'RoyalFlush', 'FullHouse', etc.)."),
        glue::method<&rank_value>("rank_value", "The numeric rank value (lower = stronger hand)."),
        glue::str<&Eval::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the Eval definition to the number 26 in the glue layer.
const glue::Registration<Eval> registration{26, eval_class};

}  // namespace
}  // namespace quorbind::py
