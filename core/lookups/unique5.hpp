#pragma once
// UNIQUE5: for five distinct ranks not all of one suit, indexed by their 13-bit rank mask, the
// straight (1600..1609) or high-card (6186..7462) value; 0 where the index is not five ranks.

#include <array>
#include <cstdint>

#include "lookups/ranking_rule.hpp"

namespace quorbind::lookups {

inline constexpr std::array<std::uint16_t, ranking_rule::kFiveRankMasks> UNIQUE5 =
    ranking_rule::five_rank_values().offsuit;

}  // namespace quorbind::lookups
