/*
 * Builds and moves Kuhn states. Dealing rejects equal cards, each action goes through the
 * legal-play transition table, and the payoff comes from the terminal node and a comparison of the
 * two cards.
 */
#include "games/kuhn/state.hpp"

namespace quorbind {

Result<KuhnState> KuhnState::deal(KuhnCard card_p0, KuhnCard card_p1) {
  if (card_p0 == card_p1) return QVError::DuplicateCard;
  return KuhnState(card_p0, card_p1, KuhnNode::Start);
}

Result<KuhnState> KuhnState::apply(KuhnAction action) const {
  std::optional<KuhnNode> next = kuhn_next(node_, action);
  if (!next) return QVError::InvalidAction;
  return KuhnState(card_p0_, card_p1_, *next);
}

Result<std::array<std::int32_t, 2>> KuhnState::payoff() const {
  if (!is_terminal()) return QVError::InvalidAction;
  // Because deal forbids equal cards, the strict comparison never has to break a tie.
  return kuhn_payoff(node_, kuhn_card_value(card_p0_) > kuhn_card_value(card_p1_));
}

std::string KuhnState::to_string() const {
  return "P0:" + std::string(kuhn_card_letter(card_p0_)) + " P1:" + std::string(kuhn_card_letter(card_p1_)) + " " +
         history().to_string();
}

}  // namespace quorbind
