// Python class Seatbit.

#include "casino/seatbit.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc = "A set of seat numbers 0 to 15, one bit per seat, as a hand's payout reports it.";

// Forwards the seat number unchanged to Seatbit::contains.
bool contains(const Seatbit& s, std::uint8_t seat_number) { return s.contains(seat_number); }
int count(const Seatbit& s) { return s.count(); }
// Returns the raw bits. For example, the set of seats 0 and 3 returns 9 (binary 1001).
std::uint16_t as_u16(const Seatbit& s) { return s.bits; }
// The repr adds a 0b prefix to the to_string digits, so str and repr show the same bit text.
std::string to_repr(const Seatbit& s) { return "Seatbit(0b" + s.to_string() + ")"; }

const glue::ClassDef<Seatbit> seatbit_class{
    "Seatbit",
    kDoc,
    {
        glue::method<&contains>("contains", {"seat_number"}, "True when the seat is in the set."),
        glue::method<&count>("count", "The number of seats in the set."),
        glue::method<&as_u16>("as_u16", "The set as its 16-bit value, bit i for seat i."),
        glue::str<&Seatbit::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<Seatbit>(),
    },
};

const glue::Registration<Seatbit> registration{16, seatbit_class};

}  // namespace
}  // namespace quorbind::py
