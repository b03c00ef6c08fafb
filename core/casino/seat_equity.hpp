#pragma once
// SeatEquity: a chip amount and the seats that share it; one contribution layer of a hand, or one
// award. An empty seat set marks dead money (chips of a seat that can no longer win).
//
// Order: more chips first; among equal chips the smaller seat set first, so sorted layers run
// from the largest amount down with the dead-money layer first among equals.

#include <cstdint>

#include "casino/seatbit.hpp"

namespace quorbind {

struct SeatEquity {
  std::uint64_t chips = 0;
  Seatbit seats{};

  constexpr bool is_dead_money() const { return seats.is_empty(); }
  constexpr bool is_nada() const { return chips == 0 && seats.is_empty(); }

  // Both parts are compared without a branch: sorts of a hand's layers meet every outcome.
  friend constexpr bool operator<(const SeatEquity& a, const SeatEquity& b) {
    return (a.chips > b.chips) | ((a.chips == b.chips) & (a.seats.bits < b.seats.bits));
  }
  friend constexpr bool operator==(const SeatEquity&, const SeatEquity&) = default;
};

}  // namespace quorbind
