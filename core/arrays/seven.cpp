/*
 * Builds a Seven from a card set, passing on any error that to_array<7> reports.
 */
#include "arrays/seven.hpp"

#include "card/cards.hpp"

namespace quorbind {

Result<Seven> Seven::try_from(const Cards& cards) {
  Result<std::array<Card, 7>> array = cards.to_array<7>();
  if (!array) return array.error();
  return Seven{*array};
}

}  // namespace quorbind
