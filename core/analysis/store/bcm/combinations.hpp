#pragma once
// The k-element combinations of n positions in lexicographic order, the last position changing
// fastest: (0,1,2,3,4), (0,1,2,3,5), ... One position array is updated in place; nothing is held.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorbind {

// The number of k-element combinations of n positions.
constexpr std::uint64_t combination_count(std::size_t n, std::size_t k) {
  if (k > n) return 0;
  std::uint64_t count = 1;
  for (std::size_t i = 0; i < k; ++i) count = count * (n - i) / (i + 1);
  return count;
}

// The combination at lexicographic position `index` (below combination_count(n, K)).
template <std::size_t K>
constexpr std::array<std::uint8_t, K> combination_at(std::size_t n, std::uint64_t index) {
  std::array<std::uint8_t, K> positions{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < K; ++i) {
    // Skip the combinations whose position i is below the one sought.
    while (true) {
      const std::uint64_t starting_here = combination_count(n - next - 1, K - i - 1);
      if (index < starting_here) break;
      index -= starting_here;
      ++next;
    }
    positions[i] = static_cast<std::uint8_t>(next++);
  }
  return positions;
}

// Calls visit(positions, changed) for every combination from `positions` on, in order, until
// visit returns false; `changed` is the first index whose position differs from the combination
// before (0 for the first). Returns false when stopped early.
template <std::size_t K, class Visit>
bool for_each_combination_from(std::size_t n, std::array<std::uint8_t, K> positions, Visit&& visit) {
  std::size_t changed = 0;
  while (true) {
    if (!visit(static_cast<const std::array<std::uint8_t, K>&>(positions), changed)) return false;
    // The rightmost position that can still move up; everything after it restarts just above it.
    std::size_t i = K;
    while (i > 0 && positions[i - 1] == n - K + i - 1) --i;
    if (i == 0) return true;
    changed = i - 1;
    ++positions[changed];
    for (std::size_t j = i; j < K; ++j) positions[j] = static_cast<std::uint8_t>(positions[j - 1] + 1);
  }
}

// Calls visit(positions) for every combination in order until visit returns false. Returns
// false when stopped early.
template <std::size_t K, class Visit>
bool for_each_combination(std::size_t n, Visit&& visit) {
  if (n < K) return true;
  return for_each_combination_from<K>(
      n, combination_at<K>(n, 0),
      [&](const std::array<std::uint8_t, K>& positions, std::size_t) { return visit(positions); });
}

}  // namespace quorbind
