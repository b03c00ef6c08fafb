#pragma once
// A poker session: one table played hand after hand by asking what happens next. The session
// keeps no hand flag; it reads where the hand stands from the table (phase, seats in the hand,
// whether the street's betting is complete), and every rule of betting and dealing is the
// table's. The button never moves.
//
// Per hand: start_hand, then next_step until HandComplete (apply_action for each PlayerToAct),
// then end_hand; a Failed step is abandoned with abort_hand. Between hands: eliminate_busted,
// set_blinds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "casino/forced_bets.hpp"
#include "casino/pot_win.hpp"
#include "casino/session/player_action.hpp"
#include "casino/session/session_step.hpp"
#include "casino/table.hpp"
#include "casino/turn_summary.hpp"
#include "result.hpp"

namespace quorbind {

class PokerSession {
 public:
  Table table;
  std::uint32_t hand_number = 0;  // hands started successfully
  std::optional<ForcedBets> pending_forced;
  ForcedBets forced_at_hand_start{};
  std::optional<std::string> shuffled_deck_str;

  explicit PokerSession(Table t) : table(std::move(t)), forced_at_hand_start(table.forced) {}

  // Drops the log of the hands before, applies pending forced bets, shuffles, posts the forced
  // bets and deals. An error stops it and leaves what was done; the hand number then stays. A
  // table whose chips are beyond count is refused first (TableFull), with nothing done.
  Result<Ok> start_hand();
  SessionStep next_step();
  // The seat that must act, dealing streets while the betting is complete; nothing at the end.
  Result<std::optional<std::uint8_t>> next_actor();
  Result<Ok> apply_action(std::uint8_t seat, PlayerAction action);
  Result<Winnings> end_hand() { return table.end_hand(); }
  // Refunds every committed chip, resets the table and audits the chips; returns the refund.
  // With no hand under way it only readies the seats (an action outside a hand may have folded
  // one) and returns 0.
  Result<std::uint64_t> abort_hand();
  void set_blinds(ForcedBets forced);

  bool is_hand_in_progress() const { return hand_number != 0 && table.phase != GamePhase::NewHand; }
  // Fewer than two seats in the hand, or the last street's betting is over.
  bool is_hand_complete() const;
  std::size_t count_funded() const;
  // Empties the seats of players without chips, between hands only (ActionIsntFinished during a
  // hand, whose all-in seats still hold chips in the pot).
  Result<std::vector<std::uint8_t>> eliminate_busted();

  // Collects the finished street's bets and deals the next street.
  Result<Ok> advance_street();
  // The stud bring-in at third street, posted by the seat with the weakest up card.
  Result<Ok> post_bring_in();

 private:
  // The table is not between hands: it has left NewHand, or chips are committed (a start that
  // failed while posting).
  bool hand_under_way() const;
  // is_hand_complete from a reading of the seats as they are now.
  bool hand_complete(const TurnSummary& seats) const;
  Result<Ok> deal_stud_third_street();
  Result<Ok> deal_stud_street();
};

}  // namespace quorbind
