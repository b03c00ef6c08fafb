#pragma once
// The ranking rule behind the evaluator's tables. The 7462 distinct five-card hands are numbered
// from 1 by category (straight flush, four of a kind, full house, flush, straight, three of a
// kind, two pair, one pair, high card) and, inside a category, strongest first: straights by
// their top card (the five-high wheel last), quads by quad rank then kicker, full houses by trips
// then pair, flushes and high cards by their ranks from the highest down, trips by trips rank
// then kickers, two pair by higher pair, lower pair, kicker, one pair by pair rank then kickers.
//
// Ranks here are rank numbers, deuce 0 .. ace 12; a set of ranks is a 13-bit mask.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "card/rank.hpp"

namespace quorbind::lookups::ranking_rule {

inline constexpr std::uint16_t kStraightFlushFirst = 1;
inline constexpr std::uint16_t kFourOfAKindFirst = 11;
inline constexpr std::uint16_t kFullHouseFirst = 167;
inline constexpr std::uint16_t kFlushFirst = 323;
inline constexpr std::uint16_t kStraightFirst = 1600;
inline constexpr std::uint16_t kThreeOfAKindFirst = 1610;
inline constexpr std::uint16_t kTwoPairFirst = 2468;
inline constexpr std::uint16_t kPairFirst = 3326;
inline constexpr std::uint16_t kHighCardFirst = 6186;

// Number of hands with at least one repeated rank: 156 quads + 156 full houses + 858 trips +
// 858 two pair + 2860 one pair.
inline constexpr std::size_t kRepeatedRankHands = 4888;

// Masks of five distinct ranks are at most ace-king-queen-jack-ten.
inline constexpr std::size_t kFiveRankMasks = 0x1F00 + 1;

inline constexpr std::uint16_t kWheel = 0x100F;

constexpr std::uint32_t prime(unsigned rank) { return rank_prime(rank_from_number(rank)); }

// 0 for the ace-high straight down to 9 for the wheel; -1 when the mask is no straight.
constexpr int straight_index(unsigned mask) {
  if (mask == kWheel) return 9;
  for (int top = 12; top >= 4; --top)
    if (mask == (0x1Fu << (top - 4))) return 12 - top;
  return -1;
}

// Calls visit(mask) for every mask of `count` ranks below rank `below` that avoids the `excluded`
// ranks, from the strongest down (descending numeric order of the masks, which compares from the
// highest rank).
template <class Visit>
constexpr void for_each_rank_set(int count, unsigned excluded, Visit&& visit, int below = 13, unsigned chosen = 0) {
  if (count == 0) {
    visit(chosen);
    return;
  }
  for (int rank = below - 1; rank >= count - 1; --rank)
    if ((excluded & (1u << rank)) == 0) for_each_rank_set(count - 1, excluded, visit, rank, chosen | (1u << rank));
}

constexpr std::uint32_t product_of(unsigned mask) {
  std::uint32_t product = 1;
  for (unsigned rank = 0; rank < 13; ++rank)
    if (mask & (1u << rank)) product *= prime(rank);
  return product;
}

// For five distinct ranks (index: the rank mask): the value as a flush (straight flush or flush)
// and the value without a flush (straight or high card); 0 for the other masks.
struct FiveRankValues {
  std::array<std::uint16_t, kFiveRankMasks> suited{};
  std::array<std::uint16_t, kFiveRankMasks> offsuit{};
};

constexpr FiveRankValues five_rank_values() {
  FiveRankValues values;
  std::uint16_t position = 0;
  for_each_rank_set(5, 0, [&](unsigned mask) {
    int straight = straight_index(mask);
    if (straight >= 0) {
      values.suited[mask] = static_cast<std::uint16_t>(kStraightFlushFirst + straight);
      values.offsuit[mask] = static_cast<std::uint16_t>(kStraightFirst + straight);
    } else {
      values.suited[mask] = static_cast<std::uint16_t>(kFlushFirst + position);
      values.offsuit[mask] = static_cast<std::uint16_t>(kHighCardFirst + position);
      ++position;
    }
  });
  return values;
}

struct RepeatedRankHand {
  std::int32_t product = 0;
  std::uint16_t value = 0;
};

// Every hand with a repeated rank as (prime product, value), in ascending product order.
constexpr std::array<RepeatedRankHand, kRepeatedRankHands> repeated_rank_hands() {
  std::array<RepeatedRankHand, kRepeatedRankHands> hands{};
  std::size_t n = 0;
  auto add = [&](std::uint32_t product, std::uint16_t value) {
    hands[n++] = RepeatedRankHand{static_cast<std::int32_t>(product), value};
  };
  auto power = [](unsigned rank, int times) {
    std::uint32_t p = 1;
    for (int i = 0; i < times; ++i) p *= prime(rank);
    return p;
  };
  std::uint16_t value = kFourOfAKindFirst;
  for (int quad = 12; quad >= 0; --quad)
    for_each_rank_set(1, 1u << quad, [&](unsigned kicker) { add(power(quad, 4) * product_of(kicker), value++); });
  for (int trips = 12; trips >= 0; --trips)
    for (int pair = 12; pair >= 0; --pair)
      if (pair != trips) add(power(trips, 3) * power(pair, 2), value++);
  value = kThreeOfAKindFirst;
  for (int trips = 12; trips >= 0; --trips)
    for_each_rank_set(2, 1u << trips, [&](unsigned kickers) { add(power(trips, 3) * product_of(kickers), value++); });
  for (int high = 12; high >= 0; --high)
    for (int low = high - 1; low >= 0; --low)
      for_each_rank_set(1, (1u << high) | (1u << low),
                        [&](unsigned kicker) { add(power(high, 2) * power(low, 2) * product_of(kicker), value++); });
  for (int pair = 12; pair >= 0; --pair)
    for_each_rank_set(3, 1u << pair, [&](unsigned kickers) { add(power(pair, 2) * product_of(kickers), value++); });
  std::sort(hands.begin(), hands.end(), [](RepeatedRankHand a, RepeatedRankHand b) { return a.product < b.product; });
  return hands;
}

inline constexpr std::array<RepeatedRankHand, kRepeatedRankHands> kRepeatedRankHandsByProduct = repeated_rank_hands();

}  // namespace quorbind::lookups::ranking_rule
