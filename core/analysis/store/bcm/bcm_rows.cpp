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

// The two positions each row of SEVEN_FIVE_CARD_PERMUTATIONS leaves out.
constexpr auto kLeftOut = [] {
  std::array<std::array<std::size_t, 2>, 21> out{};
  for (std::size_t row = 0; row < out.size(); ++row) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < 7; ++p) {
      bool taken = false;
      for (std::size_t at : SEVEN_FIVE_CARD_PERMUTATIONS[row]) taken = taken || at == p;
      if (!taken) out[row][n++] = p;
    }
  }
  return out;
}();

}  // namespace

// A subset reaches the best value exactly when it holds the same ranks (prime product) and, for a
// flush value, one suit: a suited subset with the ranks of a best straight or high card would be
// a better flush, so none exists. The subset holds the best ranks exactly when the two cards it
// leaves out have the primes the best five do not use.
std::size_t best_five_row(const std::array<Card, 7>& cards, std::uint16_t value) {
  const std::uint32_t target = kRankProductOfValue[value];
  const HandCategory category = hand_category_from_value(value);
  const bool flush = category == HandCategory::StraightFlush || category == HandCategory::Flush;
  std::array<std::uint32_t, 7> primes{};
  std::uint64_t all = 1;
  for (std::size_t i = 0; i < 7; ++i) {
    primes[i] = cards[i].rank_prime();
    all *= primes[i];
  }
  const std::uint64_t left_out = target == 0 ? 0 : all / target;
  for (std::size_t row = 0; row + 1 < SEVEN_FIVE_CARD_PERMUTATIONS.size(); ++row) {
    const auto [p, q] = kLeftOut[row];
    if (std::uint64_t{primes[p]} * primes[q] != left_out) continue;
    const FivePositions& at = SEVEN_FIVE_CARD_PERMUTATIONS[row];
    if (!flush || (cards[at[0]].word & cards[at[1]].word & cards[at[2]].word & cards[at[3]].word & cards[at[4]].word &
                   Card::kSuitBits) != 0)
      return row;
  }
  return SEVEN_FIVE_CARD_PERMUTATIONS.size() - 1;
}

}  // namespace quorbind::bcm_rows
