// Python class Dealer.

#include "casino/dealer/dealer.hpp"

#include <optional>
#include <string>

#include "casino/table_log.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A No Limit Hold'em table run hand by hand: seat players, start_hand, one call per player\n"
    "action, advance_street between streets and end_hand for the payout. Refused requests raise\n"
    "ValueError with the dealer error's text. It may be used only on the thread that created it.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Dealer, ForcedBets, Player\n"
    "    >>> dealer = Dealer(ForcedBets(50, 100), 6)\n"
    "    >>> dealer.seat_player(Player(\"A\", 1000)), dealer.seat_player(Player(\"B\", 1000))\n"
    "    (0, 1)\n"
    "    >>> dealer.chips_at(1), dealer.is_hand_in_progress()\n"
    "    (1000, False)\n";

// The value, or the dealer error raised as ValueError with its debug text.
template <class T>
T value_or_raise(DealerResult<T>&& result) {
  // A failed DealerResult is handed to raise_exception with the error's debug text, which becomes
  // the ValueError message the class docstring promises. The value is only moved out after this
  // check.
  if (!result) glue::raise_exception(glue::dealer_err(result.error().debug()));
  return std::move(result).value();
}

// The action's success value is discarded. Only a refusal matters here, and it surfaces as
// ValueError through value_or_raise.
void act(Dealer& d, DealerAction action) { value_or_raise(d.act(action)); }

// Creation goes through Dealer::create with no result check, so the constructor itself never
// raises a dealer error here. seat_count arrives as an 8-bit unsigned value.
Dealer make(ForcedBets forced, std::uint8_t seat_count) { return Dealer::create(forced, seat_count); }
// Returns the number of the seat that was filled. The Player is taken by non-const reference
// because, per the method's docstring, it is left empty afterwards.
std::uint8_t seat_player(Dealer& d, Player& player) { return value_or_raise(d.seat_player(player)); }
void seat_player_at(Dealer& d, Player& player, std::uint8_t seat) { value_or_raise(d.seat_player_at(player, seat)); }
// Returns the removed player by value; per the docstring this becomes a new Python Player object.
Player remove_player(Dealer& d, std::uint8_t seat) { return value_or_raise(d.remove_player(seat)); }
// start_hand, advance_street and end_hand must be called in that order per hand. The dealer
// refuses calls out of phase, and each refusal becomes ValueError.
void start_hand(Dealer& d) { value_or_raise(d.start_hand()); }
void advance_street(Dealer& d) { value_or_raise(d.advance_street()); }
Winnings end_hand(Dealer& d) { return value_or_raise(d.end_hand()); }
// Each seat action below builds a DealerAction for the seat and sends it through act. So bet,
// call, check, raise_to, all_in, fold and ready share one error path.
void bet(Dealer& d, std::uint8_t seat, std::uint64_t amount) { act(d, DealerAction::bet(seat, amount)); }
void call(Dealer& d, std::uint8_t seat) { act(d, DealerAction::call(seat)); }
void check(Dealer& d, std::uint8_t seat) { act(d, DealerAction::check(seat)); }
// Exposed as raise_to because raise is a Python keyword. The amount is the street total the seat
// reaches, not the increment.
void raise_to(Dealer& d, std::uint8_t seat, std::uint64_t amount) { act(d, DealerAction::raise(seat, amount)); }
void all_in(Dealer& d, std::uint8_t seat) { act(d, DealerAction::all_in(seat)); }
void fold(Dealer& d, std::uint8_t seat) { act(d, DealerAction::fold(seat)); }
void ready(Dealer& d, std::uint8_t seat) { act(d, DealerAction::ready(seat)); }
std::string table_id(const Dealer& d) { return d.table.id.to_string(); }
// Reads the dealer's flag directly, with no call into the dealer. Per the docstring it is true
// from start_hand until end_hand.
bool is_hand_in_progress(const Dealer& d) { return d.hand_in_progress; }
std::uint8_t next_to_act(const Dealer& d) { return d.next_to_act(); }
// Reads table.pot directly. Per the method's docstring, chips bet on the current street are not
// included until advance_street collects them.
std::uint64_t pot(const Dealer& d) { return d.table.pot; }
// An empty optional becomes None in Python, which the docstring ties to a seat past the last one.
// An empty seat gives 0 instead.
std::optional<std::uint64_t> chips_at(const Dealer& d, std::uint8_t seat) { return d.chips_at(seat); }
// Builds a TableLog from the table's log, which the docstring describes as a copy. Later actions
// do not show up in an earlier snapshot.
TableLog event_log(const Dealer& d) { return TableLog{d.table.log}; }
std::string to_repr(const Dealer& d) {
  // Prints lowercase true/false rather than Python's True/False. For example, a dealer between
  // hands yields Dealer(id=<id>, in_progress=false).
  return "Dealer(id=" + d.table.id.to_string() + ", in_progress=" + (d.hand_in_progress ? "true" : "false") + ")";
}

// Dealer exposes no properties; every query is a method that reads the dealer's state when called.
// The trailing string is passed to ClassDef alongside the class name, as is also done for Player,
// Stack and TableLog.
const glue::ClassDef<Dealer> dealer_class{
    "Dealer",
    kDoc,
    {
        glue::constructor<&make>({"forced", "seat_count"}),
        glue::method<&seat_player>("seat_player", {"player"},
                                   "Moves the player into the first empty seat and returns its number; the Player "
                                   "object is left empty. A player without a name is refused (EmptySeat)."),
        glue::method<&seat_player_at>("seat_player_at", {"player", "seat"},
                                      "Moves the player into the given empty seat; the Player object is left empty. "
                                      "A player without a name is refused (EmptySeat)."),
        glue::method<&remove_player>("remove_player", {"seat"},
                                     "Between hands, takes the seat's player out and returns it as a new Player."),
        glue::method<&start_hand>("start_hand",
                                  "Prints the table, moves the button, posts the blinds and deals the hole cards."),
        glue::method<&advance_street>("advance_street",
                                      "Collects the street's bets and deals the flop, turn or river."),
        glue::method<&end_hand>("end_hand", "Pays the finished hand and returns the Winnings."),
        glue::method<&bet>("bet", {"seat", "amount"}, "The seat bets the amount."),
        glue::method<&call>("call", {"seat"}, "The seat calls."),
        glue::method<&check>("check", {"seat"}, "The seat checks."),
        glue::method<&raise_to>("raise_to", {"seat", "amount"}, "The seat raises to the amount in total."),
        glue::method<&all_in>("all_in", {"seat"}, "The seat puts every chip in."),
        glue::method<&fold>("fold", {"seat"}, "The seat folds."),
        glue::method<&ready>("ready", {"seat"}, "Between hands, marks a folded or out player with chips ready."),
        glue::method<&table_id>("table_id", "The table's id."),
        glue::method<&is_hand_in_progress>("is_hand_in_progress", "True from start_hand until end_hand."),
        glue::method<&next_to_act>("next_to_act", "The seat that must act now."),
        glue::method<&pot>("pot", "The pot, without the bets of the current street."),
        glue::method<&chips_at>("chips_at", {"seat"},
                                "The stack of the seat's player, 0 for an empty seat, None past the last seat."),
        glue::method<&event_log>("event_log", "A copy of the table's event log."),
        glue::repr<&to_repr>(),
    },
    "quorbind::Dealer",
};

const glue::Registration<Dealer> registration{22, dealer_class};

}  // namespace
}  // namespace quorbind::py
