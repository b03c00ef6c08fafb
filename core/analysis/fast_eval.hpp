#pragma once
// The fast path for the best five-card value of up to seven distinct cards, for the hot loops of
// analysis and equity. The result equals the best-of-N rule's value (the smallest nonzero
// five-card value of any five of the cards) without building any subset.
//
// A HandKey holds a card set in the form the evaluator reads: a rank-count key (the sum of
// 5^rank over the cards, so the counts are its base-5 digits), one 4-bit card counter per suit,
// and the 52-bit card mask. Keys of disjoint card sets add up to the key of their union, so a
// nested enumeration builds each level from the level above with two additions:
//
//   HandKey board = HandKey::of(flop0) + HandKey::of(flop1) + HandKey::of(flop2);
//   for (...) {
//     HandKey turn = board + HandKey::of_bit(t);
//     for (...) values[i] = fast_value(turn + hole_keys[i] + HandKey::of_bit(r));
//   }
//
// fast_value reads about 290 KB of tables built on first use (a few milliseconds) and read-only
// after, so it is safe from any thread; it allocates nothing.

#include <array>
#include <bit>
#include <cstdint>

#include "card/card.hpp"

namespace quorbind {

namespace hand_key_detail {
// Per mask bit: 5^rank number in the low word plus a one in the suit's 4-bit counter at bit
// 32 + 4 * suit slot.
inline constexpr std::array<std::uint64_t, 52> kCardCounts = [] {
  std::array<std::uint64_t, 52> counts{};
  for (unsigned bit = 0; bit < 52; ++bit) {
    std::uint64_t rank_power = 1;
    for (unsigned r = 0; r < bit % 13; ++r) rank_power *= 5;
    counts[bit] = rank_power + (std::uint64_t{1} << (32 + 4 * (bit / 13)));
  }
  return counts;
}();
}  // namespace hand_key_detail

class HandKey {
 public:
  constexpr HandKey() = default;

  // The key of one of the 52 card words. Callers check is_card_word for words of unknown origin.
  static constexpr HandKey of(Card card) {
    auto slot = static_cast<unsigned>(std::countr_zero((card.word >> 12) & 0xFu)) & 3u;
    return of_bit(card.rank_number() + 13u * slot);
  }
  // The key of the card of mask bit 0..51 (rank number + 13 * suit slot, clubs 0 .. spades 3).
  static constexpr HandKey of_bit(unsigned bit) {
    bit %= 52;
    return HandKey{hand_key_detail::kCardCounts[bit], std::uint64_t{1} << bit};
  }
  // The key of the cards of mask bits 0..51; higher bits are ignored.
  static constexpr HandKey of_mask(std::uint64_t mask) {
    HandKey key;
    for (mask &= kAllCards; mask != 0; mask &= mask - 1) key += of_bit(static_cast<unsigned>(std::countr_zero(mask)));
    return key;
  }

  // The key of both card sets; they must not share a card.
  constexpr HandKey operator+(HandKey other) const { return HandKey{counts_ + other.counts_, mask_ | other.mask_}; }
  constexpr HandKey& operator+=(HandKey other) { return *this = *this + other; }

  constexpr std::uint64_t mask() const { return mask_; }
  constexpr int size() const { return std::popcount(mask_); }
  // Sum of 5^rank number over the cards.
  constexpr std::uint32_t rank_key() const { return static_cast<std::uint32_t>(counts_); }
  // The suits' card counts, 4 bits each, clubs in bits 0-3 .. spades in bits 12-15.
  constexpr std::uint32_t suit_counts() const { return static_cast<std::uint32_t>(counts_ >> 32); }

  friend constexpr bool operator==(HandKey, HandKey) = default;

 private:
  static constexpr std::uint64_t kAllCards = (std::uint64_t{1} << 52) - 1;

  constexpr HandKey(std::uint64_t counts, std::uint64_t mask) : counts_(counts), mask_(mask) {}

  std::uint64_t counts_ = 0;
  std::uint64_t mask_ = 0;
};

namespace fast_eval_detail {

// The rank-count keys of every multiset of at most seven ranks (76,155 of them) are placed
// without collision into a table of 2^17 values by hash and displace: a multiply of the key
// picks a row (13 bits) and a column (17 bits), and the row's displacement moves the column.
inline constexpr unsigned kRowBits = 13;
inline constexpr unsigned kSlotBits = 17;
inline constexpr std::uint64_t kKeyMultiplier = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

struct Tables {
  // Best non-flush value of each rank multiset (0 below five cards), at its hashed slot.
  std::array<std::uint16_t, std::size_t{1} << kSlotBits> rank_values{};
  std::array<std::uint16_t, std::size_t{1} << kRowBits> displacements{};
  // Best straight flush or flush value of five to seven suited ranks, by 13-bit rank mask.
  std::array<std::uint16_t, 8192> flush_values{};

  Tables();
};

inline const Tables& tables() {
  static const Tables built;
  return built;
}

constexpr std::uint32_t row_of(std::uint32_t rank_key) {
  return static_cast<std::uint32_t>((rank_key * kKeyMultiplier) >> (64 - kRowBits));
}
constexpr std::uint32_t column_of(std::uint32_t rank_key) {
  return static_cast<std::uint32_t>((rank_key * kKeyMultiplier) >> (64 - kRowBits - kSlotBits)) & kSlotMask;
}

}  // namespace fast_eval_detail

// The best five-card value of the key's cards (at most seven): 1 (royal flush) .. 7462, exactly
// the smallest value of any five of them; 0 for fewer than five cards.
inline std::uint16_t fast_value(HandKey hand) {
  using namespace fast_eval_detail;
  const Tables& t = tables();
  // At most one suit can hold five of seven cards; a flush beats every non-flush hand it allows.
  std::uint32_t five_suited = (hand.suit_counts() + 0x3333u) & 0x8888u;
  if (five_suited != 0) [[unlikely]] {
    unsigned slot = static_cast<unsigned>(std::countr_zero(five_suited)) / 4;
    return t.flush_values[(hand.mask() >> (13 * slot)) & 0x1FFFu];
  }
  std::uint32_t key = hand.rank_key();
  return t.rank_values[(column_of(key) + t.displacements[row_of(key)]) & kSlotMask];
}

}  // namespace quorbind
