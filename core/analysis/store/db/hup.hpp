#pragma once
// HUPResult: one heads-up preflop matchup seen from its first hand, with the boards each hand
// wins and the split boards.

#include <cstdint>
#include <string>

#include "analysis/gto/odds.hpp"

namespace quorbind {

struct HUPResult {
  std::uint64_t first = 0;   // card mask (Bard) of the first hand
  std::uint64_t second = 0;  // card mask of the second hand
  std::uint64_t first_wins = 0;
  std::uint64_t second_wins = 0;
  std::uint64_t ties = 0;

  // wins = first_wins, losses = second_wins, draws = ties.
  constexpr WinLoseDraw odds() const { return WinLoseDraw{first_wins, second_wins, ties}; }

  // "{first} {:.2}% ({first_wins}) {second} {:.2}% ({second_wins}) ties: {:.2}% ({ties})": each hand
  // the first two cards of its mask, higher card first ("__ __" below two cards), percentages of
  // the total in single precision (all 0 for a zero total).
  std::string to_string() const;
};

}  // namespace quorbind
