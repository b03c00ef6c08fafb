// Python class SevenFiveBCM.

#include "analysis/store/bcm/seven_five_bcm.hpp"

#include <Python.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "card/cards.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A binary card map entry for a 5- or 7-card hand.\n"
    "\n"
    "Holds `bc`, the Bard (bitset) of the whole hand, `best`, the Bard of its best five cards,\n"
    "and `rank`, the strength of those five (lower is stronger: 1 = royal flush,\n"
    "7462 = worst high card). `generate_csv` produces the `bcm.csv` data file (~5 GB) with one\n"
    "entry for every 5- and 7-card hand.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Cards, SevenFiveBCM\n"
    "    >>> bcm = SevenFiveBCM.from_cards(Cards.parse(\"As Ks Qs Js Ts\"))\n"
    "    >>> bcm.rank\n"
    "    1\n";

// Exposed below as the class attribute default_csv_path and read from the C++ constant, not stored
// on instances.
std::string_view default_csv_path() { return SevenFiveBCM::kDefaultCsvPath; }

// Passes the cards on as a span. Per the from_cards docstring, a count other than 5 or 7 comes
// back as a failed Result and is raised as ValueError.
Result<SevenFiveBCM> from_cards(const Cards& cards) { return SevenFiveBCM::from_cards(cards.as_span()); }

// Takes the path by value and returns None on success. When the generator returns an error, it is
// raised as ValueError with the generator's message. The run enumerates every 5- and 7-card hand,
// so it is slow and writes a large file.
void generate_csv(std::string path) {
  if (auto error = SevenFiveBCM::generate_csv(path)) glue::raise(PyExc_ValueError, error->message);
}

// Read-only getters. No setters are bound, so these three fields can't be changed from Python.
Bard bc(const SevenFiveBCM& self) { return self.bc; }
Bard best(const SevenFiveBCM& self) { return self.best; }
std::uint16_t rank(const SevenFiveBCM& self) { return self.rank; }

// Shows rank and the raw bits of both bitsets as decimal integers, e.g. rank=1 for the royal flush
// in the docstring.
std::string to_repr(const SevenFiveBCM& self) {
  return "SevenFiveBCM(rank=" + std::to_string(self.rank) + ", bc=" + std::to_string(self.bc.bits) +
         ", best=" + std::to_string(self.best.bits) + ")";
}

const glue::ClassDef<SevenFiveBCM> seven_five_bcm_class{
    "SevenFiveBCM",
    kDoc,
    {
        glue::static_method<&from_cards>(
            "from_cards", {"cards"},
            "Build a SevenFiveBCM from a 5- or 7-card Cards collection.\nRaises ValueError for any other count."),
        glue::static_method<&generate_csv>("generate_csv", {"path"},
                                           "Generate the BCM CSV data file at the given path.\n"
                                           "Enumerates all 5- and 7-card combinations (~5 GB output). This is slow."),
        glue::class_attribute<&default_csv_path>("default_csv_path"),
        glue::property<&bc>("bc", "The Bard (bitset) of the full hand (5 or 7 cards)."),
        glue::property<&best>("best", "The Bard (bitset) of the best 5-card sub-hand."),
        glue::property<&rank>("rank",
                              "The hand rank value (lower = stronger; 1 = royal flush, 7462 = worst high card)."),
        glue::repr<&to_repr>(),
        glue::equality<SevenFiveBCM>(),
    },
};

const glue::Registration<SevenFiveBCM> registration{7, seven_five_bcm_class};

}  // namespace
}  // namespace quorbind::py
