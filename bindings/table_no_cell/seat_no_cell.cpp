// Python class SeatNoCell.

#include <string>

#include "glue/class_def.hpp"
#include "table_no_cell/plain_tables.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A seat holding a copy of a player, with two blank card slots. A player without a name leaves\n"
    "the seat empty.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import PlayerNoCell, SeatNoCell\n"
    "    >>> SeatNoCell(PlayerNoCell('P1', 500))\n"
    "    SeatNoCell(Cards: __ __, Player: P1: 500 chips / 0 in play [Yet to act])\n"
    "    >>> SeatNoCell(PlayerNoCell('', 100)).is_empty()\n"
    "    True\n";

// The seat is built from the player value. As the docstring example shows, a player with an empty
// handle leaves the seat unoccupied, so is_empty gives True for it.
SeatNoCell make(const PlayerNoCell& player) { return SeatNoCell{Seat::for_player(player.player)}; }
bool is_empty(const SeatNoCell& s) { return !s.seat.is_occupied(); }
// is_active and is_in_hand test occupancy first, so an empty seat answers False whatever state its
// player holds.
bool is_active(const SeatNoCell& s) { return s.seat.is_occupied() && s.seat.player.state.is_active(); }
bool is_in_hand(const SeatNoCell& s) { return s.seat.is_occupied() && s.seat.player.state.is_in_hand(); }
// is_all_in, is_yet_to_act, is_yet_to_act_or_blind and is_clear read the held player without
// testing occupancy. On an empty seat they report that player's state.
bool is_all_in(const SeatNoCell& s) { return s.seat.player.is_all_in(); }
bool is_yet_to_act(const SeatNoCell& s) { return s.seat.player.state.is_yet_to_act(); }
// Blind is a kind separate from YetToAct, so a seat that has posted a blind gives False for
// is_yet_to_act but True here.
bool is_yet_to_act_or_blind(const SeatNoCell& s) {
  PlayerState::Kind kind = s.seat.player.state.kind();
  return kind == PlayerState::YetToAct || kind == PlayerState::Blind;
}
// The same three-part test as PlayerNoCell.is_clear and SeatsNoCell.are_clear, applied to the
// seat's player.
bool is_clear(const SeatNoCell& s) {
  const Player& p = s.seat.player;
  return p.state.is_yet_to_act() && p.bet == 0 && p.chips_in_play == 0;
}
// Uses the core seat's own text, so a fresh seat with its two blank card slots shows Cards: __ __
// before the player.
std::string to_repr(const SeatNoCell& s) {
  std::string out = "SeatNoCell(";
  s.seat.append_to(out);
  out += ')';
  return out;
}

const glue::ClassDef<SeatNoCell> seat_no_cell_class{
    "SeatNoCell",
    kDoc,
    {
        glue::constructor<&make>({"player"}),
        glue::method<&is_empty>("is_empty", "True when no named player sits here."),
        glue::method<&is_active>("is_active", "True when occupied by a player yet to act through showdown."),
        glue::method<&is_in_hand>("is_in_hand", "True when occupied by a player neither folded nor out."),
        glue::method<&is_all_in>("is_all_in", "True when the player is all in, or has no chips behind a bet."),
        glue::method<&is_yet_to_act>("is_yet_to_act", "True when the player is yet to act."),
        glue::method<&is_yet_to_act_or_blind>("is_yet_to_act_or_blind",
                                              "True when the player is yet to act or has posted a blind."),
        glue::method<&is_clear>("is_clear", "True when the player is yet to act with nothing bet or in play."),
        glue::repr<&to_repr>(),
    },
};

// Position 69, after PlayerNoCell at 68.
const glue::Registration<SeatNoCell> registration{69, seat_no_cell_class};

}  // namespace
}  // namespace quorbind::py
