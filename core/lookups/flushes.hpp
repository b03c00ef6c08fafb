#pragma once
// FLUSHES: for five suited cards, indexed by their 13-bit rank mask, the straight flush (1..10)
// or flush (323..1599) value; 0 where the index is not five distinct ranks.

#include <array>
#include <cstdint>

#include "lookups/ranking_rule.hpp"

namespace quorbind::lookups {

inline constexpr std::array<std::uint16_t, ranking_rule::kFiveRankMasks> FLUSHES =
    ranking_rule::five_rank_values().suited;

}  // namespace quorbind::lookups
