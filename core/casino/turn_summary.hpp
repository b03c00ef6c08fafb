#pragma once
// The seats of a table (at most 16) read once into bit sets, from which the seat that must act
// is found with a few bit operations instead of repeated walks round the table. It gives exactly
// the seats of Table::first_to_act_this_street and Seats::next_to_act for the flop games.

#include <bit>
#include <cstdint>
#include <optional>

#include "casino/seats.hpp"

namespace quorbind {

struct TurnSummary {
  std::uint32_t seat_count = 0;
  std::uint32_t occupied = 0;
  std::uint32_t may_take_turn = 0;  // occupied, not all in, folded or out, chips behind or no bet
  std::uint32_t pending = 0;        // occupied and yet to act or on a posted blind
  std::uint32_t under_top = 0;      // bet below the current bet
  std::uint32_t aggressor = 0;      // bet at the current bet as blind, bet, raise, re-raise or all in

  static TurnSummary of(const Seats& seats);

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

  // Seats::next_to_act from `from`.
  std::optional<std::uint32_t> next_to_act(std::uint32_t from) const;
};

}  // namespace quorbind
