#pragma once
// VALUES: the value (11..6185) of the hand whose prime product sits at the same position of
// PRODUCTS; the first entry, 166, is four deuces with a trey.

#include <array>
#include <cstdint>

#include "lookups/ranking_rule.hpp"

namespace quorbind::lookups {

inline constexpr std::array<std::uint16_t, ranking_rule::kRepeatedRankHands> VALUES = [] {
  std::array<std::uint16_t, ranking_rule::kRepeatedRankHands> values{};
  const auto& hands = ranking_rule::kRepeatedRankHandsByProduct;
  for (std::size_t i = 0; i < hands.size(); ++i) values[i] = hands[i].value;
  return values;
}();

}  // namespace quorbind::lookups
