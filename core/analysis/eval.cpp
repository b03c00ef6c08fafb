/*
 * Evaluates five cards through the hand ranker and formats an evaluation as its cards, then its
 * rank.
 */
#include "analysis/eval.hpp"

#include "arrays/hand_ranker.hpp"

namespace quorbind {

Eval Eval::from(const Five& five) { return hand_rank_and_hand(five); }

void Eval::append_to(std::string& out) const {
  hand.append_to(out);
  out += " - ";
  hand_rank.append_to(out);
}

std::string Eval::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
