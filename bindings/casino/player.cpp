// Python class Player.

#include "casino/player.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A player with a name and a stack of chips, ready to be seated at a table. It may be used only\n"
    "on the thread that created it.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Player\n"
    "    >>> p = Player(\"A\", 500)\n"
    "    >>> p, str(p), p.total_chips()\n"
    "    (Player('A', 500), 'A (500)', 500)\n";

// The handle string is moved into Player::with_chips, so the only copy made is the conversion from
// the Python argument.
Player make(std::string handle, std::uint64_t chips) { return Player::with_chips(std::move(handle), chips); }
std::string handle(const Player& p) { return p.handle; }
std::uint64_t chips(const Player& p) { return p.chips; }
std::uint64_t chips_in_play(const Player& p) { return p.chips_in_play; }
// Returns the state by value, so the Python PlayerState is a snapshot that does not follow later
// changes to the player.
PlayerState state(const Player& p) { return p.state; }
bool is_active(const Player& p) { return p.state.is_active(); }
bool is_in_hand(const Player& p) { return p.state.is_in_hand(); }
bool is_ready(const Player& p) { return p.state.is_ready(); }
// Unlike the other predicates, which delegate to PlayerState helpers, this one compares the
// state's kind with PlayerState::Out directly.
bool is_out(const Player& p) { return p.state.kind() == PlayerState::Out; }
// Reads the player's bet field, so a bet of 0 chips counts as no bet.
bool has_bet(const Player& p) { return p.bet > 0; }
// Shows only the chips behind the line, not the current bet. For example, Player("A", 500) gives
// 'A (500)'.
std::string to_string(const Player& p) { return p.handle + " (" + std::to_string(p.chips) + ")"; }
std::string to_repr(const Player& p) { return "Player('" + p.handle + "', " + std::to_string(p.chips) + ")"; }

// handle is a property while every other field is a method call. No equality or hash is bound, so
// two Players compare by identity in Python.
const glue::ClassDef<Player> player_class{
    "Player",
    kDoc,
    {
        glue::constructor<&make>({"handle", "chips"}),
        glue::property<&handle>("handle", "The player's name."),
        glue::method<&chips>("chips", "The chips behind the line."),
        glue::method<&Player::total_chips>("total_chips", "The chips behind the line plus the current bet."),
        glue::method<&chips_in_play>("chips_in_play", "The chips committed to the current hand."),
        glue::method<&state>("state", "The player's state in the hand."),
        glue::method<&is_active>("is_active", "True from yet-to-act through showdown, all-in included."),
        glue::method<&Player::is_all_in>("is_all_in", "True when all in, or with no chips behind a bet."),
        glue::method<&is_in_hand>("is_in_hand", "True unless folded or out."),
        glue::method<&is_ready>("is_ready", "True when ready for the next hand."),
        glue::method<&is_out>("is_out", "True when out of the hand."),
        glue::method<&Player::is_tapped_out>("is_tapped_out", "True with no chips and no bet."),
        glue::method<&has_bet>("has_bet", "True with chips bet on this street."),
        glue::str<&to_string>(),
        glue::repr<&to_repr>(),
    },
    "quorbind::Player",
};

const glue::Registration<Player> registration{15, player_class};

}  // namespace
}  // namespace quorbind::py
