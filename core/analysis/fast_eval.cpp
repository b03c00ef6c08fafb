#include "analysis/fast_eval.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "lookups/flushes.hpp"
#include "lookups/products.hpp"
#include "lookups/unique5.hpp"
#include "lookups/values.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

constexpr std::array<std::uint32_t, 13> kPowersOfFive = [] {
  std::array<std::uint32_t, 13> powers{};
  std::uint32_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

// One multiset of at most seven ranks, no rank more than four times.
struct RankMultiset {
  std::array<std::uint8_t, 13> counts{};
  int size = 0;
  std::uint32_t key = 0;
};

void collect_multisets(int rank, RankMultiset current, std::vector<RankMultiset>& out) {
  if (rank == 13) {
    out.push_back(current);
    return;
  }
  for (int count = 0; count <= 4 && current.size + count <= 7; ++count) {
    RankMultiset next = current;
    next.counts[rank] = static_cast<std::uint8_t>(count);
    next.size += count;
    next.key += static_cast<std::uint32_t>(count) * kPowersOfFive[rank];
    collect_multisets(rank + 1, next, out);
  }
}

// The value of five ranks that are not all of one suit: straight or high card for five distinct
// ranks, otherwise the hand of their prime product.
std::uint16_t offsuit_five_value(const RankMultiset& five) {
  unsigned mask = 0;
  std::int32_t product = 1;
  for (unsigned rank = 0; rank < 13; ++rank) {
    if (five.counts[rank] == 0) continue;
    mask |= 1u << rank;
    for (int i = 0; i < five.counts[rank]; ++i)
      product *= static_cast<std::int32_t>(rank_prime(rank_from_number(rank)));
  }
  if (std::popcount(mask) == 5) return lookups::UNIQUE5[mask];
  const auto& products = lookups::products::PRODUCTS;
  auto found = std::lower_bound(products.begin(), products.end(), product);
  ensure(found != products.end() && *found == product, "rank multiset without a product entry");
  return lookups::VALUES[static_cast<std::size_t>(found - products.begin())];
}

}  // namespace

FastEvaluator::FastEvaluator() {
  // Flushes: the best five of the suit's ranks.
  for (unsigned mask = 0; mask < flush_values_.size(); ++mask) {
    if (std::popcount(mask) < 5 || std::popcount(mask) > 7) continue;
    std::uint16_t best = 0;
    for (unsigned sub = mask; sub != 0; sub = (sub - 1) & mask) {
      if (std::popcount(sub) != 5) continue;
      std::uint16_t value = lookups::FLUSHES[sub];
      if (best == 0 || value < best) best = value;
    }
    flush_values_[mask] = best;
  }

  std::vector<RankMultiset> sets;
  collect_multisets(0, RankMultiset{}, sets);

  // Hash and displace: rows with more keys first, each at the smallest displacement that puts all
  // its columns on free slots.
  constexpr std::uint32_t kColumnMask = (1u << kColumnBits) - 1;
  std::vector<std::vector<std::uint32_t>> columns_by_row(displacements_.size());
  for (const auto& set : sets) columns_by_row[row_of(set.key)].push_back(row_and_column_of(set.key) & kColumnMask);
  std::vector<std::uint32_t> rows(displacements_.size());
  for (std::uint32_t row = 0; row < rows.size(); ++row) rows[row] = row;
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
    return columns_by_row[a].size() > columns_by_row[b].size();
  });
  std::vector<bool> used(rank_values_.size());
  for (std::uint32_t row : rows) {
    const auto& columns = columns_by_row[row];
    std::uint32_t displacement = 0;
    while (std::any_of(columns.begin(), columns.end(), [&](std::uint32_t c) { return used[c + displacement]; })) {
      ++displacement;
      ensure(displacement < kMaxDisplacement, "rank keys do not fit the value table");
    }
    for (std::uint32_t column : columns) {
      ensure(!used[column + displacement], "two rank keys share a slot");
      used[column + displacement] = true;
    }
    displacements_[row] = displacement - (row << kColumnBits);
  }

  // Without a flush the best five of n > 5 ranks is the best of the n multisets one card
  // smaller, so the values are filled by size, each reading the size below.
  std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.size < b.size; });
  for (const auto& set : sets) {
    if (set.size < 5) continue;
    std::uint16_t best = 0;
    if (set.size == 5) {
      best = offsuit_five_value(set);
    } else {
      for (unsigned rank = 0; rank < 13; ++rank) {
        if (set.counts[rank] == 0) continue;
        std::uint16_t value = rank_values_[slot_of(set.key - kPowersOfFive[rank])];
        if (best == 0 || value < best) best = value;
      }
    }
    rank_values_[slot_of(set.key)] = best;
  }
}

}  // namespace quorbind
