/*
 * Reports how far a Game has been dealt and renders its street displays. The dealt checks chain,
 * so each later street requires the earlier ones, and each display returns empty text until its
 * street is reached. river_display values every seat at once through river_case_eval, while
 * turn_eval_for_player values a single seat's six cards directly.
 */
#include "play/game.hpp"

#include "analysis/nuts.hpp"
#include "arrays/hand_ranker.hpp"
#include "play/stages/turn_eval.hpp"

namespace quorbind {

bool Game::has_dealt_flop() const { return flop_is_dealt(board.flop); }

bool Game::has_dealt_turn() const { return has_dealt_flop() && board.turn.is_dealt(); }

bool Game::has_complete_board() const { return has_dealt_turn() && board.river.is_dealt(); }

Cards Game::flop_and_turn() const { return Cards::from({board.flop[0], board.flop[1], board.flop[2], board.turn}); }

Cards Game::turn_remaining_board() const { return flop_and_turn().deck_minus(); }

Result<Eval> Game::turn_eval_for_player(std::size_t seat) const {
  if (seat >= hands.size()) return QVError::Fubar;
  const HoleCard& hand = hands[seat];
  // The turn is not checked here, so a blank turn still fills the sixth slot.
  return hand_rank_and_hand(
      Six{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn}});
}

std::string Game::river_display() const {
  if (!has_complete_board()) return "";
  const CaseEval case_eval = river_case_eval(hands, board);
  HandRank best{};
  // Lower values rank stronger, so best ends up as the smallest valid rank. When no seat is valid,
  // it stays the default invalid rank.
  for (const Eval& e : case_eval.evals)
    if (!e.hand_rank.is_invalid() && (best.is_invalid() || e.hand_rank.value < best.value)) best = e.hand_rank;

  std::string out = "\nThe River: ";
  board.append_cards_to(out);
  out += "\n Winning Hand: ";
  best.append_to(out);
  out += '\n';
  for (std::size_t seat = 0; seat < case_eval.evals.size(); ++seat) {
    const Eval& e = case_eval.evals[seat];
    // Every seat tied with the best rank is flagged, so a split pot marks each of its players.
    const bool is_best = e.hand_rank == best;
    // A seat whose rank value is 0 is listed only when it equals the best.
    if (!is_best && e.hand_rank.value == 0) continue;
    out += "   Player #" + std::to_string(seat) + ": ";
    e.append_to(out);
    out += is_best ? " has the best hand!\n" : "\n";
  }
  return out;
}

std::string Game::turn_nuts_display() const {
  Result<TurnEval> turn = TurnEval::try_from(*this);
  // Any failure of TurnEval::try_from, such as an undealt turn, yields the empty text rather than
  // an error.
  if (!turn) return "";
  return evals_text(turn->the_nuts());
}

std::string Game::to_string() const {
  std::string out = "DEALT: ";
  hands.append_to(out);
  out += ' ';
  board.append_to(out);
  return out;
}

}  // namespace quorbind
