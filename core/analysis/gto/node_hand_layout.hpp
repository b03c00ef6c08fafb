#pragma once
// Where the value lists of a solver tree live: one list per decision node and hand of the player
// who acts there, as long as the node's action list. The lists of one hand sit together in one
// block (its decision nodes in id order), so a traversal of one hand pair reads two blocks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/gto/game_tree.hpp"
#include "arrays/two.hpp"

namespace quorbind {

class NodeHandLayout {
 public:
  // Where one node's list sits within a hand's block; length 0 for nodes that are no decision.
  struct Slot {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint8_t player = 0;
  };

  NodeHandLayout() = default;
  // `hands` are each player's distinct hands (player 0 the hero), in the order their indices take.
  NodeHandLayout(const GameTree& tree, std::array<std::vector<Two>, 2> hands);

  std::size_t node_count() const { return slots_.size(); }
  const Slot& slot(NodeId node) const { return slots_[node]; }
  const std::vector<Two>& hands(std::uint8_t player) const { return hands_[player]; }
  // Values per hand of the player: the lengths of all of the player's decisions.
  std::size_t block(std::uint8_t player) const { return blocks_[player]; }
  std::size_t value_count(std::uint8_t player) const { return blocks_[player] * hands_[player].size(); }
  // The index of a hand in the player's list, if it is there.
  std::optional<std::size_t> hand_index(std::uint8_t player, const Two& hand) const;
  // The position of a list among the player's values, when the node is a decision of a player
  // holding the hand.
  std::optional<std::size_t> find(NodeId node, const Two& hand) const;

 private:
  std::vector<Slot> slots_;
  std::array<std::vector<Two>, 2> hands_;
  std::array<std::vector<std::pair<Two, std::uint32_t>>, 2> sorted_hands_;  // for lookups by hand
  std::array<std::size_t, 2> blocks_{};
};

}  // namespace quorbind
