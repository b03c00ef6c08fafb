// Python class PlayerNoCell.

#include <string>

#include "glue/class_def.hpp"
#include "table_no_cell/plain_tables.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A player as a plain value, to be seated with SeatNoCell: a name, a stack, a fresh id and the\n"
    "state yet to act.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import PlayerNoCell\n"
    "    >>> PlayerNoCell('P1', 500)\n"
    "    PlayerNoCell(P1: 500 chips / 0 in play [Yet to act])\n";

// chips is Defaulted, so PlayerNoCell('P1') makes a player with 0 chips. The handle is moved into
// the core player.
PlayerNoCell make(std::string handle, glue::Defaulted<std::uint64_t> chips) {
  return PlayerNoCell{Player::with_chips(std::move(handle), chips.value_or(0))};
}
std::uint64_t total_chip_count(const PlayerNoCell& p) { return p.player.total_chips(); }
bool is_active(const PlayerNoCell& p) { return p.player.state.is_active(); }
bool is_all_in(const PlayerNoCell& p) { return p.player.is_all_in(); }
bool is_in_hand(const PlayerNoCell& p) { return p.player.state.is_in_hand(); }
// Only the Out kind counts. A folded player gives False both here and for is_in_hand.
bool is_out(const PlayerNoCell& p) { return p.player.state.kind() == PlayerState::Out; }
bool is_tapped_out(const PlayerNoCell& p) { return p.player.is_tapped_out(); }
// Clear needs all three at once: yet to act, no bet on this street and nothing in play.
// SeatNoCell.is_clear and SeatsNoCell.are_clear repeat the same test, so they must stay in step
// with this one.
bool is_clear(const PlayerNoCell& p) {
  return p.player.state.is_yet_to_act() && p.player.bet == 0 && p.player.chips_in_play == 0;
}
bool has_bet(const PlayerNoCell& p) { return p.player.bet > 0; }
// The core player writes its own text, such as P1: 500 chips / 0 in play [Yet to act], and the
// class name wraps it.
std::string to_repr(const PlayerNoCell& p) {
  std::string out = "PlayerNoCell(";
  p.player.append_to(out);
  out += ')';
  return out;
}

const glue::ClassDef<PlayerNoCell> player_no_cell_class{
    "PlayerNoCell",
    kDoc,
    {
        glue::constructor<&make>({"handle", "chips=0"}),
        glue::method<&total_chip_count>("total_chip_count", "The chips behind the line plus the current bet."),
        glue::method<&is_active>("is_active", "True from yet-to-act through showdown, all-in included."),
        glue::method<&is_all_in>("is_all_in", "True when all in, or with no chips behind a bet."),
        glue::method<&is_in_hand>("is_in_hand", "True unless folded or out."),
        glue::method<&is_out>("is_out", "True when out of the hand."),
        glue::method<&is_tapped_out>("is_tapped_out", "True with no chips and no bet."),
        glue::method<&is_clear>("is_clear", "True when yet to act with nothing bet or in play."),
        glue::method<&has_bet>("has_bet", "True with chips bet on this street."),
        glue::repr<&to_repr>(),
    },
};

// Position 68, the first of the plain-table classes registered at 68 to 71.
const glue::Registration<PlayerNoCell> registration{68, player_no_cell_class};

}  // namespace
}  // namespace quorbind::py
