#pragma once
// The betting tree of the river solver: an arena of nodes that refer to their children by index.
// The builders lay out one betting round (check or bet, then fold or call; no raises) and append
// children before their parents; renumber() then puts the root first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "card/card.hpp"

namespace quorbind {

using NodeId = std::size_t;

struct Action {
  enum class Kind : std::uint32_t { Check, Fold, Call, Bet };
  Kind kind = Kind::Check;
  BetSize size{};  // Bet only

  static constexpr Action check() { return {Kind::Check}; }
  static constexpr Action fold() { return {Kind::Fold}; }
  static constexpr Action call() { return {Kind::Call}; }
  static constexpr Action bet(BetSize size) { return {Kind::Bet, size}; }

  friend constexpr bool operator==(const Action&, const Action&) = default;
};

// Who wins a terminal: for a fold, the player who made the bet.
enum class TerminalKind : std::uint8_t { HeroWins = 0, VillainWins = 1, Showdown = 2 };

// A player's choice; the i-th child is reached by the i-th action. `pot` is the pot before the
// player acts; player 0 is the hero, who acts first, player 1 the villain.
struct Decision {
  std::vector<Action> actions;
  std::vector<NodeId> children;
  WideChips pot = 0;
  std::uint8_t player = 0;

  friend bool operator==(const Decision&, const Decision&) = default;
};

// A river card is dealt: one outcome per card, in the order the cards were supplied.
struct Chance {
  std::vector<std::pair<Card, NodeId>> outcomes;

  friend bool operator==(const Chance&, const Chance&) = default;
};

// The hand ends; `pot` is what the payoff splits, including an uncalled bet after a fold.
struct Terminal {
  std::optional<Card> card;  // the river dealt in this branch, when the tree deals one
  WideChips pot = 0;
  TerminalKind kind = TerminalKind::Showdown;

  friend bool operator==(const Terminal&, const Terminal&) = default;
};

using Node = std::variant<Decision, Chance, Terminal>;

// Dealing a river card after a closed betting round: the cards to deal and the river sizes.
struct RiverDeal {
  std::vector<Card> cards;
  std::vector<BetSize> river_sizes;
};

struct GameTree {
  std::vector<Node> nodes;

  // The tree the river solver plays: player 0 opens with the sizes into `pot`, no deal, root first.
  static GameTree river(std::uint64_t pot, const std::vector<BetSize>& sizes);

  // Each builder appends its subtree and returns the id of its root, the node it appended last.
  // An opening decision: Check, then one Bet per size in list order. `closing` is true when a
  // check ends the round (the other player has checked).
  NodeId build_open_node(std::uint8_t player, WideChips pot, const std::vector<BetSize>& sizes, bool closing,
                         const RiverDeal* deal);
  // What follows a closed round: a showdown, or with a deal a Chance node over the cards.
  NodeId build_showdown_cont(WideChips pot, const RiverDeal* deal);
  // An opening decision of the round after `card` was dealt; its showdowns carry the card.
  NodeId build_open_node_with_card(std::uint8_t player, WideChips pot, const std::vector<BetSize>& sizes, bool closing,
                                   Card card);

  // Reverses the arena (position k moves to n - 1 - k) and every child reference with it, so the
  // root built last becomes 0 and children follow their parents.
  void renumber();

 private:
  NodeId append(Node node) {
    nodes.push_back(std::move(node));
    return nodes.size() - 1;
  }
};

}  // namespace quorbind
