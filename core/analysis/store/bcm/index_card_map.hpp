#pragma once
// IndexCardMap: a binary card map entry in text form, one five- or seven-card hand with its best
// five cards, both as card displays joined by spaces, and the strength value of that five.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "analysis/store/bcm/csv_file.hpp"
#include "card/card.hpp"
#include "card/cards.hpp"
#include "result.hpp"

namespace quorbind {

struct IndexCardMap {
  std::string cards;
  std::string best;
  std::uint16_t rank = 0;

  // The entry of five or seven cards: InvalidCardCount for any other length, NotEnoughCards when
  // blanks or repeats leave fewer distinct cards than that. The hand keeps its input order; the
  // best five of seven are in display order.
  static Result<IndexCardMap> from_cards(std::span<const Card> cards);

  // Writes "Cards,Best,Rank" and one row for every five-card, then every seven-card combination
  // of the deck. The file replaces the target only when complete. A smaller deck gives the rows
  // of its own combinations, in the same order.
  static std::optional<CsvError> generate_csv(const std::string& path, std::span<const Card> deck = kDeck);

  friend bool operator==(const IndexCardMap&, const IndexCardMap&) = default;
};

}  // namespace quorbind
