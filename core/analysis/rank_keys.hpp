#pragma once
// Rank keys: the sum of a weight per card's rank, by which the seven-card evaluator indexes the
// non-flush values of the multisets of at most seven ranks (no rank more than four times).

#include <array>
#include <cstdint>

namespace quorbind {

// The weight of each rank number: every multiset has a distinct sum, and the largest sum (four
// aces and three kings) stays below 2^25. Found by a greedy search, each weight the smallest that
// keeps all sums distinct.
inline constexpr std::array<std::uint32_t, 13> kRankWeights = {1,     5,      24,     112,    521,     2247,   9244,
                                                               30823, 103066, 250154, 667453, 1526359, 3453520};

// How many such multisets there are, and the largest rank key among them.
inline constexpr std::uint32_t kRankMultisets = 76155;
inline constexpr std::uint32_t kLargestRankKey = 4 * kRankWeights[12] + 3 * kRankWeights[11];

}  // namespace quorbind
