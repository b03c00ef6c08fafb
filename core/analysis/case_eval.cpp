#include "analysis/case_eval.hpp"

#include <bit>

#include "arrays/hand_ranker.hpp"

namespace quorbind {

WinnerMask CaseEval::winner_mask() const {
  HandRank best{};
  for (const Eval& e : evals) {
    if (e.hand_rank.is_invalid()) continue;
    if (best.is_invalid() || e.hand_rank.value < best.value) best = e.hand_rank;
  }
  WinnerMask mask = 0;
  for (std::size_t seat = 0; seat < std::min(evals.size(), kWinnerSeats); ++seat)
    mask |= static_cast<WinnerMask>(evals[seat].hand_rank == best) << seat;
  return mask;
}

std::vector<std::uint8_t> CaseEval::winning_seats() const {
  std::vector<std::uint8_t> seats;
  for (WinnerMask bits = winner_mask(); bits != 0; bits &= bits - 1)
    seats.push_back(static_cast<std::uint8_t>(std::countr_zero(bits)));
  return seats;
}

CaseEval river_case_eval(const HoleCards& hands, const Board& board) {
  CaseEval case_eval;
  case_eval.evals.reserve(hands.size());
  for (const HoleCard& hand : hands) {
    if (hand.first().is_blank() || hand.second().is_blank()) {
      case_eval.evals.push_back(Eval{});
      continue;
    }
    Seven seven{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2], board.turn, board.river}};
    case_eval.evals.push_back(hand_rank_and_hand(seven));
  }
  return case_eval;
}

}  // namespace quorbind
