#pragma once
// The run-outs of a partly dealt board grouped by the ranks they hold. Outside flushes a hand's
// value on a run-out depends only on the ranks of its cards, the board's and the run-out's, so
// every hand not holding a run-out card values all run-outs of one class alike unless it makes a
// flush on one of them. A run-out is marked when some hand of the given set may make a flush on
// it: only there can a hand's value differ from its value on the other run-outs of its class.
// Classes are cheap to walk and hold no storage: their run-outs are made as they are visited.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/fast_eval.hpp"

namespace quorbind {

class RunoutClasses {
 public:
  struct Runout {
    std::uint64_t mask;
    std::array<std::uint8_t, 2> bits;  // mask bits of its cards, lowest first
    int cards;                         // how many: 2 on a flop, 1 on a turn, 0 on a river
  };
  // One class: on a flop every pair of a card of rank `low` and a card of rank `high` (two cards
  // of one rank when they are equal), on a turn every card of rank `low` (= `high`), on a river
  // the empty run-out.
  struct Class {
    int low;
    int high;
  };

  // The completions of the board (three to five distinct cards, given by key) to five cards from
  // the cards of `deck` (which holds none of the board's). `hand_masks` are the card masks of
  // every hand that will be valued: they decide which run-outs may make a flush.
  RunoutClasses(HandKey board, std::uint64_t deck, std::span<const std::uint64_t> hand_masks);

  // Cards still to come: 2 on a flop, 1 on a turn, 0 on a river.
  int missing() const { return missing_; }
  std::uint64_t deck() const { return deck_; }
  std::size_t class_count() const { return missing_ == 2 ? kPairClasses : missing_ == 1 ? kRanks : 1; }
  std::size_t runout_count() const;
  Class class_at(std::size_t k) const;
  // The class of the run-out holding exactly the two cards of `mask`, or -1 when there is none.
  std::ptrdiff_t class_of_pair(std::uint64_t mask) const;

  // Calls f(runout) for every run-out of the class until f returns true; true when one did.
  template <class F>
  bool find_runout(Class c, F&& f) const;
  // True when some hand may make a flush on the run-out of the cards of `mask`, or on some run-out
  // of the class.
  bool may_flush(std::uint64_t mask) const {
    if (flush_made_ || (mask & one_makes_) != 0) return true;
    const std::uint64_t low = mask & -mask;
    return (low & two_make_) != 0 && (mask ^ low) != 0 && same_suit(std::countr_zero(low), 63 - std::countl_zero(mask));
  }
  bool may_flush(Class c) const;

  // The board's key with the run-out's cards added.
  HandKey board_with(const Runout& runout) const {
    return runout.cards == 2   ? board_ + HandKey::of_bits(runout.bits[0], runout.bits[1])
           : runout.cards == 1 ? board_ + HandKey::of_bit(runout.bits[0])
                               : board_;
  }
  // The value of `hand` (disjoint from the board) on every run-out of the class that holds none of
  // its cards and on which it makes no flush; 0 when there is no such run-out.
  std::uint16_t rank_value(HandKey hand, Class c) const;

 private:
  static constexpr int kRanks = 13;
  static constexpr std::size_t kPairClasses = kRanks * (kRanks + 1) / 2;

  static constexpr bool same_suit(int a, int b) { return a / kRanks == b / kRanks; }

  HandKey board_;
  std::uint64_t deck_;
  int missing_;
  std::array<std::array<std::uint8_t, 4>, kRanks> of_rank_{};  // per rank the mask bits of its cards in the deck
  std::array<int, kRanks> rank_count_{};
  std::array<std::uint64_t, kRanks> rank_cards_{};  // per rank the mask of its cards in the deck
  bool flush_made_ = false;                         // some hand holds a flush with the board alone
  std::uint64_t one_makes_ = 0;                     // cards of suits where one run-out card may make a flush
  std::uint64_t two_make_ = 0;                      // cards of suits where two may
};

template <class F>
bool RunoutClasses::find_runout(Class c, F&& f) const {
  if (missing_ == 0) return f(Runout{0, {0, 0}, 0});
  if (missing_ == 1) {
    for (int i = 0; i < rank_count_[c.low]; ++i) {
      const std::uint8_t bit = of_rank_[c.low][i];
      if (f(Runout{std::uint64_t{1} << bit, {bit, bit}, 1})) return true;
    }
    return false;
  }
  for (int a = 0; a < rank_count_[c.low]; ++a)
    for (int b = c.low == c.high ? a + 1 : 0; b < rank_count_[c.high]; ++b) {
      std::uint8_t first = of_rank_[c.low][a], second = of_rank_[c.high][b];
      if (first > second) std::swap(first, second);
      if (f(Runout{std::uint64_t{1} << first | std::uint64_t{1} << second, {first, second}, 2})) return true;
    }
  return false;
}

}  // namespace quorbind
