// Python class IndexCardMap.

#include "analysis/store/bcm/index_card_map.hpp"

#include <Python.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "card/cards.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; the royal flush example shows rank 1 and the best five cards as a display
// string.
constexpr std::string_view kDoc =
    "A human-readable card map entry for a 5- or 7-card hand.\n"
    "\n"
    "Like SevenFiveBCM, but stores the whole hand (`cards`) and its best five cards (`best`)\n"
    "as display strings, with the strength of the best five as `rank`.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Cards, IndexCardMap\n"
    "    >>> icm = IndexCardMap.from_cards(Cards.parse(\"As Ks Qs Js Ts\"))\n"
    "    >>> icm.rank\n"
    "    1\n"
    "    >>> icm.best\n"
    "    'A\u2660 K\u2660 Q\u2660 J\u2660 T\u2660'\n";

// Passes a span view of the Cards to IndexCardMap::from_cards. Per the method's docstring, a count
// other than 5 or 7 raises ValueError.
Result<IndexCardMap> from_cards(const Cards& cards) { return IndexCardMap::from_cards(cards.as_span()); }

// The path is taken by value. When generate_csv returns an error, it becomes a Python ValueError
// carrying the error's message; otherwise the call returns nothing.
void generate_csv(std::string path) {
  if (auto error = IndexCardMap::generate_csv(path)) glue::raise(PyExc_ValueError, error->message);
}

// cards and best return references to the record's own strings instead of building new ones; rank
// returns the number.
const std::string& cards(const IndexCardMap& self) { return self.cards; }
const std::string& best(const IndexCardMap& self) { return self.best; }
std::uint16_t rank(const IndexCardMap& self) { return self.rank; }

// repr puts the two display strings in single quotes, giving the form "IndexCardMap(rank=1,
// cards='...', best='...')".
std::string to_repr(const IndexCardMap& self) {
  return "IndexCardMap(rank=" + std::to_string(self.rank) + ", cards='" + self.cards + "', best='" + self.best + "')";
}

// from_cards and generate_csv are static, so neither needs an instance. The three properties have
// no setters.
const glue::ClassDef<IndexCardMap> index_card_map_class{
    "IndexCardMap",
    kDoc,
    {
        glue::static_method<&from_cards>(
            "from_cards", {"cards"},
            "Build an IndexCardMap from a 5- or 7-card Cards collection.\nRaises ValueError for any other count."),
        glue::static_method<&generate_csv>("generate_csv", {"path"},
                                           "Generate the index card map CSV data file at the given path."),
        glue::property<&cards>("cards", "String representation of the full hand."),
        glue::property<&best>("best", "String representation of the best 5-card sub-hand."),
        glue::property<&rank>("rank",
                              "The hand rank value (lower = stronger; 1 = royal flush, 7462 = worst high card)."),
        glue::repr<&to_repr>(),
        glue::equality<IndexCardMap>(),
    },
};

// Uses index_card_map_class, defined above, so static initialization builds it first.
const glue::Registration<IndexCardMap> registration{8, index_card_map_class};

}  // namespace
}  // namespace quorbind::py
