#pragma once
// The complete state of a Kuhn hand: both cards and the node legal play has reached. Every
// operation returns a new value; a state can only be built with two different cards and moved
// by legal actions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "games/kuhn/card.hpp"
#include "games/kuhn/history.hpp"
#include "games/kuhn/info_set.hpp"
#include "games/kuhn/node.hpp"
#include "result.hpp"

namespace quorbind {

class KuhnState {
 public:
  // A fresh hand; DuplicateCard when both players hold the same card.
  static Result<KuhnState> deal(KuhnCard card_p0, KuhnCard card_p1);

  KuhnCard card_p0() const { return card_p0_; }
  KuhnCard card_p1() const { return card_p1_; }
  KuhnNode node() const { return node_; }
  // The card of player 0 for an even index, of player 1 for an odd one.
  KuhnCard card(std::uint64_t player) const { return player % 2 == 0 ? card_p0_ : card_p1_; }
  KuhnHistory history() const { return KuhnHistory(kuhn_node_path(node_)); }

  std::span<const KuhnAction> legal_actions() const { return kuhn_legal_actions(node_); }
  bool is_terminal() const { return kuhn_is_terminal(node_); }
  // The player to act, none once the hand is over.
  std::optional<std::size_t> current_player() const {
    return is_terminal() ? std::nullopt : std::optional(kuhn_player_by_length(node_));
  }

  // The state after a legal action; InvalidAction otherwise (every action at a terminal state).
  Result<KuhnState> apply(KuhnAction action) const;
  // Net chips [player 0, player 1]; InvalidAction before the hand is over.
  Result<std::array<std::int32_t, 2>> payoff() const;
  // The card that `card` gives for the index with the whole history; whoever is to act.
  KuhnInfoSet info_set(std::uint64_t player) const { return KuhnInfoSet{card(player), history()}; }

  // "P0:J P1:K [Bet, Call]".
  std::string to_string() const;

  friend bool operator==(const KuhnState&, const KuhnState&) = default;

 private:
  KuhnState(KuhnCard card_p0, KuhnCard card_p1, KuhnNode node) : card_p0_(card_p0), card_p1_(card_p1), node_(node) {}

  KuhnCard card_p0_;
  KuhnCard card_p1_;
  KuhnNode node_;
};

}  // namespace quorbind
