/*
 * Turns five- and seven-card hands into text card-map entries and writes the whole map as CSV.
 * from_cards checks the count, builds a Five or Seven from the deduplicated set and ranks it.
 * generate_csv opens a CsvFile, writes the header, then passes bcm_rows::write_all_rows two
 * formatters that write one row at a buffer position and return its end. kLongestRow bounds that
 * row. Last it commits the file.
 */
#include "analysis/store/bcm/index_card_map.hpp"

#include <cstring>

#include "analysis/store/bcm/bcm_rows.hpp"
#include "arrays/five.hpp"
#include "arrays/hand_ranker.hpp"
#include "arrays/seven.hpp"

namespace quorbind {
namespace {

// Card displays joined by single spaces; no cards give the empty string.
std::string text_of(std::span<const Card> cards) {
  std::string out;
  for (Card card : cards) {
    if (!out.empty()) out += ' ';
    card.append_to(out);
  }
  return out;
}

// A card's display: its rank letter and its suit symbol, 4 bytes for every card of the deck.
constexpr std::size_t kCardText = 4;

// Writes the rank letter, then the suit symbol's bytes, with no terminator, and returns the end so
// that calls chain.
char* write_card(char* out, Card card) {
  *out++ = rank_letter(card.rank());
  std::string_view symbol = suit_symbol(card.suit());
  std::memcpy(out, symbol.data(), symbol.size());
  return out + symbol.size();
}

char* write_cards(char* out, std::span<const Card> cards) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) *out++ = ' ';
    out = write_card(out, cards[i]);
  }
  return out;
}

// One row, "cards,best,rank\n"; for a five-card hand both card columns are the same cards.
char* write_row(char* out, std::span<const Card> cards, std::span<const Card> best, std::uint16_t rank) {
  out = write_cards(out, cards);
  *out++ = ',';
  out = write_cards(out, best);
  *out++ = ',';
  out = write_decimal(out, rank);
  *out++ = '\n';
  return out;
}

// Each card counts with the separator after it, a space or the column's comma, plus five digits
// for a 16-bit rank and the newline: 7·5 + 5·5 + 5 + 1 = 66 bytes.
constexpr std::size_t kLongestRow = 7 * (kCardText + 1) + 5 * (kCardText + 1) + 5 + 1;

}  // namespace

Result<IndexCardMap> IndexCardMap::from_cards(std::span<const Card> cards) {
  Cards set = Cards::from(cards);
  if (cards.size() == 5) {
    Result<Five> five = Five::try_from(set);
    if (!five) return five.error();
    std::string text = five->to_string();
    return IndexCardMap{text, text, hand_rank_value(*five)};
  }
  if (cards.size() == 7) {
    Result<Seven> seven = Seven::try_from(set);
    if (!seven) return seven.error();
    Eval best = hand_rank_and_hand(*seven);
    // The hand column keeps the input order of seven->cards, while the best five come from
    // hand_rank_and_hand.
    return IndexCardMap{text_of(seven->cards), best.hand.to_string(), best.hand_rank.value};
  }
  return QVError::InvalidCardCount;
}

std::optional<CsvError> IndexCardMap::generate_csv(const std::string& path, std::span<const Card> deck) {
  CsvFile file(path);
  // An open failure returns before any row is written.
  if (!file.ok()) return file.error();
  file.write("Cards,Best,Rank\n");
  bcm_rows::write_all_rows(
      file, deck, kLongestRow,
      [](char* out, const bcm_rows::Hand<5>& hand) { return write_row(out, hand.cards, hand.cards, hand.value); },
      [](char* out, const bcm_rows::Hand<7>& hand) {
        // The first permutation row whose cards reach the hand's value gives the best five, which
        // are then sorted into display order.
        Five best = five_from_permutation(Seven{hand.cards},
                                          SEVEN_FIVE_CARD_PERMUTATIONS[best_five_row(hand.cards, hand.value)]);
        sort_in_place(best);
        return write_row(out, hand.cards, best.cards, hand.value);
      });
  return file.commit();
}

}  // namespace quorbind
