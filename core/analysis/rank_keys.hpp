#pragma once
// Rank keys: the sum of a key per card's rank, by which the seven-card evaluator indexes the
// non-flush values of the multisets of at most seven ranks (no rank more than four times).

#include <array>
#include <cstdint>

namespace quorbind {

// The weight of each rank number: every multiset has a distinct sum, and the largest sum (four
// aces and three kings) stays below 2^25. Found by a greedy search, each weight the smallest that
// keeps all sums distinct.
//
// Sharing a sum is never safe, even between multisets of equal best value: if two multisets
// share one, so do the two sets their differing ranks make with any same cards added, and some
// such pair is two different five-card hands (or five cards and four, whose value is 0). So the
// sums cannot index the values directly in a table that fits the cache: weight searches found no
// 13 weights whose sums stay distinct modulo 2^22 (the 2^19 and 2^20 searches placed at most 9
// ranks), and no multiplier tried for a multiply-shift hash kept the sums apart in 2^22 slots.
inline constexpr std::array<std::uint32_t, 13> kRankWeights = {1,     5,      24,     112,    521,     2247,   9244,
                                                               30823, 103066, 250154, 667453, 1526359, 3453520};

// A rank's key holds its weight in two fields that add without carrying into each other: the
// weight's high part (weight >> kRankLowBits) in bits 0..13 and its low part in bits 14..27. The
// two sums give back the sum of the weights, so every multiset still has a key of its own. The
// evaluator reads a key's row from bits 14 and up (the low parts spread the keys evenly over
// the rows) and its column from the bits below, so a slot costs one shift and one addition.
inline constexpr unsigned kRankLowBits = 11;
inline constexpr unsigned kRankColumnBits = 14;
inline constexpr std::array<std::uint32_t, 13> kRankKeys = [] {
  std::array<std::uint32_t, 13> keys{};
  for (std::size_t rank = 0; rank < keys.size(); ++rank)
    keys[rank] = (kRankWeights[rank] >> kRankLowBits) |
                 ((kRankWeights[rank] & ((std::uint32_t{1} << kRankLowBits) - 1)) << kRankColumnBits);
  return keys;
}();

// Seven cards keep both fields below 2^14 (four aces and three kings give the largest high part).
static_assert(7 * ((std::uint32_t{1} << kRankLowBits) - 1) < (std::uint32_t{1} << kRankColumnBits));
static_assert(((4 * kRankWeights[12] + 3 * kRankWeights[11]) >> kRankLowBits) < (std::uint32_t{1} << kRankColumnBits));

// How many such multisets there are.
inline constexpr std::uint32_t kRankMultisets = 76155;

}  // namespace quorbind
