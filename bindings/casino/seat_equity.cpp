// Python class SeatEquity.

#include "casino/seat_equity.hpp"

#include <string>

#include "card/bard.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc = "A chip amount and the seats that share it, as a hand's payout reports it.";

std::uint64_t chips(const SeatEquity& e) { return e.chips; }
Seatbit seats(const SeatEquity& e) { return e.seats; }
// The count is taken from the seat set, so it is the number of seats that share the chips, not a
// chip figure.
int count(const SeatEquity& e) { return e.seats.count(); }
// For example, 300 chips shared by two seats reads "300 chips to 2 seat(s)".
std::string to_string(const SeatEquity& e) {
  return std::to_string(e.chips) + " chips to " + std::to_string(e.seats.count()) + " seat(s)";
}
std::string to_repr(const SeatEquity& e) {
  // The repr shows the seat set's raw 16 bits, rendered by Bard's binary() rather than by
  // Seatbit's own to_string.
  return "SeatEquity(chips=" + std::to_string(e.chips) + ", seats=" + Bard{e.seats.bits}.binary() + ")";
}

const glue::ClassDef<SeatEquity> seat_equity_class{
    "SeatEquity",
    kDoc,
    {
        glue::property<&chips>("chips", "The chip amount."),
        glue::property<&seats>("seats", "The seats that share the chips."),
        glue::method<&count>("count", "The number of seats that share the chips."),
        glue::method<&SeatEquity::is_nada>("is_nada", "True with no chips and no seats."),
        glue::str<&to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<SeatEquity>(),
    },
};

const glue::Registration<SeatEquity> registration{17, seat_equity_class};

}  // namespace
}  // namespace quorbind::py
