#pragma once
// The run-outs of a partly dealt board grouped into classes on which every hand that holds none of
// a run-out's cards has one value, apart from marked run-outs. A suit in which flushes are common
// (some hand makes one with a single run-out card, and counting them apart would cost more) is
// exact: its cards are told apart. In the other suits a card counts by its rank alone, and the
// run-outs on which some hand may make a flush in such a suit are marked: only there can a hand's
// value differ from its value on the other run-outs of its class. A class is one set of exact cards
// with one multiset of ranks for the other cards. Classes hold no storage: their run-outs are made
// as they are visited.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "card/bard.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

class RunoutClasses {
 public:
  struct Runout {
    std::uint64_t mask;
    std::array<std::uint8_t, 2> bits;  // mask bits of its cards, lowest first
    int cards;                         // how many: 2 on a flop, 1 on a turn, 0 on a river
  };
  // The run-outs holding the exact cards of `exact` and `ranked` more cards of exact-free suits:
  // of ranks `low` and `high` (two, lower first, equal for two of one rank) or of rank `low` (one).
  struct Class {
    std::uint64_t exact;
    int ranked;
    int low;
    int high;
  };

  // The completions of the board (three to five distinct cards, given by key) to five cards from
  // the cards of `deck` (which holds none of the board's). `hand_masks` are the card masks of
  // every hand that will be valued (two cards each): they decide the exact suits and the marks.
  // `marked_counted_whole`: the caller values every hand on a marked run-out, not only the hands
  // making a flush there.
  RunoutClasses(HandKey board, std::uint64_t deck, std::span<const std::uint64_t> hand_masks,
                bool marked_counted_whole);

  // Cards still to come: 2 on a flop, 1 on a turn, 0 on a river.
  int missing() const { return missing_; }
  std::uint64_t deck() const { return deck_; }
  // The cards of the exact suits.
  std::uint64_t exact_cards() const { return exact_cards_; }
  std::size_t class_count() const { return classes_.size(); }
  std::size_t runout_count() const;
  const Class& class_at(std::size_t k) const { return classes_[k]; }
  // The run-outs of the class.
  std::size_t size_of(const Class& c) const {
    if (c.ranked == 0) return 1;
    const auto low = static_cast<std::size_t>(rank_count_[c.low]), high = static_cast<std::size_t>(rank_count_[c.high]);
    return c.ranked == 1 ? low : c.low == c.high ? low * (low - 1) / 2 : low * high;
  }
  // The class of the run-out of the cards of `mask` (two cards of the deck), or -1 when there is
  // none (on a turn or a river).
  std::ptrdiff_t class_of_pair(std::uint64_t mask) const;

  // Calls f(runout) for every run-out of the class until f returns true; true when one did.
  template <class F>
  bool find_runout(const Class& c, F&& f) const;
  // Calls f(runout) for every marked run-out of the class.
  template <class F>
  void for_each_marked(const Class& c, F&& f) const {
    if (!may_flush(c)) return;
    if (flush_made_ || ((rank_cards_[c.low] | rank_cards_[c.high]) & one_makes_) != 0) {
      find_runout(c, [&](const Runout& runout) {
        if (may_flush(runout.mask)) f(runout);
        return false;
      });
      return;
    }
    // Only two cards of one suit where two may make a flush: one run-out per such suit.
    const std::uint64_t low = rank_cards_[c.low] & two_make_, high = rank_cards_[c.high] & two_make_;
    for (unsigned slot = 0; slot < 4; ++slot) {
      const std::uint64_t suit = bard_bits::suit_cards(slot);
      if ((low & suit) == 0 || (high & suit) == 0) continue;
      const std::uint64_t mask = (low & suit) | (high & suit);
      f(Runout{
          mask,
          {static_cast<std::uint8_t>(std::countr_zero(mask)), static_cast<std::uint8_t>(63 - std::countl_zero(mask))},
          2});
    }
  }
  // True when the run-out of the cards of `mask` is marked, or some run-out of the class.
  bool may_flush(std::uint64_t mask) const {
    if (flush_made_ || (mask & one_makes_) != 0) return true;
    const std::uint64_t low = mask & (~mask + 1);
    return (low & two_make_) != 0 && (mask ^ low) != 0 && same_suit(std::countr_zero(low), 63 - std::countl_zero(mask));
  }
  bool may_flush(const Class& c) const;
  // True when some run-out is marked.
  bool marks_any() const { return flush_made_ || one_makes_ != 0 || (missing_ == 2 && two_make_ != 0); }
  // True when the key's five suited cards are of an exact suit.
  bool exact_flush(HandKey seven) const {
    return (exact_cards_ >> (bard_bits::kRanks * seven.five_suited_slot()) & 1) != 0;
  }

  // The board's key with the run-out's cards added.
  HandKey board_with(const Runout& runout) const {
    return runout.cards == 2   ? board_ + HandKey::of_bits(runout.bits[0], runout.bits[1])
           : runout.cards == 1 ? board_ + HandKey::of_bit(runout.bits[0])
                               : board_;
  }
  // A class's run-outs as masks and with the board's key added, for valuing many hands on them.
  struct Boards {
    std::array<std::uint64_t, 16> masks;
    std::array<HandKey, 16> keys;
    std::size_t size = 0;
  };
  void boards_of(const Class& c, Boards& boards) const;
  // The value of `hand` (disjoint from the board) on every run-out of the class that holds none of
  // its cards and on which it makes no flush in an exact-free suit; 0 when there is no such run-out.
  // Given the class's boards, for many hands, or the class, for a few.
  std::uint16_t rank_value(HandKey hand, const Class& c) const;
  std::uint16_t rank_value(HandKey hand, const Boards& boards) const {
    for (std::size_t i = 0; i < boards.size; ++i) {
      if ((boards.masks[i] & hand.mask()) != 0) continue;
      const HandKey seven = boards.keys[i] + hand;
      if (!seven.has_five_suited() || exact_flush(seven)) return evaluator_.value(seven);
    }
    return 0;
  }

 private:
  static constexpr bool same_suit(int a, int b) { return a / bard_bits::kRanks == b / bard_bits::kRanks; }
  // rank_value by a search of the class's run-outs for one where the hand makes no flush in an
  // exact-free suit.
  std::uint16_t rank_value_without_flush(HandKey hand, const Class& c) const;

  const FastEvaluator& evaluator_ = FastEvaluator::instance();
  HandKey board_;
  std::uint64_t deck_;
  int missing_;
  std::uint64_t exact_cards_ = 0;  // the cards of the exact suits
  bool flush_made_ = false;        // some hand holds a flush of an exact-free suit with the board alone
  std::uint64_t one_makes_ = 0;    // the cards of exact-free suits where one run-out card may make a flush
  std::uint64_t two_make_ = 0;     // the cards of exact-free suits where two may
  // Per rank its cards of exact-free suits in the deck, their count, and the same as masks.
  std::array<std::array<std::uint8_t, 4>, bard_bits::kRanks> of_rank_{};
  std::array<int, bard_bits::kRanks> rank_count_{};
  std::array<std::uint64_t, bard_bits::kRanks> rank_cards_{};
  std::array<int, bard_bits::kCards> exact_index_{};  // per card of an exact suit in the deck, its place among them
  int exact_count_ = 0;
  std::size_t single_exact_start_ = 0;  // the first class holding one exact card
  std::size_t double_exact_start_ = 0;  // the first class holding two
  std::vector<Class> classes_;
};

template <class F>
bool RunoutClasses::find_runout(const Class& c, F&& f) const {
  auto with = [&](std::uint64_t mask) {
    const auto low = static_cast<std::uint8_t>(std::countr_zero(mask));
    const auto high = static_cast<std::uint8_t>(63 - std::countl_zero(mask | 1));
    return f(Runout{mask, {low, high}, bit_count(mask)});
  };
  if (c.ranked == 0) return with(c.exact);
  if (c.ranked == 1) {
    for (int i = 0; i < rank_count_[c.low]; ++i)
      if (with(c.exact | std::uint64_t{1} << of_rank_[c.low][i])) return true;
    return false;
  }
  for (int a = 0; a < rank_count_[c.low]; ++a)
    for (int b = c.low == c.high ? a + 1 : 0; b < rank_count_[c.high]; ++b)
      if (with(std::uint64_t{1} << of_rank_[c.low][a] | std::uint64_t{1} << of_rank_[c.high][b])) return true;
  return false;
}

}  // namespace quorbind
