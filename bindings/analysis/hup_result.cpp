// Python class HUPResult.

#include <string>

#include "analysis/store/db/hup.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; it points to Versus.hups_at_deal as the source of these objects.
constexpr std::string_view kDoc =
    "Preflop heads-up odds for a specific hero vs. villain hand matchup.\n"
    "\n"
    "Returned as elements of the list from `Versus.hups_at_deal()`. Each\n"
    "HUPResult shows both hands and their win/loss/draw percentages.";

// repr is a fixed placeholder; str() uses HUPResult::to_string for the readable form.
std::string to_repr(const HUPResult&) { return "HUPResult(...)"; }

// No constructor is listed; odds is exposed read-only, bound directly to HUPResult::odds.
const glue::ClassDef<HUPResult> hup_result_class{
    "HUPResult",
    kDoc,
    {
        glue::property<&HUPResult::odds>("odds", "The win/loss/draw breakdown for this matchup."),
        glue::str<&HUPResult::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Uses hup_result_class, defined above, so it is constructed first.
const glue::Registration<HUPResult> registration{33, hup_result_class};

}  // namespace
}  // namespace quorbind::py
