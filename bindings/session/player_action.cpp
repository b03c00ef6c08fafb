// Python class PlayerAction.

#include "casino/session/player_action.hpp"

#include <optional>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "One player decision for a poker session: fold, check, call, bet or raise to a total, or all in.\n"
    "Made by the static methods; amounts are judged by the table when the action is applied.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import PlayerAction\n"
    "    >>> PlayerAction.raise_(300), PlayerAction.call().amount()\n"
    "    (PlayerAction.Raise(300), None)\n"
    "    >>> PlayerAction.bet(5) == PlayerAction.bet(5)\n"
    "    True\n";

// Thin free-function wrappers over the PlayerAction factories, the shape the glue templates bind.
PlayerAction fold() { return PlayerAction::fold(); }
PlayerAction check() { return PlayerAction::check(); }
PlayerAction call() { return PlayerAction::call(); }
PlayerAction all_in() { return PlayerAction::all_in(); }
PlayerAction bet(std::uint64_t amount) { return PlayerAction::bet(amount); }
// Exposed as raise_ because raise is a Python keyword. It maps to PlayerAction::raise, a raise to
// that total.
PlayerAction raise_to(std::uint64_t amount) { return PlayerAction::raise(amount); }
std::string kind(const PlayerAction& a) { return a.name(); }
// Only a bet or a raise carries an amount. For every other action has_amount is false and Python
// sees None, as call().amount() shows in the class examples.
std::optional<std::uint64_t> amount(const PlayerAction& a) {
  if (!a.has_amount()) return std::nullopt;
  return a.amount;
}
// Prefixes the core debug text, so raise_(300) shows as PlayerAction.Raise(300).
std::string to_repr(const PlayerAction& a) { return "PlayerAction." + a.debug(); }

// The equality entry makes two separately built actions compare equal, as bet(5) == bet(5) does in
// the docstring.
const glue::ClassDef<PlayerAction> player_action_class{
    "PlayerAction",
    kDoc,
    {
        glue::static_method<&fold>("fold", "Fold."),
        glue::static_method<&check>("check", "Check."),
        glue::static_method<&call>("call", "Call; with nothing to call the session checks instead."),
        glue::static_method<&all_in>("all_in", "Put every chip in."),
        glue::static_method<&bet>("bet", {"amount"}, "Bet, the seat's bet to reach the amount."),
        glue::static_method<&raise_to>("raise_", {"amount"}, "Raise to the amount in total."),
        glue::method<&kind>("kind", "\"Fold\", \"Check\", \"Call\", \"Bet\", \"Raise\" or \"AllIn\"."),
        glue::method<&amount>("amount", "The amount of a bet or raise, None for the others."),
        glue::repr<&to_repr>(),
        glue::equality<PlayerAction>(),
    },
};

// Position 65 in the registration table, between the module functions at 61 to 64 and SessionStep
// at 66.
const glue::Registration<PlayerAction> registration{65, player_action_class};

}  // namespace
}  // namespace quorbind::py
