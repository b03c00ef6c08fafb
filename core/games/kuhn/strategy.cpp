/*
 * Builds Kuhn strategies from a 12-by-2 probability array by pairing each probability with the
 * legal action at the same position. It also fills that array analytically for the equilibrium
 * family, and looks entries up through the dense slot numbering.
 */
#include "games/kuhn/strategy.hpp"

#include "util/internal_failure.hpp"

namespace quorbind {

KuhnStrategy::KuhnStrategy(const std::array<std::array<double, 2>, kKuhnInfoSets>& probabilities) {
  for (KuhnCard card : kKuhnCards) {
    for (std::size_t n = 0; n < kKuhnDecisionNodes; ++n) {
      const auto node = static_cast<KuhnNode>(n);
      const std::size_t slot = kuhn_slot(card, node);
      const auto legal = kuhn_legal_actions(node);
      // Every decision node has exactly two legal actions, so legal[0] and legal[1] are always in
      // range.
      entries_[slot] = {{{legal[0], probabilities[slot][0]}, {legal[1], probabilities[slot][1]}}};
    }
  }
}

KuhnStrategy KuhnStrategy::build(double alpha) {
  constexpr double kTwoThirds = 1.0 - kOneThird;  // 0.6666666666666667, one unit above the double nearest 2/3
  std::array<std::array<double, 2>, kKuhnInfoSets> p{};
  // Each pair is the probability of the first legal action, then of the second: Check then Bet at
  // Start and Check, Fold then Call at Bet and CheckBet.
  auto set = [&](KuhnCard card, KuhnNode node, double first, double second) {
    p[kuhn_slot(card, node)] = {first, second};
  };
  using C = KuhnCard;
  using N = KuhnNode;
  set(C::Jack, N::Start, 1 - alpha, alpha);
  set(C::Queen, N::Start, 1, 0);
  set(C::King, N::Start, 1 - alpha * 3, alpha * 3);
  set(C::Jack, N::Check, kTwoThirds, kOneThird);
  set(C::Queen, N::Check, 1, 0);
  set(C::King, N::Check, 0, 1);
  set(C::Jack, N::Bet, 1, 0);
  set(C::Queen, N::Bet, kTwoThirds, kOneThird);
  set(C::King, N::Bet, 0, 1);
  set(C::Jack, N::CheckBet, 1, 0);
  set(C::Queen, N::CheckBet, 1 - (alpha + kOneThird), alpha + kOneThird);
  set(C::King, N::CheckBet, 0, 1);
  return KuhnStrategy(p);
}

Result<KuhnStrategy> KuhnStrategy::gto(double alpha) {
  if (!(alpha >= 0 && alpha <= kOneThird)) return QVError::InvalidAlpha;
  return build(alpha);
}

std::vector<std::pair<KuhnAction, double>> KuhnStrategy::action_probs(const KuhnInfoSet& info_set) const {
  std::optional<std::size_t> slot = kuhn_slot(info_set);
  if (!slot) return {};
  const Entry& entry = entries_[*slot];
  return {entry.begin(), entry.end()};
}

double KuhnStrategy::probability(KuhnCard card, KuhnNode decision, KuhnAction action) const {
  // A terminal node's index of 4 or more would make kuhn_slot land on another card's entry or past
  // the array.
  ensure(kuhn_node_index(decision) < kKuhnDecisionNodes, "a Kuhn strategy has entries only at decision nodes");
  for (const auto& [a, p] : entries_[kuhn_slot(card, decision)])
    if (a == action) return p;
  // Reached for an action that is illegal at the node, such as Call at Start.
  return 0.0;
}

}  // namespace quorbind
