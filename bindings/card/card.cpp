// Python class Card.

#include "card/card.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A single playing card, represented internally using the Cactus Kev binary format.\n"
    "\n"
    "Parse cards from strings like \"As\", \"Kh\", \"Q\u2666\", \"2c\".\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Card\n"
    "    >>> card = Card.parse(\"As\")\n"
    "    >>> str(card)\n"
    "    'A\u2660'\n"
    "    >>> card.rank().value()\n"
    "    14\n";

// Exposes the packed Cactus Kev word unchanged; bit_string shows the same word in binary.
std::uint32_t as_u32(const Card& c) { return c.word; }
// Puts the glyph form from to_string inside Card.parse, which the parse docstring says accepts
// glyphs such as A♠.
std::string to_repr(const Card& c) { return "Card.parse('" + c.to_string() + "')"; }
// Uses the encoding word as the hash, so cards with equal words give equal hashes.
std::int64_t to_hash(const Card& c) { return c.word; }

// ordering adds comparison operators as well as equality, unlike Suit, which binds only equality.
// The C++ rank_prime and letter_index are published under the names get_rank_prime and
// get_letter_index.
const glue::ClassDef<Card> card_class{
    "Card",
    kDoc,
    {
        glue::static_method<&Card::from_str>("parse", {"s"},
                                             "Parse a card from a string such as \"As\", \"Kh\", \"Q\u2666\", \"2c\", "
                                             "\"A\u2660\"."),
        glue::static_method<&Card::from_rank_suit>("from_rank_suit", {"rank", "suit"},
                                                   "Create a card from a Rank and Suit."),
        glue::method<&Card::rank>("rank", "Returns the rank of this card."),
        glue::method<&Card::suit>("suit", "Returns the suit of this card."),
        glue::method<&Card::is_dealt>("is_dealt", "Returns True if this card has been dealt (is not a blank card)."),
        glue::method<&as_u32>("as_u32", "Returns the raw u32 Cactus Kev encoding of this card."),
        glue::method<&Card::bit_string>("bit_string",
                                        "Returns the binary string representation of this card's encoding."),
        glue::method<&Card::rank_prime>("get_rank_prime", "Returns the rank prime number of this card."),
        glue::method<&Card::letter_index>("get_letter_index",
                                          "Returns the letter-index representation of this card (e.g. \"As\")."),
        glue::str<&Card::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::ordering<Card>(),
    },
};

const glue::Registration<Card> registration{3, card_class};

}  // namespace
}  // namespace quorbind::py
