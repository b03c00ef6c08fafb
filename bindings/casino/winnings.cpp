// Python class Winnings.

#include <string>
#include <vector>

#include "casino/pot_win.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc = "The awards of one hand, one per seat that won or shared a pot, the largest first.";

// Copies the awards into a vector in the container's own iteration order, which the class
// docstring gives as largest first.
std::vector<PotWin> to_list(const Winnings& w) { return {w.begin(), w.end()}; }
std::size_t length(const Winnings& w) { return w.size(); }
// True when the container holds no award. An empty Winnings is also what first() covers with an
// empty award.
bool is_empty(const Winnings& w) { return w.empty(); }
std::string to_repr(const Winnings& w) { return "Winnings(len=" + std::to_string(w.size()) + ")"; }

const glue::ClassDef<Winnings> winnings_class{
    "Winnings",
    kDoc,
    {
        glue::method<&Winnings::first>("first", "The largest award (an empty award when there is none)."),
        glue::method<&to_list>("to_list", "Every award, the largest first."),
        glue::method<&is_empty>("is_empty", "True when no seat won anything."),
        glue::len<&length>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<Winnings> registration{19, winnings_class};

}  // namespace
}  // namespace quorbind::py
