// Python class KuhnCfr.

#include <string>

#include "games/kuhn/cfr.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The vanilla CFR trainer for Kuhn poker; after enough iterations the average strategy approaches the\n"
    "equilibrium and the exploitability approaches zero.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import KuhnCfr\n"
    "    >>> trainer = KuhnCfr()\n"
    "    >>> trainer.exploitability()\n"
    "    0.9166666666666667\n"
    "    >>> trainer.train(1000)\n"
    "    >>> trainer.exploitability() < 0.02\n"
    "    True\n";

// A fresh trainer starts untrained. Per the docstring, its exploitability is then
// 0.9166666666666667.
KuhnCfr make() { return KuhnCfr{}; }
// The repr is fixed and shows none of the trainer's state.
std::string to_repr(const KuhnCfr&) { return "KuhnCfr(...)"; }

// train keeps adding to earlier training, so calling train(500) twice adds 1000 iterations in all.
// average_strategy and exploitability can be read between calls.
const glue::ClassDef<KuhnCfr> kuhn_cfr_class{
    "KuhnCfr",
    kDoc,
    {
        glue::constructor<&make>({}),
        glue::method<&KuhnCfr::train>("train", {"iterations"},
                                      "Runs that many iterations over all six deals, adding to earlier training."),
        glue::method<&KuhnCfr::average_strategy>("average_strategy", "The average strategy trained so far."),
        glue::method<&KuhnCfr::exploitability>(
            "exploitability", "The sum of both players' best-response values against the average strategy."),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<KuhnCfr> registration{60, kuhn_cfr_class};

}  // namespace
}  // namespace quorbind::py
