#pragma once
// The seats of a table (at most 16) read once into bit sets, from which the betting questions are
// answered with a few bit operations instead of repeated walks round the table: the seat that
// must act (exactly the seats of Table::first_to_act_this_street and Seats::next_to_act for the
// flop games), whether the street's betting is complete, and how many seats are active.
//
// A reading stays true only while the seats are unchanged. After a player action, which changes
// the acting seat alone, reread_seat brings it up to date for a fraction of a full reading.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "casino/player_state.hpp"
#include "casino/seats.hpp"
#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

struct TurnSummary {
  std::uint32_t seat_count = 0;
  std::uint64_t top = 0;  // the largest bet of any seat
  std::uint32_t occupied = 0;
  std::uint32_t active = 0;         // state YetToAct through Showdown
  std::uint32_t all_in = 0;         // state AllIn
  std::uint32_t may_take_turn = 0;  // not all in, folded or out, and chips behind or no bet
  std::uint32_t pending = 0;        // yet to act or on a posted blind
  std::uint32_t has_chips = 0;      // chips behind
  std::uint32_t no_bet = 0;         // nothing bet on this street
  std::uint32_t bettor = 0;         // state Blind, Bet, Raise, ReRaise or AllIn
  std::uint32_t under_top = 0;      // bet below the current bet
  std::uint32_t aggressor = 0;      // a bettor whose bet is the current bet, when that is above 0
  // Every set but `occupied` holds occupied seats only.

  static TurnSummary of(const Seats& seats);
  // Reads that seat's state, stack and bet again, the other seats and every seat's occupancy
  // being as they were read (an action changes only the acting seat, and never its occupancy).
  void reread_seat(const Seats& seats, std::uint32_t seat);
  // What Seats::bring_it_in does to the seats read: every bet collected, and the active seats
  // with chips back to YetToAct when two or more active seats are not all in.
  void collect_bets();

  // Seats::can_act: active, not all in, chips behind or no bet.
  std::uint32_t can_act() const { return may_take_turn & active; }
  int count_active() const { return bit_count(active); }
  // Seats::is_betting_complete: true with no seats, fewer than two active or none that can act;
  // otherwise no seat may be pending, and no active seat short of all in may be below the current
  // bet with chips behind, or hold neither chips nor a bet while there is a bet.
  bool is_betting_complete() const {
    if (seat_count == 0 || count_active() < 2 || can_act() == 0) return true;
    std::uint32_t short_of_top = has_chips & under_top;
    std::uint32_t owes_a_call = top > 0 ? ~has_chips & no_bet : 0;
    return pending == 0 && (active & ~all_in & (short_of_top | owes_a_call)) == 0;
  }

  // x % seat_count, without a division for the usual x below twice the seats; 0 for no seats.
  std::uint32_t wrap(std::uint32_t x) const {
    std::uint32_t n = seat_count;
    return x < n ? x : x - n < n ? x - n : n == 0 ? 0 : x % n;
  }

  // The first seat of the set at or after `from`, round the table.
  std::optional<std::uint32_t> first_at_or_after(std::uint32_t set, std::uint32_t from) const {
    if (set == 0) return std::nullopt;
    std::uint32_t from_here = from < 32 ? set >> from << from : 0;
    return static_cast<std::uint32_t>(std::countr_zero(from_here != 0 ? from_here : set));
  }
  // The first occupied seat after `seat`, or `seat` when it is the only one.
  std::optional<std::uint32_t> next_occupied_after(std::uint32_t seat) const {
    return first_at_or_after(occupied, seat + 1 == seat_count ? 0 : seat + 1);
  }

  // Seats::next_to_act from `from`. Inline, so that no optional is packed on the way out.
  std::optional<std::uint32_t> next_to_act(std::uint32_t from) const {
    if (seat_count == 0) return std::nullopt;
    std::uint32_t start = from;
    if (aggressor != 0) start = static_cast<std::uint32_t>(std::countr_zero(aggressor)) + 1;
    if (start >= seat_count) start = start == seat_count ? 0 : start % seat_count;
    // The wanted seats, else any seat that may take a turn.
    std::uint32_t wanted = may_take_turn & (pending | (pending == 0 ? under_top : 0));
    return first_at_or_after(wanted != 0 ? wanted : may_take_turn, start);
  }

  // The sets a player state puts an occupied seat in, one flag each.
  enum StateSet : std::uint8_t {
    kInActive = 1,     // YetToAct through Showdown
    kInAllIn = 2,      // AllIn
    kInTurnState = 4,  // not AllIn, Fold or Out
    kInPending = 8,    // YetToAct or Blind
    kInBettor = 16,    // Blind, Bet, Raise, ReRaise or AllIn
  };
  static constexpr std::array<std::uint8_t, PlayerState::kVariantCount> kStateSets = [] {
    std::array<std::uint8_t, PlayerState::kVariantCount> sets{};
    for (int k = 0; k < PlayerState::kVariantCount; ++k) {
      auto kind = static_cast<PlayerState::Kind>(k);
      bool all_in = kind == PlayerState::AllIn;
      bool turn_state = !all_in && kind != PlayerState::Fold && kind != PlayerState::Out;
      bool pending = kind == PlayerState::YetToAct || kind == PlayerState::Blind;
      bool bettor = all_in || kind == PlayerState::Blind || kind == PlayerState::Bet || kind == PlayerState::Raise ||
                    kind == PlayerState::ReRaise;
      sets[k] = static_cast<std::uint8_t>((PlayerState{kind}.is_active() ? kInActive : 0) | (all_in ? kInAllIn : 0) |
                                          (turn_state ? kInTurnState : 0) | (pending ? kInPending : 0) |
                                          (bettor ? kInBettor : 0));
    }
    return sets;
  }();

 private:
  std::uint32_t turn_state_ = 0;  // not all in, folded or out
  std::uint32_t at_top_ = 0;      // every seat, occupied or not, whose bet is the current bet

  // may_take_turn from the sets it is made of.
  void derive_may_take_turn() { may_take_turn = turn_state_ & (has_chips | no_bet); }
  // Finds the current bet again, and the seats at it and below it.
  void find_top(const Seats& seats);
  void mark_top() {
    // Every seat not at the top is below it.
    under_top = occupied & ~at_top_;
    aggressor = top > 0 ? at_top_ & bettor : 0;
  }
};

// Inline: it runs after every action, on the way to the next seat to act.
inline void TurnSummary::reread_seat(const Seats& seats, std::uint32_t seat) {
  ensure(seat < seat_count, "a reread seat belongs to the seats read");
  const Player& player = seats[seat].player;
  std::uint8_t state = kStateSets[player.state.kind()];
  std::uint32_t bit = 1u << seat;
  std::uint32_t seated = occupied & bit;
  auto put = [&](std::uint32_t& set, bool member) { set = (set & ~bit) | (member ? seated : 0); };
  put(active, (state & kInActive) != 0);
  put(all_in, (state & kInAllIn) != 0);
  put(turn_state_, (state & kInTurnState) != 0);
  put(pending, (state & kInPending) != 0);
  put(bettor, (state & kInBettor) != 0);
  put(has_chips, player.chips != 0);
  put(no_bet, player.bet == 0);
  derive_may_take_turn();
  // Only this seat's bet can have moved the top.
  std::uint64_t bet = player.bet;
  if (bet > top) {
    top = bet;
    at_top_ = bit;
  } else if (bet == top) {
    at_top_ |= bit;
  } else if (at_top_ == bit) {
    // The seat held the top alone and has gone below it: the top is another seat's bet.
    find_top(seats);
    return;
  } else {
    at_top_ &= ~bit;
  }
  mark_top();
}

}  // namespace quorbind
