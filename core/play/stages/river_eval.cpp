/*
 * Builds the river result of a Game. river_case_eval values each seat on the full board, its
 * winner mask becomes wins, and WinResults tallies wins by seat.
 */
#include "play/stages/river_eval.hpp"

#include "arrays/hand_ranker.hpp"

namespace quorbind {

Result<RiverEval> RiverEval::from_game(const Game& game) {
  if (!game.has_complete_board() || game.hands.is_empty()) return QVError::NotDealt;
  RiverEval eval{game.hands, game.board, river_case_eval(game.hands, game.board), {}, {}};
  // The mask is taken from case_eval after construction, and results depends on it, so these two
  // steps must stay in this order.
  eval.wins = eval.case_eval.winner_mask();
  eval.results = scorewheel::results::WinResults::from_wins(eval.wins, game.hands.size());
  return eval;
}

Result<Eval> RiverEval::rank_for_player(std::size_t seat) const {
  if (seat >= hands.size()) return QVError::Fubar;
  const HoleCard& hand = hands[seat];
  // Seven cards are valued: the two hole cards, the three flop cards, the turn and the river.
  return hand_rank_and_hand(
      Seven{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn, board.river}});
}

std::string RiverEval::to_string() const {
  std::string out = "The River: ";
  board.append_cards_to(out);
  out += '\n';
  for (std::size_t seat = 0; seat < hands.size(); ++seat) {
    const HoleCard& hand = hands[seat];
    // Seats holding a blank card are skipped but keep their seat numbers, so the printed player
    // numbers can have gaps.
    if (hand.first().is_blank() || hand.second().is_blank()) continue;
    out += "  Player #" + std::to_string(seat) + " [";
    hand.append_to(out);
    out += "] " + results.player_to_string(seat) + "\n     ";
    case_eval.evals[seat].append_to(out);
    out += '\n';
  }
  return out;
}

}  // namespace quorbind
