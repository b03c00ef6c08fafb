#include "analysis/gto/runout_classes.hpp"

#include <algorithm>

namespace quorbind {
namespace {

constexpr int kRanks = 13;
constexpr std::uint64_t kSuitCards = 0x1FFF;
// The cards of rank 0 (deuces) in every suit; shifted by a rank number, that rank's cards.
constexpr std::uint64_t kDeuces = 1 | std::uint64_t{1} << 13 | std::uint64_t{1} << 26 | std::uint64_t{1} << 39;

// The class of ranks low <= high among the pairs of ranks taken low-major.
constexpr std::size_t pair_class(int low, int high) {
  return static_cast<std::size_t>(low * kRanks - low * (low - 1) / 2 + (high - low));
}

// The suit slots holding a card of the mask, as bits 0..3.
unsigned suits_of(std::uint64_t mask) {
  unsigned suits = 0;
  for (unsigned slot = 0; slot < 4; ++slot)
    if (((mask >> (kRanks * slot)) & kSuitCards) != 0) suits |= 1u << slot;
  return suits;
}

}  // namespace

RunoutClasses::RunoutClasses(HandKey board, std::uint64_t deck, std::span<const std::uint64_t> hand_masks)
    : board_(board), deck_(deck), missing_(5 - board.size()) {
  for (std::uint64_t rest = deck; rest != 0; rest &= rest - 1) {
    const auto bit = static_cast<unsigned>(std::countr_zero(rest));
    of_rank_[bit % kRanks][rank_count_[bit % kRanks]++] = static_cast<std::uint8_t>(bit);
  }
  for (int rank = 0; rank < kRanks; ++rank) rank_cards_[rank] = (kDeuces << rank) & deck;
  // Per suit the most cards of it that a hand and the board hold together: a run-out may make a
  // flush when its cards of that suit bring it to five. With five already, every run-out may
  // change the flush.
  std::uint64_t held = 0;  // the cards some hand holds
  unsigned suited = 0;     // the suit slots some hand holds both cards of
  for (std::uint64_t hand : hand_masks) {
    held |= hand;
    const int low = std::countr_zero(hand), high = 63 - std::countl_zero(hand);
    if (low / kRanks == high / kRanks) suited |= 1u << (low / kRanks);
  }
  for (unsigned slot = 0; slot < 4; ++slot) {
    const int in_hand = (suited >> slot & 1) != 0 ? 2 : ((held >> (kRanks * slot)) & kSuitCards) != 0 ? 1 : 0;
    const int most = std::popcount((board.mask() >> (kRanks * slot)) & kSuitCards) + in_hand;
    flush_made_ = flush_made_ || most >= 5;
    if (most + 1 >= 5) one_makes_ |= kSuitCards << (kRanks * slot);
    if (most + 2 >= 5) two_make_ |= kSuitCards << (kRanks * slot);
  }
}

std::size_t RunoutClasses::runout_count() const {
  const auto cards = static_cast<std::size_t>(std::popcount(deck_));
  return missing_ == 2 ? cards * (cards - 1) / 2 : missing_ == 1 ? cards : 1;
}

RunoutClasses::Class RunoutClasses::class_at(std::size_t k) const {
  if (missing_ != 2) return Class{static_cast<int>(k), static_cast<int>(k)};
  int low = 0;
  while (pair_class(low + 1, low + 1) <= k) ++low;
  return Class{low, low + static_cast<int>(k - pair_class(low, low))};
}

std::ptrdiff_t RunoutClasses::class_of_pair(std::uint64_t mask) const {
  if (missing_ != 2 || (mask & ~deck_) != 0) return -1;
  const int a = std::countr_zero(mask) % kRanks;
  const int b = (63 - std::countl_zero(mask)) % kRanks;
  return static_cast<std::ptrdiff_t>(pair_class(std::min(a, b), std::max(a, b)));
}

bool RunoutClasses::may_flush(Class c) const {
  if (missing_ == 0) return flush_made_;
  const std::uint64_t cards = rank_cards_[c.low] | rank_cards_[c.high];
  if (flush_made_ || (cards & one_makes_) != 0) return true;
  return missing_ == 2 && c.low != c.high &&
         (suits_of(rank_cards_[c.low] & two_make_) & suits_of(rank_cards_[c.high] & two_make_)) != 0;
}

std::uint16_t RunoutClasses::rank_value(HandKey hand, Class c) const {
  std::uint16_t value = 0;
  find_runout(c, [&](const Runout& runout) {
    if ((runout.mask & hand.mask()) != 0) return false;
    const HandKey seven = board_with(runout) + hand;
    if (seven.has_five_suited()) return false;
    value = FastEvaluator::instance().value(seven);
    return true;
  });
  return value;
}

}  // namespace quorbind
