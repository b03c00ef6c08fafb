#pragma once
// CaseEvals: the case evaluations of the run-outs of a street, in the order their producer gives.

#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/case_eval.hpp"

namespace quorbind {

class CaseEvals {
 public:
  CaseEvals() = default;
  explicit CaseEvals(std::vector<CaseEval> cases) : cases_(std::move(cases)) {}

  std::size_t size() const { return cases_.size(); }
  const std::vector<CaseEval>& cases() const { return cases_; }
  auto begin() const { return cases_.begin(); }
  auto end() const { return cases_.end(); }

  // The winner masks of every case, one after the other in case order.
  std::vector<WinnerMask> wins() const;

 private:
  std::vector<CaseEval> cases_;
};

}  // namespace quorbind
