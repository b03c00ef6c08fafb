// Python class PlayerState.

#include "casino/player_state.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Where a player stands in the current hand, with the chip amount of the states that carry one.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Player\n"
    "    >>> state = Player(\"A\", 500).state()\n"
    "    >>> state.kind(), state.is_active()\n"
    "    ('YetToAct', True)\n";

// The kind string is the state's own name. The same function backs both kind() and str().
std::string kind(const PlayerState& s) { return std::string(s.name()); }
// A nonzero amount is appended in parentheses, as in PlayerState.Raise(300). A YetToAct state, or
// any state whose amount is 0, shows just PlayerState.YetToAct.
std::string to_repr(const PlayerState& s) {
  std::string out = "PlayerState." + std::string(s.name());
  if (s.amount() != 0) out += "(" + std::to_string(s.amount()) + ")";
  return out;
}

const glue::ClassDef<PlayerState> player_state_class{
    "PlayerState",
    kDoc,
    {
        glue::method<&kind>("kind", "The state's name, such as \"YetToAct\" or \"Raise\"."),
        glue::method<&PlayerState::amount>("amount",
                                           "The chips of a blind, bet, call, raise, all-in or showdown; 0 otherwise."),
        glue::method<&PlayerState::is_active>("is_active", "True from yet-to-act through showdown, all-in included."),
        glue::method<&PlayerState::is_all_in>("is_all_in", "True when all in."),
        glue::method<&PlayerState::is_in_hand>("is_in_hand", "True unless folded or out."),
        glue::method<&PlayerState::is_folded>("is_fold", "True when folded."),
        glue::method<&PlayerState::is_ready>("is_ready", "True when ready for the next hand."),
        glue::method<&PlayerState::is_yet_to_act>("is_yet_to_act", "True when yet to act."),
        glue::str<&kind>(),
        glue::repr<&to_repr>(),
        glue::equality<PlayerState>(),
    },
};

const glue::Registration<PlayerState> registration{13, player_state_class};

}  // namespace
}  // namespace quorbind::py
