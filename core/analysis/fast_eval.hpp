#pragma once
// The fast path for the best five-card value of up to seven distinct cards, for the hot loops of
// analysis and equity. The result equals the best-of-N rule's value (the smallest nonzero
// five-card value of any five of the cards) without building any subset.
//
// A HandKey holds a card set in the form the evaluator reads: one word with the rank key (the sum
// of a key per card's rank, distinct for every multiset of at most seven ranks; see rank_keys.hpp)
// and one 6-bit counter per suit, and the 52-bit card mask. Both words only add, so keys of disjoint card sets
// add up to the key of their union and a nested enumeration builds each level from the level
// above with one addition:
//
//   const FastEvaluator& evaluator = FastEvaluator::instance();
//   HandKey board = HandKey::of(flop0) + HandKey::of(flop1) + HandKey::of(flop2);
//   for (...) {
//     HandKey turn = board + HandKey::of_bit(t);
//     for (...) values[i] = evaluator.value(turn + hole_keys[i] + HandKey::of_bit(r));
//   }
//
// The mask is read only for the rare hands with five cards of one suit. A hand held as bytes of
// mask bits keys two cards per table read:
//
//   HandKey key = HandKey::of_bits(h[0], h[1]) + HandKey::of_bits(h[2], h[3]) +
//                 HandKey::of_bits(h[4], h[5]) + HandKey::of_bit(h[6]);
//
// The evaluator reads about 250 KB of tables, filled on first use (about two milliseconds) and
// read-only after, so it is safe from any thread; it allocates nothing. The card and pair keys are
// built at compile time.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "analysis/fast_eval_rows.hpp"
#include "analysis/rank_keys.hpp"
#include "card/card.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace hand_key_detail {
// Where the pair of mask bits `first` and `second` sits in the pair table: the two bytes as one
// little-endian word, so two neighbouring card bytes are read with one load.
constexpr std::size_t pair_index(std::uint8_t first, std::uint8_t second) { return first | (std::size_t{second} << 8); }
}  // namespace hand_key_detail

class HandKey {
 public:
  // The empty set.
  constexpr HandKey() = default;

  // The key of one of the 52 card words. Callers check is_card_word for words of unknown origin.
  static constexpr HandKey of(Card card);
  // The key of the card of mask bit 0..51 (rank number + 13 * suit slot, clubs 0 .. spades 3);
  // bits 52 to 255 give the empty set.
  static constexpr HandKey of_bit(std::uint8_t bit) { return HandKey{kCountsOfBit[bit], kMasksOfBit[bit]}; }
  // The key of the two distinct cards of mask bits `first` and `second` (both 0..51) with one
  // table read for both counts words, so seven cards take four reads instead of seven. Two
  // neighbouring bytes index the table as one 16-bit word.
  static constexpr HandKey of_bits(std::uint8_t first, std::uint8_t second) {
    return HandKey{kCountsOfPair[hand_key_detail::pair_index(first, second)], kMasksOfBit[first] | kMasksOfBit[second]};
  }
  // The key of the cards of mask bits 0..51, two cards per table read; higher bits are ignored.
  static constexpr HandKey of_mask(std::uint64_t mask) {
    mask &= kAllCards;
    std::uint64_t counts = 0;
    for (std::uint64_t rest = mask; rest != 0;) {
      const auto first = static_cast<std::uint8_t>(std::countr_zero(rest));
      rest &= rest - 1;
      if (rest == 0) return HandKey{counts + kCountsOfBit[first], mask};
      counts += kCountsOfPair[hand_key_detail::pair_index(first, static_cast<std::uint8_t>(std::countr_zero(rest)))];
      rest &= rest - 1;
    }
    return HandKey{counts, mask};
  }

  // The key of both card sets; they must not share a card.
  constexpr HandKey operator+(HandKey other) const { return HandKey{counts_ + other.counts_, mask_ | other.mask_}; }
  constexpr HandKey& operator+=(HandKey other) { return *this = *this + other; }
  // The key without the cards of `other`, which must all be in this set.
  constexpr HandKey operator-(HandKey other) const { return HandKey{counts_ - other.counts_, mask_ & ~other.mask_}; }

  constexpr std::uint64_t mask() const { return mask_; }
  constexpr int size() const { return bit_count(mask_); }
  // Sum of the rank keys of the cards.
  constexpr std::uint32_t rank_key() const { return static_cast<std::uint32_t>(counts_); }
  // True when one suit holds five or more of the cards.
  constexpr bool has_five_suited() const { return (counts_ & kFiveSuitedBits) != 0; }
  // The suit slot (clubs 0 .. spades 3) of the lowest suit with five or more cards; only
  // meaningful when has_five_suited.
  constexpr unsigned five_suited_slot() const {
    return (static_cast<unsigned>(std::countr_zero(counts_ & kFiveSuitedBits)) - kSuitShift - 5) / kSuitBits;
  }

  friend constexpr bool operator==(HandKey, HandKey) = default;

 private:
  static constexpr std::uint64_t kAllCards = (std::uint64_t{1} << 52) - 1;
  // Each card adds 7 to its suit's 6-bit counter, so the counter's top bit is set exactly from
  // five cards (35) to seven (49) and no bias is needed.
  static constexpr unsigned kSuitShift = 32;
  static constexpr unsigned kSuitBits = 6;
  static constexpr std::uint64_t kSuitStep = 7;
  static constexpr std::uint64_t kFiveSuitedBits = std::uint64_t{0x820820} << kSuitShift;

  // The counts word and the mask of each mask bit, bits 52 to 255 empty; a card index read from
  // a byte needs no masking.
  static constexpr std::array<std::uint64_t, 256> kCountsOfBit = [] {
    std::array<std::uint64_t, 256> counts{};
    for (unsigned bit = 0; bit < 52; ++bit)
      counts[bit] = kRankKeys[bit % 13] + (kSuitStep << (kSuitShift + kSuitBits * (bit / 13)));
    return counts;
  }();
  // The counts word of each two cards of bits 0..51 at pair_index (104 KB, of which the 52 x 52
  // entries fill about 23 KB of cache lines).
  static constexpr std::array<std::uint64_t, 52 * 256> kCountsOfPair = [] {
    std::array<std::uint64_t, 52 * 256> counts{};
    for (std::uint8_t first = 0; first < 52; ++first)
      for (std::uint8_t second = 0; second < 52; ++second)
        counts[hand_key_detail::pair_index(first, second)] = kCountsOfBit[first] + kCountsOfBit[second];
    return counts;
  }();
  static constexpr std::array<std::uint64_t, 256> kMasksOfBit = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bit = 0; bit < 52; ++bit) masks[bit] = std::uint64_t{1} << bit;
    return masks;
  }();

  constexpr HandKey(std::uint64_t counts, std::uint64_t mask) : counts_(counts), mask_(mask) {}

  std::uint64_t counts_ = 0;
  std::uint64_t mask_ = 0;
};

constexpr HandKey HandKey::of(Card card) {
  auto slot = static_cast<unsigned>(std::countr_zero((card.word >> 12) & 0xFu)) & 3u;
  return of_bit(static_cast<std::uint8_t>((card.rank_number() % 13) + 13u * slot));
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
  // The rank keys of every multiset of at most seven ranks sit at distinct slots by row
  // displacement: the key's high bits pick a row, whose offset moves the key to its slot.
  std::uint32_t slot_of(std::uint32_t rank_key) const { return rank_key + row_offsets_[rank_key >> kRankColumnBits]; }

  FastEvaluator();

  // Best non-flush value of each rank multiset (0 below five cards), at its slot.
  std::array<std::uint16_t, kRankSlots> rank_values_{};
  // kRankRowOffsets, beside the values so that one register addresses both.
  std::array<std::uint32_t, kRankRowOffsets.size()> row_offsets_;
  // Best straight flush or flush value of five to seven suited ranks, by 13-bit rank mask.
  std::array<std::uint16_t, 8192> flush_values_{};
};

// FastEvaluator::instance().value(hand).
inline std::uint16_t fast_value(HandKey hand) { return FastEvaluator::instance().value(hand); }

}  // namespace quorbind
