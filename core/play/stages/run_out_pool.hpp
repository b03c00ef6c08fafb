#pragma once
// RunOutPool: the cards a street's run-outs are drawn from, in deck order, cut into their suits,
// with the suits that the known cards treat alike (SuitSymmetry). It walks the combinations of
// the pool in lexicographic order of positions, one card per level, keeping only prefixes of
// combinations that come first in their orbit.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "card/cards.hpp"
#include "play/stages/suit_symmetry.hpp"

namespace quorbind {

class RunOutPool {
 public:
  // The cards must be distinct dealt cards in deck order, and the symmetry must leave their set
  // unchanged (any symmetry of the cards they complete does).
  RunOutPool(const Cards& cards, const SuitSymmetry& symmetry) : cards_(cards), symmetry_(symmetry) {
    for (Card card : cards_) keys_.push_back(HandKey::of(card));
    for (std::size_t p = 0; p < keys_.size(); ++p) {
      const auto slot = static_cast<unsigned>(std::countr_zero(keys_[p].mask()) / 13);
      if (suits_.empty() || suits_.back().slot != slot) suits_.push_back(Suit{p, p, slot});
      suits_.back().end = p + 1;
    }
  }

  const Cards& cards() const { return cards_; }
  const std::vector<HandKey>& keys() const { return keys_; }
  std::size_t size() const { return keys_.size(); }
  const SuitSymmetry& symmetry() const { return symmetry_; }

  // visit(p) for each position p from `from` on, in order, whose card added to the cards of
  // `prefix` (a mask of pool cards, all before `from`) still makes a prefix of a combination
  // that comes first in its orbit. With no alike suits that is every position.
  template <class Visit>
  void for_each_next(std::size_t from, std::uint64_t prefix, Visit&& visit) const {
    for (const Suit& suit : suits_) {
      std::size_t p = std::max(from, suit.begin);
      const std::uint8_t previous = symmetry_.previous(suit.slot);
      if (previous != SuitSymmetry::kNoSuit) {
        // Later cards of a suit are lower ranks, so the ones kept are the rest of the suit.
        const std::uint32_t limit = SuitSymmetry::ranks_of(prefix, previous);
        while (p < suit.end && SuitSymmetry::ranks_of(prefix | keys_[p].mask(), suit.slot) > limit) ++p;
      }
      for (; p < suit.end; ++p) visit(p);
    }
  }

 private:
  struct Suit {
    std::size_t begin, end;
    unsigned slot;
  };

  Cards cards_;
  std::vector<HandKey> keys_;
  std::vector<Suit> suits_;
  SuitSymmetry symmetry_;
};

}  // namespace quorbind
