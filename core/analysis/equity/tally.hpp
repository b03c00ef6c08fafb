#pragma once
// Tally: the running sums of the equity engine, owned by one worker at a time and combined by
// value. Per seat the pot shares won, the boards won alone and the boards shared.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/equity/result.hpp"
#include "analysis/hand_rank.hpp"

namespace quorbind::equity {

struct Tally {
  std::vector<double> equity;
  std::vector<std::uint64_t> wins;
  std::vector<std::uint64_t> ties;
  std::uint64_t trials = 0;

  // n seats, every sum 0.
  static Tally zeroed(std::size_t n);
  // The element-wise sums over a's seats (b must have at least as many) and the summed trials.
  static Tally combine(Tally a, const Tally& b);

  // Adds one board on which the seats hold these ranks (one per seat): the winners are the seats
  // whose rank equals the best, the best being the last rank in seat order that is valid and at
  // least as strong as every one before it (an invalid best is replaced by any later rank). One
  // winner takes the whole pot, k winners tie and take 1/k each.
  void add_board(std::span<const HandRank> ranks);
  // add_board for boards where every seat holds a valid hand, given by its strength value: the
  // seats with the smallest value win.
  void add_valid_board(std::span<const std::uint16_t> values);

  // Fractions of T = max(trials, 1); counts and trials copied.
  EquityReport into_report(Method method) const;
};

// The one-board tally of n seats with these ranks: Tally::zeroed(n) with one board added.
Tally tally_from_ranks(std::span<const HandRank> ranks, std::size_t n);

}  // namespace quorbind::equity
