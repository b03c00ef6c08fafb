#pragma once
// ActionFrequencies: the probability of each action of one decision node, in the node's action
// order. StrategyProfile: the frequencies of every decision node and every hand of the acting
// player's range, the average strategy a solve returns.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/gto/node_hand_layout.hpp"
#include "analysis/gto/regret_accumulator.hpp"

namespace quorbind {

class ActionFrequencies {
 public:
  // Never empty: an empty list is an internal failure.
  explicit ActionFrequencies(std::vector<double> freqs);

  std::optional<double> get(std::size_t index) const {
    if (index >= freqs_.size()) return std::nullopt;
    return freqs_[index];
  }
  std::size_t size() const { return freqs_.size(); }
  bool is_empty() const { return freqs_.empty(); }
  const std::vector<double>& to_vec() const { return freqs_; }

  // "ActionFrequencies(len={})".
  std::string to_repr() const { return "ActionFrequencies(len=" + std::to_string(freqs_.size()) + ")"; }

 private:
  std::vector<double> freqs_;
};

class StrategyProfile {
 public:
  StrategyProfile() = default;
  // The average of strategy sums: each list divided by its plain sum when that sum is positive,
  // otherwise 1 / length for every action.
  static StrategyProfile average_of(const RegretAccumulator& strategy_sums);

  // The frequencies of a node and hand, if the profile has them.
  std::optional<ActionFrequencies> get(NodeId node, const Two& hand) const;

  const NodeHandLayout& layout() const { return *layout_; }
  // The frequency block of a player's hand by its index, for walks that know the layout.
  const double* block(std::uint8_t player, std::size_t hand) const {
    return freqs_[player].data() + hand * layout_->block(player);
  }

 private:
  std::shared_ptr<const NodeHandLayout> layout_;
  std::array<std::vector<double>, 2> freqs_;
};

}  // namespace quorbind
