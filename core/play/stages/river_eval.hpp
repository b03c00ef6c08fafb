#pragma once
// RiverEval: with the board complete, each seat's final hand and who wins or ties.

#include <string>
#include <vector>

#include "analysis/case_eval.hpp"
#include "play/board.hpp"
#include "play/game.hpp"
#include "play/hole_cards.hpp"
#include "result.hpp"
#include "scorewheel/win_results.hpp"

namespace quorbind {

struct RiverEval {
  HoleCards hands;
  Board board;
  CaseEval case_eval;
  std::vector<WinnerMask> wins;  // the one case's winner mask
  scorewheel::results::WinResults results;

  // NotDealt unless the board is complete and the game has a hand.
  static Result<RiverEval> from_game(const Game& game);

  // The seat's best five of its hole cards and the board; Fubar for a seat past the hands.
  Result<Eval> rank_for_player(std::size_t seat) const;

  // "The River: {flop} {turn} {river}\n", then per seat holding two cards its tally line and its
  // best hand; every line ends in "\n".
  std::string to_string() const;
};

}  // namespace quorbind
