#pragma once
// Seats: the seats of a table, seat number = index. Besides the list itself, the betting
// predicates that read only the seats: the current bet, when a street's betting is complete,
// which seat acts next, and collecting the street's bets.
//
// "A seat that can act": occupied, active, not all in, and with chips behind or no bet.
//
// A table keeps its reading of the seats (TurnSummary) from one operation to the next instead of
// reading every seat again. So that it knows when to read them again, every access that could
// change a seat (indexing or iterating a non-const Seats, bring_it_in, assignment) marks the seats
// as edited. A reference taken that way is for an edit made at once: written after the table's
// next operation, its change goes unseen by the table's reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "casino/seat.hpp"
#include "result.hpp"

namespace quorbind {

struct TurnSummary;

class Seats {
 public:
  Seats() = default;
  explicit Seats(std::vector<Seat> seats) : seats_(std::move(seats)) {}
  // A copy is new to every reader: it starts edited. Seats moved from are edited too.
  Seats(const Seats& other) : seats_(other.seats_) {}
  Seats(Seats&& other) noexcept : seats_(std::move(other.seats_)) { other.edited_ = true; }
  Seats& operator=(const Seats& other) {
    seats_ = other.seats_;
    edited_ = true;
    return *this;
  }
  Seats& operator=(Seats&& other) noexcept {
    seats_ = std::move(other.seats_);
    edited_ = true;
    other.edited_ = true;
    return *this;
  }

  std::size_t size() const { return seats_.size(); }
  bool empty() const { return seats_.empty(); }
  const Seat& operator[](std::size_t i) const { return seats_[i]; }
  Seat& operator[](std::size_t i) {
    edited_ = true;
    return seats_[i];
  }
  auto begin() const { return seats_.begin(); }
  auto end() const { return seats_.end(); }
  auto begin() {
    edited_ = true;
    return seats_.begin();
  }
  auto end() {
    edited_ = true;
    return seats_.end();
  }

  // Whether a seat may have changed since the last mark_read.
  bool edited() const { return edited_; }
  // The reader's reading is up to date again.
  void mark_read() { edited_ = false; }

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
  // The same, from the caller's reading of the seats as they are now.
  Result<std::uint64_t> bring_it_in(const TurnSummary& now);

  // "Seat 0: [Empty]\nSeat 1: Cards: ...\n".
  void append_to(std::string& out) const;
  std::string to_string() const;

 private:
  std::vector<Seat> seats_;
  bool edited_ = true;

  // Zeroes every bet and returns their sum, the betting being complete. When two or more active
  // seats are not all in (betting follows), the active seats with chips go back to YetToAct.
  std::uint64_t collect_bets(bool betting_follows);
};

}  // namespace quorbind
