#pragma once
// The twelve decision information sets of Kuhn poker (three cards times four decision nodes)
// numbered densely, so strategy and regret tables are fixed arrays that never grow.

#include <cstddef>
#include <optional>

#include "games/kuhn/card.hpp"
#include "games/kuhn/info_set.hpp"
#include "games/kuhn/node.hpp"

namespace quorbind {

inline constexpr std::size_t kKuhnInfoSets = 3 * kKuhnDecisionNodes;

// The slot of a card at a decision node.
constexpr std::size_t kuhn_slot(KuhnCard card, KuhnNode decision) {
  return kuhn_card_value(card) * kKuhnDecisionNodes + kuhn_node_index(decision);
}

// The slot of an info set, none for a terminal or unreachable history.
inline std::optional<std::size_t> kuhn_slot(const KuhnInfoSet& info_set) {
  std::optional<KuhnNode> node = kuhn_node_of(info_set.history.actions());
  if (!node || kuhn_is_terminal(*node)) return std::nullopt;
  return kuhn_slot(info_set.card, *node);
}

}  // namespace quorbind
