#include "analysis/case_evals.hpp"

namespace quorbind {

std::vector<WinnerMask> CaseEvals::wins() const {
  std::vector<WinnerMask> masks;
  masks.reserve(cases_.size());
  for (const CaseEval& c : cases_) masks.push_back(c.winner_mask());
  return masks;
}

}  // namespace quorbind
