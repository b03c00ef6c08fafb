#pragma once
// FlopEval: every seat's sole wins and ties over all turn-and-river run-outs of a flop, with the
// text that shows them. The run-outs are spread over the worker pool; the evaluation may itself
// be started from inside a worker.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/case_eval.hpp"
#include "analysis/gto/odds.hpp"
#include "arrays/three.hpp"
#include "play/game.hpp"
#include "play/hole_cards.hpp"
#include "scorewheel/win_results.hpp"

namespace quorbind {

struct FlopEval {
  HoleCards hands;
  Three flop;
  // The winner mask of each run-out (mask_words of the seats each): every pair of the cards
  // neither on the flop nor in a hand.
  std::vector<WinnerMask> wins;
  scorewheel::results::WinResults results;

  // Evaluates every run-out; an undealt flop gives none. A seat holding a blank card never has a
  // valid hand.
  static FlopEval make(const Three& flop, const HoleCards& hands);
  // The evaluation of the game's flop, or nothing unless the flop is dealt and there is a hand.
  static std::optional<FlopEval> from_game(const Game& game);

  std::size_t case_count() const { return wins.size() / mask_words(hands.size()); }

  // Seat 0's sole wins, seat 1's sole wins (0 with one seat) and seat 0's ties.
  WinLoseDraw to_win_lose_draw() const;

  // "The Flop: {flop}", then two lines per seat holding two cards: its tally and its made hand on
  // the flop; lines joined by "\n".
  std::string to_string() const;
};

}  // namespace quorbind
