// Python class Twos.

#include "analysis/gto/twos.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the example shows AKs expanding to four hands, one per suit, listed from
// highest to lowest.
constexpr std::string_view kDoc =
    "A set of concrete two-card hands, such as the hands a range stands for.\n"
    "\n"
    "Its text and list run from the highest hand to the lowest.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Combos\n"
    "    >>> hands = Combos.parse(\"AKs\").explode()\n"
    "    >>> hands\n"
    "    Twos(len=4)\n"
    "    >>> str(hands)\n"
    "    'A\u2660 K\u2660, A\u2665 K\u2665, A\u2666 K\u2666, A\u2663 K\u2663'\n";

// len() and repr both use Twos::len, so repr shows the same count as len(), for example
// "Twos(len=4)" for the four AKs hands.
std::size_t length(const Twos& t) { return t.len(); }
std::string to_repr(const Twos& t) { return "Twos(len=" + std::to_string(t.len()) + ")"; }
// Membership test for one concrete hand, exposed as a method named contains rather than as the in
// operator.
bool contains(const Twos& t, const Two& two) { return t.contains(two); }

// Each filter runs Twos::filter on a const Twos with a predicate and returns a new Twos, so the
// original set is left unchanged. The card and the rank are captured by value.
Twos filter_on_card(const Twos& t, const Card& card) {
  return t.filter([card](const Two& hand) { return hand.contains(card); });
}
Twos filter_on_rank(const Twos& t, const Rank& rank) {
  return t.filter([rank](const Two& hand) { return hand.contains_rank(rank); });
}
// filter_is_paired and filter_is_not_paired use negated predicates, so every hand lands in exactly
// one of the two results.
Twos filter_is_paired(const Twos& t) {
  return t.filter([](const Two& hand) { return hand.is_pair(); });
}
Twos filter_is_not_paired(const Twos& t) {
  return t.filter([](const Two& hand) { return !hand.is_pair(); });
}
// The suited and not-suited filters split the set the same way. Pocket pairs end up in the
// not-suited result because their two cards have different suits.
Twos filter_is_suited(const Twos& t) {
  return t.filter([](const Two& hand) { return hand.is_suited(); });
}
Twos filter_is_not_suited(const Twos& t) {
  return t.filter([](const Two& hand) { return !hand.is_suited(); });
}

// to_list is bound to Twos::to_vec, which lists the hands from highest to lowest. Filters that
// take an argument name it with a keyword list; the filters with no argument have none.
const glue::ClassDef<Twos> twos_class{
    "Twos",
    kDoc,
    {
        glue::method<&Twos::to_vec>("to_list", "The hands from the highest to the lowest."),
        glue::method<&contains>("contains", {"two"}, "True if the hand is in the set."),
        glue::method<&Twos::is_empty>("is_empty", "True if there is no hand."),
        glue::method<&filter_on_card>("filter_on_card", {"card"}, "The hands that hold the given card."),
        glue::method<&filter_on_rank>("filter_on_rank", {"rank"}, "The hands with a card of the given rank."),
        glue::method<&filter_is_paired>("filter_is_paired", "The hands whose two cards have the same rank."),
        glue::method<&filter_is_not_paired>("filter_is_not_paired", "The hands whose two cards differ in rank."),
        glue::method<&filter_is_suited>("filter_is_suited", "The hands whose two cards have the same suit."),
        glue::method<&filter_is_not_suited>("filter_is_not_suited",
                                            "The hands whose two cards differ in suit (pocket pairs among them)."),
        glue::len<&length>(),
        glue::str<&Twos::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Uses twos_class, defined above, so it is already built when this registration is constructed.
const glue::Registration<Twos> registration{39, twos_class};

}  // namespace
}  // namespace quorbind::py
