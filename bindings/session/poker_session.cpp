// Python class PokerSession.

#include "casino/session/poker_session.hpp"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "glue/class_def.hpp"
#include "table_no_cell/plain_tables.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A poker session: plays hands one after the other on its own copy of a table.\n"
    "\n"
    "Per hand call start_hand, then next_step until the hand is complete: for PlayerToAct apply one\n"
    "action for that seat with apply_action, for StreetAdvanced go on, for HandComplete call\n"
    "end_hand, and for Failed call abort_hand. The button stays on seat 0.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import ForcedBets, PlayerAction, PokerSession\n"
    "    >>> session = PokerSession.heads_up(ForcedBets(50, 100))\n"
    "    >>> session.start_hand()\n"
    "    >>> session.next_step()\n"
    "    SessionStep.PlayerToAct(seat=0)\n"
    "    >>> session.apply_action(0, PlayerAction.fold())\n"
    "    >>> session.next_step()\n"
    "    SessionStep.HandComplete\n"
    "    >>> session.end_hand().first().equity\n"
    "    SeatEquity(chips=150, seats=10)\n";

// The constructor takes a TableNoCell and passes on only its inner Table. A session can therefore
// start from any plain table, including one from TableNoCell.heads_up.
PokerSession make(const TableNoCell& table) { return PokerSession{table.table}; }
// Shares heads_up_from with TableNoCell.heads_up, so both fill the same defaults. An error from
// building the table is returned unchanged, before any session exists.
Result<PokerSession> heads_up(ForcedBets forced, std::optional<std::tuple<std::uint64_t, std::uint64_t>> stacks,
                              std::optional<std::tuple<std::string, std::string>> names) {
  Result<Table> table = heads_up_from(forced, std::move(stacks), std::move(names));
  if (!table) return table.error();
  return PokerSession{std::move(table).value()};
}
Result<Ok> start_hand(PokerSession& s) { return s.start_hand(); }
// next_step and next_actor both move the hand on, dealing a street once its betting is over, so
// calling either one changes the session's state. next_actor gives only the seat, and None once
// the hand is over.
SessionStep next_step(PokerSession& s) { return s.next_step(); }
Result<std::optional<std::uint8_t>> next_actor(PokerSession& s) { return s.next_actor(); }
// seat is the table seat number: 0 or 1 in a heads-up session, with the button on seat 0. The
// session judges the action, and its error comes back through the Result.
Result<Ok> apply_action(PokerSession& s, std::uint8_t seat, const PlayerAction& action) {
  return s.apply_action(seat, action);
}
Result<Winnings> end_hand(PokerSession& s) { return s.end_hand(); }
Result<std::uint64_t> abort_hand(PokerSession& s) { return s.abort_hand(); }
// Blinds set while a hand runs only apply from the next start_hand. Until then
// forced_at_hand_start can differ from the last value given here.
void set_blinds(PokerSession& s, ForcedBets forced) { s.set_blinds(forced); }
ForcedBets forced_at_hand_start(const PokerSession& s) { return s.forced_at_hand_start; }
bool is_hand_in_progress(const PokerSession& s) { return s.is_hand_in_progress(); }
bool is_hand_complete(const PokerSession& s) { return s.is_hand_complete(); }
std::size_t count_funded(const PokerSession& s) { return s.count_funded(); }
// The busted seat numbers come back one byte each, so seats 1 and 3 read b'\x01\x03'. A session
// error is passed through instead.
Result<glue::Bytes> eliminate_busted(PokerSession& s) {
  Result<std::vector<std::uint8_t>> busted = s.eliminate_busted();
  if (!busted) return busted.error();
  return glue::Bytes{std::move(busted).value()};
}
// hand_number and shuffled_deck_str are read-only properties, not methods. shuffled_deck_str gives
// None whenever the session holds no deck string.
std::uint32_t hand_number(const PokerSession& s) { return s.hand_number; }
std::optional<std::string> shuffled_deck_str(const PokerSession& s) { return s.shuffled_deck_str; }

const glue::ClassDef<PokerSession> poker_session_class{
    "PokerSession",
    kDoc,
    {
        glue::constructor<&make>({"table"}),
        glue::static_method<&heads_up>("heads_up", {"forced", "stacks=...", "names=..."},
                                       "A session over a two-player table: seat 0 gets the first stack and name, "
                                       "seat 1 the second (stacks 1000 and 1000, names 'A' and 'B' unless given)."),
        glue::method<&start_hand>("start_hand",
                                  "Applies blinds set during the last hand, shuffles, posts the forced bets and "
                                  "deals."),
        glue::method<&next_step>("next_step", "Where the hand stands; deals the next street when its betting is over."),
        glue::method<&next_actor>("next_actor",
                                  "The seat that must act, dealing streets as needed; None when the hand is over."),
        glue::method<&apply_action>("apply_action", {"seat", "action"}, "Applies one action for the seat."),
        glue::method<&end_hand>("end_hand", "Pays the completed hand and resets the table for the next one."),
        glue::method<&abort_hand>("abort_hand",
                                  "Gives every committed chip back and resets the table; returns the chips "
                                  "refunded. With no hand under way it only readies the seats and returns 0."),
        glue::method<&set_blinds>("set_blinds", {"forced"},
                                  "New forced bets: at once between hands, from the next hand during one."),
        glue::method<&forced_at_hand_start>("forced_at_hand_start", "The forced bets of the latest hand."),
        glue::method<&is_hand_in_progress>("is_hand_in_progress", "True while a started hand is not settled."),
        glue::method<&is_hand_complete>("is_hand_complete", "True when the hand is ready to be settled."),
        glue::method<&count_funded>("count_funded", "The number of seated players with chips."),
        glue::method<&eliminate_busted>("eliminate_busted",
                                        "Between hands, empties the seats of players without chips; returns their "
                                        "seat numbers."),
        glue::property<&hand_number>("hand_number", "The number of hands started."),
        glue::property<&shuffled_deck_str>("shuffled_deck_str", "The deck as shuffled for the latest hand, or None."),
    },
};

// Position 67, right after SessionStep at 66, the class that next_step returns.
const glue::Registration<PokerSession> registration{67, poker_session_class};

}  // namespace
}  // namespace quorbind::py
