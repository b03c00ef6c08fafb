// Python class Suit.

#include "card/suit.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Represents the suit of a playing card (Spades, Hearts, Diamonds, Clubs).\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Suit\n"
    "    >>> str(Suit.SPADES)\n"
    "    '\u2660'\n"
    "    >>> Suit.SPADES.letter()\n"
    "    'S'\n";

// Wrappers over free functions so that each can be bound as a Suit method.
std::uint8_t value(const Suit& s) { return suit_value(s); }
std::string_view symbol(const Suit& s) { return suit_symbol(s); }
// Returns the letter as a one-character string, e.g. S for SPADES, per the docstring.
std::string letter(const Suit& s) { return std::string(1, suit_letter(s)); }
std::string to_repr(const Suit& s) { return "Suit." + std::string(suit_debug_name(s)); }
// Hashes by value (SPADES 4 down to BLANK 0), so equal suits hash equally and each suit's hash
// differs.
std::int64_t to_hash(const Suit& s) { return suit_value(s); }

// A separate instantiation per suit gives each class attribute its own function address.
template <Suit S>
Suit constant() {
  return S;
}

// str and symbol share one function, so str(Suit.SPADES) is ♠. Suit binds equality rather than the
// ordering bound on Rank.
const glue::ClassDef<Suit> suit_class{
    "Suit",
    kDoc,
    {
        glue::class_attribute<&constant<Suit::SPADES>>("SPADES"),
        glue::class_attribute<&constant<Suit::HEARTS>>("HEARTS"),
        glue::class_attribute<&constant<Suit::DIAMONDS>>("DIAMONDS"),
        glue::class_attribute<&constant<Suit::CLUBS>>("CLUBS"),
        glue::class_attribute<&constant<Suit::BLANK>>("BLANK"),
        glue::method<&value>("value",
                             "The integer value of this suit (Spades=4, Hearts=3, Diamonds=2, Clubs=1, Blank=0)."),
        glue::method<&symbol>("symbol", "The Unicode symbol for this suit (\u2660, \u2665, \u2666, \u2663)."),
        glue::method<&letter>("letter", "The letter abbreviation for this suit (S, H, D, C)."),
        glue::str<&symbol>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<Suit>(),
    },
};

const glue::Registration<Suit> registration{2, suit_class};

}  // namespace
}  // namespace quorbind::py
