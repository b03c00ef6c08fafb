// Python class DealEval.

#include "play/stages/deal_eval.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// In the example, 1712304 samples equals C(48,5): every five-card board from the 48 cards left
// after two two-card hands.
constexpr std::string_view kDoc =
    "Preflop (deal) evaluation of all players' win percentages across all runouts.\n"
    "\n"
    "This is the most computationally intensive evaluation \u2014 it enumerates every\n"
    "possible 5-card board. Use for preflop equity analysis.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, DealEval\n"
    "    >>> hands = HoleCards.parse(\"As Ah 2d 2c\")\n"
    "    >>> deal = DealEval(hands)\n"
    "    >>> print(deal)\n"
    "    Method: Hup (1712304 samples)\n"
    "    Player #0: A\u2660 A\u2665  win 81.30% / tie 0.50% / equity 81.55%\n"
    "    Player #1: 2\u2666 2\u2663  win 18.20% / tie 0.50% / equity 18.45%\n";

// The Python constructor forwards the hands to DealEval::from_hands. A failed Result is passed
// back through the glue rather than handled here.
Result<DealEval> make(const HoleCards& hands) { return DealEval::from_hands(hands); }
// The repr shows no contents; str, bound to DealEval::to_string, prints the full evaluation.
std::string to_repr(const DealEval&) { return "DealEval(...)"; }
// Takes no instance, so it can back a class attribute that reads DealEval's heads-up combo
// constant.
std::uint64_t combo_count() { return DealEval::HEADSUP_PREFLOP_COMBO_COUNT; }

const glue::ClassDef<DealEval> deal_eval_class{
    "DealEval",
    kDoc,
    {
        glue::constructor<&make>({"hands"}),
        glue::str<&DealEval::to_string>(),
        glue::repr<&to_repr>(),
        glue::class_attribute<&combo_count>("HEADSUP_PREFLOP_COMBO_COUNT"),
    },
};

const glue::Registration<DealEval> registration{46, deal_eval_class};

}  // namespace
}  // namespace quorbind::py
