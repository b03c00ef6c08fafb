#pragma once
// A case is one run-out of the board. CaseEval holds every seat's evaluated hand for it, in seat
// order, with the run-out card that makes it (the river of a turn case; empty otherwise), and the
// library's one winner rule: the first valid evaluation with the smallest value is the best, and
// every seat whose rank equals it wins or ties. When no seat is valid, every seat ties.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/eval.hpp"
#include "card/cards.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"
#include "scorewheel/win_results.hpp"

namespace quorbind {

// Bit i set when seat i wins or ties a case. Seats from kWinnerSeats on never win; that is beyond
// the 26 seats a deck can deal.
using WinnerMask = scorewheel::results::WinnerMask;
inline constexpr std::size_t kWinnerSeats = scorewheel::results::kMaskSeats;

struct CaseEval {
  std::vector<Eval> evals;
  Cards cards;

  WinnerMask winner_mask() const;
  // The winning seats, ascending.
  std::vector<std::uint8_t> winning_seats() const;
};

// The river case of the hole cards on a board: each seat's best five of its two hole cards and the
// five board cards; a seat holding a blank card gets the invalid evaluation. The board is not
// checked: a blank or repeated card only makes the five-card subsets holding it worthless.
CaseEval river_case_eval(const HoleCards& hands, const Board& board);

// The winner rule over seat values on the high scale (0 for no valid hand), the form the hot
// loops produce: value_of(seat) is called once per seat in seat order. Each value the evaluator
// gives stands for exactly one hand rank, so comparing values is comparing ranks.
template <class ValueOf>
WinnerMask winner_mask_of_values(std::size_t seats, ValueOf&& value_of) {
  std::array<std::uint16_t, kWinnerSeats> values{};
  std::uint16_t best = 0;
  for (std::size_t seat = 0; seat < seats; ++seat) {
    std::uint16_t value = value_of(seat);
    if (seat < kWinnerSeats) values[seat] = value;
    if (value != 0 && (best == 0 || value < best)) best = value;
  }
  WinnerMask mask = 0;
  for (std::size_t seat = 0; seat < std::min(seats, kWinnerSeats); ++seat)
    mask |= static_cast<WinnerMask>(values[seat] == best) << seat;
  return mask;
}

}  // namespace quorbind
