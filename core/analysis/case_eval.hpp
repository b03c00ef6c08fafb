#pragma once
// A case is one run-out of the board. CaseEval holds every seat's evaluated hand for it, in seat
// order, with the run-out card that makes it (the river of a turn case; empty otherwise), and the
// library's one winner rule: the first valid evaluation with the smallest value is the best, and
// every seat whose rank equals it wins or ties. When no seat is valid, every seat ties.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/eval.hpp"
#include "card/cards.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"
#include "scorewheel/win_results.hpp"

namespace quorbind {

// A case's winner mask: bit i % kMaskSeats of word i / kMaskSeats set when seat i wins or ties;
// mask_words(seats) words, one for up to 32 seats.
using WinnerMask = scorewheel::results::WinnerMask;
using scorewheel::results::kMaskSeats;
using scorewheel::results::mask_words;

struct CaseEval {
  std::vector<Eval> evals;
  Cards cards;

  // mask_words(evals.size()) words.
  std::vector<WinnerMask> winner_mask() const;
  // The winning seats, ascending.
  std::vector<std::size_t> winning_seats() const;
};

// The river case of the hole cards on a board: each seat's best five of its two hole cards and the
// five board cards; a seat holding a blank card gets the invalid evaluation. The board is not
// checked: a blank or repeated card only makes the five-card subsets holding it worthless.
CaseEval river_case_eval(const HoleCards& hands, const Board& board);

// The winner rule over seat values on the high scale (0 for no valid hand), the form the hot
// loops produce: value_of(seat) is called once per seat in seat order, and the winners are
// written to mask, mask_words(seats) words. Each value the evaluator gives stands for exactly one
// hand rank, so comparing values is comparing ranks. One pass: a strictly better value clears
// the seats marked so far; until a valid value is seen, every invalid seat is marked.
template <class ValueOf>
void winners_of_values(std::size_t seats, ValueOf&& value_of, std::span<WinnerMask> mask) {
  std::uint16_t best = 0;
  if (mask.size() == 1) {
    WinnerMask bits = 0;
    for (std::size_t seat = 0; seat < seats; ++seat) {
      const std::uint16_t value = value_of(seat);
      if (value != 0 && (best == 0 || value < best)) {
        best = value;
        bits = 0;
      }
      bits |= static_cast<WinnerMask>(value == best) << seat;
    }
    mask[0] = bits;
    return;
  }
  std::ranges::fill(mask, WinnerMask{0});
  for (std::size_t seat = 0; seat < seats; ++seat) {
    const std::uint16_t value = value_of(seat);
    if (value != 0 && (best == 0 || value < best)) {
      best = value;
      std::ranges::fill(mask, WinnerMask{0});
    }
    mask[seat / kMaskSeats] |= static_cast<WinnerMask>(value == best) << (seat % kMaskSeats);
  }
}

// The winner rule when every seat's value is valid and the seats fit one mask word: the seats of
// the smallest value, in one pass.
template <class ValueOf>
WinnerMask winners_of_valid_values(std::size_t seats, ValueOf&& value_of) {
  std::uint16_t best = UINT16_MAX;
  WinnerMask bits = 0;
  for (std::size_t seat = 0; seat < seats; ++seat) {
    const std::uint16_t value = value_of(seat);
    if (value < best) {
      best = value;
      bits = 0;
    }
    bits |= static_cast<WinnerMask>(value == best) << seat;
  }
  return bits;
}

}  // namespace quorbind
