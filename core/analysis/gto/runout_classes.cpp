#include "analysis/gto/runout_classes.hpp"

#include <algorithm>

#include "card/bard.hpp"
#include "util/bit_count.hpp"

namespace quorbind {
namespace {

using namespace bard_bits;

// What counting a class or a marked run-out costs beside its valuations, in valuations, where the
// flushes of few hands are counted apart.
constexpr std::int64_t kOverheadValuations = 5;

// The pairs of ranks low <= high.
constexpr std::int64_t kRankClasses = kRanks * (kRanks + 1) / 2;

// The place of the pair of ranks low <= high among such pairs taken low-major.
constexpr std::size_t pair_class(int low, int high) {
  return static_cast<std::size_t>(low * kRanks - low * (low - 1) / 2 + (high - low));
}

// The place of the pair i < j among the pairs of n items taken i-major.
constexpr std::size_t pair_index(std::size_t n, std::size_t i, std::size_t j) {
  return i * n - i * (i + 1) / 2 + j - i - 1;
}

}  // namespace

RunoutClasses::RunoutClasses(HandKey board, std::uint64_t deck, std::span<const std::uint64_t> hand_masks,
                             bool marked_counted_whole)
    : board_(board), deck_(deck), missing_(5 - board.size()) {
  // Per suit the hands holding none, one and two of its cards, and the rank pairs of all hands.
  std::array<std::array<std::int64_t, 3>, 4> holding{};
  std::array<bool, kRanks * kRanks> rank_pairs{};
  std::int64_t groups = 0;
  for (std::uint64_t hand : hand_masks) {
    for (unsigned slot = 0; slot < 4; ++slot) ++holding[slot][in_suit(hand, slot)];
    const int a = std::countr_zero(hand) % kRanks, b = (63 - std::countl_zero(hand)) % kRanks;
    bool& seen = rank_pairs[static_cast<std::size_t>(std::min(a, b) * kRanks + std::max(a, b))];
    groups += seen ? 0 : 1;
    seen = true;
  }
  const auto n = static_cast<std::int64_t>(bit_count(deck));
  const auto all = static_cast<std::int64_t>(runout_count());
  for (unsigned slot = 0; slot < 4; ++slot) {
    const std::uint64_t suit = suit_cards(slot);
    const int on_board = bit_count(board.mask() & suit);
    int most = 0;
    for (int k = 0; k < 3; ++k)
      if (holding[slot][k] > 0) most = on_board + k;
    if (most + missing_ < 5) continue;
    // A flush in the suit needs this many run-out cards of it at least.
    const int needed = std::max(0, 5 - most);
    if (missing_ > 0 && needed <= 1) {
      // The suit's cards told apart cost a class per exact card and rank (per two exact cards on a
      // flop), each valuing every group, the groups split by the hands holding its cards; counted
      // apart, its flushes cost a valuation per flushing hand and run-out, or of every hand on each
      // marked run-out when those are counted whole. Where the flushes of few hands are counted
      // apart, a class and a marked run-out each cost some valuations more besides.
      const auto d = static_cast<std::int64_t>(bit_count(deck & suit));
      const std::int64_t with_one = missing_ == 2 ? d * (n - d) + d * (d - 1) / 2 : d;
      const std::int64_t with_two = missing_ == 2 ? d * (d - 1) / 2 : 0;
      auto runouts_for = [&](int known) {
        return known >= 5 ? all : known == 4 ? with_one : known == 3 ? with_two : 0;
      };
      const std::int64_t split = holding[slot][1] + holding[slot][2];
      const std::int64_t exact_classes = missing_ == 2 ? d * kRanks + d * (d - 1) / 2 : d;
      std::int64_t apart = 0;
      std::int64_t exact = exact_classes * groups + (missing_ == 2 ? kRankClasses : kRanks) * split;
      if (marked_counted_whole) {
        apart = runouts_for(most) * static_cast<std::int64_t>(hand_masks.size());
      } else {
        for (int k = 0; k < 3; ++k) apart += holding[slot][k] * runouts_for(on_board + k);
        apart += kOverheadValuations * runouts_for(most);
        exact += exact_classes * (split + kOverheadValuations);
      }
      if (exact < apart) {
        exact_cards_ |= suit;
        continue;
      }
    }
    flush_made_ = flush_made_ || needed == 0;
    if (needed <= 1) one_makes_ |= suit;
    two_make_ |= suit;
  }

  const std::uint64_t exact_deck = missing_ == 0 ? 0 : deck & exact_cards_;
  for (std::uint64_t rest = deck & ~exact_deck; rest != 0; rest &= rest - 1) {
    const auto bit = static_cast<unsigned>(std::countr_zero(rest));
    of_rank_[bit % kRanks][rank_count_[bit % kRanks]++] = static_cast<std::uint8_t>(bit);
  }
  for (int rank = 0; rank < kRanks; ++rank) rank_cards_[rank] = (kDeuces << rank) & deck & ~exact_deck;
  std::vector<std::uint64_t> exact;
  exact.reserve(static_cast<std::size_t>(bit_count(exact_deck)));
  for (std::uint64_t rest = exact_deck; rest != 0; rest &= rest - 1) {
    exact_index_[static_cast<std::size_t>(std::countr_zero(rest))] = exact_count_++;
    exact.push_back(rest & (~rest + 1));
  }
  const auto e = exact.size();
  classes_.reserve(missing_ == 2   ? static_cast<std::size_t>(kRankClasses) + e * kRanks + e * (e - 1) / 2
                   : missing_ == 1 ? kRanks + e
                                   : 1);

  if (missing_ == 0) {
    classes_.push_back(Class{0, 0, 0, 0});
    return;
  }
  if (missing_ == 1) {
    for (int rank = 0; rank < kRanks; ++rank) classes_.push_back(Class{0, 1, rank, rank});
    single_exact_start_ = classes_.size();
    for (std::uint64_t card : exact) classes_.push_back(Class{card, 0, 0, 0});
    double_exact_start_ = classes_.size();
    return;
  }
  for (int low = 0; low < kRanks; ++low)
    for (int high = low; high < kRanks; ++high) classes_.push_back(Class{0, 2, low, high});
  single_exact_start_ = classes_.size();
  for (std::uint64_t card : exact)
    for (int rank = 0; rank < kRanks; ++rank) classes_.push_back(Class{card, 1, rank, rank});
  double_exact_start_ = classes_.size();
  for (std::size_t i = 0; i < exact.size(); ++i)
    for (std::size_t j = i + 1; j < exact.size(); ++j) classes_.push_back(Class{exact[i] | exact[j], 0, 0, 0});
}

std::size_t RunoutClasses::runout_count() const {
  const auto cards = static_cast<std::size_t>(bit_count(deck_));
  return missing_ == 2 ? cards * (cards - 1) / 2 : missing_ == 1 ? cards : 1;
}

std::ptrdiff_t RunoutClasses::class_of_pair(std::uint64_t mask) const {
  if (missing_ != 2 || (mask & ~deck_) != 0) return -1;
  const int a = std::countr_zero(mask), b = 63 - std::countl_zero(mask);
  const bool a_exact = (exact_cards_ >> a & 1) != 0, b_exact = (exact_cards_ >> b & 1) != 0;
  std::size_t k;
  if (a_exact && b_exact)
    k = double_exact_start_ + pair_index(static_cast<std::size_t>(exact_count_),
                                         static_cast<std::size_t>(exact_index_[a]),
                                         static_cast<std::size_t>(exact_index_[b]));
  else if (a_exact || b_exact)
    k = single_exact_start_ +
        static_cast<std::size_t>(exact_index_[a_exact ? a : b] * kRanks + (a_exact ? b : a) % kRanks);
  else
    k = pair_class(std::min(a % kRanks, b % kRanks), std::max(a % kRanks, b % kRanks));
  return static_cast<std::ptrdiff_t>(k);
}

bool RunoutClasses::may_flush(const Class& c) const {
  if (flush_made_) return true;
  if (c.ranked == 0) return false;
  if (((rank_cards_[c.low] | rank_cards_[c.high]) & one_makes_) != 0) return true;
  // A rank's cards shifted down by the rank sit at the deuces' places: the same place is the same
  // suit.
  return c.ranked == 2 && c.low != c.high &&
         ((rank_cards_[c.low] & two_make_) >> c.low & (rank_cards_[c.high] & two_make_) >> c.high) != 0;
}

void RunoutClasses::boards_of(const Class& c, Boards& boards) const {
  boards.size = 0;
  auto add = [&](std::uint64_t mask, HandKey key) {
    boards.masks[boards.size] = mask;
    boards.keys[boards.size++] = key;
  };
  const HandKey with_exact = board_ + HandKey::of_mask(c.exact);
  if (c.ranked == 0) {
    add(c.exact, with_exact);
  } else if (c.ranked == 1) {
    for (int i = 0; i < rank_count_[c.low]; ++i) {
      const std::uint8_t bit = of_rank_[c.low][i];
      add(c.exact | std::uint64_t{1} << bit, with_exact + HandKey::of_bit(bit));
    }
  } else {
    for (int a = 0; a < rank_count_[c.low]; ++a)
      for (int b = c.low == c.high ? a + 1 : 0; b < rank_count_[c.high]; ++b) {
        const std::uint8_t first = of_rank_[c.low][a], second = of_rank_[c.high][b];
        add(std::uint64_t{1} << first | std::uint64_t{1} << second, board_ + HandKey::of_bits(first, second));
      }
  }
}

std::uint16_t RunoutClasses::rank_value(HandKey hand, const Class& c) const {
  // The lowest cards of the class's ranks that the hand does not hold make a run-out free of it
  // when there is one; only a flush in an exact-free suit there sends the search on.
  const std::uint64_t held = hand.mask();
  if ((c.exact & held) != 0) return 0;
  HandKey seven = board_ + hand;
  if (c.exact != 0) seven += HandKey::of_mask(c.exact);
  if (c.ranked > 0) {
    const std::uint64_t low = rank_cards_[c.low] & ~held;
    if (low == 0) return 0;
    const auto first = static_cast<std::uint8_t>(std::countr_zero(low));
    if (c.ranked == 1) {
      seven += HandKey::of_bit(first);
    } else {
      const std::uint64_t high = rank_cards_[c.high] & ~held & ~(low & (~low + 1));
      if (high == 0) return 0;
      seven += HandKey::of_bits(first, static_cast<std::uint8_t>(std::countr_zero(high)));
    }
  }
  if (seven.has_five_suited() && !exact_flush(seven)) return rank_value_without_flush(hand, c);
  return evaluator_.value(seven);
}

std::uint16_t RunoutClasses::rank_value_without_flush(HandKey hand, const Class& c) const {
  std::uint16_t value = 0;
  find_runout(c, [&](const Runout& runout) {
    if ((runout.mask & hand.mask()) != 0) return false;
    const HandKey seven = board_with(runout) + hand;
    if (seven.has_five_suited() && !exact_flush(seven)) return false;
    value = evaluator_.value(seven);
    return true;
  });
  return value;
}

}  // namespace quorbind
