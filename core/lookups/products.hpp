#pragma once
// PRODUCTS: the prime products of the five ranks of every hand with a repeated rank, strictly
// ascending, from 48 (four deuces and a trey) to 104553157 (four aces and a king). The position
// of a product indexes VALUES.

#include <array>
#include <cstdint>

#include "lookups/ranking_rule.hpp"

namespace quorbind::lookups::products {

inline constexpr std::array<std::int32_t, ranking_rule::kRepeatedRankHands> PRODUCTS = [] {
  std::array<std::int32_t, ranking_rule::kRepeatedRankHands> products{};
  const auto& hands = ranking_rule::kRepeatedRankHandsByProduct;
  for (std::size_t i = 0; i < hands.size(); ++i) products[i] = hands[i].product;
  return products;
}();

}  // namespace quorbind::lookups::products
