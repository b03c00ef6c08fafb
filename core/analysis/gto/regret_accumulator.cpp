/*
 * Holds one flat array of doubles per player, laid out by the shared NodeHandLayout. The methods
 * locate a node and hand through that layout: get reads the entry, update adds to it with each
 * value floored at zero, and scale multiplies every value.
 */
#include "analysis/gto/regret_accumulator.hpp"

#include <algorithm>

namespace quorbind {

RegretAccumulator::RegretAccumulator(std::shared_ptr<const NodeHandLayout> layout) : layout_(std::move(layout)) {
  // Each player's array starts at zero and is sized by that player's value count in the layout.
  for (std::uint8_t player = 0; player < 2; ++player) values_[player].assign(layout_->value_count(player), 0.0);
}

std::span<const double> RegretAccumulator::get(NodeId node, const Two& hand) const {
  std::optional<std::size_t> at = layout_->find(node, hand);
  if (!at) return {};
  const NodeHandLayout::Slot& slot = layout_->slot(node);
  // The entry starts at the offset that find gives and runs for the node's slot length, in the
  // array of the slot's player.
  return std::span<const double>(values_[slot.player]).subspan(*at, slot.length);
}

void RegretAccumulator::update(NodeId node, const Two& hand, std::span<const double> deltas) {
  std::optional<std::size_t> at = layout_->find(node, hand);
  if (!at) return;
  const NodeHandLayout::Slot& slot = layout_->slot(node);
  double* values = values_[slot.player].data() + *at;
  // Deltas beyond the slot length are ignored, and a shorter delta list leaves the rest of the
  // entry unchanged.
  const std::size_t count = std::min<std::size_t>(slot.length, deltas.size());
  for (std::size_t i = 0; i < count; ++i) values[i] = add_floored(values[i], deltas[i]);
}

void RegretAccumulator::scale(double factor) {
  for (auto& values : values_)
    for (double& value : values) value *= factor;
}

}  // namespace quorbind
