#pragma once
// The k-element combinations of n positions in lexicographic order, the last position changing
// fastest: (0,1,2,3,4), (0,1,2,3,5), ... One position array is updated in place; nothing is held.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorbind {

// Calls visit(positions) for every combination in order until visit returns false. Returns
// false when stopped early.
template <std::size_t K, class Visit>
bool for_each_combination(std::size_t n, Visit&& visit) {
  if (n < K) return true;
  std::array<std::uint8_t, K> positions{};
  for (std::size_t i = 0; i < K; ++i) positions[i] = static_cast<std::uint8_t>(i);
  while (true) {
    if (!visit(static_cast<const std::array<std::uint8_t, K>&>(positions))) return false;
    // The rightmost position that can still move up; everything after it restarts just above it.
    std::size_t i = K;
    while (i > 0 && positions[i - 1] == n - K + i - 1) --i;
    if (i == 0) return true;
    ++positions[i - 1];
    for (std::size_t j = i; j < K; ++j) positions[j] = static_cast<std::uint8_t>(positions[j - 1] + 1);
  }
}

}  // namespace quorbind
