// Python class HoleCards.

#include "play/hole_cards.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The players' two-card hands in seat order.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards\n"
    "    >>> hands = HoleCards.parse(\"As Ks Ah Kh\")\n"
    "    >>> len(hands)\n"
    "    2\n"
    "    >>> str(hands)\n"
    "    '[A\u2660 K\u2660, A\u2665 K\u2665]'\n";

// A seat past the last hand gives an empty optional, which Python sees as None.
std::optional<Two> get(const HoleCards& self, std::uint64_t index) { return self.get(index); }
// Reuses to_string inside a parse call for the repr.
std::string to_repr(const HoleCards& self) { return "HoleCards.parse('" + self.to_string() + "')"; }

// parse pairs cards two at a time in seat order, so "As Ks Ah Kh" gives seat 0 A♠ K♠ and seat 1 A♥
// K♥, as str shows. push appends after the last seat, and len counts hands, not cards.
const glue::ClassDef<HoleCards> hole_cards_class{
    "HoleCards",
    kDoc,
    {
        glue::static_method<&HoleCards::from_str>("parse", {"s"},
                                                  "Parse hole cards from a string, two cards per player."),
        glue::method<&get>("get", {"index"}, "Returns the hand at the given seat, or None."),
        glue::method<&HoleCards::push>("push", {"two"}, "Append a hand (mutates in place)."),
        glue::method<&HoleCards::hands>("to_list", "Returns all hands as a Python list."),
        glue::method<&HoleCards::is_empty>("is_empty", "Returns True if there are no hands."),
        glue::len<&HoleCards::size>(),
        glue::str<&HoleCards::to_string>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<HoleCards> registration{9, hole_cards_class};

}  // namespace
}  // namespace quorbind::py
