#pragma once
// Seats: the seats of a table, seat number = index. Besides the list itself, the betting
// predicates that read only the seats: the current bet, when a street's betting is complete,
// which seat acts next, and collecting the street's bets.
//
// "A seat that can act": occupied, active, not all in, and with chips behind or no bet.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "casino/seat.hpp"
#include "result.hpp"

namespace quorbind {

class Seats {
 public:
  Seats() = default;
  explicit Seats(std::vector<Seat> seats) : seats_(std::move(seats)) {}

  std::size_t size() const { return seats_.size(); }
  bool empty() const { return seats_.empty(); }
  const Seat& operator[](std::size_t i) const { return seats_[i]; }
  Seat& operator[](std::size_t i) { return seats_[i]; }
  auto begin() const { return seats_.begin(); }
  auto end() const { return seats_.end(); }
  auto begin() { return seats_.begin(); }
  auto end() { return seats_.end(); }

  // The largest bet of any seat (empty and folded seats count); 0 for no seats.
  std::uint64_t current_bet() const;
  // The current bet less the seat's bet; 0 when negative or past the seats.
  std::uint64_t to_call(std::size_t seat) const;
  // The numbers (below 256) of the occupied seats whose state is active, ascending.
  std::vector<std::uint8_t> active_in_hand() const;
  // How many occupied seats are active.
  std::size_t count_active_in_hand() const;
  bool can_act(std::size_t seat) const;

  // Whether the street's betting is over (a posted big blind keeps its option).
  bool is_betting_complete() const;
  // The seat that must act next, searching from behind the street's aggressor when there is one,
  // else from `from`; InvalidSeatNumber when no seat can act.
  Result<std::uint8_t> next_to_act(std::uint8_t from) const;
  // Zeroes every bet and returns their sum; ActionIsntFinished while betting goes on. Seats that
  // still have chips go back to YetToAct when the next street has betting.
  Result<std::uint64_t> bring_it_in();

  // "Seat 0: [Empty]\nSeat 1: Cards: ...\n".
  void append_to(std::string& out) const;
  std::string to_string() const;

 private:
  std::vector<Seat> seats_;
};

}  // namespace quorbind
