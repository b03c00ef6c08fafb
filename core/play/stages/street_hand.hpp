#pragma once
// StreetHand: the cards one hand already holds at a street (its hole cards and the dealt board, or
// the board alone), ready to be valued on every run-out that completes it to seven cards. Known
// cards that are distinct dealt cards take the fast evaluator, adding the run-out to a prepared
// key; anything else (a blank, a repeat) takes the literal best-of-21 scan, so both give the same
// value as the rule of the evaluator.

#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "arrays/seven.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

// Seven-card values worth handing to a worker of the pool in one piece (tens of microseconds of
// work); smaller evaluations run on the calling thread.
inline constexpr std::size_t kValuesPerChunk = 4096;

// Run-outs per chunk when each costs `values` seven-card values; run-outs that cost none (no
// seat to value) count as one value each, so they too stay on the calling thread.
constexpr std::size_t run_outs_per_chunk(std::size_t values) {
  return values >= kValuesPerChunk ? 1 : kValuesPerChunk / (values == 0 ? 1 : values);
}

// The best five found by the display scan costs about as much as this many fast values.
inline constexpr std::size_t kScanCost = 32;

class StreetHand {
 public:
  // The known cards fill the first positions of the seven, in order.
  explicit StreetHand(std::span<const Card> known) : known_count_(known.size()) {
    std::uint64_t mask = 0;
    bool all_cards = true;
    for (std::size_t i = 0; i < known.size(); ++i) {
      seven_[i] = known[i];
      all_cards = all_cards && is_card_word(known[i].word);
      mask |= Bard::from(known[i]).bits;
    }
    fast_ = all_cards && static_cast<std::size_t>(bit_count(mask)) == known.size();
    if (fast_)
      for (std::size_t i = 0; i < known.size(); ++i) key_ += HandKey::of(known[i]);
  }

  // True when the known cards are distinct dealt cards: then the value of a run-out is the fast
  // value of key() plus the run-out's key.
  bool fast() const { return fast_; }
  HandKey key() const { return key_; }

  // The best value of the known cards and the run-out (7 - known cards of them, never among the
  // known cards), whose key is run_out_key.
  std::uint16_t value(std::span<const Card> run_out, HandKey run_out_key) const {
    if (fast_) return fast_value(key_ + run_out_key);
    Seven seven = seven_;
    for (std::size_t i = 0; i < run_out.size(); ++i) seven[known_count_ + i] = run_out[i];
    return hand_rank_value(seven);
  }

 private:
  Seven seven_{};
  std::size_t known_count_;
  HandKey key_{};
  bool fast_ = false;
};

}  // namespace quorbind
