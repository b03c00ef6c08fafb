// Python class Bard.

#include "card/bard.hpp"

#include <cstdint>
#include <string>

#include "card/cards.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A set of cards as a 64-bit mask, one bit per card of the deck.\n"
    "\n"
    "Bit 0 is the deuce of clubs and bit 51 the ace of spades; read from bit 51 down, the bits\n"
    "follow the deck order.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Bard, Cards\n"
    "    >>> Bard.from_cards(Cards.parse(\"As\")).as_u64()\n"
    "    2251799813685248\n"
    "    >>> str(Bard.from_cards(Cards.parse(\"2c As\")).to_cards())\n"
    "    'A\u2660 2\u2663'\n";

// ALL and BLANK are bound through these functions because class_attribute takes a function address
// as its template argument, not a value.
Bard all() { return Bard::ALL; }
Bard blank() { return Bard::BLANK; }
Bard from_u64(std::uint64_t n) { return Bard{n}; }
Bard from_card(Card card) { return Bard::from(card); }
// Per the docstring, As is bit 51, so a Bard of only the ace of spades gives 2^51 =
// 2251799813685248.
std::uint64_t as_u64(const Bard& self) { return self.bits; }
// Writes the raw bits in decimal inside a from_u64 call, so the repr evaluates back to an equal
// Bard.
std::string to_repr(const Bard& self) { return "Bard.from_u64(" + std::to_string(self.bits) + ")"; }
// Reuses the raw bits as the hash, so equal Bards hash equally. A value with bit 63 set converts
// to a negative int64.
std::int64_t to_hash(const Bard& self) { return static_cast<std::int64_t>(self.bits); }

// fold_in returns a new Bard rather than changing this one. to_cards lists cards from bit 51 down,
// so "2c As" prints as A♠ 2♣.
const glue::ClassDef<Bard> bard_class{
    "Bard",
    kDoc,
    {
        glue::class_attribute<&all>("ALL"),
        glue::class_attribute<&blank>("BLANK"),
        glue::static_method<&from_u64>("from_u64", {"n"}, "Create a Bard from a raw 64-bit value."),
        glue::static_method<&from_card>("from_card", {"card"}, "Create a Bard holding a single card."),
        glue::static_method<&Bard::from_cards>("from_cards", {"cards"}, "Create a Bard from a Cards collection."),
        glue::method<&as_u64>("as_u64", "Returns the raw 64-bit value."),
        glue::method<&Bard::fold_in>("fold_in", {"card"}, "Return a new Bard with the given card added."),
        glue::method<&Bard::to_cards>("to_cards",
                                      "Returns the cards of this mask as a Cards collection, in deck order."),
        glue::method<&Bard::as_guided_string>("as_guided_string",
                                              "Returns the card glyphs in deck order above the binary representation."),
        glue::str<&Bard::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<Bard>(),
    },
};

const glue::Registration<Bard> registration{6, bard_class};

}  // namespace
}  // namespace quorbind::py
