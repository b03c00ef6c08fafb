#include "games/razz/california.hpp"

#include <algorithm>

#include "arrays/hand_ranker.hpp"
#include "lookups/products.hpp"
#include "lookups/ranking_rule.hpp"
#include "lookups/values.hpp"

namespace quorbind {
namespace {

// A paired hand's lowball rank, from its high value. The paired categories keep their high order
// (one pair best, four of a kind worst), but inside each the order turns round: the ace plays
// high, so the pair of aces is the weakest pair, and lower pairs and kickers are better. So each
// category's high values map onto its lowball block in reverse.
constexpr std::uint16_t paired_lowball_rank(std::uint16_t high) {
  namespace rule = lookups::ranking_rule;
  struct Block {
    std::uint16_t high_first, high_last, low_first;
  };
  constexpr Block kBlocks[] = {
      {rule::kPairFirst, rule::kHighCardFirst - 1, 1288},         {rule::kTwoPairFirst, rule::kPairFirst - 1, 4148},
      {rule::kThreeOfAKindFirst, rule::kTwoPairFirst - 1, 5006},  {rule::kFullHouseFirst, rule::kFlushFirst - 1, 5864},
      {rule::kFourOfAKindFirst, rule::kFullHouseFirst - 1, 6020},
  };
  for (const Block& block : kBlocks)
    if (high >= block.high_first && high <= block.high_last)
      return static_cast<std::uint16_t>(block.low_first + (block.high_last - high));
  return 0;
}

// The lowball rank of every hand with a repeated rank, at its product's position in PRODUCTS.
constexpr auto kPairedRanks = [] {
  std::array<std::uint16_t, lookups::ranking_rule::kRepeatedRankHands> ranks{};
  for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = paired_lowball_rank(lookups::VALUES[i]);
  return ranks;
}();

std::uint16_t paired_rank_of_product(std::uint32_t product) {
  const auto& products = lookups::products::PRODUCTS;
  auto found = std::lower_bound(products.begin(), products.end(), product, [](std::int32_t entry, std::uint32_t p) {
    return static_cast<std::uint32_t>(entry) < p;
  });
  if (found == products.end() || static_cast<std::uint32_t>(*found) != product) return 0;
  return kPairedRanks[static_cast<std::size_t>(found - products.begin())];
}

}  // namespace

CaliforniaHandRank CaliforniaHandRank::from(const Five& five) {
  std::uint16_t mask = 0;
  std::uint32_t product = 1;
  for (Card card : five) {
    Rank rank = card.rank();
    if (rank != Rank::BLANK) mask |= static_cast<std::uint16_t>(1u << rank_number(rank));
    product *= card.rank_prime();
  }
  if (std::uint16_t distinct = get_hand_rank_from_rank_bit_flags(mask); distinct != 0) return {distinct};
  return {paired_rank_of_product(product)};
}

Eval lowball_rank_and_hand(const Seven& seven) {
  Five kept{};
  std::uint16_t kept_rank = 0;
  for (const FivePositions& row : SEVEN_FIVE_CARD_PERMUTATIONS) {
    Five candidate = five_from_permutation(seven, row);
    std::uint16_t rank = CaliforniaHandRank::from(candidate).value;
    if (kept_rank == 0 || (rank != 0 && rank < kept_rank)) {
      kept = candidate;
      kept_rank = rank;
    }
  }
  if (kept_rank == 0) return Eval{};
  sort_in_place(kept);
  return Eval{kept, HandRank{kept_rank, HandRankClass::Lowball, HandCategory::Lowball}};
}

}  // namespace quorbind
