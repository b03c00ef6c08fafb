/*
 * Ranks each seat's seven cards for a river case and reads the winners out of the evaluations.
 * winner_mask turns each Eval into a value on the high scale and applies winners_of_values.
 * winning_seats then unpacks that mask into ascending seat numbers.
 */
#include "analysis/case_eval.hpp"

#include <bit>

#include "arrays/hand_ranker.hpp"

namespace quorbind {

std::vector<WinnerMask> CaseEval::winner_mask() const {
  std::vector<WinnerMask> mask(mask_words(evals.size()));
  winners_of_values(
      evals.size(),
      [this](std::size_t seat) -> std::uint16_t {
        const HandRank& rank = evals[seat].hand_rank;
        // An invalid rank becomes 0, which winners_of_values reads as no hand.
        return rank.is_invalid() ? 0 : rank.value;
      },
      mask);
  return mask;
}

std::vector<std::size_t> CaseEval::winning_seats() const {
  std::vector<std::size_t> seats;
  const std::vector<WinnerMask> mask = winner_mask();
  for (std::size_t w = 0; w < mask.size(); ++w)
    for (WinnerMask bits = mask[w]; bits != 0; bits &= bits - 1)
      seats.push_back(w * kMaskSeats + static_cast<std::size_t>(std::countr_zero(bits)));
  return seats;
}

CaseEval river_case_eval(const HoleCards& hands, const Board& board) {
  CaseEval case_eval;
  case_eval.evals.reserve(hands.size());
  for (const HoleCard& hand : hands) {
    // A seat with either hole card blank gets the default Eval and skips ranking. The cards field
    // stays empty, as it should for a river case.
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
