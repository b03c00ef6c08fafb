/*
 * Builds the river betting tree by recursion. Each builder appends a node's children before the
 * node itself and returns the id of the node it appended last. renumber must run after the whole
 * tree is built: it reverses the arena so the root lands at 0. With a RiverDeal, closed rounds
 * lead to a Chance node whose outcomes open a second round carrying the dealt card.
 */
#include "analysis/gto/game_tree.hpp"

#include <algorithm>

namespace quorbind {

GameTree GameTree::river(std::uint64_t pot, const std::vector<BetSize>& sizes) {
  GameTree tree;
  // Without a deal this is the exact node count. The two opening decisions and one showdown make 3
  // nodes, and each size adds a fold, a call showdown and a facing decision under both openings, 6
  // nodes per size.
  tree.nodes.reserve(3 + 6 * sizes.size());
  tree.build_open_node(0, pot, sizes, false, nullptr);
  tree.renumber();
  return tree;
}

NodeId GameTree::build_open_node(std::uint8_t player, WideChips pot, const std::vector<BetSize>& sizes, bool closing,
                                 const RiverDeal* deal) {
  const auto other = static_cast<std::uint8_t>(1 - player);
  Decision open{{Action::check()}, {}, pot, player};
  // The check child comes first, matching Action::check at index 0. If the round is closing it
  // leads to a showdown; otherwise it leads to the other player's opening, built with closing set.
  open.children.push_back(closing ? build_showdown_cont(pot, deal) : build_open_node(other, pot, sizes, true, deal));
  for (const BetSize& size : sizes) {
    const WideChips bet = size.wide_chips(pot);
    // The bet is added once for the facing decision and again after a call: with pot 100 and bet
    // 50, facing_pot is 150 and the called pot is 200.
    const WideChips facing_pot = saturating_add(pot, bet);
    open.actions.push_back(Action::bet(size));
    // The fold terminal is cast from the bettor's index, so player 0 betting gives HeroWins; its
    // pot keeps the uncalled bet.
    const NodeId fold = append(Terminal{std::nullopt, facing_pot, static_cast<TerminalKind>(player)});
    const NodeId call = build_showdown_cont(saturating_add(facing_pot, bet), deal);
    open.children.push_back(append(Decision{{Action::fold(), Action::call()}, {fold, call}, facing_pot, other}));
  }
  return append(std::move(open));
}

NodeId GameTree::build_showdown_cont(WideChips pot, const RiverDeal* deal) {
  if (deal == nullptr) return append(Terminal{std::nullopt, pot, TerminalKind::Showdown});
  Chance chance;
  for (Card card : deal->cards)
    chance.outcomes.emplace_back(card, build_open_node_with_card(0, pot, deal->river_sizes, false, card));
  return append(std::move(chance));
}

NodeId GameTree::build_open_node_with_card(std::uint8_t player, WideChips pot, const std::vector<BetSize>& sizes,
                                           bool closing, Card card) {
  const auto other = static_cast<std::uint8_t>(1 - player);
  Decision open{{Action::check()}, {}, pot, player};
  open.children.push_back(closing ? append(Terminal{card, pot, TerminalKind::Showdown})
                                  : build_open_node_with_card(other, pot, sizes, true, card));
  for (const BetSize& size : sizes) {
    const WideChips bet = size.wide_chips(pot);
    const WideChips facing_pot = saturating_add(pot, bet);
    open.actions.push_back(Action::bet(size));
    const NodeId fold = append(Terminal{std::nullopt, facing_pot, static_cast<TerminalKind>(player)});
    // In the dealt round, a called bet ends in a showdown that records the card, while a fold
    // terminal records none.
    const NodeId call = append(Terminal{card, saturating_add(facing_pot, bet), TerminalKind::Showdown});
    open.children.push_back(append(Decision{{Action::fold(), Action::call()}, {fold, call}, facing_pot, other}));
  }
  return append(std::move(open));
}

void GameTree::renumber() {
  // Id k becomes last - k: with 5 nodes the root at 4 becomes 0 and a child at 1 becomes 3.
  const NodeId last = nodes.size() - 1;
  std::reverse(nodes.begin(), nodes.end());
  for (Node& node : nodes) {
    if (auto* decision = std::get_if<Decision>(&node)) {
      for (NodeId& child : decision->children) child = last - child;
    } else if (auto* chance = std::get_if<Chance>(&node)) {
      for (auto& outcome : chance->outcomes) outcome.second = last - outcome.second;
    }
  }
}

}  // namespace quorbind
