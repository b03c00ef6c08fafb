// Python class PotWin.

#include "casino/pot_win.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "One seat's award for a hand: the chips it received (its own returned chips included) and its best hand.";

// Returns the SeatEquity by value, so Python gets its own copy of the chips and seat set.
SeatEquity equity(const PotWin& w) { return w.equity; }
// Takes the rank from the award's evaluation; per the property's docstring, its value is 0 when
// the seat had no complete hand.
HandRank hand_rank(const PotWin& w) { return w.eval.hand_rank; }
// Prints the raw rank value. For example, 300 chips with no complete hand gives PotWin(chips=300,
// rank=0).
std::string to_repr(const PotWin& w) {
  return "PotWin(chips=" + std::to_string(w.equity.chips) + ", rank=" + std::to_string(w.eval.hand_rank.value) + ")";
}

const glue::ClassDef<PotWin> pot_win_class{
    "PotWin",
    kDoc,
    {
        glue::property<&equity>("equity", "The chips received and the seat that received them."),
        glue::property<&hand_rank>("hand_rank", "The rank of the seat's best hand; value 0 without a complete hand."),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<PotWin> registration{18, pot_win_class};

}  // namespace
}  // namespace quorbind::py
