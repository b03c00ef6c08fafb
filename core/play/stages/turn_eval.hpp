#pragma once
// TurnEval: with flop and turn dealt, every seat valued on every river card: sole wins and ties,
// each seat's outs (the rivers on which it wins or ties) and the text that shows them. The rivers
// are spread over the worker pool.

#include <string>
#include <vector>

#include "analysis/case_evals.hpp"
#include "analysis/eval.hpp"
#include "analysis/outs.hpp"
#include "card/cards.hpp"
#include "play/board.hpp"
#include "play/game.hpp"
#include "play/hole_cards.hpp"
#include "result.hpp"
#include "scorewheel/win_results.hpp"

namespace quorbind {

struct TurnEval {
  HoleCards hands;
  Board board;
  // The river cards in the deck order: every card neither on the flop and turn nor in a hand.
  Cards rivers;
  // The winner mask of each river (mask_words of the seats each), in the same order.
  std::vector<WinnerMask> wins;
  scorewheel::results::WinResults results;
  Outs outs;

  // NotEnoughCards unless the turn is dealt. A seat holding a blank card is valued on its other
  // cards like any seat.
  static Result<TurnEval> try_from(const Game& game);

  // One case per river card, in the deck order, each holding its river card and every seat's
  // best five of seven; empty unless the turn is dealt.
  static CaseEvals case_evals(const Game& game);

  // Every distinct class of best hand that any two hole cards and any river can still make on the
  // flop and turn, the first combination (in enumeration order) of each class, strongest first.
  std::vector<Eval> the_nuts() const;

  // "The Turn: {flop} {turn}\n", then per seat holding two cards its tally line, its best hand at
  // the turn and, unless it holds the most outs or has none, its outs; every line ends in "\n".
  std::string to_string() const;
};

}  // namespace quorbind
