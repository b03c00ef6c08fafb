#include "analysis/gto/pairwise_counts.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/showdown_counts.hpp"
#include "card/bard.hpp"
#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {
namespace {

using namespace bard_bits;

// A pair's tally of one class costs about a quarter of a valuation.
constexpr std::size_t kTalliesPerValuation = 4;

// The classes of run-outs, each a slot of a hand's values. A suit in which some hand may make a
// flush with one run-out card may be exact: its cards told apart (on a flop there is at most one
// such suit, the board holding two of its cards or more; on a turn at most two). The cards of the
// other suits count by their ranks. On a flop: two ranks at low * 13 + high (low <= high), an
// exact card and a rank, two exact cards; on a turn: a rank, an exact card.
constexpr std::size_t kMostExactOnFlop = 11;
constexpr std::size_t kMostExactOnTurn = 22;
constexpr std::size_t kRankPairs = kRanks * kRanks;
constexpr std::size_t kExactAndRank = kRankPairs;
constexpr std::size_t kTwoExact = kExactAndRank + kMostExactOnFlop * kRanks;
constexpr std::size_t kClassSlots = kTwoExact + kMostExactOnFlop * kMostExactOnFlop;
constexpr std::size_t kExactOnTurn = kRanks;
static_assert(kExactOnTurn + kMostExactOnTurn <= kClassSlots);

constexpr std::size_t pairs_of(std::size_t n) { return n * (n - 1) / 2; }

// The classes holding exact cards, of `exact` of them.
constexpr std::size_t exact_classes(int missing, std::size_t exact) {
  return missing == 2 ? exact * kRanks + pairs_of(exact) : missing == 1 ? exact : 0;
}

constexpr std::size_t rank_pair(std::uint8_t first, std::uint8_t second) {
  const int a = first % kRanks, b = second % kRanks;
  return static_cast<std::size_t>(std::min(a, b) * kRanks + std::max(a, b));
}

std::uint64_t hand_mask(const Two& hand) { return hand.bard().as_u64(); }

// The suits in which the hand may make a flush with one run-out card, or holds one.
std::uint64_t one_card_suits(std::uint64_t board, std::uint64_t hand) {
  std::uint64_t suits = 0;
  for (unsigned slot = 0; slot < 4; ++slot)
    if (in_suit(board | hand, slot) >= 4) suits |= suit_cards(slot);
  return suits;
}

// What the pairs of one call share.
struct Deal {
  HandKey board;
  int missing;             // cards still to come: 2 on a flop, 1 on a turn, 0 on a river
  std::uint64_t exact;     // the cards of the exact suits off the board
  std::uint64_t one_card;  // the cards of a suit where a flush may take one run-out card, not exact
};

// On a turn the suits where a flush may take one card are exact: a class per card costs less than
// valuing each pair on its rivers. On a flop the suit is exact when a class per card and rank and
// per two of its cards, valued for every hand, cost less than valuing the pairs of the hands that
// may make the flush on every run-out holding a card of the suit.
Deal deal_of(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  const std::uint64_t board_mask = mask_of(board);
  Deal deal{HandKey::of_mask(board_mask), 5 - static_cast<int>(board.size()), 0, 0};
  if (deal.missing == 0) return deal;
  std::uint64_t suits = 0;
  std::size_t apart = 0;
  const auto live = static_cast<std::size_t>(52 - board.size() - 2);
  auto add_side = [&](std::span<const Two> hands, std::size_t others) {
    for (const Two& hand : hands) {
      const std::uint64_t own = one_card_suits(board_mask, hand_mask(hand));
      const auto cards = static_cast<std::size_t>(bit_count(own & ~board_mask & ~hand_mask(hand)));
      apart += 2 * others * (pairs_of(live) - pairs_of(live - cards));
      suits |= own;
    }
  };
  add_side(heroes, villains.size());
  add_side(villains, heroes.size());
  const std::uint64_t cards = suits & ~board_mask;
  const std::size_t classes = exact_classes(deal.missing, static_cast<std::size_t>(bit_count(cards)));
  const std::size_t exact =
      classes * (heroes.size() + villains.size()) + classes * heroes.size() * villains.size() / kTalliesPerValuation;
  if (deal.missing == 1 || exact < apart)
    deal.exact = cards;
  else
    deal.one_card = cards;
  return deal;
}

// The suits outside the exact ones in which one of the hands may make a flush on a flop with one
// run-out card (or holds one), and those where it takes two.
struct FlushSuits {
  std::uint64_t one_card = 0;
  std::uint64_t two_cards = 0;
};

FlushSuits flush_suits(const Deal& deal, std::uint64_t hero, std::uint64_t villain) {
  FlushSuits suits;
  if (deal.missing != 2) return suits;
  for (unsigned slot = 0; slot < 4; ++slot) {
    const std::uint64_t suit = suit_cards(slot);
    if ((deal.exact & suit) != 0) continue;
    const int most = std::max(in_suit(deal.board.mask() | hero, slot), in_suit(deal.board.mask() | villain, slot));
    if (most >= 4) suits.one_card |= suit;
    if (most == 3) suits.two_cards |= suit;
  }
  return suits;
}

// Calls f(first, second) once for every flop run-out of the live cards on which a flush of
// `suits` may be made.
template <class F>
void for_each_flush_runout(std::uint64_t live, const FlushSuits& suits, F&& f) {
  const std::uint64_t ones = live & suits.one_card;
  for (std::uint64_t rest = ones; rest != 0; rest &= rest - 1)
    // A card of `ones` pairs with the higher ones only, so no run-out comes twice.
    for (std::uint64_t other = (live & ~ones) | (rest & (rest - 1)); other != 0; other &= other - 1)
      f(static_cast<std::uint8_t>(std::countr_zero(rest)), static_cast<std::uint8_t>(std::countr_zero(other)));
  for (unsigned slot = 0; slot < 4; ++slot)
    for (std::uint64_t rest = live & suits.two_cards & suit_cards(slot); rest != 0; rest &= rest - 1)
      for (std::uint64_t other = rest & (rest - 1); other != 0; other &= other - 1)
        f(static_cast<std::uint8_t>(std::countr_zero(rest)), static_cast<std::uint8_t>(std::countr_zero(other)));
}

// The run-outs of the live cards for_each_flush_runout visits.
std::size_t flush_runouts(std::uint64_t live, const FlushSuits& suits) {
  const auto all = static_cast<std::size_t>(bit_count(live));
  const auto ones = static_cast<std::size_t>(bit_count(live & suits.one_card));
  std::size_t runouts = pairs_of(all) - pairs_of(all - ones);
  for (unsigned slot = 0; slot < 4; ++slot)
    runouts += pairs_of(static_cast<std::size_t>(in_suit(live & suits.two_cards, slot)));
  return runouts;
}

using ClassValues = std::array<std::uint16_t, kClassSlots>;

// The values of the hand whose cards and the board's are `seven` on the run-outs of each class on
// which it makes no flush outside the exact suits.
void value_classes(HandKey seven, const Deal& deal, ClassValues& by_class) {
  // A run-out's cards of other suits stand for cards of the suit of them that the hand and the
  // board hold fewest of: at most one of the five or six, so no flush. Ranks the known cards
  // leave too few of make no class, nor exact cards the hand holds.
  const std::uint64_t known = seven.mask();
  unsigned sparest = 4;
  for (unsigned slot = 0; slot < 4; ++slot)
    if ((deal.exact >> (kRanks * slot) & kSuitCards) == 0 &&
        (sparest == 4 || in_suit(known, slot) < in_suit(known, sparest)))
      sparest = slot;
  auto card = [&](int rank) { return static_cast<std::uint8_t>(rank + kRanks * static_cast<int>(sparest)); };
  auto left = [&](int rank) { return 4 - cards_of_rank(known, rank); };
  const FastEvaluator& evaluator = FastEvaluator::instance();
  if (deal.missing == 1) {
    for (int rank = 0; rank < kRanks; ++rank)
      by_class[static_cast<std::size_t>(rank)] =
          left(rank) > 0 ? evaluator.value(seven + HandKey::of_bit(card(rank))) : 0;
    std::size_t i = 0;
    for (std::uint64_t rest = deal.exact; rest != 0; rest &= rest - 1, ++i) {
      const auto exact = static_cast<std::uint8_t>(std::countr_zero(rest));
      by_class[kExactOnTurn + i] = (known >> exact & 1) == 0 ? evaluator.value(seven + HandKey::of_bit(exact)) : 0;
    }
    return;
  }
  if (deal.missing != 2) return;
  for (int low = 0; low < kRanks; ++low)
    for (int high = low; high < kRanks; ++high) {
      const bool dealable = low == high ? left(low) >= 2 : left(low) > 0 && left(high) > 0;
      by_class[static_cast<std::size_t>(low * kRanks + high)] =
          dealable ? evaluator.value(seven + HandKey::of_bits(card(low), card(high))) : 0;
    }
  std::size_t i = 0;
  for (std::uint64_t rest = deal.exact; rest != 0; rest &= rest - 1, ++i) {
    const auto exact = static_cast<std::uint8_t>(std::countr_zero(rest));
    const bool held = (known >> exact & 1) != 0;
    for (int rank = 0; rank < kRanks; ++rank) {
      const bool dealable = !held && left(rank) >= (exact % kRanks == rank ? 2 : 1);
      by_class[kExactAndRank + i * kRanks + static_cast<std::size_t>(rank)] =
          dealable ? evaluator.value(seven + HandKey::of_bits(exact, card(rank))) : 0;
    }
    std::size_t j = i + 1;
    for (std::uint64_t other = rest & (rest - 1); other != 0; other &= other - 1, ++j) {
      const auto second = static_cast<std::uint8_t>(std::countr_zero(other));
      by_class[kTwoExact + i * kMostExactOnFlop + j] =
          !held && (known >> second & 1) == 0 ? evaluator.value(seven + HandKey::of_bits(exact, second)) : 0;
    }
  }
}

// Hands holding the same cards of the exact suits and of a suit where a flush may take one card,
// and other cards of the same ranks, have the same class values.
std::uint64_t alike_key(std::uint64_t hand, const Deal& deal) {
  const std::uint64_t told = hand & (deal.exact | deal.one_card);
  std::array<int, 2> ranks{};
  int ranked = 0;
  for (std::uint64_t rest = hand & ~told; rest != 0; rest &= rest - 1)
    ranks[static_cast<std::size_t>(ranked++)] = std::countr_zero(rest) % kRanks + 1;
  if (ranks[0] > ranks[1]) std::swap(ranks[0], ranks[1]);
  return told | static_cast<std::uint64_t>(ranks[0]) << 52 | static_cast<std::uint64_t>(ranks[1]) << 56;
}

// The class values of the hands of one call, valued once for all hands alike.
class ClassTables {
 public:
  const ClassValues& of(std::uint64_t hand, HandKey seven, const Deal& deal) {
    const std::uint64_t key = alike_key(hand, deal);
    for (std::size_t i = 0; i < size_; ++i)
      if (keys_[i] == key) return tables_[i];
    keys_[size_] = key;
    value_classes(seven, deal, tables_[size_]);
    return tables_[size_++];
  }

 private:
  std::array<std::uint64_t, 2 * kMostPairwiseHands> keys_;
  std::array<ClassValues, 2 * kMostPairwiseHands> tables_;
  std::size_t size_ = 0;
};

// A hand with the board and its class values.
struct ValuedHand {
  std::uint64_t mask = 0;
  HandKey seven;  // its cards and the board's, the run-out's still to add
  const ClassValues* by_class = nullptr;

  ValuedHand() = default;
  ValuedHand(const Two& hand, const Deal& deal, ClassTables& tables)
      : mask(hand_mask(hand)), seven(deal.board + HandKey::of_mask(mask)), by_class(&tables.of(mask, seven, deal)) {}
};

// Counts that the replaced class values lower on the way; the final sums are never negative.
struct Tally {
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t draws = 0;

  // `times` showdowns of a hero valued `hero` against a villain valued `villain` (lower is better).
  void add(std::uint16_t hero, std::uint16_t villain, std::int64_t times) {
    wins += hero < villain ? times : 0;
    losses += hero > villain ? times : 0;
    draws += hero == villain ? times : 0;
  }
  // The showdowns of `times.size()` classes at these values, class i `scale * times[i]` times; a
  // loop the compiler turns into vector code.
  void add_row(const std::uint16_t* hero, const std::uint16_t* villain, std::span<const std::int32_t> times,
               std::int64_t scale) {
    std::int32_t won = 0, lost = 0, all = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
      won += hero[i] < villain[i] ? times[i] : 0;
      lost += hero[i] > villain[i] ? times[i] : 0;
      all += times[i];
    }
    wins += scale * won;
    losses += scale * lost;
    draws += scale * (all - won - lost);
  }
};

// One pair over the run-outs of the board: every class at the class values, counted by its
// run-outs holding neither hand's cards, then the run-outs on which one of them may make a flush
// outside the exact suits at their own values in place of the class values.
void count_pair(const ValuedHand& hero, const ValuedHand& villain, const Deal& deal, Tally& tally) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  if (deal.missing == 0) {
    tally.add(evaluator.value(hero.seven), evaluator.value(villain.seven), 1);
    return;
  }
  const std::uint64_t live = kDeck & ~(deal.board.mask() | hero.mask | villain.mask);
  // The live cards of each rank outside the exact suits.
  std::array<std::int32_t, kRanks> of_rank{};
  for (int rank = 0; rank < kRanks; ++rank)
    of_rank[static_cast<std::size_t>(rank)] = cards_of_rank(live & ~deal.exact, rank);
  auto add = [&](std::size_t k, std::int64_t times) { tally.add((*hero.by_class)[k], (*villain.by_class)[k], times); };
  auto add_row = [&](std::size_t k, std::span<const std::int32_t> times, std::int64_t scale) {
    tally.add_row(&(*hero.by_class)[k], &(*villain.by_class)[k], times, scale);
  };
  if (deal.missing == 1) {
    add_row(0, of_rank, 1);
    std::size_t i = 0;
    for (std::uint64_t rest = deal.exact; rest != 0; rest &= rest - 1, ++i)
      if ((live >> std::countr_zero(rest) & 1) != 0) add(kExactOnTurn + i, 1);
    return;
  }
  for (std::size_t low = 0; low < kRanks; ++low) {
    const std::int32_t lows = of_rank[low];
    if (lows == 0) continue;
    const std::size_t row = low * kRanks;
    add(row + low, lows * (lows - 1) / 2);
    add_row(row + low + 1, std::span(of_rank).subspan(low + 1), lows);
  }
  std::size_t i = 0;
  for (std::uint64_t rest = deal.exact; rest != 0; rest &= rest - 1, ++i) {
    if ((live >> std::countr_zero(rest) & 1) == 0) continue;
    add_row(kExactAndRank + i * kRanks, of_rank, 1);
    std::size_t j = i + 1;
    for (std::uint64_t other = rest & (rest - 1); other != 0; other &= other - 1, ++j)
      if ((live >> std::countr_zero(other) & 1) != 0) add(kTwoExact + i * kMostExactOnFlop + j, 1);
  }
  for_each_flush_runout(live, flush_suits(deal, hero.mask, villain.mask), [&](std::uint8_t first, std::uint8_t second) {
    const HandKey runout = HandKey::of_bits(first, second);
    tally.add(evaluator.value(hero.seven + runout), evaluator.value(villain.seven + runout), 1);
    add(rank_pair(first, second), -1);
  });
}

}  // namespace

std::size_t pairwise_cost(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board,
                          std::size_t limit) {
  if (heroes.size() > kMostPairwiseHands || villains.size() > kMostPairwiseHands) return limit;
  const Deal deal = deal_of(heroes, villains, board);
  const std::size_t classes = (deal.missing == 2   ? pairs_of(kRanks + 1)
                               : deal.missing == 1 ? kRanks
                                                   : 0) +
                              exact_classes(deal.missing, static_cast<std::size_t>(bit_count(deal.exact)));
  std::size_t cost = (2 + classes / kTalliesPerValuation) * heroes.size() * villains.size();
  if (cost >= limit) return limit;
  // Each kind of hand alike in every class is valued once.
  std::array<std::uint64_t, 2 * kMostPairwiseHands> kinds;
  std::size_t kind_count = 0;
  for (std::span<const Two> side : {heroes, villains})
    for (const Two& hand : side) {
      const std::uint64_t key = alike_key(hand_mask(hand), deal);
      if (std::find(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(kind_count), key) ==
          kinds.begin() + static_cast<std::ptrdiff_t>(kind_count))
        kinds[kind_count++] = key;
    }
  cost += classes * kind_count;
  // A pair values both hands on the run-outs where either may make a flush outside the exact
  // suits: at most those where the hero may and those where the villain may, each hand counted
  // against every hand of the other side.
  auto add_flushes = [&](std::span<const Two> hands, std::size_t others) {
    for (const Two& hand : hands) {
      if (cost >= limit) return;
      const std::uint64_t mask = hand_mask(hand);
      cost += 2 * others * flush_runouts(kDeck & ~(deal.board.mask() | mask), flush_suits(deal, mask, mask));
    }
  };
  add_flushes(heroes, villains.size());
  add_flushes(villains, heroes.size());
  return std::min(cost, limit);
}

WinLoseDraw count_pairwise(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  ensure(heroes.size() <= kMostPairwiseHands && villains.size() <= kMostPairwiseHands,
         "pairwise counts given more hands than they hold");
  const Deal deal = deal_of(heroes, villains, board);
  ClassTables tables;
  std::array<ValuedHand, kMostPairwiseHands> valued_villains;
  for (std::size_t v = 0; v < villains.size(); ++v) valued_villains[v] = ValuedHand(villains[v], deal, tables);
  Tally tally;
  for (const Two& hero_hand : heroes) {
    const ValuedHand hero(hero_hand, deal, tables);
    for (std::size_t v = 0; v < villains.size(); ++v)
      if ((hero.mask & valued_villains[v].mask) == 0) count_pair(hero, valued_villains[v], deal, tally);
  }
  return WinLoseDraw{static_cast<std::uint64_t>(tally.wins), static_cast<std::uint64_t>(tally.losses),
                     static_cast<std::uint64_t>(tally.draws)};
}

}  // namespace quorbind
