// Python class Rank.

#include "card/rank.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Represents the rank of a playing card (Ace through Deuce).\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Rank\n"
    "    >>> str(Rank.ACE)\n"
    "    'A'\n"
    "    >>> Rank.ACE.value()\n"
    "    14\n";

// Thin wrappers over free functions so that each can be bound as a method on Rank.
std::uint8_t value(const Rank& r) { return rank_value(r); }
std::uint8_t prime(const Rank& r) { return rank_prime(r); }
std::uint32_t bits(const Rank& r) { return rank_bit(r); }
std::uint32_t number(const Rank& r) { return rank_number(r); }
// str is the single rank letter, e.g. A for ACE.
std::string to_str(const Rank& r) { return std::string(1, rank_letter(r)); }
// The repr is "Rank." followed by the enum's debug name.
std::string to_repr(const Rank& r) { return "Rank." + std::string(rank_debug_name(r)); }
// Hashes by value (ACE 14 down to BLANK 0, per the value docstring), so each rank gets its own
// hash.
std::int64_t to_hash(const Rank& r) { return rank_value(r); }

// One instantiation per rank gives class_attribute a distinct function address for each constant.
template <Rank R>
Rank constant() {
  return R;
}

// Rank binds full ordering, so ranks compare with < and >. value, prime, bits and number are
// different encodings of the same rank: value puts Ace at 14, while number puts Deuce at 0 and Ace
// at 12.
const glue::ClassDef<Rank> rank_class{
    "Rank",
    kDoc,
    {
        glue::class_attribute<&constant<Rank::ACE>>("ACE"),
        glue::class_attribute<&constant<Rank::KING>>("KING"),
        glue::class_attribute<&constant<Rank::QUEEN>>("QUEEN"),
        glue::class_attribute<&constant<Rank::JACK>>("JACK"),
        glue::class_attribute<&constant<Rank::TEN>>("TEN"),
        glue::class_attribute<&constant<Rank::NINE>>("NINE"),
        glue::class_attribute<&constant<Rank::EIGHT>>("EIGHT"),
        glue::class_attribute<&constant<Rank::SEVEN>>("SEVEN"),
        glue::class_attribute<&constant<Rank::SIX>>("SIX"),
        glue::class_attribute<&constant<Rank::FIVE>>("FIVE"),
        glue::class_attribute<&constant<Rank::FOUR>>("FOUR"),
        glue::class_attribute<&constant<Rank::TREY>>("TREY"),
        glue::class_attribute<&constant<Rank::DEUCE>>("DEUCE"),
        glue::class_attribute<&constant<Rank::BLANK>>("BLANK"),
        glue::method<&value>("value", "The integer value of this rank (Ace=14, King=13, ..., Deuce=2, Blank=0)."),
        glue::method<&prime>("prime",
                             "The prime number associated with this rank (used in Cactus Kev hand evaluation)."),
        glue::method<&bits>("bits", "The bit flag for this rank as used in the Cactus Kev binary card representation."),
        glue::method<&number>("number", "The numeric index of this rank (0-based, Deuce=0, Ace=12)."),
        glue::str<&to_str>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::ordering<Rank>(),
    },
};

const glue::Registration<Rank> registration{1, rank_class};

}  // namespace
}  // namespace quorbind::py
