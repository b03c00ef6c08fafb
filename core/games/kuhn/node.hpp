#pragma once
// The betting rules of Kuhn poker. Legal play from the empty history reaches exactly nine
// histories; each is a node with its actions so far, its legal actions (in the order strategies
// and regrets store them) and, for the five terminal ones, the showdown or fold that ends it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "games/kuhn/action.hpp"

namespace quorbind {

enum class KuhnNode : std::uint8_t {
  Start,         // []
  Check,         // [Check]
  Bet,           // [Bet]
  CheckBet,      // [Check, Bet]
  CheckCheck,    // [Check, Check]
  BetFold,       // [Bet, Fold]
  BetCall,       // [Bet, Call]
  CheckBetFold,  // [Check, Bet, Fold]
  CheckBetCall,  // [Check, Bet, Call]
};

// The four nodes where a player decides come first.
inline constexpr std::size_t kKuhnDecisionNodes = 4;

namespace kuhn_node_detail {

using A = KuhnAction;
struct Row {
  std::array<KuhnAction, 3> path;
  std::uint8_t length;
  std::array<KuhnAction, 2> legal;
  std::uint8_t legal_count;
};
inline constexpr std::array<Row, 9> kRows = {{
    {{}, 0, {A::Check, A::Bet}, 2},
    {{A::Check}, 1, {A::Check, A::Bet}, 2},
    {{A::Bet}, 1, {A::Fold, A::Call}, 2},
    {{A::Check, A::Bet}, 2, {A::Fold, A::Call}, 2},
    {{A::Check, A::Check}, 2, {}, 0},
    {{A::Bet, A::Fold}, 2, {}, 0},
    {{A::Bet, A::Call}, 2, {}, 0},
    {{A::Check, A::Bet, A::Fold}, 3, {}, 0},
    {{A::Check, A::Bet, A::Call}, 3, {}, 0},
}};
constexpr const Row& row(KuhnNode node) { return kRows[static_cast<std::size_t>(node)]; }

}  // namespace kuhn_node_detail

constexpr std::size_t kuhn_node_index(KuhnNode node) { return static_cast<std::size_t>(node); }

// The actions that lead from the empty history to the node.
constexpr std::span<const KuhnAction> kuhn_node_path(KuhnNode node) {
  const auto& row = kuhn_node_detail::row(node);
  return std::span<const KuhnAction>(row.path).first(row.length);
}

// Check then Bet at [] and [Check]; Fold then Call at [Bet] and [Check, Bet]; none at the end.
constexpr std::span<const KuhnAction> kuhn_legal_actions(KuhnNode node) {
  const auto& row = kuhn_node_detail::row(node);
  return std::span<const KuhnAction>(row.legal).first(row.legal_count);
}

constexpr bool kuhn_is_terminal(KuhnNode node) { return kuhn_legal_actions(node).empty(); }

// The player whose turn it is by the history's length: player 0 opens.
constexpr std::size_t kuhn_player_by_length(KuhnNode node) { return kuhn_node_path(node).size() % 2; }

// The node an action leads to, or none when the action is not legal here.
constexpr std::optional<KuhnNode> kuhn_next(KuhnNode node, KuhnAction action) {
  switch (node) {
    case KuhnNode::Start:
      return action == KuhnAction::Check ? std::optional(KuhnNode::Check)
             : action == KuhnAction::Bet ? std::optional(KuhnNode::Bet)
                                         : std::nullopt;
    case KuhnNode::Check:
      return action == KuhnAction::Check ? std::optional(KuhnNode::CheckCheck)
             : action == KuhnAction::Bet ? std::optional(KuhnNode::CheckBet)
                                         : std::nullopt;
    case KuhnNode::Bet:
      return action == KuhnAction::Fold   ? std::optional(KuhnNode::BetFold)
             : action == KuhnAction::Call ? std::optional(KuhnNode::BetCall)
                                          : std::nullopt;
    case KuhnNode::CheckBet:
      return action == KuhnAction::Fold   ? std::optional(KuhnNode::CheckBetFold)
             : action == KuhnAction::Call ? std::optional(KuhnNode::CheckBetCall)
                                          : std::nullopt;
    default:
      return std::nullopt;
  }
}

// The node a sequence of actions reaches by legal play, or none when it is not one of the nine.
constexpr std::optional<KuhnNode> kuhn_node_of(std::span<const KuhnAction> actions) {
  std::optional<KuhnNode> node = KuhnNode::Start;
  for (KuhnAction action : actions) {
    node = kuhn_next(*node, action);
    if (!node) break;
  }
  return node;
}

// Net chips won by [player 0, player 1] at a terminal node; a non-terminal node pays nothing.
constexpr std::array<std::int32_t, 2> kuhn_payoff(KuhnNode node, bool player0_higher) {
  const std::int32_t showdown = player0_higher ? 1 : -1;
  switch (node) {
    case KuhnNode::CheckCheck:
      return {showdown, -showdown};
    case KuhnNode::BetFold:
      return {1, -1};
    case KuhnNode::BetCall:
    case KuhnNode::CheckBetCall:
      return {2 * showdown, -2 * showdown};
    case KuhnNode::CheckBetFold:
      return {-1, 1};
    default:
      return {0, 0};
  }
}

}  // namespace quorbind
