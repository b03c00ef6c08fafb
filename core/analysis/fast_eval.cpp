#include "analysis/fast_eval.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "lookups/flushes.hpp"
#include "lookups/products.hpp"
#include "lookups/unique5.hpp"
#include "lookups/values.hpp"
#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

// Best straight flush or flush of each set of five to seven suited ranks: five ranks are read
// from the published table, a larger set is the best of the sets one rank smaller.
constexpr std::array<std::uint16_t, 8192> kFlushValues = [] {
  std::array<std::uint16_t, 8192> values{};
  for (unsigned mask = 0; mask < values.size(); ++mask) {
    const int ranks = bit_count(mask);
    if (ranks == 5) values[mask] = lookups::FLUSHES[mask];
    if (ranks < 6 || ranks > 7) continue;
    std::uint16_t best = 0;
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
      std::uint16_t value = values[mask & ~(rest & -rest)];
      if (best == 0 || value < best) best = value;
    }
    values[mask] = best;
  }
  return values;
}();

// One rank multiset while the table is filled: its rank key, the ranks it holds, and its highest
// rank with that rank's count (multisets grow by ranks at or above it, so each is built once).
struct Multiset {
  std::uint32_t key;
  std::uint32_t prime_product;
  std::uint16_t ranks;
  std::uint8_t top_rank;
  std::uint8_t top_count;
};

// The value of five ranks that are not all of one suit: straight or high card for five distinct
// ranks, otherwise the hand of their prime product.
std::uint16_t offsuit_five_value(const Multiset& five) {
  if (bit_count(five.ranks) == 5) return lookups::UNIQUE5[five.ranks];
  const auto& products = lookups::products::PRODUCTS;
  const auto product = static_cast<std::int32_t>(five.prime_product);
  auto found = std::lower_bound(products.begin(), products.end(), product);
  ensure(found != products.end() && *found == product, "rank multiset without a product entry");
  return lookups::VALUES[static_cast<std::size_t>(found - products.begin())];
}

}  // namespace

FastEvaluator::FastEvaluator() : row_offsets_(kRankRowOffsets), flush_values_(kFlushValues) {
  // The multisets by size, each size built from the one below. Without a flush the best five of
  // n > 5 ranks is the best of the multisets one card smaller, so each value reads the size below.
  // Every rank key must have a slot of its own, or a value would be overwritten.
  std::vector<bool> taken(kRankSlots);
  std::vector<Multiset> smaller{{0, 1, 0, 0, 0}};
  std::vector<Multiset> larger;
  for (int size = 0; size <= 7; ++size) {
    for (const Multiset& set : smaller) {
      const std::uint32_t slot = slot_of(set.key);
      ensure(slot < kRankSlots && !taken[slot], "two rank multisets share a slot");
      taken[slot] = true;
      if (size == 5) {
        rank_values_[slot] = offsuit_five_value(set);
      } else if (size > 5) {
        std::uint16_t best = 0;
        for (unsigned ranks = set.ranks; ranks != 0; ranks &= ranks - 1) {
          const auto rank = static_cast<unsigned>(std::countr_zero(ranks));
          const std::uint16_t value = rank_values_[slot_of(set.key - kRankKeys[rank])];
          if (best == 0 || value < best) best = value;
        }
        rank_values_[slot] = best;
      }
      if (size == 7) continue;
      for (unsigned rank = set.top_rank; rank < 13; ++rank) {
        const bool same = rank == set.top_rank && set.ranks != 0;
        if (same && set.top_count == 4) continue;
        larger.push_back(Multiset{set.key + kRankKeys[rank], set.prime_product * rank_prime(rank_from_number(rank)),
                                  static_cast<std::uint16_t>(set.ranks | (1u << rank)), static_cast<std::uint8_t>(rank),
                                  static_cast<std::uint8_t>(same ? set.top_count + 1 : 1)});
      }
    }
    smaller.swap(larger);
    larger.clear();
  }
}

}  // namespace quorbind
