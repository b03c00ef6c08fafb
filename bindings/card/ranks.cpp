// Python class Ranks.

#include "card/ranks.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "An ordered list of card ranks.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Ranks\n"
    "    >>> ranks = Ranks.parse(\"A K Q\")\n"
    "    >>> ranks.count()\n"
    "    3\n"
    "    >>> ranks.sum_or()\n"
    "    7168\n";

// Returns a copy of the stored vector, so changing the Python list leaves the Ranks unchanged.
std::vector<Rank> to_list(const Ranks& self) { return self.ranks; }
// Shows only the count, not the ranks, so this repr can't be parsed back.
std::string to_repr(const Ranks& self) { return "Ranks(count=" + std::to_string(self.count()) + ")"; }

// len and count are bound to the same function. parse splits on whitespace, so "A K Q" yields
// three ranks.
const glue::ClassDef<Ranks> ranks_class{
    "Ranks",
    kDoc,
    {
        glue::static_method<&Ranks::from_str>("parse", {"s"}, "Parse ranks from a whitespace-separated string."),
        glue::method<&Ranks::count>("count", "Returns the number of ranks."),
        glue::method<&Ranks::sum_or>("sum_or", "Returns the bitwise OR of the ranks' bit flags."),
        glue::method<&to_list>("to_list", "Returns all ranks as a Python list."),
        glue::len<&Ranks::count>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<Ranks> registration{44, ranks_class};

}  // namespace
}  // namespace quorbind::py
