// Python class HandRankClass.

#include "analysis/hand_rank_class.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; it shows that str() gives the class name without spaces.
constexpr std::string_view kDoc =
    "The general category of a five-card poker hand.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import HandRankClass\n"
    "    >>> str(HandRankClass.ROYAL_FLUSH)\n"
    "    'RoyalFlush'";

// Only ROYAL_FLUSH is exposed as a class attribute; other values reach Python through
// HandRank.class.
HandRankClass royal_flush() { return HandRankClass::RoyalFlush; }
// Relies on enumerator order: every class whose discriminant is below FourAces counts as a
// straight flush. Inserting any class before FourAces would change this result.
bool is_straight_flush(const HandRankClass& c) { return discriminant(c) < discriminant(HandRankClass::FourAces); }
// Inclusive discriminant range from FourAces to FourDeuces, so the four-of-a-kind classes must
// stay contiguous between those two enumerators.
bool is_four_of_a_kind(const HandRankClass& c) {
  return discriminant(c) >= discriminant(HandRankClass::FourAces) &&
         discriminant(c) <= discriminant(HandRankClass::FourDeuces);
}
std::string to_str(const HandRankClass& c) { return std::string(hand_rank_class_name(c)); }
// repr quotes the name, for example "HandRankClass('RoyalFlush')", while str() gives the bare
// name.
std::string to_repr(const HandRankClass& c) { return "HandRankClass('" + to_str(c) + "')"; }
// Hashes by discriminant, so equal classes hash equally, alongside the comparisons from
// ordering<HandRankClass>.
std::int64_t to_hash(const HandRankClass& c) { return discriminant(c); }

const glue::ClassDef<HandRankClass> hand_rank_class_class{
    "HandRankClass",
    kDoc,
    {
        glue::class_attribute<&royal_flush>("ROYAL_FLUSH"),
        glue::method<&is_straight_flush>(
            "is_straight_flush", "Returns True if this hand is any kind of straight flush (including royal flush)."),
        glue::method<&is_four_of_a_kind>("is_four_of_a_kind", "Returns True if this hand is four of a kind."),
        glue::str<&to_str>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::ordering<HandRankClass>(),
    },
};

// Uses hand_rank_class_class, defined above, so it is built before this registration.
const glue::Registration<HandRankClass> registration{24, hand_rank_class_class};

}  // namespace
}  // namespace quorbind::py
