/*
 * Builds five- and seven-card card-map entries as card masks and writes the whole map as CSV. The
 * masks and the value are written in decimal. The flow matches the text version: from_cards checks
 * and ranks a Five or Seven. generate_csv streams every combination through
 * bcm_rows::write_all_rows into a CsvFile, then commits it.
 */
#include "analysis/store/bcm/seven_five_bcm.hpp"

#include "analysis/store/bcm/bcm_rows.hpp"
#include "arrays/five.hpp"
#include "arrays/hand_ranker.hpp"
#include "arrays/seven.hpp"

namespace quorbind {
namespace {

Bard mask_of(std::span<const Card> cards) {
  Bard mask;
  // OR of each card's single-card mask, so a repeated card adds no bit.
  for (Card card : cards) mask |= Bard::from(card);
  return mask;
}

// "bc,best,rank\n" with the masks and the value in decimal.
char* write_row(char* out, Bard bc, Bard best, std::uint16_t rank) {
  out = write_decimal(out, bc.bits);
  *out++ = ',';
  out = write_decimal(out, best.bits);
  *out++ = ',';
  out = write_decimal(out, rank);
  *out++ = '\n';
  return out;
}

// Each mask is a 64-bit value of up to 20 decimal digits, the rank up to five digits, plus two
// commas and a newline: 48 bytes.
constexpr std::size_t kLongestRow = 20 + 1 + 20 + 1 + 5 + 1;

}  // namespace

Result<SevenFiveBCM> SevenFiveBCM::from_cards(std::span<const Card> cards) {
  Cards set = Cards::from(cards);
  if (cards.size() == 5) {
    Result<Five> five = Five::try_from(set);
    if (!five) return five.error();
    Bard mask = mask_of(five->cards);
    // A five-card hand is its own best five, so both masks are the same.
    return SevenFiveBCM{mask, mask, hand_rank_value(*five)};
  }
  if (cards.size() == 7) {
    Result<Seven> seven = Seven::try_from(set);
    if (!seven) return seven.error();
    Eval best = hand_rank_and_hand(*seven);
    return SevenFiveBCM{mask_of(seven->cards), mask_of(best.hand.cards), best.hand_rank.value};
  }
  return QVError::InvalidCardCount;
}

std::optional<CsvError> SevenFiveBCM::generate_csv(const std::string& path, std::span<const Card> deck) {
  CsvFile file(path);
  if (!file.ok()) return file.error();
  file.write("bc,best,rank\n");
  bcm_rows::write_all_rows(
      file, deck, kLongestRow,
      [](char* out, const bcm_rows::Hand<5>& hand) { return write_row(out, hand.mask, hand.mask, hand.value); },
      [](char* out, const bcm_rows::Hand<7>& hand) {
        const FivePositions& row = SEVEN_FIVE_CARD_PERMUTATIONS[best_five_row(hand.cards, hand.value)];
        Bard best;
        // The best mask is the OR of the per-position masks named by the winning row, so no Five
        // is built per row.
        for (std::size_t position : row) best |= hand.masks[position];
        return write_row(out, hand.mask, best, hand.value);
      });
  return file.commit();
}

}  // namespace quorbind
