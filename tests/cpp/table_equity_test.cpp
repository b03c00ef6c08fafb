// The contribution layers of a hand: consolidating them (sorted from the largest amount down,
// dead money first among equal amounts, live layers of equal amounts merged, dead money never
// merged) and taking a pot off them level by level.

#include "casino/table_equity.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <random>
#include <vector>

#include "check.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

constexpr Seatbit kDead{};
// Chips too large to share one word with a seat set.
constexpr std::uint64_t kHuge = std::uint64_t{1} << 48;

Seatbit seats(std::initializer_list<std::size_t> numbers) {
  Seatbit set{};
  for (std::size_t n : numbers) set = set | Seatbit::of(n);
  return set;
}

TableEquity layers_of(const std::vector<SeatEquity>& list) {
  TableEquity layers;
  for (const SeatEquity& layer : list) layers.push_back(layer);
  return layers;
}

void check_layers(const TableEquity& got, const std::vector<SeatEquity>& want, int line) {
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < want.size(); ++i) same = got[i] == want[i];
  check(same, "layers", line);
  if (same) return;
  for (const SeatEquity& layer : got)
    std::printf("  got {%llu, %s}\n", static_cast<unsigned long long>(layer.chips), layer.seats.to_string().c_str());
}

void test_consolidate() {
  struct Case {
    const char* name;
    std::vector<SeatEquity> layers;
    std::vector<SeatEquity> consolidated;
  };
  const Case cases[] = {
      {"no layer", {}, {}},
      {"one layer", {{50, kDead}}, {{50, kDead}}},
      {"largest amount first",
       {{100, seats({1})}, {500, seats({3})}, {300, seats({2})}},
       {{500, seats({3})}, {300, seats({2})}, {100, seats({1})}}},
      {"live layers of equal amounts merge, dead money never does",
       {{200, seats({0})}, {50, kDead}, {200, seats({2})}, {50, kDead}, {200, seats({5})}},
       {{200, seats({0, 2, 5})}, {50, kDead}, {50, kDead}}},
      {"dead money first among equal amounts, then the smaller seat set",
       {{100, seats({4})}, {100, kDead}, {300, seats({1})}, {100, kDead}},
       {{300, seats({1})}, {100, kDead}, {100, kDead}, {100, seats({4})}}},
      {"amounts from 2^48 chips up",
       {{kHuge, seats({4})}, {kHuge, kDead}, {kHuge + 1, seats({1})}, {5, seats({0})}, {kHuge, seats({2})}},
       {{kHuge + 1, seats({1})}, {kHuge, kDead}, {kHuge, seats({2, 4})}, {5, seats({0})}}},
      {"every seat of a table in reverse order",
       {{1, seats({15})},
        {2, seats({14})},
        {3, seats({13})},
        {4, seats({12})},
        {5, seats({11})},
        {6, seats({10})},
        {7, seats({9})},
        {8, seats({8})},
        {9, seats({7})},
        {10, seats({6})},
        {11, seats({5})},
        {12, seats({4})},
        {13, seats({3})},
        {14, seats({2})},
        {15, seats({1})},
        {16, seats({0})}},
       {{16, seats({0})},
        {15, seats({1})},
        {14, seats({2})},
        {13, seats({3})},
        {12, seats({4})},
        {11, seats({5})},
        {10, seats({6})},
        {9, seats({7})},
        {8, seats({8})},
        {7, seats({9})},
        {6, seats({10})},
        {5, seats({11})},
        {4, seats({12})},
        {3, seats({13})},
        {2, seats({14})},
        {1, seats({15})}}},
  };
  for (const Case& c : cases) {
    std::printf("consolidate: %s\n", c.name);
    TableEquity layers = layers_of(c.layers);
    layers.consolidate();
    check_layers(layers, c.consolidated, __LINE__);
  }
}

// The layers as a plain stable sort by the SeatEquity order and a merge of equal live amounts.
std::vector<SeatEquity> plainly_consolidated(std::vector<SeatEquity> layers) {
  std::stable_sort(layers.begin(), layers.end());
  std::vector<SeatEquity> merged;
  for (const SeatEquity& layer : layers) {
    if (!merged.empty() && !layer.is_dead_money() && !merged.back().is_dead_money() &&
        merged.back().chips == layer.chips) {
      merged.back().seats = merged.back().seats | layer.seats;
    } else {
      merged.push_back(layer);
    }
  }
  return merged;
}

// Random hands of every size: one layer per seat that put chips in, live or dead, with amounts
// drawn from a few so that ties are common, sometimes from 2^48 up.
void test_consolidate_random_hands() {
  std::mt19937_64 rng(0x1A7E5);
  for (int trial = 0; trial < 20000; ++trial) {
    std::size_t n = 2 + rng() % 15;
    std::uint64_t base = rng() % 8 == 0 ? kHuge : 0;
    std::vector<SeatEquity> layers;
    for (std::size_t seat = 0; seat < n; ++seat) {
      Seatbit who = rng() % 3 == 0 ? kDead : Seatbit::of(seat);
      layers.push_back(SeatEquity{base + 1 + rng() % 4 * 100, who});
    }
    std::shuffle(layers.begin(), layers.end(), rng);
    TableEquity consolidated = layers_of(layers);
    consolidated.consolidate();
    check_layers(consolidated, plainly_consolidated(layers), __LINE__);
  }
}

void test_winnings() {
  // Seat 1 all in for 100, seat 2 for 300, seat 3 puts in 500: each pot takes every layer up to
  // the level of the first layer holding the seat, and the layers above it stay, less the level.
  TableEquity layers = layers_of({{100, seats({1})}, {300, seats({2})}, {500, seats({3})}});
  layers.consolidate();
  CHECK(layers.winnings(seats({1})) == std::optional<std::uint64_t>{300});
  check_layers(layers, {{400, seats({3})}, {200, seats({2})}}, __LINE__);
  CHECK(layers.winnings(seats({2})) == std::optional<std::uint64_t>{400});
  check_layers(layers, {{200, seats({3})}}, __LINE__);
  CHECK(!layers.winnings(seats({1})).has_value());
  check_layers(layers, {{200, seats({3})}}, __LINE__);
  CHECK(layers.winnings(seats({3})) == std::optional<std::uint64_t>{200});
  CHECK(layers.empty());

  // Two players in for 200 each and a folded 50: dead money counts once, up to the level.
  TableEquity shared = layers_of({{200, seats({0})}, {50, kDead}, {200, seats({1})}});
  shared.consolidate();
  CHECK(shared.winnings(seats({1})) == std::optional<std::uint64_t>{450});
  CHECK(shared.empty());

  // Dead money above the level stays, less the level, for a later pot.
  TableEquity over = layers_of({{100, seats({0})}, {250, kDead}, {300, seats({2})}});
  over.consolidate();
  CHECK(over.winnings(seats({0})) == std::optional<std::uint64_t>{300});
  check_layers(over, {{200, seats({2})}, {150, kDead}}, __LINE__);
  CHECK(over.has_live_layer() && over[0].seats.contains(2) && !over[0].seats.contains(0) && !over[1].seats.contains(0));
  CHECK(over.winnings(seats({2})) == std::optional<std::uint64_t>{350});
  CHECK(over.empty() && !over.has_live_layer());
}

}  // namespace

int main() {
  test_consolidate();
  test_consolidate_random_hands();
  test_winnings();
  return finish();
}
