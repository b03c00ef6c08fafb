#pragma once
// HandRank: a hand's strength value with its class and category. On the high scale the value runs
// from 1 (royal flush) to 7462 (seven-high); on the lowball scale from 1 to 6175 with class and
// category Lowball; 0 with None and Invalid means no valid hand. Lower values are stronger.

#include <cstdint>
#include <string>

#include "analysis/hand_category.hpp"
#include "analysis/hand_rank_class.hpp"

namespace quorbind {

struct HandRank {
  std::uint16_t value = 0;
  HandRankClass hand_class = HandRankClass::None;
  HandCategory category = HandCategory::Invalid;

  // The rank of a value on the high scale; 0 and every value above 7462 give (0, None, Invalid).
  static constexpr HandRank from_value(std::uint16_t value) {
    HandCategory category = hand_category_from_value(value);
    HandRankClass hand_class = hand_rank_class_from_value(value);
    if (hand_class == HandRankClass::None || category == HandCategory::Invalid) return HandRank{};
    return HandRank{value, hand_class, category};
  }

  constexpr bool is_invalid() const { return category == HandCategory::Invalid || hand_class == HandRankClass::None; }

  // "{value}: {class name}", such as "1: RoyalFlush" or "0: None".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const HandRank&, const HandRank&) = default;
};

}  // namespace quorbind
