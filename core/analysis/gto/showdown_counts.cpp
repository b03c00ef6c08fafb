#include "analysis/gto/showdown_counts.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/pairwise_counts.hpp"
#include "analysis/gto/runout_classes.hpp"
#include "card/bard.hpp"
#include "util/interrupt.hpp"
#include "util/parallel.hpp"

namespace quorbind {
namespace {

using namespace bard_bits;

// Below this many hero hands each hero hand is counted against the villains' rank groups; from it
// on, sorting the values of a class is cheaper.
constexpr std::size_t kSweepFromHeroes = 6;
// Work worth handing to another worker, in hands times run-outs: some tens of microseconds, so
// that waking a worker costs little beside it, while a worker the system stops holds up little of
// the call. Counting many heroes by sorting costs about three nanoseconds per hand and run-out,
// counting few against rank groups about a tenth of that.
constexpr std::size_t kSortedValuesPerBlock = std::size_t{1} << 13;
constexpr std::size_t kGroupedValuesPerBlock = std::size_t{1} << 17;
// A pair corrected on a marked run-out costs about a sixth of a hand valued, sorted and swept there.
constexpr std::size_t kCorrectedPairCost = 1;
constexpr std::size_t kHandValuedWholeCost = 6;
// The shared tables' costs in valuations of a hand on a run-out, for weighing them against
// counting pair by pair.
constexpr std::size_t kSharedTablesCost = 1000;
constexpr std::size_t kGroupedHandRunoutsPerValuation = 4;
constexpr std::size_t kSortedHandRunoutsPerValuation = 2;
// Classes between two looks for an interrupt: reading the clock costs as much as a few small
// classes, and the largest take some hundreds of microseconds.
constexpr std::size_t kClassesPerPoll = 16;

struct Hand {
  HandKey key;
  std::uint64_t mask;
  std::uint8_t low;        // mask bit of one card
  std::uint8_t high;       // mask bit of the other
  std::uint16_t ranks;     // its group among the RankGroups
  std::int16_t as_runout;  // the class of the run-out of exactly these two cards, or -1
  bool as_runout_whole;    // whether that run-out is counted whole, every hand valued on it
};

std::vector<Hand> hands_of(std::span<const Two> twos) {
  std::vector<Hand> hands;
  hands.reserve(twos.size());
  for (const Two& two : twos) {
    const std::uint64_t mask = two.bard().as_u64();
    hands.push_back(Hand{HandKey::of_mask(mask), mask, static_cast<std::uint8_t>(std::countr_zero(mask)),
                         static_cast<std::uint8_t>(63 - std::countl_zero(mask)), 0, -1, false});
  }
  return hands;
}

// Counts that corrections may lower on the way; the final sums are never negative.
struct Counts {
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t draws = 0;

  // `times` showdowns of a hero valued `hero` against a villain valued `villain` (lower is better).
  void add(std::uint16_t hero, std::uint16_t villain, std::int64_t times) {
    if (hero < villain)
      wins += times;
    else if (hero > villain)
      losses += times;
    else
      draws += times;
  }
  // One showdown valued (hero, villain) in place of one valued (old_hero, old_villain).
  void replace(std::uint16_t hero, std::uint16_t villain, std::uint16_t old_hero, std::uint16_t old_villain) {
    add(hero, villain, 1);
    add(old_hero, old_villain, -1);
  }
  WinLoseDraw as_win_lose_draw() const {
    return WinLoseDraw{static_cast<std::uint64_t>(wins), static_cast<std::uint64_t>(losses),
                       static_cast<std::uint64_t>(draws)};
  }
};

// Indexes sorted into numbered buckets, stored flat: bucket b holds items[starts[b] .. starts[b + 1]).
class Buckets {
 public:
  // place(i, put) calls put(b) for each bucket item i goes into.
  template <class Place>
  Buckets(std::size_t buckets, std::size_t items, Place&& place) : starts_(buckets + 1, 0) {
    for (std::size_t i = 0; i < items; ++i) place(i, [&](std::size_t b) { ++starts_[b + 1]; });
    for (std::size_t b = 0; b < buckets; ++b) starts_[b + 1] += starts_[b];
    items_.resize(starts_[buckets]);
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < items; ++i)
      place(i, [&](std::size_t b) { items_[next[b]++] = static_cast<std::uint32_t>(i); });
  }
  Buckets() = default;

  std::span<const std::uint32_t> operator[](std::size_t b) const {
    return {items_.data() + starts_[b], starts_[b + 1] - starts_[b]};
  }
  // Where bucket b starts among all items.
  std::size_t start(std::size_t b) const { return starts_[b]; }

 private:
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> items_;
};

// The hands alike in every class of run-outs, heroes' and villains' together: those of the same two
// ranks holding the same cards of exact suits. A group values every run-out of a class alike apart
// from the marked run-outs where one of its hands makes a flush, so one hand of it that holds no card
// of some run-out of the class and makes no such flush there values the whole group.
class RankGroups {
 public:
  struct Group {
    std::uint64_t exact;       // its hands' cards of exact suits
    std::array<int, 2> ranks;  // the ranks of its hands' other cards, lower first
    int ranked;                // how many
  };

  RankGroups() = default;
  RankGroups(std::vector<Hand>& heroes, std::vector<Hand>& villains, std::uint64_t exact_cards) {
    // Groups by two ranks, and when there are exact suits by an exact card with a rank and by two
    // exact cards, the exact cards numbered in deck order.
    constexpr std::size_t kByRanks = kRanks * kRanks;
    std::array<std::uint32_t, kByRanks> by_ranks{};
    std::array<std::size_t, kCards> number{};
    std::size_t exact_count = 0;
    for (std::uint64_t rest = exact_cards; rest != 0; rest &= rest - 1)
      number[static_cast<std::size_t>(std::countr_zero(rest))] = exact_count++;
    const std::size_t by_card_and_rank = exact_count * kRanks;
    std::vector<std::uint32_t> by_exact(by_card_and_rank + exact_count * exact_count, 0);
    for (std::vector<Hand>* hands : {&heroes, &villains})
      for (Hand& hand : *hands) {
        const bool low_exact = (exact_cards >> hand.low & 1) != 0, high_exact = (exact_cards >> hand.high & 1) != 0;
        const int low_rank = hand.low % kRanks, high_rank = hand.high % kRanks;
        std::size_t key;
        Group group{hand.mask & exact_cards, {0, 0}, 0};
        if (low_exact && high_exact) {
          key = kByRanks + by_card_and_rank + number[hand.low] * exact_count + number[hand.high];
        } else if (low_exact || high_exact) {
          group.ranks[0] = low_exact ? high_rank : low_rank;
          group.ranked = 1;
          key = kByRanks + number[low_exact ? hand.low : hand.high] * kRanks + static_cast<std::size_t>(group.ranks[0]);
        } else {
          group.ranks = {std::min(low_rank, high_rank), std::max(low_rank, high_rank)};
          group.ranked = 2;
          key = static_cast<std::size_t>(group.ranks[0] * kRanks + group.ranks[1]);
        }
        std::uint32_t& id = key < kByRanks ? by_ranks[key] : by_exact[key - kByRanks];
        if (id == 0) {
          groups_.push_back(group);
          id = static_cast<std::uint32_t>(groups_.size());
        }
        hand.ranks = static_cast<std::uint16_t>(id - 1);
      }
    const std::size_t hero_count = heroes.size();
    auto hand_at = [&](std::size_t i) -> const Hand& { return i < hero_count ? heroes[i] : villains[i - hero_count]; };
    members_ =
        Buckets(groups_.size(), hero_count + villains.size(), [&](std::size_t i, auto put) { put(hand_at(i).ranks); });
    keys_.reserve(hero_count + villains.size());
    for (std::size_t g = 0; g < groups_.size(); ++g)
      for (std::uint32_t i : members_[g]) keys_.push_back(hand_at(i).key);
  }

  std::size_t size() const { return groups_.size(); }
  const Group& operator[](std::size_t group) const { return groups_[group]; }

  // The group's value on the run-outs of the class where a hand of it holds no run-out card and
  // makes no flush in an exact-free suit; 0 when no hand of it has such a run-out.
  // `runouts` is the class, or its boards.
  template <class Runouts>
  std::uint16_t rank_value(std::size_t group, const RunoutClasses& classes, const Runouts& runouts) const {
    for (std::size_t i = members_.start(group); i < members_.start(group + 1); ++i)
      if (const std::uint16_t value = classes.rank_value(keys_[i], runouts); value != 0) return value;
    return 0;
  }

  // The value of every group in the class. Making a board costs about half as much as finding a
  // run-out for a group: unless the groups are few beside the run-outs, the class's boards are made
  // once for all of them.
  void rank_values(const RunoutClasses& classes, const RunoutClasses::Class& c, RunoutClasses::Boards& boards,
                   std::vector<std::uint16_t>& values) const {
    if (groups_.size() * 2 < classes.size_of(c)) {
      for (std::size_t g = 0; g < groups_.size(); ++g) values[g] = rank_value(g, classes, c);
      return;
    }
    classes.boards_of(c, boards);
    for (std::size_t g = 0; g < groups_.size(); ++g) values[g] = rank_value(g, classes, boards);
  }

 private:
  std::vector<Group> groups_;
  Buckets members_;
  std::vector<HandKey> keys_;  // the members' keys, group by group
};

// Per exact-free suit the villain hands that may make a flush with the run-out's cards of that
// suit, those holding the most cards of it (with the board) first.
class FlushCandidates {
 public:
  FlushCandidates(const std::vector<Hand>& hands, std::uint64_t board_mask, std::uint64_t exact_cards, int missing) {
    starts_[0] = 0;
    for (unsigned slot = 0; slot < 4; ++slot) {
      for (std::size_t i = 0; i < hands.size() && (exact_cards >> (kRanks * slot) & 1) == 0; ++i) {
        const int known = in_suit(hands[i].mask | board_mask, slot);
        if (known + missing >= 5) entries_.push_back(Entry{known, static_cast<std::uint32_t>(i)});
      }
      starts_[slot + 1] = entries_.size();
      std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(starts_[slot]), entries_.end(),
                [](const Entry& a, const Entry& b) { return a.known > b.known; });
    }
  }

  // The hands that make a flush on the run-out unless they hold one of its cards.
  std::size_t count(std::uint64_t runout) const {
    std::size_t hands = 0;
    for_each(runout, [&](std::uint32_t) { ++hands; });
    return hands;
  }

  // f(i) for every hand i that makes a flush on the run-out unless it holds one of its cards.
  template <class F>
  void for_each(std::uint64_t runout, F&& f) const {
    for (unsigned slot = 0; slot < 4; ++slot) {
      const int needed = 5 - in_suit(runout, slot);
      for (std::size_t e = starts_[slot]; e < starts_[slot + 1] && entries_[e].known >= needed; ++e)
        f(entries_[e].hand);
    }
  }

 private:
  struct Entry {
    int known;
    std::uint32_t hand;
  };
  std::vector<Entry> entries_;
  std::array<std::size_t, 5> starts_{};
};

// What the classes of one call share: the hands, their groups and where their cards are.
struct Matchup {
  const RunoutClasses& classes;
  const RankGroups& groups;
  const std::vector<Hand>& heroes;
  const std::vector<Hand>& villains;
  const std::vector<int>& same_hand;  // per hero the villain with its two cards, or -1
  const FlushCandidates& hero_flushes;
  const FlushCandidates& villain_flushes;
  const Buckets& heroes_by_card;
  const Buckets& villains_by_card;
};

// Whether the group's ranked cards include one of the rank.
bool has_rank(const RankGroups::Group& group, int rank) {
  return (group.ranked >= 1 && group.ranks[0] == rank) || (group.ranked == 2 && group.ranks[1] == rank);
}

// Counts classes of few hero hands: each hero against the villains' groups at once, with the
// flushes of marked run-outs counted apart. Its arrays are allocated once per block of classes.
class PairwiseCounter {
 public:
  explicit PairwiseCounter(const Matchup& m)
      : m_(m),
        group_values_(m.groups.size()),
        villain_now_(m.villains.size()),
        villains_by_group_(m.heroes.size() * m.groups.size(), 0),
        deck_ranks_(m.heroes.size()),
        groups_by_rank_(kRanks, m.groups.size(),
                        [&](std::size_t g, auto put) {
                          const RankGroups::Group& group = m.groups[g];
                          for (int i = 0; i < group.ranked; ++i)
                            if (i == 0 || group.ranks[1] != group.ranks[0])
                              put(static_cast<std::size_t>(group.ranks[i]));
                        }),
        groups_by_exact_card_(
            m.classes.exact_cards() == 0 ? Buckets() : Buckets(kCards, m.groups.size(), [&](std::size_t g, auto put) {
              for (std::uint64_t rest = m.groups[g].exact; rest != 0; rest &= rest - 1)
                put(static_cast<std::size_t>(std::countr_zero(rest)));
            })) {
    flushing_villains_.reserve(m.villains.size());
    villains_left_.reserve(m.groups.size());
    // Per hero the deck's cards of each rank in exact-free suits without its own, and the villains
    // of each group that share no card with it.
    for (std::size_t h = 0; h < m.heroes.size(); ++h) {
      const Hand& hero = m.heroes[h];
      for (std::uint64_t rest = m.classes.deck() & ~m.classes.exact_cards() & ~hero.mask; rest != 0; rest &= rest - 1)
        ++deck_ranks_[h][static_cast<std::size_t>(std::countr_zero(rest) % kRanks)];
      for (const Hand& villain : m.villains)
        if ((villain.mask & hero.mask) == 0) ++villains_by_group_[h * m.groups.size() + villain.ranks];
    }
  }

  // Each pair of hands counted on every run-out of the class that holds none of their cards, by
  // the groups' values; then, on each marked run-out where a hand makes a flush, the pairs holding
  // it recounted by the flush. A villain's run-outs depend only on its group: the pairs of a hero
  // and a group are counted at once, first on all the class's run-outs without the hero's cards,
  // then less the run-outs holding a villain card for the few groups with cards the class holds:
  // an exact card of it or a card of one of its ranks.
  void count(const RunoutClasses::Class& c, Counts& sum) {
    const RunoutClasses& classes = m_.classes;
    const std::size_t groups = m_.groups.size();
    m_.groups.rank_values(classes, c, boards_, group_values_);
    const std::uint16_t* values = group_values_.data();
    for (std::size_t h = 0; h < m_.heroes.size(); ++h) {
      if ((c.exact & m_.heroes[h].mask) != 0) continue;
      const std::array<int, kRanks>& deck = deck_ranks_[h];
      // The run-outs without the hero's cards, and those among them holding a given card of a rank
      // in an exact-free suit.
      const std::int64_t live =
          c.ranked == 2   ? (c.low == c.high ? deck[c.low] * (deck[c.low] - 1) / 2 : deck[c.low] * deck[c.high])
          : c.ranked == 1 ? deck[c.low]
                          : 1;
      auto holding = [&](int rank) -> std::int64_t {
        if (c.ranked == 0) return 0;
        if (c.ranked == 1) return rank == c.low ? 1 : 0;
        if (c.low == c.high) return rank == c.low ? deck[c.low] - 1 : 0;
        return rank == c.low ? deck[c.high] : rank == c.high ? deck[c.low] : 0;
      };
      const std::uint16_t value = values[m_.heroes[h].ranks];
      const std::int64_t* villains = &villains_by_group_[h * groups];
      std::int64_t weaker = 0, stronger = 0, equal = 0;
      for (std::size_t g = 0; g < groups; ++g) {
        if (villains[g] == 0) continue;
        if (value < values[g])
          weaker += villains[g];
        else if (value > values[g])
          stronger += villains[g];
        else
          equal += villains[g];
      }
      sum.wins += live * weaker;
      sum.losses += live * stronger;
      sum.draws += live * equal;
      // A group's villains on fewer run-outs: `free` of them instead of live.
      auto correct = [&](std::size_t g, std::int64_t free) { sum.add(value, values[g], villains[g] * (free - live)); };
      // A group holding both exact cards of the class is corrected at the lower one.
      for (std::uint64_t rest = c.exact; rest != 0; rest &= rest - 1) {
        const std::uint64_t card = rest & (~rest + 1);
        for (std::uint32_t g : groups_by_exact_card_[static_cast<std::size_t>(std::countr_zero(card))])
          if ((m_.groups[g].exact & c.exact & (card - 1)) == 0) correct(g, 0);
      }
      if (c.ranked == 0) continue;
      auto correct_ranked = [&](std::uint32_t g) {
        const RankGroups::Group& group = m_.groups[g];
        if (villains[g] == 0 || (group.exact & c.exact) != 0) return;
        // The run-outs holding a villain card, the one holding both counted once.
        std::int64_t free = live;
        for (int i = 0; i < group.ranked; ++i) free -= holding(group.ranks[i]);
        if (group.ranked == 2 && c.ranked == 2 && group.ranks[0] == c.low && group.ranks[1] == c.high) ++free;
        correct(g, free);
      };
      for (std::uint32_t g : groups_by_rank_[static_cast<std::size_t>(c.low)]) correct_ranked(g);
      if (c.ranked == 2 && c.high != c.low)
        for (std::uint32_t g : groups_by_rank_[static_cast<std::size_t>(c.high)])
          if (!has_rank(m_.groups[g], c.low)) correct_ranked(g);
    }
    classes.for_each_marked(c, [&](const RunoutClasses::Runout& runout) { count_flushes(runout, sum); });
  }

 private:
  void count_flushes(const RunoutClasses::Runout& member, Counts& sum) {
    const FastEvaluator& evaluator = FastEvaluator::instance();
    const std::uint64_t runout = member.mask;
    const HandKey board = m_.classes.board_with(member);
    const std::vector<Hand>& villains = m_.villains;
    flushing_villains_.clear();
    m_.villain_flushes.for_each(runout, [&](std::uint32_t v) {
      if ((villains[v].mask & runout) != 0) return;
      flushing_villains_.push_back(v);
      villain_now_[v] = evaluator.value(board + villains[v].key);
    });
    const std::size_t groups = m_.groups.size();
    for (std::size_t h = 0; h < m_.heroes.size(); ++h) {
      const Hand& hero = m_.heroes[h];
      if ((hero.mask & runout) != 0) continue;
      const std::uint16_t rank_value = group_values_[hero.ranks];
      // The board and the run-out hold five cards, too few for flushes in two suits: a flush here
      // is in the exact-free suit that marks the run-out.
      const HandKey seven = board + hero.key;
      if (!seven.has_five_suited()) {
        for (std::uint32_t v : flushing_villains_)
          if ((villains[v].mask & hero.mask) == 0)
            sum.replace(rank_value, villain_now_[v], rank_value, group_values_[villains[v].ranks]);
        continue;
      }
      // Against the villains of each group left on the run-out, the flush in place of the rank
      // value; against the villains making a flush too, both flushes.
      const std::uint16_t flush = evaluator.value(seven);
      villains_left_.assign(villains_by_group_.begin() + static_cast<std::ptrdiff_t>(h * groups),
                            villains_by_group_.begin() + static_cast<std::ptrdiff_t>((h + 1) * groups));
      auto leave_out = [&](std::uint32_t v) {
        if ((villains[v].mask & hero.mask) == 0) --villains_left_[villains[v].ranks];
      };
      if (member.cards >= 1)
        for (std::uint32_t v : m_.villains_by_card[member.bits[0]]) leave_out(v);
      if (member.cards == 2)
        for (std::uint32_t v : m_.villains_by_card[member.bits[1]])
          if ((villains[v].mask >> member.bits[0] & 1) == 0) leave_out(v);
      for (std::uint32_t v : flushing_villains_) {
        if ((villains[v].mask & hero.mask) != 0) continue;
        --villains_left_[villains[v].ranks];
        sum.replace(flush, villain_now_[v], rank_value, group_values_[villains[v].ranks]);
      }
      for (std::size_t g = 0; g < groups; ++g) {
        sum.add(flush, group_values_[g], villains_left_[g]);
        sum.add(rank_value, group_values_[g], -villains_left_[g]);
      }
    }
  }

  const Matchup& m_;
  RunoutClasses::Boards boards_;             // of the class being counted
  std::vector<std::uint16_t> group_values_;  // rank values in the class being counted
  std::vector<std::uint16_t> villain_now_;   // flush values on the run-out being counted
  std::vector<std::uint32_t> flushing_villains_;
  std::vector<std::int64_t> villains_left_;  // per group: villains left on the run-out
  std::vector<std::int64_t> villains_by_group_;
  std::vector<std::array<int, kRanks>> deck_ranks_;
  Buckets groups_by_rank_;        // the groups whose ranked cards are of each rank
  Buckets groups_by_exact_card_;  // the groups holding each exact card, when there are exact suits
};

// Whether counting the pairs one by one costs less than the tables shared by the classes: those
// cost about a thousand valuations to set up (some microseconds) and then about a quarter of one
// per hand and run-out, or half of one where many heroes are sorted (more on boards with flush
// draws).
bool pairwise_pays(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  const auto deck = static_cast<std::size_t>(kCards) - board.size();
  const std::size_t runouts = board.size() == 3 ? deck * (deck - 1) / 2 : board.size() == 4 ? deck : 1;
  const std::size_t hand_runouts = runouts * (heroes.size() + villains.size());
  const std::size_t shared =
      kSharedTablesCost + hand_runouts / (heroes.size() >= kSweepFromHeroes ? kSortedHandRunoutsPerValuation
                                                                            : kGroupedHandRunoutsPerValuation);
  return pairwise_cost(heroes, villains, board, shared) < shared;
}

// Whether a marked run-out is counted whole, every hand valued on it, rather than by correcting
// the pairs of the hands that make a flush there: when those hands are many, correcting costs more.
bool counted_whole(const Matchup& m, std::uint64_t runout) {
  if (!m.classes.may_flush(runout)) return false;
  const std::size_t heroes = m.heroes.size(), villains = m.villains.size();
  const std::size_t corrected = m.hero_flushes.count(runout) * villains + m.villain_flushes.count(runout) * heroes;
  return corrected * kCorrectedPairCost >= (heroes + villains) * kHandValuedWholeCost;
}

// Counts classes of many hero hands by sorting their values. Its arrays are allocated once per
// block of classes.
class SweepCounter {
 public:
  explicit SweepCounter(const Matchup& m)
      : m_(m),
        heroes_(m.heroes),
        villains_(m.villains),
        same_hand_(m.same_hand),
        exact_heroes_(m.heroes.size()),
        exact_villains_(m.villains.size()),
        hero_flushing_(m.heroes.size(), 0),
        villain_flushing_(m.villains.size(), 0) {
    sorted_heroes_.reserve(m.heroes.size());
    sorted_villains_.reserve(m.villains.size());
    // A complete board values every hand exactly and needs no rank values.
    if (m.classes.missing() > 0) {
      group_values_.resize(m.groups.size());
      hero_values_.resize(m.heroes.size());
      villain_values_.resize(m.villains.size());
      villain_weights_.resize(m.villains.size());
    }
  }

  // The run-outs of the class share the hands' rank values but the marked ones counted whole: one
  // sort and one sweep count every pair once, weighted by the shared run-outs holding neither
  // hand's cards. On a shared marked run-out the pairs holding a flush are then corrected; a run-out
  // counted whole is counted on its own, every hand valued on it.
  void count(std::size_t k, const RunoutClasses::Class& c, Counts& sum) {
    const RunoutClasses& classes = m_.classes;
    if (classes.missing() == 0) {
      // A complete board: one run-out, the empty one.
      classes.find_runout(c, [&](const RunoutClasses::Runout& runout) {
        count_one(runout, sum);
        return true;
      });
      return;
    }
    m_.groups.rank_values(classes, c, boards_, group_values_);
    for (std::size_t h = 0; h < heroes_.size(); ++h) hero_values_[h] = group_values_[heroes_[h].ranks];
    for (std::size_t v = 0; v < villains_.size(); ++v) villain_values_[v] = group_values_[villains_[v].ranks];

    // The class's run-outs but those counted whole share the hands' rank values; on the marked ones
    // among them the pairs holding a flush are corrected afterwards.
    auto shared = [&](const RunoutClasses::Runout& runout) { return !counted_whole(m_, runout.mask); };
    std::array<std::uint32_t, kCards> touching{};
    std::int64_t plain = 0;
    classes.find_runout(c, [&](const RunoutClasses::Runout& runout) {
      if (!shared(runout)) return false;
      ++plain;
      for (std::uint64_t rest = runout.mask; rest != 0; rest &= rest - 1)
        ++touching[static_cast<std::size_t>(std::countr_zero(rest))];
      return false;
    });
    if (plain > 0) {
      // The shared run-outs holding a card of the hand, the one holding both counted once.
      auto touching_hand = [&](const Hand& hand) {
        const bool is_plain_member = hand.as_runout == static_cast<std::ptrdiff_t>(k) && !hand.as_runout_whole;
        return static_cast<std::int64_t>(touching[hand.low] + touching[hand.high]) - (is_plain_member ? 1 : 0);
      };
      for (std::size_t v = 0; v < villains_.size(); ++v)
        villain_weights_[v] = static_cast<std::uint32_t>(touching_hand(villains_[v]));
      // Over pairs of disjoint hands h, v: the shared run-outs holding neither hand's cards are
      // plain - touching(h) - touching(v) + those holding a card of each.
      sweep<true>(hero_values_, villain_values_, [&](std::size_t h, const SweepResult& r) {
        const std::int64_t free_of_hero = plain - touching_hand(heroes_[h]);
        sum.losses += free_of_hero * r.stronger - r.stronger_weight;
        sum.draws += free_of_hero * r.equal - r.equal_weight;
        sum.wins += free_of_hero * (r.opponents - r.stronger - r.equal) -
                    (r.opponents_weight - r.stronger_weight - r.equal_weight);
      });
      if (classes.missing() == 2)
        classes.find_runout(c, [&](const RunoutClasses::Runout& runout) {
          if (!shared(runout)) return false;
          count_holding_each(runout.bits[0], runout.bits[1], sum);
          count_holding_each(runout.bits[1], runout.bits[0], sum);
          return false;
        });
    }

    classes.for_each_marked(c, [&](const RunoutClasses::Runout& runout) {
      if (shared(runout))
        count_flushes(runout, sum);
      else
        count_one(runout, sum);
    });
  }

 private:
  // Every pair on one run-out, each hand valued on it.
  void count_one(const RunoutClasses::Runout& runout, Counts& sum) {
    const FastEvaluator& evaluator = FastEvaluator::instance();
    const HandKey board = m_.classes.board_with(runout);
    auto value_on = [&](const std::vector<Hand>& hands, std::vector<std::uint16_t>& values) {
      for (std::size_t i = 0; i < hands.size(); ++i)
        values[i] = (hands[i].mask & runout.mask) != 0 ? 0 : evaluator.value(board + hands[i].key);
    };
    value_on(heroes_, exact_heroes_);
    value_on(villains_, exact_villains_);
    sweep<false>(exact_heroes_, exact_villains_, [&](std::size_t, const SweepResult& r) {
      sum.losses += r.stronger;
      sum.draws += r.equal;
      sum.wins += r.opponents - r.stronger - r.equal;
    });
  }

  // On a shared marked run-out, the pairs holding a hand that makes a flush there, counted by the
  // flush in place of the rank values. A hand valued 0 (no run-out of the class without a flush of
  // it) was left out of the shared count.
  void count_flushes(const RunoutClasses::Runout& runout, Counts& sum) {
    const FastEvaluator& evaluator = FastEvaluator::instance();
    const HandKey board = m_.classes.board_with(runout);
    auto flushing = [&](const FlushCandidates& candidates, const std::vector<Hand>& hands,
                        std::vector<std::uint32_t>& list, std::vector<std::uint16_t>& now) {
      list.clear();
      candidates.for_each(runout.mask, [&](std::uint32_t i) {
        if ((hands[i].mask & runout.mask) != 0) return;
        list.push_back(i);
        now[i] = evaluator.value(board + hands[i].key);
      });
    };
    flushing(m_.hero_flushes, heroes_, flushing_heroes_, exact_heroes_);
    flushing(m_.villain_flushes, villains_, flushing_villains_, exact_villains_);
    auto replace = [&](std::size_t h, std::uint16_t hero, std::size_t v, std::uint16_t villain) {
      sum.add(hero, villain, 1);
      if (hero_values_[h] != 0 && villain_values_[v] != 0) sum.add(hero_values_[h], villain_values_[v], -1);
    };
    for (std::uint32_t v : flushing_villains_) villain_flushing_[v] = true;
    for (std::uint32_t h : flushing_heroes_) {
      hero_flushing_[h] = true;
      const std::uint64_t dead = heroes_[h].mask | runout.mask;
      for (std::size_t v = 0; v < villains_.size(); ++v)
        if ((villains_[v].mask & dead) == 0)
          replace(h, exact_heroes_[h], v, villain_flushing_[v] ? exact_villains_[v] : villain_values_[v]);
    }
    for (std::uint32_t v : flushing_villains_) {
      const std::uint64_t dead = villains_[v].mask | runout.mask;
      for (std::size_t h = 0; h < heroes_.size(); ++h)
        if (!hero_flushing_[h] && (heroes_[h].mask & dead) == 0) replace(h, hero_values_[h], v, exact_villains_[v]);
    }
    for (std::uint32_t h : flushing_heroes_) hero_flushing_[h] = false;
    for (std::uint32_t v : flushing_villains_) villain_flushing_[v] = false;
  }

  // The pairs of a hero holding `hero_card` and a villain holding `villain_card` (each without the
  // other's card), disjoint, by their rank values: the pairs one plain run-out of these two cards
  // touches on both sides, which the weights subtract twice.
  void count_holding_each(std::uint8_t hero_card, std::uint8_t villain_card, Counts& sum) const {
    for (std::uint32_t h : m_.heroes_by_card[hero_card]) {
      if (hero_values_[h] == 0) continue;
      for (std::uint32_t v : m_.villains_by_card[villain_card])
        if (villain_values_[v] != 0 && (villains_[v].mask & heroes_[h].mask) == 0)
          sum.add(hero_values_[h], villain_values_[v], 1);
    }
  }

  // Per hero: the disjoint villains valued (nonzero) below it, equal to it, and all of them, with
  // the sums of their weights.
  struct SweepResult {
    std::int64_t stronger = 0;
    std::int64_t equal = 0;
    std::int64_t opponents = 0;
    std::int64_t stronger_weight = 0;
    std::int64_t equal_weight = 0;
    std::int64_t opponents_weight = 0;
  };

  // Per card, the villains holding it in a group and the sum of their weights.
  struct CardTally {
    std::array<std::uint32_t, 52> count{};
    std::array<std::uint32_t, 52> weight{};
    std::uint32_t total = 0;
    std::uint32_t total_weight = 0;

    void add(const Hand& hand, std::uint32_t w, bool weighted) {
      ++count[hand.low];
      ++count[hand.high];
      ++total;
      if (weighted) {
        weight[hand.low] += w;
        weight[hand.high] += w;
        total_weight += w;
      }
    }
    void remove(const Hand& hand, std::uint32_t w, bool weighted) {
      --count[hand.low];
      --count[hand.high];
      --total;
      if (weighted) {
        weight[hand.low] -= w;
        weight[hand.high] -= w;
        total_weight -= w;
      }
    }
    // The villains in the group disjoint from the hero, and their weight; `same` is the villain
    // with the hero's two cards if it is in the group (subtracted twice above).
    std::int64_t disjoint(const Hand& hero, bool same) const {
      return static_cast<std::int64_t>(total) - count[hero.low] - count[hero.high] + (same ? 1 : 0);
    }
    std::int64_t disjoint_weight(const Hand& hero, std::uint32_t same_weight) const {
      return static_cast<std::int64_t>(total_weight) - weight[hero.low] - weight[hero.high] + same_weight;
    }
  };

  // Heroes and villains in ascending value (strongest first); for each hero the villains valued
  // below it beat it and those valued equal split with it, less the villain hands sharing one of
  // its cards (and plus the one holding both, subtracted twice). Value 0 marks a hand left out.
  template <bool kWeighted, class F>
  void sweep(const std::vector<std::uint16_t>& hero_values, const std::vector<std::uint16_t>& villain_values,
             F&& per_hero) {
    sort_live(villain_values, sorted_villains_);
    sort_live(hero_values, sorted_heroes_);
    auto weight_of = [&](std::size_t v) { return kWeighted ? villain_weights_[v] : 0u; };
    CardTally live;
    CardTally stronger;
    CardTally equal;
    for (std::uint32_t packed : sorted_villains_) {
      const std::size_t v = packed & 0xFFFF;
      live.add(villains_[v], weight_of(v), kWeighted);
    }
    std::size_t next = 0;       // first villain not yet counted as stronger
    std::size_t equal_end = 0;  // end of the villains valued equal to the current hero value
    std::uint16_t current = 0;  // hero value the equal group belongs to
    for (std::uint32_t packed_hero : sorted_heroes_) {
      const auto value = static_cast<std::uint16_t>(packed_hero >> 16);
      if (value != current) {
        // Hero values rise, so the villains that split with the previous value now beat this one.
        for (; next < equal_end; ++next) {
          const std::size_t v = sorted_villains_[next] & 0xFFFF;
          equal.remove(villains_[v], weight_of(v), kWeighted);
          stronger.add(villains_[v], weight_of(v), kWeighted);
        }
        for (; next < sorted_villains_.size() && (sorted_villains_[next] >> 16) < value; ++next) {
          const std::size_t v = sorted_villains_[next] & 0xFFFF;
          stronger.add(villains_[v], weight_of(v), kWeighted);
        }
        for (equal_end = next; equal_end < sorted_villains_.size() && (sorted_villains_[equal_end] >> 16) == value;
             ++equal_end) {
          const std::size_t v = sorted_villains_[equal_end] & 0xFFFF;
          equal.add(villains_[v], weight_of(v), kWeighted);
        }
        current = value;
      }
      const std::size_t h = packed_hero & 0xFFFF;
      const Hand& hero = heroes_[h];
      const int same = same_hand_[h];
      const std::uint16_t same_value = same < 0 ? 0 : villain_values[static_cast<std::size_t>(same)];
      const std::uint32_t same_weight = same < 0 ? 0 : weight_of(static_cast<std::size_t>(same));
      SweepResult result;
      result.opponents = live.disjoint(hero, same_value != 0);
      result.stronger = stronger.disjoint(hero, same_value != 0 && same_value < value);
      result.equal = equal.disjoint(hero, same_value == value);
      if (kWeighted) {
        result.opponents_weight = live.disjoint_weight(hero, same_value != 0 ? same_weight : 0);
        result.stronger_weight =
            stronger.disjoint_weight(hero, same_value != 0 && same_value < value ? same_weight : 0);
        result.equal_weight = equal.disjoint_weight(hero, same_value == value ? same_weight : 0);
      }
      per_hero(h, result);
    }
  }

  static void sort_live(const std::vector<std::uint16_t>& values, std::vector<std::uint32_t>& sorted) {
    sorted.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i] != 0) sorted.push_back(std::uint32_t{values[i]} << 16 | static_cast<std::uint32_t>(i));
    std::sort(sorted.begin(), sorted.end());
  }

  const Matchup& m_;
  const std::vector<Hand>& heroes_;
  const std::vector<Hand>& villains_;
  const std::vector<int>& same_hand_;
  RunoutClasses::Boards boards_;               // of the class being counted
  std::vector<std::uint16_t> group_values_;    // rank values in the class being counted
  std::vector<std::uint16_t> hero_values_;     // rank values in the class being counted
  std::vector<std::uint16_t> villain_values_;  // rank values in the class being counted
  std::vector<std::uint32_t> villain_weights_;
  std::vector<std::uint16_t> exact_heroes_;    // values on a run-out counted whole, or flushes
  std::vector<std::uint16_t> exact_villains_;  // values on a run-out counted whole, or flushes
  std::vector<std::uint32_t> flushing_heroes_;
  std::vector<std::uint32_t> flushing_villains_;
  std::vector<char> hero_flushing_;
  std::vector<char> villain_flushing_;
  std::vector<std::uint32_t> sorted_heroes_;
  std::vector<std::uint32_t> sorted_villains_;
};

}  // namespace

WinLoseDraw count_showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  if (heroes.empty() || villains.empty()) return {};
  if (pairwise_pays(heroes, villains, board)) return count_pairwise(heroes, villains, board);
  std::vector<Hand> hero_hands = hands_of(heroes);
  std::vector<Hand> villain_hands = hands_of(villains);
  const bool sweep = hero_hands.size() >= kSweepFromHeroes;

  // For each hero hand, the villain hand with the same two cards, if any.
  std::vector<int> same_hand;
  if (sweep) {
    same_hand.assign(hero_hands.size(), -1);
    std::vector<int> villain_at(kCards * kCards, -1);
    for (std::size_t v = 0; v < villain_hands.size(); ++v)
      villain_at[villain_hands[v].low * kCards + villain_hands[v].high] = static_cast<int>(v);
    for (std::size_t h = 0; h < hero_hands.size(); ++h)
      same_hand[h] = villain_at[hero_hands[h].low * kCards + hero_hands[h].high];
  }

  const std::uint64_t board_mask = mask_of(board);
  const HandKey board_key = HandKey::of_mask(board_mask);
  // Many heroes on a complete board are counted by one showdown per pair, which needs no groups
  // and no flush marks.
  const bool grouped = !sweep || board.size() < 5;
  // A card every hero hand holds is on no counted run-out.
  std::uint64_t in_every_hero = kDeck;
  for (const Hand& hand : hero_hands) in_every_hero &= hand.mask;
  std::vector<std::uint64_t> masks;
  if (grouped) {
    masks.reserve(hero_hands.size() + villain_hands.size());
    for (const std::vector<Hand>* hands : {&hero_hands, &villain_hands})
      for (const Hand& hand : *hands) masks.push_back(hand.mask);
  }
  const RunoutClasses classes(board_key, kDeck & ~board_mask & ~in_every_hero, masks, sweep);
  const RankGroups groups = grouped ? RankGroups(hero_hands, villain_hands, classes.exact_cards()) : RankGroups();
  // The hands that may make a flush on marked run-outs, when there are any; the counts of few
  // heroes look for flushing villains only.
  const std::vector<Hand> no_hands;
  const bool marks = grouped && classes.marks_any();
  const FlushCandidates hero_flushes(sweep && marks ? hero_hands : no_hands, board_mask, classes.exact_cards(),
                                     classes.missing());
  const FlushCandidates villain_flushes(marks ? villain_hands : no_hands, board_mask, classes.exact_cards(),
                                        classes.missing());
  auto by_card = [](const std::vector<Hand>& hands) {
    return Buckets(kCards, hands.size(), [&](std::size_t i, auto put) {
      put(hands[i].low);
      put(hands[i].high);
    });
  };
  const Buckets heroes_by_card = sweep && grouped ? by_card(hero_hands) : Buckets();
  const Buckets villains_by_card = grouped ? by_card(villain_hands) : Buckets();
  const Matchup matchup{classes,      groups,          hero_hands,     villain_hands,   same_hand,
                        hero_flushes, villain_flushes, heroes_by_card, villains_by_card};
  if (sweep && grouped)
    for (std::vector<Hand>* hands : {&hero_hands, &villain_hands})
      for (Hand& hand : *hands) {
        hand.as_runout = static_cast<std::int16_t>(classes.class_of_pair(hand.mask));
        hand.as_runout_whole = hand.as_runout >= 0 && counted_whole(matchup, hand.mask);
      }

  // Blocks of classes, as many as the work is worth handing out: each sets up its scratch arrays
  // once.
  const std::size_t class_count = classes.class_count();
  const std::size_t values = classes.runout_count() * (hero_hands.size() + villain_hands.size());
  const std::size_t blocks =
      std::clamp<std::size_t>(values / (sweep ? kSortedValuesPerBlock : kGroupedValuesPerBlock), 1, class_count);
  return parallel::sum(blocks, [&](std::size_t block) {
    Counts sum;
    const std::size_t first = class_count * block / blocks, end = class_count * (block + 1) / blocks;
    auto each_class = [&](auto&& count) {
      for (std::size_t k = first; k < end; ++k) {
        if ((k - first) % kClassesPerPoll == 0) interrupt::poll();
        count(k, classes.class_at(k));
      }
    };
    if (sweep) {
      SweepCounter counter(matchup);
      each_class([&](std::size_t k, const RunoutClasses::Class& c) { counter.count(k, c, sum); });
    } else {
      PairwiseCounter counter(matchup);
      each_class([&](std::size_t, const RunoutClasses::Class& c) { counter.count(c, sum); });
    }
    return sum.as_win_lose_draw();
  });
}

std::vector<Two> hands_without(const Combos& range, std::uint64_t dead) {
  const Twos all = range.explode();
  std::vector<Two> hands;
  hands.reserve(all.len());
  all.for_each_ascending([&](const Two& hand) {
    if ((hand.bard().as_u64() & dead) == 0) hands.push_back(hand);
  });
  return hands;
}

}  // namespace quorbind
