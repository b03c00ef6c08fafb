/*
 * Builds a Two from a card set, a mask or text, each path ending in make, and prints the hand.
 */
#include "arrays/two.hpp"

#include "card/cards.hpp"

namespace quorbind {

Result<Two> Two::try_from(const Cards& cards) {
  Result<std::array<Card, 2>> pair = cards.to_array<2>();
  if (!pair) return pair.error();
  return make((*pair)[0], (*pair)[1]);
}

Result<Two> Two::try_from(Bard bard) {
  Cards cards = Cards::from(bard);
  // A mask with more than two cards is not an error: only the cards at indexes 0 and 1 are used.
  if (cards.len() < 2) return QVError::NotEnoughCards;
  return make(cards[0], cards[1]);
}

Result<Two> Two::from_str(std::string_view text) {
  Result<Cards> cards = Cards::from_str(text);
  if (!cards) return cards.error();
  // Text that parses but holds other than two cards fails in try_from, not in parsing.
  return try_from(*cards);
}

void Two::append_to(std::string& out) const {
  cards[0].append_to(out);
  out += ' ';
  cards[1].append_to(out);
}

std::string Two::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
