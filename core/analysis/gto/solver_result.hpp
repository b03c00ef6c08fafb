#pragma once
// SolverResult: what a solve returns: the average strategy, the solver's iteration count and the
// exploitability of the strategy in chips per hand pair.

#include <cstdint>
#include <string>

#include "analysis/gto/strategy_profile.hpp"

namespace quorbind {

struct SolverResult {
  StrategyProfile strategy;
  std::uint64_t iterations = 0;
  double exploitability = 0.0;

  // "SolverResult(iterations={}, exploitability={:.4})".
  std::string to_repr() const;
};

}  // namespace quorbind
