// Python class BetSize.

#include "analysis/gto/bet_size.hpp"

#include <cstdint>
#include <string>
#include <tuple>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// The example works out as half_pot is 1/2, so chips(100) is 100 × 1 / 2 = 50. new(2, 4) prints as
// 2/4, showing the fraction is not reduced in the text.
constexpr std::string_view kDoc =
    "A bet size expressed as a fraction of the pot.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import BetSize\n"
    "    >>> BetSize.half_pot().chips(100)\n"
    "    50\n"
    "    >>> BetSize.new(2, 4)\n"
    "    BetSize(2/4)\n"
    "    >>> BetSize.two_thirds_pot().as_fraction()\n"
    "    (2, 3)\n";

// Returns the numerator and denominator fields exactly as stored, as a Python tuple.
std::tuple<std::uint32_t, std::uint32_t> as_fraction(const BetSize& self) { return {self.numerator, self.denominator}; }
// Forwards to BetSize::chips, which truncates. For example, third_pot().chips(100) gives 100 × 1 /
// 3 = 33, not 33.3.
std::uint64_t chips(const BetSize& self, std::uint64_t pot) { return self.chips(pot); }
// Wraps BetSize::to_string, giving forms such as "BetSize(2/3)".
std::string to_repr(const BetSize& self) { return "BetSize(" + self.to_string() + ")"; }

// Every preset is a static method, so Python calls them on the class, as BetSize.pot(), with no
// instance.
const glue::ClassDef<BetSize> bet_size_class{
    "BetSize",
    kDoc,
    {
        glue::static_method<&BetSize::make>("new", {"numerator", "denominator"},
                                            "Creates a bet of numerator/denominator of the pot; the denominator "
                                            "must not be zero."),
        glue::static_method<&BetSize::pot>("pot", "A pot-sized bet (1/1)."),
        glue::static_method<&BetSize::half_pot>("half_pot", "A half-pot bet (1/2)."),
        glue::static_method<&BetSize::third_pot>("third_pot", "A third-pot bet (1/3)."),
        glue::static_method<&BetSize::two_thirds_pot>("two_thirds_pot", "A two-thirds-pot bet (2/3)."),
        glue::static_method<&BetSize::three_quarters_pot>("three_quarters_pot", "A three-quarters-pot bet (3/4)."),
        glue::static_method<&BetSize::one_and_half_pot>("one_and_half_pot", "A bet of one and a half pots (3/2)."),
        glue::static_method<&BetSize::two_pot>("two_pot", "A bet of two pots (2/1)."),
        glue::method<&chips>("chips", {"pot"},
                             "The bet in chips for the given pot: pot * numerator / denominator, truncated."),
        glue::method<&as_fraction>("as_fraction", "The size as a (numerator, denominator) tuple."),
        glue::repr<&to_repr>(),
    },
};

// Ties the BetSize definition to the number 48 in the glue layer.
const glue::Registration<BetSize> registration{48, bet_size_class};

}  // namespace
}  // namespace quorbind::py
