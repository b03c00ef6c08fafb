#pragma once
// The k-element combinations of n positions in lexicographic order: (0, 1, ..., k-1) first, each
// next choice advancing the rightmost position that can still advance. Allocation free.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>

namespace quorbind {

// C(n, k), or nothing when it does not fit 64 bits.
constexpr std::optional<std::uint64_t> combination_count(std::uint64_t n, std::uint64_t k) {
  if (k > n) return 0;
  k = std::min(k, n - k);
  std::uint64_t count = 1;
  for (std::uint64_t i = 1; i <= k; ++i) {
    // count is C(n-k+i-1, i-1); i divides count * (n-k+i), so split i over both factors.
    std::uint64_t g = std::gcd(count, i);
    std::uint64_t factor = (n - k + i) / (i / g);
    if (__builtin_mul_overflow(count / g, factor, &count)) return std::nullopt;
  }
  return count;
}

class Combinations {
 public:
  static constexpr std::size_t kMaxK = 64;

  // k > n gives no combination, k = 0 one empty combination; otherwise k must not exceed kMaxK.
  constexpr Combinations(std::size_t n, std::size_t k) : n_(n), k_(k > n ? 0 : k), done_(k > n) {
    for (std::size_t i = 0; i < k_; ++i) positions_[i] = i;
  }

  constexpr bool done() const { return done_; }
  constexpr std::span<const std::size_t> positions() const { return {positions_.data(), k_}; }

  constexpr void next() {
    std::size_t i = k_;
    while (i > 0 && positions_[i - 1] == n_ - k_ + i - 1) --i;
    if (i == 0) {
      done_ = true;
      return;
    }
    ++positions_[i - 1];
    for (std::size_t j = i; j < k_; ++j) positions_[j] = positions_[j - 1] + 1;
  }

 private:
  std::array<std::size_t, kMaxK> positions_{};
  std::size_t n_;
  std::size_t k_;
  bool done_;
};

}  // namespace quorbind
