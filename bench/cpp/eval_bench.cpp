// Seven-card evaluation speed on one core:
//   sequential  every one of the 133,784,560 hands in nested loops, each level adding one card's
//               key to the level above
//   random      hands of seven random distinct cards read from memory, each key built from its
//               seven card indices
//   best-five   the same random hands with their chosen five in display order (hand_rank_and_hand)
//   subsets     the same random hands by the literal best-of-21 rule, the baseline of the run
//   tables      the time the evaluator takes to fill its tables on first use
//   flop-2, flop-10  a heads-up and a ten-player flop evaluation (every turn and river), per call
// Built with OMPEval's evaluator (bench/eval_bench.py --omp fetches its sources), the sequential
// and random runs and the table time are measured for it too, on the same hands in the same
// process, and its exact enumeration of the heads-up flop spot (a fresh calculator per call with
// one thread, started each time as a caller uses it; OMPEval takes at most six players). Its card
// index is 4 * rank + suit; its values rise with the hand's strength, in category * 4096 + rank
// within the category. Before any timing, every one of the 133,784,560 hands and every random hand
// is valued by both evaluators and checked to order the hands alike: each OMPEval value maps to one
// value on the 1..7462 scale, and higher OMPEval values to better (smaller) ones.
//
// The loops are neutral: both evaluators run the same loops, the nested loops with each loop
// counter type (/u8, /unsigned, /size_t) and in OMPEval's own shape (/down: unsigned counters each
// below the one above), random order by pointer (/ptr) and by index (/unsigned, /size_t); OMPEval
// also in its own code for its shape (/own); the script compares each side's fastest variant.
// With --verify, every seven-card hand is also checked against the best-of-21 rule on all cores
// and counted per category. --only NAME runs one measurement and skips the check (for
// callgrind). The sequential and random runs repeat --rounds times (default 9), each variant of
// ours next to the same variant of OMPEval's, alternating which goes first.
//
//   eval_bench [--verify] [--random-hands N] [--rounds N] [--only NAME]
// Prints one line per measurement: name, hands, seconds, millions of hands per second, checksum.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/hand_rank.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/hole_cards.hpp"
#include "play/stages/flop_eval.hpp"
#include "util/parallel.hpp"

#ifdef QUORBIND_WITH_OMPEVAL
#include "EquityCalculator.h"
#include "HandEvaluator.h"
#endif

using namespace quorbind;

namespace {

constexpr std::uint64_t kSevenCardHands = 133784560;

using Clock = std::chrono::steady_clock;

// A measurement over hands, or with no hands the time alone in milliseconds.
void report(const char* name, std::uint64_t hands, Clock::time_point start, std::uint64_t checksum) {
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (hands == 0)
    std::printf("%-24s %8.3f ms\n", name, seconds * 1e3);
  else
    std::printf("%-24s %10llu hands %8.3f s %9.1f M/s checksum %llu\n", name, static_cast<unsigned long long>(hands),
                seconds, static_cast<double>(hands) / seconds / 1e6, static_cast<unsigned long long>(checksum));
  std::fflush(stdout);
}

// Every seven-card hand in nested loops with counters of type Index, each level adding one card
// to the level above; `card` gives a card's addend, `value` the hand's value.
template <class Index, class Key, class CardOf, class Value>
std::uint64_t all_hands(Key empty, CardOf card, Value value) {
  std::uint64_t sum = 0;
  for (Index a = 0; a < 46; ++a) {
    Key ka = empty + card(a);
    for (Index b = a + 1; b < 47; ++b) {
      Key kb = ka + card(b);
      for (Index c = b + 1; c < 48; ++c) {
        Key kc = kb + card(c);
        for (Index d = c + 1; d < 49; ++d) {
          Key kd = kc + card(d);
          for (Index e = d + 1; e < 50; ++e) {
            Key ke = kd + card(e);
            for (Index f = e + 1; f < 51; ++f) {
              Key kf = ke + card(f);
              for (Index g = f + 1; g < 52; ++g) sum += value(kf + card(g));
            }
          }
        }
      }
    }
  }
  return sum;
}

// The same hands in OMPEval's own enumeration shape: unsigned counters, each below the one above.
template <class Key, class CardOf, class Value>
std::uint64_t all_hands_down(Key empty, CardOf card, Value value) {
  std::uint64_t sum = 0;
  for (unsigned a = 6; a < 52; ++a) {
    const Key ka = empty + card(a);
    for (unsigned b = 5; b < a; ++b) {
      const Key kb = ka + card(b);
      for (unsigned c = 4; c < b; ++c) {
        const Key kc = kb + card(c);
        for (unsigned d = 3; d < c; ++d) {
          const Key kd = kc + card(d);
          for (unsigned e = 2; e < d; ++e) {
            const Key ke = kd + card(e);
            for (unsigned f = 1; f < e; ++f) {
              const Key kf = ke + card(f);
              for (unsigned g = 0; g < f; ++g) sum += value(kf + card(g));
            }
          }
        }
      }
    }
  }
  return sum;
}

template <class Index>
[[gnu::noinline]] std::uint64_t sequential() {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  return all_hands<Index>(
      HandKey{}, [](Index bit) { return HandKey::of_bit(static_cast<std::uint8_t>(bit)); },
      [&](HandKey key) { return evaluator.value(key); });
}

[[gnu::noinline]] std::uint64_t sequential_down() {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  return all_hands_down(
      HandKey{}, [](unsigned bit) { return HandKey::of_bit(static_cast<std::uint8_t>(bit)); },
      [&](HandKey key) { return evaluator.value(key); });
}

using Hand7 = std::array<std::uint8_t, 8>;

std::vector<Hand7> random_hands(std::size_t count) {
  std::vector<Hand7> hands(count);
  std::mt19937_64 rng(20240601);
  std::array<std::uint8_t, 52> deck{};
  for (std::uint8_t i = 0; i < 52; ++i) deck[i] = i;
  for (auto& hand : hands) {
    for (int i = 0; i < 7; ++i) {
      std::swap(deck[i], deck[i + rng() % (52 - i)]);
      hand[i] = deck[i];
    }
  }
  return hands;
}

// Sums value(hand) over the hands, walked by pointer (Index void) or by an index of type Index.
template <class Index, class Value>
std::uint64_t over_hands(const std::vector<Hand7>& hands, Value value) {
  std::uint64_t sum = 0;
  if constexpr (std::is_void_v<Index>) {
    for (const Hand7& h : hands) sum += value(h);
  } else {
    const Index count = static_cast<Index>(hands.size());
    for (Index i = 0; i < count; ++i) sum += value(hands[i]);
  }
  return sum;
}

HandKey key_of(const Hand7& h) {
  return HandKey::of_bits(h[0], h[1]) + HandKey::of_bits(h[2], h[3]) + HandKey::of_bits(h[4], h[5]) +
         HandKey::of_bit(h[6]);
}

template <class Index>
[[gnu::noinline]] std::uint64_t random_order(const std::vector<Hand7>& hands) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  return over_hands<Index>(hands, [&](const Hand7& h) { return evaluator.value(key_of(h)); });
}

#ifdef QUORBIND_WITH_OMPEVAL
// OMPEval's card index, 4 * rank + suit, of the mask bit rank + 13 * suit.
constexpr unsigned omp_index(unsigned bit) { return 4 * (bit % 13) + bit / 13; }

template <class Index>
[[gnu::noinline]] std::uint64_t omp_sequential(const omp::HandEvaluator& evaluator) {
  return all_hands<Index>(
      omp::Hand::empty(), [](Index index) { return omp::Hand(static_cast<unsigned>(index)); },
      [&](const omp::Hand& hand) { return evaluator.evaluate(hand); });
}

[[gnu::noinline]] std::uint64_t omp_sequential_down(const omp::HandEvaluator& evaluator) {
  return all_hands_down(
      omp::Hand::empty(), [](unsigned index) { return omp::Hand(index); },
      [&](const omp::Hand& hand) { return evaluator.evaluate(hand); });
}

// The same shape written out as OMPEval's own code enumerates, a card added to a Hand by its
// index; GCC compiles it to fewer instructions per hand than the shared template.
[[gnu::noinline]] std::uint64_t omp_sequential_own(const omp::HandEvaluator& evaluator) {
  std::uint64_t sum = 0;
  for (unsigned a = 6; a < 52; ++a) {
    const omp::Hand ha = omp::Hand::empty() + a;
    for (unsigned b = 5; b < a; ++b) {
      const omp::Hand hb = ha + b;
      for (unsigned c = 4; c < b; ++c) {
        const omp::Hand hc = hb + c;
        for (unsigned d = 3; d < c; ++d) {
          const omp::Hand hd = hc + d;
          for (unsigned e = 2; e < d; ++e) {
            const omp::Hand he = hd + e;
            for (unsigned f = 1; f < e; ++f) {
              const omp::Hand hf = he + f;
              for (unsigned g = 0; g < f; ++g) sum += evaluator.evaluate(hf + g);
            }
          }
        }
      }
    }
  }
  return sum;
}

// The same hands in OMPEval's card index.
std::vector<Hand7> omp_indices(const std::vector<Hand7>& hands) {
  std::vector<Hand7> out = hands;
  for (auto& hand : out)
    for (int i = 0; i < 7; ++i) hand[i] = static_cast<std::uint8_t>(omp_index(hand[i]));
  return out;
}

omp::Hand omp_hand_of(const Hand7& h) {
  return omp::Hand::empty() + omp::Hand(h[0]) + omp::Hand(h[1]) + omp::Hand(h[2]) + omp::Hand(h[3]) +
         omp::Hand(h[4]) + omp::Hand(h[5]) + omp::Hand(h[6]);
}

template <class Index>
[[gnu::noinline]] std::uint64_t omp_random_order(const omp::HandEvaluator& evaluator,
                                                 const std::vector<Hand7>& hands) {
  return over_hands<Index>(hands, [&](const Hand7& h) { return evaluator.evaluate(omp_hand_of(h)); });
}

// Our value (1..7462) of each OMPEval value seen, filled while checking that both order hands alike.
class ValueMap {
 public:
  // Records that one hand got `ours` and `peer`; false when `peer` was seen with another value.
  bool add(std::uint16_t ours, std::uint16_t peer) {
    std::uint16_t& slot = ours_of_[peer];
    if (slot == 0) slot = ours;
    return slot == ours;
  }
  // True when a higher OMPEval value always means a smaller (better) one of ours. (Seven cards
  // reach 4,824 of the 7,462 values: no seven cards are as weak as 7-5-4-3-2.)
  bool same_order() const {
    std::uint16_t last = 7463;
    for (std::uint16_t ours : ours_of_) {
      if (ours == 0) continue;
      if (ours >= last) return false;
      last = ours;
    }
    return last == 1;
  }

 private:
  std::array<std::uint16_t, 65536> ours_of_{};
};

// Values every seven-card hand and every random hand with both evaluators; true when they order
// all of them alike.
bool cross_check(const omp::HandEvaluator& peer, const std::vector<Hand7>& hands, const std::vector<Hand7>& peer_hands) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto map = std::make_unique<ValueMap>();
  std::uint64_t differ = 0;
  for (unsigned a = 0; a < 46; ++a)
    for (unsigned b = a + 1; b < 47; ++b)
      for (unsigned c = b + 1; c < 48; ++c)
        for (unsigned d = c + 1; d < 49; ++d)
          for (unsigned e = d + 1; e < 50; ++e)
            for (unsigned f = e + 1; f < 51; ++f)
              for (unsigned g = f + 1; g < 52; ++g) {
                const Hand7 h{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                              static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                              static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(f),
                              static_cast<std::uint8_t>(g)};
                const omp::Hand hand = omp::Hand::empty() + omp_index(a) + omp_index(b) + omp_index(c) +
                                       omp_index(d) + omp_index(e) + omp_index(f) + omp_index(g);
                differ += !map->add(evaluator.value(key_of(h)), peer.evaluate(hand));
              }
  const bool ordered = map->same_order();
  for (std::size_t i = 0; i < hands.size(); ++i)
    differ += !map->add(evaluator.value(key_of(hands[i])), peer.evaluate(omp_hand_of(peer_hands[i])));
  std::printf("check          %10llu hands and %zu random hands: %llu valued apart, order %s\n",
              static_cast<unsigned long long>(kSevenCardHands), hands.size(), static_cast<unsigned long long>(differ),
              ordered ? "the same" : "DIFFERS");
  std::fflush(stdout);
  return differ == 0 && ordered;
}
#endif

// The flop spots: hands and flop as texts, for both libraries.
constexpr const char* kHeadsUpHands = "As Kh 8d Kc";
constexpr const char* kTenHands = "As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td";
constexpr const char* kFlop = "Ac 8h 7h";
constexpr int kFlopCalls = 2000;

// Seconds per call of FlopEval on the spot, and seat 0's sole wins as the checksum.
std::uint64_t flop_evaluations(const char* hands_text, Clock::time_point& start) {
  const HoleCards hands = *HoleCards::from_str(hands_text);
  const Cards flop_cards = *Cards::from_str(kFlop);
  const Three flop{{flop_cards[0], flop_cards[1], flop_cards[2]}};
  std::uint64_t wins = 0;
  start = Clock::now();
  for (int call = 0; call < kFlopCalls; ++call) wins += FlopEval::make(flop, hands).results.tally(0).first;
  return wins / kFlopCalls;
}

#ifdef QUORBIND_WITH_OMPEVAL
std::uint64_t omp_flop_evaluations(Clock::time_point& start) {
  const std::vector<omp::CardRange> ranges = {"AsKh", "8dKc"};
  const std::uint64_t board = omp::CardRange::getCardMask("Ac8h7h");
  std::uint64_t wins = 0;
  start = Clock::now();
  for (int call = 0; call < kFlopCalls; ++call) {
    omp::EquityCalculator calculator;
    calculator.start(ranges, board, 0, true, 5e-5, nullptr, 0.2, 1);
    calculator.wait();
    wins += calculator.getResults().wins[0];
  }
  return wins / kFlopCalls;
}
#endif

// A per-call time in microseconds.
void report_calls(const char* name, Clock::time_point start, std::uint64_t checksum) {
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-14s %10d calls %8.3f s %9.2f us/call checksum %llu\n", name, kFlopCalls, seconds,
              seconds / kFlopCalls * 1e6, static_cast<unsigned long long>(checksum));
  std::fflush(stdout);
}

Seven seven_of(const Hand7& h) {
  Seven seven{};
  for (int i = 0; i < 7; ++i) seven[i] = card_from_mask_bit(h[i]);
  return seven;
}

std::uint64_t best_five(const std::vector<Hand7>& hands) {
  std::uint64_t sum = 0;
  for (const auto& h : hands) sum += hand_rank_and_hand(seven_of(h)).hand[0].word;
  return sum;
}

std::uint64_t subset_rule(const std::vector<Hand7>& hands) {
  std::uint64_t sum = 0;
  for (const auto& h : hands) {
    Seven seven = seven_of(h);
    std::uint16_t best = 0;
    for (const auto& row : SEVEN_FIVE_CARD_PERMUTATIONS) {
      std::uint16_t value = hand_rank_value(five_from_permutation(seven, row));
      if (value != 0 && (best == 0 || value < best)) best = value;
    }
    sum += best;
  }
  return sum;
}

// Every hand against the literal rule, and the count of hands per category.
// Hands per category (the last entry counts hands whose fast value differs), for the hands whose
// first two cards are the pair ab = 52 * a + b.
struct Tally {
  std::array<std::uint64_t, 10> counts{};
  Tally operator+(const Tally& other) const {
    Tally sum;
    for (std::size_t k = 0; k < counts.size(); ++k) sum.counts[k] = counts[k] + other.counts[k];
    return sum;
  }
};

Tally verify_from(std::size_t ab) {
  Tally tally;
  const int a = static_cast<int>(ab / 52);
  const int b = static_cast<int>(ab % 52);
  if (b <= a) return tally;
  Seven seven{};
  seven[0] = card_from_mask_bit(a);
  seven[1] = card_from_mask_bit(b);
  for (int c = b + 1; c < 52; ++c)
    for (int d = c + 1; d < 52; ++d)
      for (int e = d + 1; e < 52; ++e)
        for (int f = e + 1; f < 52; ++f)
          for (int g = f + 1; g < 52; ++g) {
            seven[2] = card_from_mask_bit(c);
            seven[3] = card_from_mask_bit(d);
            seven[4] = card_from_mask_bit(e);
            seven[5] = card_from_mask_bit(f);
            seven[6] = card_from_mask_bit(g);
            std::uint16_t best = 0;
            for (const auto& row : SEVEN_FIVE_CARD_PERMUTATIONS) {
              std::uint16_t value = hand_rank_value(five_from_permutation(seven, row));
              if (value != 0 && (best == 0 || value < best)) best = value;
            }
            HandKey key;
            for (Card card : seven) key += HandKey::of(card);
            tally.counts[9] += fast_value(key) != best;
            ++tally.counts[static_cast<std::size_t>(HandRank::from_value(best).category)];
          }
  return tally;
}

// Every hand against the literal rule on all cores, and the count of hands per category.
bool verify_all() {
  const Tally total = parallel::sum(52 * 52, verify_from);
  std::array<std::uint64_t, 9> per_category{};
  std::copy_n(total.counts.begin(), 9, per_category.begin());
  const std::uint64_t mismatches = total.counts[9];
  std::uint64_t hands = 0;
  for (std::uint64_t count : per_category) hands += count;
  constexpr std::array<std::uint64_t, 9> kExpected = {41584,   224848,   3473184,  4047644, 6180020,
                                                      6461620, 31433400, 58627800, 23294460};
  bool counts_match = per_category == kExpected;
  std::printf("verify         %10llu hands, %llu differ from best-of-21, category counts %s\n",
              static_cast<unsigned long long>(hands), static_cast<unsigned long long>(mismatches),
              counts_match ? "match" : "DIFFER");
  return hands == kSevenCardHands && mismatches == 0 && counts_match;
}

}  // namespace

int main(int argc, char** argv) {
  bool verify = false;
  std::size_t random_count = 50'000'000;
  int rounds = 9;
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verify") == 0) {
      verify = true;
    } else if (std::strcmp(argv[i], "--random-hands") == 0 && i + 1 < argc) {
      random_count = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: eval_bench [--verify] [--random-hands N] [--rounds N] [--only NAME]\n");
      return 2;
    }
  }
  auto wanted = [&](const char* name) { return only == nullptr || std::strcmp(only, name) == 0; };

  auto start = Clock::now();
  (void)fast_value(HandKey{});
  report("tables", 0, start, 0);
#ifdef QUORBIND_WITH_OMPEVAL
  start = Clock::now();
  const omp::HandEvaluator omp_evaluator;
  report("omp-tables", 0, start, 0);
#endif

  auto hands = random_hands(random_count);
#ifdef QUORBIND_WITH_OMPEVAL
  const auto omp_hands = omp_indices(hands);
  if (only == nullptr && !cross_check(omp_evaluator, hands, omp_hands)) return 1;
#endif
  auto run = [&](const char* name, std::uint64_t count, auto measure) {
    if (!wanted(name)) return;
    const auto began = Clock::now();
    const std::uint64_t checksum = measure();
    report(name, count, began, checksum);
  };
  // Each variant of ours with the same variant of OMPEval's (and its own code last), in rounds:
  // the two runs of a pair back to back, ours first in even rounds and OMPEval's first in odd
  // ones, so that a change of the machine's load hits both alike; the script pairs the runs of a
  // round.
  struct Measure {
    const char* name;
    std::uint64_t hands;
    std::function<std::uint64_t()> run;
  };
  const std::vector<std::pair<Measure, Measure>> pairs = {
#ifdef QUORBIND_WITH_OMPEVAL
      {{"sequential/u8", kSevenCardHands, [] { return sequential<std::uint8_t>(); }},
       {"omp-sequential/u8", kSevenCardHands, [&] { return omp_sequential<std::uint8_t>(omp_evaluator); }}},
      {{"sequential/unsigned", kSevenCardHands, [] { return sequential<unsigned>(); }},
       {"omp-sequential/unsigned", kSevenCardHands, [&] { return omp_sequential<unsigned>(omp_evaluator); }}},
      {{"sequential/size_t", kSevenCardHands, [] { return sequential<std::size_t>(); }},
       {"omp-sequential/size_t", kSevenCardHands, [&] { return omp_sequential<std::size_t>(omp_evaluator); }}},
      {{"sequential/down", kSevenCardHands, [] { return sequential_down(); }},
       {"omp-sequential/down", kSevenCardHands, [&] { return omp_sequential_down(omp_evaluator); }}},
      {{}, {"omp-sequential/own", kSevenCardHands, [&] { return omp_sequential_own(omp_evaluator); }}},
      {{"random/ptr", hands.size(), [&] { return random_order<void>(hands); }},
       {"omp-random/ptr", hands.size(), [&] { return omp_random_order<void>(omp_evaluator, omp_hands); }}},
      {{"random/unsigned", hands.size(), [&] { return random_order<unsigned>(hands); }},
       {"omp-random/unsigned", hands.size(),
        [&] { return omp_random_order<unsigned>(omp_evaluator, omp_hands); }}},
      {{"random/size_t", hands.size(), [&] { return random_order<std::size_t>(hands); }},
       {"omp-random/size_t", hands.size(),
        [&] { return omp_random_order<std::size_t>(omp_evaluator, omp_hands); }}},
#else
      {{"sequential/u8", kSevenCardHands, [] { return sequential<std::uint8_t>(); }}, {}},
      {{"sequential/unsigned", kSevenCardHands, [] { return sequential<unsigned>(); }}, {}},
      {{"sequential/size_t", kSevenCardHands, [] { return sequential<std::size_t>(); }}, {}},
      {{"sequential/down", kSevenCardHands, [] { return sequential_down(); }}, {}},
      {{"random/ptr", hands.size(), [&] { return random_order<void>(hands); }}, {}},
      {{"random/unsigned", hands.size(), [&] { return random_order<unsigned>(hands); }}, {}},
      {{"random/size_t", hands.size(), [&] { return random_order<std::size_t>(hands); }}, {}},
#endif
  };
  for (int round = 0; round < rounds; ++round) {
    for (const auto& [ours, peer] : pairs) {
      const Measure& first = round % 2 == 0 ? ours : peer;
      const Measure& second = round % 2 == 0 ? peer : ours;
      for (const Measure* m : {&first, &second})
        if (m->name != nullptr) run(m->name, m->hands, m->run);
    }
  }

  if (wanted("flop-2")) {
    std::uint64_t wins = flop_evaluations(kHeadsUpHands, start);
    report_calls("flop-2", start, wins);
  }
#ifdef QUORBIND_WITH_OMPEVAL
  if (wanted("omp-flop-2")) {
    std::uint64_t wins = omp_flop_evaluations(start);
    report_calls("omp-flop-2", start, wins);
  }
#endif
  if (wanted("flop-10")) {
    std::uint64_t wins = flop_evaluations(kTenHands, start);
    report_calls("flop-10", start, wins);
  }

  constexpr std::size_t kSlowHands = 5'000'000;
  if (hands.size() > kSlowHands) hands.erase(hands.begin() + kSlowHands, hands.end());
  run("best-five", hands.size(), [&] { return best_five(hands); });
  run("subsets", hands.size(), [&] { return subset_rule(hands); });

  if (verify && !verify_all()) return 1;
  return 0;
}
