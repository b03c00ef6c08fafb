/*
 * Builds the average strategy from strategy sums and reads per-hand action frequencies from it,
 * through the layout it shares with those sums.
 */
#include "analysis/gto/strategy_profile.hpp"

#include "util/internal_failure.hpp"

namespace quorbind {

ActionFrequencies::ActionFrequencies(std::vector<double> freqs) : freqs_(std::move(freqs)) {
  // An empty frequency list is rejected, so every result holds at least one action.
  ensure(!freqs_.empty(), "ActionFrequencies: freqs must be non-empty");
}

StrategyProfile StrategyProfile::average_of(const RegretAccumulator& strategy_sums) {
  StrategyProfile profile;
  const NodeHandLayout& layout = strategy_sums.layout();
  // The profile keeps the sums' own layout pointer, which Solver's layout identity checks require.
  profile.layout_ = strategy_sums.shared_layout();
  for (std::uint8_t player = 0; player < 2; ++player) {
    const std::vector<double>& sums = strategy_sums.values(player);
    std::vector<double>& freqs = profile.freqs_[player];
    freqs.resize(sums.size());
    const std::size_t block = layout.block(player);
    for (NodeId node = 0; node < layout.node_count(); ++node) {
      const NodeHandLayout::Slot& slot = layout.slot(node);
      if (slot.length == 0 || slot.player != player) continue;
      // Each hand's block is block doubles long, so stepping by block from the node's offset
      // visits this node's list in every hand. Example: sums {30, 10} give {0.75, 0.25}; a zero
      // total gives 1 / length each. Entries of the other player's nodes stay 0.
      for (std::size_t start = slot.offset; start < sums.size(); start += block) {
        double total = 0.0;
        for (std::size_t i = 0; i < slot.length; ++i) total += sums[start + i];
        for (std::size_t i = 0; i < slot.length; ++i)
          freqs[start + i] = total > 0.0 ? sums[start + i] / total : 1.0 / static_cast<double>(slot.length);
      }
    }
  }
  return profile;
}

std::optional<ActionFrequencies> StrategyProfile::get(NodeId node, const Two& hand) const {
  if (!layout_) return std::nullopt;
  // No layout, or a node or hand the layout cannot find, yields no frequencies.
  std::optional<std::size_t> at = layout_->find(node, hand);
  if (!at) return std::nullopt;
  const NodeHandLayout::Slot& slot = layout_->slot(node);
  const double* values = freqs_[slot.player].data() + *at;
  // Copies the slot's length values from the acting player's array at the found offset.
  return ActionFrequencies(std::vector<double>(values, values + slot.length));
}

}  // namespace quorbind
