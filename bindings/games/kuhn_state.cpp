// Python class KuhnState.

#include <cstdint>
#include <string>
#include <vector>

#include "games/kuhn/state.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The complete, immutable state of a hand of Kuhn poker; apply returns a new state.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import KuhnAction, KuhnCard, KuhnState\n"
    "    >>> state = KuhnState(KuhnCard.JACK, KuhnCard.KING)\n"
    "    >>> state = state.apply(KuhnAction.BET).apply(KuhnAction.CALL)\n"
    "    >>> state\n"
    "    KuhnState(P0:J P1:K [Bet, Call])\n"
    "    >>> state.payoff()\n"
    "    [-2, 2]\n";

// Copies whatever legal_actions() returns into a vector, which becomes a Python list. It is empty
// once the hand is terminal.
std::vector<KuhnAction> legal_actions(const KuhnState& s) {
  const auto actions = s.legal_actions();
  return {actions.begin(), actions.end()};
}
// payoff is a Result. An error from KuhnState::payoff is passed through unchanged; a success turns
// the two-element array into a list. For example, Jack against King after Bet, Call gives [-2, 2].
Result<std::vector<std::int32_t>> payoff(const KuhnState& s) {
  Result<std::array<std::int32_t, 2>> payoff = s.payoff();
  if (!payoff) return payoff.error();
  return std::vector<std::int32_t>(payoff->begin(), payoff->end());
}
std::string to_repr(const KuhnState& s) { return "KuhnState(" + s.to_string() + ")"; }

const glue::ClassDef<KuhnState> kuhn_state_class{
    "KuhnState",
    kDoc,
    {
        glue::constructor<&KuhnState::deal>({"card_p0", "card_p1"}),
        glue::method<&KuhnState::card>("card", {"player"},
                                       "The card of player 0 for an even index, of player 1 for an odd one."),
        glue::method<&KuhnState::history>("history", "A copy of the betting history."),
        glue::method<&KuhnState::is_terminal>("is_terminal", "True once the hand is over."),
        glue::method<&KuhnState::current_player>("current_player",
                                                 "The player to act (0 or 1), or None once the hand is over."),
        glue::method<&legal_actions>(
            "legal_actions", "The legal actions: Check and Bet, or Fold and Call after a bet; none at the end."),
        glue::method<&KuhnState::apply>("apply", {"action"}, "Returns the state after a legal action."),
        glue::method<&payoff>("payoff", "The chips won by player 0 and player 1 once the hand is over."),
        glue::method<&KuhnState::info_set>(
            "info_set", {"player"}, "The info set of that player's card and the whole history, whoever is to act."),
        glue::str<&KuhnState::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<KuhnState>(),
    },
};

const glue::Registration<KuhnState> registration{58, kuhn_state_class};

}  // namespace
}  // namespace quorbind::py
