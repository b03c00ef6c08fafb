/*
 * Maps decision nodes and hands to positions in per-player value arrays. The constructor walks the
 * tree once to give each decision an offset within its player's per-hand block, then builds a
 * sorted copy of each hand list for lookups. find combines a hand's index with a node's offset.
 */
#include "analysis/gto/node_hand_layout.hpp"

#include <algorithm>

namespace quorbind {

NodeHandLayout::NodeHandLayout(const GameTree& tree, std::array<std::vector<Two>, 2> hands) : hands_(std::move(hands)) {
  slots_.resize(tree.nodes.size());
  for (NodeId id = 0; id < tree.nodes.size(); ++id) {
    const auto* decision = std::get_if<Decision>(&tree.nodes[id]);
    if (decision == nullptr) continue;
    // The block size is a running total, so a node's offset is the sum of the action counts of the
    // player's earlier decisions. For example, decisions of 2 and 3 actions get offsets 0 and 2,
    // and the block size is 5.
    std::size_t& block = blocks_[decision->player];
    slots_[id] =
        Slot{static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(decision->actions.size()), decision->player};
    block += decision->actions.size();
  }
  for (std::uint8_t player = 0; player < 2; ++player) {
    auto& sorted = sorted_hands_[player];
    for (std::size_t i = 0; i < hands_[player].size(); ++i)
      sorted.emplace_back(hands_[player][i], static_cast<std::uint32_t>(i));
    // The entries sort by hand, then by index, so a hand listed twice is found at its lowest
    // index.
    std::sort(sorted.begin(), sorted.end());
  }
}

std::optional<std::size_t> NodeHandLayout::hand_index(std::uint8_t player, const Two& hand) const {
  const auto& sorted = sorted_hands_[player];
  auto it =
      std::lower_bound(sorted.begin(), sorted.end(), hand,
                       [](const std::pair<Two, std::uint32_t>& entry, const Two& key) { return entry.first < key; });
  if (it == sorted.end() || it->first != hand) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> NodeHandLayout::find(NodeId node, const Two& hand) const {
  // Out-of-range ids and non-decision nodes, whose slots keep length 0, give nullopt.
  if (node >= slots_.size() || slots_[node].length == 0) return std::nullopt;
  const Slot& slot = slots_[node];
  std::optional<std::size_t> index = hand_index(slot.player, hand);
  if (!index) return std::nullopt;
  // A hand at index 2, with a block of 5 and a slot offset of 2, sits at position 2 * 5 + 2 = 12.
  return *index * blocks_[slot.player] + slot.offset;
}

}  // namespace quorbind
