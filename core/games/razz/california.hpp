#pragma once
// California lowball, the Razz scale: five cards ranked for low from 1 (A-2-3-4-5) to 6175
// (four aces), 0 for no valid hand. Suits never count, so straights and flushes do not exist;
// the ace plays low in hands of five different ranks and high in paired hands.

#include <array>
#include <cstdint>

#include "analysis/eval.hpp"
#include "arrays/five.hpp"
#include "arrays/seven.hpp"

namespace quorbind {

namespace california_detail {
// Five different ranks compare from the lowest card up, the ace counting as 1: the rank is the
// position of the ascending pips among all 1287 ascending five-tuples of 1..13. Indexed by the
// 13-bit rank mask (deuce bit 0 .. ace bit 12); 0 for masks without exactly five bits.
inline constexpr std::array<std::uint16_t, 8192> kFiveRanks = [] {
  std::array<std::uint16_t, 8192> table{};
  auto bit = [](int pip) { return 1 << (pip == 1 ? 12 : pip - 2); };
  std::uint16_t rank = 0;
  for (int a = 1; a <= 9; ++a)
    for (int b = a + 1; b <= 10; ++b)
      for (int c = b + 1; c <= 11; ++c)
        for (int d = c + 1; d <= 12; ++d)
          for (int e = d + 1; e <= 13; ++e) table[bit(a) | bit(b) | bit(c) | bit(d) | bit(e)] = ++rank;
  return table;
}();
}  // namespace california_detail

struct CaliforniaHandRank {
  std::uint16_t value = 0;

  static constexpr std::uint16_t kBest = 1;
  static constexpr std::uint16_t kWorst = 6175;

  // The rank of five cards, read from their rank bits and primes only: a blank card, or any hand
  // that is not five ranks, gives 0; a repeated card counts as a pair.
  static CaliforniaHandRank from(const Five& five);

  // The rank of five different ranks given as a rank mask (deuce bit 0 .. ace bit 12); 0 for
  // any mask that does not hold exactly five of those bits.
  static constexpr std::uint16_t get_hand_rank_from_rank_bit_flags(std::uint16_t mask) {
    return mask < california_detail::kFiveRanks.size() ? california_detail::kFiveRanks[mask] : 0;
  }

  friend constexpr bool operator==(CaliforniaHandRank, CaliforniaHandRank) = default;
};

// The best lowball five of seven cards: the first of the 21 five-card subsets, in table order,
// with the smallest nonzero rank, in display order, with HandRank (rank, Lowball, Lowball);
// the invalid Eval when no subset has a rank.
Eval lowball_rank_and_hand(const Seven& seven);

}  // namespace quorbind
