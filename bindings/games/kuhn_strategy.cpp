// Python class KuhnStrategy.

#include <string>

#include "games/kuhn/strategy.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Used as the class docstring unchanged, since the class declares no constructor whose signature
// would be put in front of it.
constexpr std::string_view kDoc =
    "A mapping from Kuhn info sets to action probabilities; use gto(alpha) or default.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import KuhnAction, KuhnCard, KuhnHistory, KuhnInfoSet, KuhnStrategy\n"
    "    >>> facing_bet = KuhnInfoSet(KuhnCard.QUEEN, KuhnHistory().push(KuhnAction.BET))\n"
    "    >>> KuhnStrategy.default().action_probs(facing_bet)\n"
    "    [(KuhnAction.Fold, 0.6666666666666667), (KuhnAction.Call, 0.3333333333333333)]\n";

// Every instance gets the same repr, whatever probabilities it holds.
std::string to_repr(const KuhnStrategy&) { return "KuhnStrategy(...)"; }

// With no constructor member, build_type installs refuse_new, so KuhnStrategy() raises TypeError
// and instances come only from gto and default.
const glue::ClassDef<KuhnStrategy> kuhn_strategy_class{
    "KuhnStrategy",
    kDoc,
    {
        glue::static_method<&KuhnStrategy::gto>(
            "gto", {"alpha"},
            "The analytic equilibrium in which player 0 bets the Jack with frequency alpha, 0 <= alpha <= 1/3."),
        glue::static_method<&KuhnStrategy::default_strategy>("default", "The analytic equilibrium with alpha = 1/3."),
        glue::method<&KuhnStrategy::action_probs>(
            "action_probs", {"info_set"},
            "The (action, probability) pairs of the info set; empty when the info set has no entry."),
        glue::repr<&to_repr>(),
    },
};

// Adds the class at position 59 of the module's registration table; the type object is built from
// this definition on first need.
const glue::Registration<KuhnStrategy> registration{59, kuhn_strategy_class};

}  // namespace
}  // namespace quorbind::py
