/*
 * Drops every "|" from the hole-card text, parses the rest as packed cards and passes that set to
 * HoleCards::try_from.
 */
#include "analysis/nubibus/plurable.hpp"

#include "analysis/nubibus/packed_cards.hpp"

namespace quorbind {

Result<HoleCards> Plurable<HoleCards>::from_pluribus(std::string_view field) {
  Result<Cards> cards = nubibus::parse_packed_cards(field, "|");
  if (!cards) return cards.error();
  return HoleCards::try_from(*cards);
}

}  // namespace quorbind
