#pragma once
// RegretAccumulator: one list of doubles per decision node and hand of the acting player (the
// solver's cumulative regrets, or its weighted strategy sums), zeros at first, in the flat layout
// of NodeHandLayout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "analysis/gto/node_hand_layout.hpp"

namespace quorbind {

// max(value + delta, 0), a NaN sum becoming 0: how a regret takes its change.
inline double add_floored(double value, double delta) {
  const double sum = value + delta;
  return sum > 0.0 ? sum : 0.0;
}

class RegretAccumulator {
 public:
  RegretAccumulator() = default;
  explicit RegretAccumulator(std::shared_ptr<const NodeHandLayout> layout);

  const NodeHandLayout& layout() const { return *layout_; }
  const std::shared_ptr<const NodeHandLayout>& shared_layout() const { return layout_; }

  // The list of a node and hand; empty when there is none.
  std::span<const double> get(NodeId node, const Two& hand) const;
  // Adds the deltas to the entry (up to the shorter length) and floors each result at 0; nothing
  // happens without an entry.
  void update(NodeId node, const Two& hand, std::span<const double> deltas);
  // Multiplies every value by the factor.
  void scale(double factor);

  // The block of a player's hand by its index, for walks that know the layout.
  double* block(std::uint8_t player, std::size_t hand) {
    return values_[player].data() + hand * layout_->block(player);
  }
  const std::vector<double>& values(std::uint8_t player) const { return values_[player]; }

 private:
  std::shared_ptr<const NodeHandLayout> layout_;
  std::array<std::vector<double>, 2> values_;
};

}  // namespace quorbind
