#pragma once
// SevenFiveBCM: a binary card map entry, one five- or seven-card hand with its best five cards,
// both as card masks, and the strength value of that five (1 = royal flush .. 7462).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/store/bcm/csv_file.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"
#include "card/cards.hpp"
#include "result.hpp"

namespace quorbind {

struct SevenFiveBCM {
  Bard bc;
  Bard best;
  std::uint16_t rank = 0;

  static constexpr std::string_view kDefaultCsvPath = "generated/bcm.csv";

  // The entry of five or seven cards: InvalidCardCount for any other length, NotEnoughCards when
  // blanks or repeats leave fewer distinct cards than that.
  static Result<SevenFiveBCM> from_cards(std::span<const Card> cards);

  // Writes "bc,best,rank" and one row for every five-card, then every seven-card combination of
  // the deck (2,598,960 + 133,784,560 rows). The file replaces the target only when complete.
  // A smaller deck gives the rows of its own combinations, in the same order.
  static std::optional<CsvError> generate_csv(const std::string& path, std::span<const Card> deck = kDeck);

  friend bool operator==(const SevenFiveBCM&, const SevenFiveBCM&) = default;
};

}  // namespace quorbind
