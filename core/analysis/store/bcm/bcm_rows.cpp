#include "analysis/store/bcm/bcm_rows.hpp"

#include "analysis/hand_category.hpp"
#include "lookups/ranking_rule.hpp"

namespace quorbind::bcm_rows {
namespace {

// The prime product of the five ranks of the hand of each value 1 .. 7462.
constexpr auto kRankProductOfValue = [] {
  namespace rule = lookups::ranking_rule;
  std::array<std::uint32_t, 7463> products{};
  const rule::FiveRankValues five_ranks = rule::five_rank_values();
  for (unsigned mask = 0; mask < rule::kFiveRankMasks; ++mask) {
    if (five_ranks.suited[mask] == 0) continue;
    products[five_ranks.suited[mask]] = rule::product_of(mask);
    products[five_ranks.offsuit[mask]] = rule::product_of(mask);
  }
  for (const rule::RepeatedRankHand& hand : rule::kRepeatedRankHandsByProduct)
    products[hand.value] = static_cast<std::uint32_t>(hand.product);
  return products;
}();

}  // namespace

// A subset reaches the best value exactly when it holds the same ranks (prime product) and, for a
// flush value, one suit: a suited subset with the ranks of a best straight or high card would be
// a better flush, so none exists.
std::size_t best_five_row(const std::array<Card, 7>& cards, std::uint16_t value) {
  const std::uint32_t target = kRankProductOfValue[value];
  HandCategory category = hand_category_from_value(value);
  const bool flush = category == HandCategory::StraightFlush || category == HandCategory::Flush;
  std::array<std::uint32_t, 7> primes{};
  for (std::size_t i = 0; i < 7; ++i) primes[i] = cards[i].rank_prime();
  for (std::size_t row = 0; row + 1 < SEVEN_FIVE_CARD_PERMUTATIONS.size(); ++row) {
    const FivePositions& at = SEVEN_FIVE_CARD_PERMUTATIONS[row];
    if (primes[at[0]] * primes[at[1]] * primes[at[2]] * primes[at[3]] * primes[at[4]] != target) continue;
    if (!flush || (cards[at[0]].word & cards[at[1]].word & cards[at[2]].word & cards[at[3]].word & cards[at[4]].word &
                   Card::kSuitBits) != 0)
      return row;
  }
  return SEVEN_FIVE_CARD_PERMUTATIONS.size() - 1;
}

}  // namespace quorbind::bcm_rows
