/*
 * Concatenates each held case's winner masks into one vector, in stored case order.
 */
#include "analysis/case_evals.hpp"

namespace quorbind {

std::vector<WinnerMask> CaseEvals::wins() const {
  std::vector<WinnerMask> masks;
  for (const CaseEval& c : cases_) {
    const std::vector<WinnerMask> mask = c.winner_mask();
    masks.insert(masks.end(), mask.begin(), mask.end());
  }
  return masks;
}

}  // namespace quorbind
