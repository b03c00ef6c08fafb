#pragma once
// The fast path for the best five-card value of up to seven distinct cards, for the hot loops of
// analysis and equity. The result equals the best-of-N rule's value (the smallest nonzero
// five-card value of any five of the cards) without building any subset.
//
// A HandKey holds a card set in the form the evaluator reads: a rank-count key (the sum of
// 5^rank over the cards, so the rank counts are its base-5 digits), one 4-bit card counter per
// suit, and the 52-bit card mask. Keys of disjoint card sets add up to the key of their union, so
// a nested enumeration builds each level from the level above with one addition:
//
//   const FastEvaluator& evaluator = FastEvaluator::instance();
//   HandKey board = HandKey::of(flop0) + HandKey::of(flop1) + HandKey::of(flop2);
//   for (...) {
//     HandKey turn = board + HandKey::of_bit(t);
//     for (...) values[i] = evaluator.value(turn + hole_keys[i] + HandKey::of_bit(r));
//   }
//
// The evaluator reads about 300 KB of tables built on first use (a few milliseconds) and
// read-only after, so it is safe from any thread; it allocates nothing.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "card/card.hpp"

namespace quorbind {

class HandKey {
 public:
  // The empty set.
  constexpr HandKey() = default;

  // The key of one of the 52 card words. Callers check is_card_word for words of unknown origin.
  static constexpr HandKey of(Card card);
  // The key of the card of mask bit 0..51 (rank number + 13 * suit slot, clubs 0 .. spades 3);
  // bits 52 to 63 give the empty set.
  static constexpr HandKey of_bit(unsigned bit);
  // The key of the cards of mask bits 0..51; higher bits are ignored.
  static constexpr HandKey of_mask(std::uint64_t mask) {
    HandKey key;
    for (mask &= kAllCards; mask != 0; mask &= mask - 1) key += of_bit(static_cast<unsigned>(std::countr_zero(mask)));
    return key;
  }

  // The key of both card sets; they must not share a card.
  constexpr HandKey operator+(HandKey other) const {
    return HandKey{counts_ + other.counts_ - kSuitBias, mask_ | other.mask_};
  }
  constexpr HandKey& operator+=(HandKey other) { return *this = *this + other; }
  // The key without the cards of `other`, which must all be in this set.
  constexpr HandKey operator-(HandKey other) const {
    return HandKey{counts_ - other.counts_ + kSuitBias, mask_ & ~other.mask_};
  }

  constexpr std::uint64_t mask() const { return mask_; }
  constexpr int size() const { return std::popcount(mask_); }
  // Sum of 5^rank number over the cards.
  constexpr std::uint32_t rank_key() const { return static_cast<std::uint32_t>(counts_); }
  // True when one suit holds five or more of the cards.
  constexpr bool has_five_suited() const { return (counts_ & kFiveSuitedBits) != 0; }
  // The suit slot (clubs 0 .. spades 3) of the lowest suit with five or more cards; only
  // meaningful when has_five_suited.
  constexpr unsigned five_suited_slot() const {
    return (static_cast<unsigned>(std::countr_zero(counts_ & kFiveSuitedBits)) - 35) / 4;
  }

  friend constexpr bool operator==(HandKey, HandKey) = default;

 private:
  friend struct HandKeyCards;

  static constexpr std::uint64_t kAllCards = (std::uint64_t{1} << 52) - 1;
  // Every suit counter starts at 3, so its top bit is set exactly from five cards on.
  static constexpr std::uint64_t kSuitBias = std::uint64_t{0x3333} << 32;
  static constexpr std::uint64_t kFiveSuitedBits = std::uint64_t{0x8888} << 32;

  constexpr HandKey(std::uint64_t counts, std::uint64_t mask) : counts_(counts), mask_(mask) {}

  std::uint64_t counts_ = kSuitBias;
  std::uint64_t mask_ = 0;
};

// The two words of each mask bit's key, bits 52 to 63 empty, in separate tables so that a key
// reads one word per card and the mask only when a flush needs it.
struct HandKeyCards {
  static constexpr std::array<std::uint64_t, 64> kCounts = [] {
    std::array<std::uint64_t, 64> counts{};
    for (unsigned bit = 0; bit < 64; ++bit) {
      counts[bit] = HandKey::kSuitBias;
      if (bit >= 52) continue;
      std::uint64_t rank_power = 1;
      for (unsigned r = 0; r < bit % 13; ++r) rank_power *= 5;
      counts[bit] += rank_power + (std::uint64_t{1} << (32 + 4 * (bit / 13)));
    }
    return counts;
  }();
  static constexpr std::array<std::uint64_t, 64> kMasks = [] {
    std::array<std::uint64_t, 64> masks{};
    for (unsigned bit = 0; bit < 52; ++bit) masks[bit] = std::uint64_t{1} << bit;
    return masks;
  }();
};

constexpr HandKey HandKey::of_bit(unsigned bit) {
  return HandKey{HandKeyCards::kCounts[bit & 63], HandKeyCards::kMasks[bit & 63]};
}

constexpr HandKey HandKey::of(Card card) {
  auto slot = static_cast<unsigned>(std::countr_zero((card.word >> 12) & 0xFu)) & 3u;
  return of_bit((card.rank_number() % 13) + 13u * slot);
}

class FastEvaluator {
 public:
  // The process-wide evaluator, built on first use. Hot loops keep the reference.
  static const FastEvaluator& instance() {
    static const FastEvaluator built;
    return built;
  }

  // The best five-card value of the key's cards (at most seven): 1 (royal flush) .. 7462,
  // exactly the smallest value of any five of them; 0 for fewer than five cards.
  std::uint16_t value(HandKey hand) const {
    // At most one suit can hold five of seven cards, and then a flush beats every other hand the
    // cards allow.
    if (hand.has_five_suited()) [[unlikely]]
      return flush_values_[(hand.mask() >> (13 * hand.five_suited_slot())) & 0x1FFFu];
    return rank_values_[slot_of(hand.rank_key())];
  }

  FastEvaluator(const FastEvaluator&) = delete;
  FastEvaluator& operator=(const FastEvaluator&) = delete;

 private:
  // The rank keys of every multiset of at most seven ranks (76,155 of them) sit at distinct
  // slots by hash and displace: one multiply of the key gives a row (its top bits) and a column
  // (the next bits), and the row's displacement moves the column to a free slot.
  static constexpr unsigned kRowBits = 13;
  static constexpr unsigned kColumnBits = 17;
  static constexpr std::uint32_t kKeyMultiplier = 0x5891AEBFu;
  static constexpr std::uint32_t kMaxDisplacement = 1024;

  static constexpr std::uint32_t hash(std::uint32_t rank_key) { return rank_key * kKeyMultiplier; }
  static constexpr std::uint32_t row_of(std::uint32_t rank_key) { return hash(rank_key) >> (32 - kRowBits); }
  // Row and column bits together; the row's displacement entry also subtracts the row bits.
  static constexpr std::uint32_t row_and_column_of(std::uint32_t rank_key) {
    return hash(rank_key) >> (32 - kRowBits - kColumnBits);
  }
  std::uint32_t slot_of(std::uint32_t rank_key) const {
    return row_and_column_of(rank_key) + displacements_[row_of(rank_key)];
  }

  FastEvaluator();

  // Best non-flush value of each rank multiset (0 below five cards), at its slot.
  std::array<std::uint16_t, (std::size_t{1} << kColumnBits) + kMaxDisplacement> rank_values_{};
  // Per row: its displacement minus its row bits shifted above the column, modulo 2^32.
  std::array<std::uint32_t, std::size_t{1} << kRowBits> displacements_{};
  // Best straight flush or flush value of five to seven suited ranks, by 13-bit rank mask.
  std::array<std::uint16_t, 8192> flush_values_{};
};

// FastEvaluator::instance().value(hand).
inline std::uint16_t fast_value(HandKey hand) { return FastEvaluator::instance().value(hand); }

}  // namespace quorbind
