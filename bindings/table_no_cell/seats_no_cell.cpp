// Python class SeatsNoCell.

#include <string>
#include <vector>

#include "glue/class_def.hpp"
#include "table_no_cell/plain_tables.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The seats of a table in seat order, each a copy of the SeatNoCell given.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import PlayerNoCell, SeatNoCell, SeatsNoCell\n"
    "    >>> seats = SeatsNoCell([SeatNoCell(PlayerNoCell('A', 500)), SeatNoCell(PlayerNoCell('B', 700))])\n"
    "    >>> seats.size(), seats.total_chip_count(), seats.active_in_hand()\n"
    "    (2, 1200, b'\\x00\\x01')\n";

// The seats arrive as a vector held by value, so each inner Seat is moved out of the parameter's
// own elements. Order is kept, so list index i becomes seat i.
SeatsNoCell make(std::vector<SeatNoCell> seats) {
  std::vector<Seat> held;
  held.reserve(seats.size());
  for (SeatNoCell& seat : seats) held.push_back(std::move(seat.seat));
  return SeatsNoCell{Seats{std::move(held)}};
}
// seat_count_u8 maps any count above 255 to 0, so 256 seats would report 0. Tables built through
// TableNoCell hold at most 16 seats.
std::uint8_t size(const SeatsNoCell& s) { return seat_count_u8(s.seats.size()); }
// An index past the end gives None instead of reaching the core indexer. A found seat is copied
// into a new SeatNoCell, so changes to it do not reach these seats.
std::optional<SeatNoCell> get_seat(const SeatsNoCell& s, std::uint8_t idx) {
  if (idx >= s.seats.size()) return std::nullopt;
  return SeatNoCell{s.seats[idx]};
}
// The bounds test comes first and short-circuits, so idx 5 on two seats gives False without any
// indexing.
bool is_seat_in_hand(const SeatsNoCell& s, std::uint8_t idx) {
  return idx < s.seats.size() && s.seats[idx].is_occupied() && s.seats[idx].player.state.is_in_hand();
}
std::uint64_t current_bet(const SeatsNoCell& s) { return s.seats.current_bet(); }
std::uint64_t to_call(const SeatsNoCell& s, std::uint8_t player_idx) { return s.seats.to_call(player_idx); }
// Sums only occupied seats, so a player left in an empty seat adds nothing. With the docstring's
// seats of 500 and 700 chips the result is 1200, kept in glue::WideCount.
glue::WideCount total_chip_count(const SeatsNoCell& s) {
  glue::WideCount total = 0;
  for (const Seat& seat : s.seats)
    if (seat.is_occupied()) total += seat.player.total_chips();
  return total;
}
std::size_t count_active_in_hand(const SeatsNoCell& s) { return s.seats.count_active_in_hand(); }
// The core list of active seat numbers becomes bytes, one per seat, so seats 0 and 1 read
// b'\x00\x01'.
glue::Bytes active_in_hand(const SeatsNoCell& s) { return {s.seats.active_in_hand()}; }
// Empty seats are skipped, and an empty list gives True. An occupied seat fails the test if it is
// not yet to act, has a bet, or has chips in play.
bool are_clear(const SeatsNoCell& s) {
  for (const Seat& seat : s.seats) {
    const Player& p = seat.player;
    if (seat.is_occupied() && !(p.state.is_yet_to_act() && p.bet == 0 && p.chips_in_play == 0)) return false;
  }
  return true;
}
// Only occupied seats still in the hand must hold their cards; folded, out and empty seats are
// ignored. Any blank slot in a checked seat makes the answer False.
bool are_dealt(const SeatsNoCell& s) {
  for (const Seat& seat : s.seats)
    if (seat.is_occupied() && seat.player.state.is_in_hand() && seat.has_blank_slot()) return false;
  return true;
}
bool is_betting_complete(const SeatsNoCell& s) { return s.seats.is_betting_complete(); }
// Shows only the seat count, through seat_count_u8, and std::to_string prints the uint8_t as
// digits.
std::string to_repr(const SeatsNoCell& s) {
  return "SeatsNoCell(size=" + std::to_string(seat_count_u8(s.seats.size())) + ")";
}

const glue::ClassDef<SeatsNoCell> seats_no_cell_class{
    "SeatsNoCell",
    kDoc,
    {
        glue::constructor<&make>({"seats"}),
        glue::method<&size>("size", "The number of seats (0 above 255)."),
        glue::method<&get_seat>("get_seat", {"idx"}, "A copy of the seat, or None past the last seat."),
        glue::method<&is_seat_in_hand>("is_seat_in_hand", {"idx"},
                                       "True when the seat exists and holds a player neither folded nor out."),
        glue::method<&current_bet>("current_bet", "The largest bet of any seat."),
        glue::method<&to_call>("to_call", {"player_idx"}, "What the seat must add to match the current bet."),
        glue::method<&total_chip_count>("total_chip_count", "The chips and bets of every occupied seat."),
        glue::method<&count_active_in_hand>("count_active_in_hand", "The number of occupied seats still active."),
        glue::method<&active_in_hand>("active_in_hand", "The numbers of the occupied active seats, one byte each."),
        glue::method<&are_clear>("are_clear", "True when every player is yet to act with nothing bet or in play."),
        glue::method<&are_dealt>("are_dealt", "True when every player in the hand holds all its cards."),
        glue::method<&is_betting_complete>("is_betting_complete", "True when the street's betting is over."),
        glue::repr<&to_repr>(),
    },
};

// Position 70, between SeatNoCell at 69 and TableNoCell at 71.
const glue::Registration<SeatsNoCell> registration{70, seats_no_cell_class};

}  // namespace
}  // namespace quorbind::py
