#pragma once
// RangeEquity: a hero range against a villain range on a board, the hero's wins, losses and draws
// summed over every pair of unblocked hero hand and villain hand: over every turn-and-river
// run-out on a flop, every river on a turn, and as one showdown on a complete board.

#include <string>

#include "analysis/gto/combos.hpp"
#include "analysis/gto/odds.hpp"
#include "play/board.hpp"
#include "result.hpp"

namespace quorbind {

struct RangeEquity {
  Combos hero;
  Combos villain;
  Board board;

  // Zero counts when the board blocks every hero hand. Otherwise NotDealt unless the flop is
  // dealt (three distinct cards) and, with a river, the turn too.
  Result<WinLoseDraw> combined_odds() const;

  // "RangeEquity { hero: {}, villain: {}, board: {} }".
  std::string to_string() const;
};

}  // namespace quorbind
