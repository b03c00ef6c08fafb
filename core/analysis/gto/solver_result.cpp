#include "analysis/gto/solver_result.hpp"

#include <cmath>
#include <cstdio>

namespace quorbind {

std::string SolverResult::to_repr() const {
  char digits[400];
  // printf rounds the exact binary value to four places, halves to even; only NaN is spelled
  // differently ("NaN").
  int len = std::isnan(exploitability) ? std::snprintf(digits, sizeof digits, "NaN")
                                       : std::snprintf(digits, sizeof digits, "%.4f", exploitability);
  return "SolverResult(iterations=" + std::to_string(iterations) +
         ", exploitability=" + std::string(digits, static_cast<std::size_t>(len)) + ")";
}

}  // namespace quorbind
