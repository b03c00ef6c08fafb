#pragma once
// SuitSymmetry: the suits that a street's known card sets (each hand's cards, the board) treat
// alike. Two suits are alike when every set holds the same ranks in both; renaming suits within
// such classes maps each known set to itself, so the run-outs of one orbit (those that renaming
// maps onto each other) are all valued the same, and an enumeration that looks for the first
// run-out of each value need only value the first run-out of each orbit.
//
// Card sets are 52-bit masks: bit rank number (deuce 0 .. ace 12) + 13 * suit slot (clubs 0 ..
// spades 3), the layout of HandKey::mask(). The deck order visits the suits spades, hearts,
// diamonds, clubs, each from the ace down, so within one suit a later card is a lower bit.
//
// Orbit firsts: a set of cards comes first in its orbit (its positions, listed in deck order,
// are lexicographically smallest) exactly when, within each class, the rank masks of its suits
// taken in deck order do not increase as numbers. An enumeration that adds cards in deck order
// keeps the rank masks of the suits before the last card final, so a prefix whose masks already
// increase has no first completion.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorbind {

class SuitSymmetry {
 public:
  static constexpr unsigned kSuits = 4;
  static constexpr std::uint8_t kNoSuit = 0xFF;

  // The classes of suits that hold the same ranks in every one of the masks.
  static SuitSymmetry of(std::span<const std::uint64_t> masks) {
    SuitSymmetry symmetry;
    for (unsigned later = 0; later < kSuits; ++later) {
      // Scanning the suits in deck order (spades first), the previous suit of the same class.
      const unsigned slot = kSuits - 1 - later;
      for (unsigned earlier = later; earlier-- > 0 && symmetry.previous_[slot] == kNoSuit;) {
        const unsigned other = kSuits - 1 - earlier;
        bool alike = true;
        for (std::uint64_t mask : masks) alike = alike && ranks_of(mask, slot) == ranks_of(mask, other);
        if (alike) symmetry.previous_[slot] = static_cast<std::uint8_t>(other);
      }
    }
    return symmetry;
  }

  // The suit slot before this one in deck order that is alike with it, the nearest such, or
  // kNoSuit.
  std::uint8_t previous(unsigned slot) const { return previous_[slot]; }

  // The rank mask (bit 12 the ace) of the cards of one suit slot.
  static constexpr std::uint32_t ranks_of(std::uint64_t cards, unsigned slot) {
    return static_cast<std::uint32_t>(cards >> (13 * slot)) & 0x1FFFu;
  }

 private:
  std::array<std::uint8_t, kSuits> previous_{kNoSuit, kNoSuit, kNoSuit, kNoSuit};
};

}  // namespace quorbind
