// Python class ForcedBets.

#include "casino/forced_bets.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The forced bets of a table: small blind, big blind and ante.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import ForcedBets\n"
    "    >>> str(ForcedBets(50, 100))\n"
    "    'SB: 50, BB: 100'\n"
    "    >>> ForcedBets(50, 100, 10)\n"
    "    ForcedBets(50, 100, ante=10)\n";

// An omitted ante arrives as an empty Defaulted and becomes 0, matching the "ante=0" signature
// below. The last field of ForcedBets is always set to 0 by this constructor.
ForcedBets make(std::uint64_t small_blind, std::uint64_t big_blind, glue::Defaulted<std::uint64_t> ante) {
  return ForcedBets{small_blind, big_blind, ante.value_or(0), 0};
}
std::uint64_t small_blind(const ForcedBets& f) { return f.small_blind; }
std::uint64_t big_blind(const ForcedBets& f) { return f.big_blind; }
std::uint64_t ante(const ForcedBets& f) { return f.ante; }
// The ante is always printed, even when it is 0. So ForcedBets(50, 100) has the repr
// ForcedBets(50, 100, ante=0), while its str comes from ForcedBets::to_string.
std::string to_repr(const ForcedBets& f) {
  return "ForcedBets(" + std::to_string(f.small_blind) + ", " + std::to_string(f.big_blind) +
         ", ante=" + std::to_string(f.ante) + ")";
}

// Equality is bound but no hash is, so ForcedBets values can be compared but are not given a
// content hash here.
const glue::ClassDef<ForcedBets> forced_bets_class{
    "ForcedBets",
    kDoc,
    {
        glue::constructor<&make>({"small_blind", "big_blind", "ante=0"}),
        glue::property<&small_blind>("small_blind", "The small blind."),
        glue::property<&big_blind>("big_blind", "The big blind."),
        glue::property<&ante>("ante", "The ante each player puts in before the deal."),
        glue::str<&ForcedBets::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<ForcedBets>(),
    },
};

const glue::Registration<ForcedBets> registration{12, forced_bets_class};

}  // namespace
}  // namespace quorbind::py
