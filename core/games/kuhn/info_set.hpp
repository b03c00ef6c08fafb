#pragma once
// What one player of a Kuhn hand can see: the own card and every action so far. The key of
// strategy and regret tables.

#include <string>

#include "games/kuhn/card.hpp"
#include "games/kuhn/history.hpp"

namespace quorbind {

struct KuhnInfoSet {
  KuhnCard card = KuhnCard::Jack;
  KuhnHistory history;

  // The card's letter followed by the history: "J[Check, Bet]", "K[]".
  std::string to_string() const { return std::string(kuhn_card_letter(card)) + history.to_string(); }

  friend bool operator==(const KuhnInfoSet&, const KuhnInfoSet&) = default;
};

}  // namespace quorbind
