// Seven-card evaluation speed on one core:
//   sequential  every one of the 133,784,560 hands in nested loops, each level adding one card's
//               key to the level above
//   random      hands of seven random distinct cards read from memory, each key built from its
//               seven card indices
//   best-five   the same random hands with their chosen five in display order (hand_rank_and_hand)
//   subsets     the same random hands by the literal best-of-21 rule, the baseline of the run
//   tables      the time the evaluator takes to fill its tables on first use
//   flop-2, flop-10  a heads-up and a ten-player flop evaluation (every turn and river), per call
// Built with OMPEval's evaluator (bench/eval_bench.py --omp fetches its sources), the same
// sequential and random runs and the table time are measured for it too, on the same hands in
// the same process (its card index is 4 * rank + suit; its values run the other way, so only the
// speed compares), and its exact enumeration of the heads-up flop spot (a fresh calculator per
// call with one thread, started each time as a caller uses it; OMPEval takes at most six
// players). With --verify, every
// seven-card hand is also checked against the best-of-21 rule on all cores and counted per category. --only NAME runs
// one measurement (for callgrind). The sequential and random runs repeat --rounds times (default
// 9), the two evaluators back to back, alternating which goes first.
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
#include <random>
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
    std::printf("%-14s %8.3f ms\n", name, seconds * 1e3);
  else
    std::printf("%-14s %10llu hands %8.3f s %9.1f M/s checksum %llu\n", name, static_cast<unsigned long long>(hands),
                seconds, static_cast<double>(hands) / seconds / 1e6, static_cast<unsigned long long>(checksum));
  std::fflush(stdout);
}

// Every seven-card hand in nested loops, each level adding one card to the level above; `card`
// gives a card's addend, `value` the hand's value.
template <class Key, class CardOf, class Value>
std::uint64_t all_hands(Key empty, CardOf card, Value value) {
  std::uint64_t sum = 0;
  for (std::uint8_t a = 0; a < 46; ++a) {
    Key ka = empty + card(a);
    for (std::uint8_t b = a + 1; b < 47; ++b) {
      Key kb = ka + card(b);
      for (std::uint8_t c = b + 1; c < 48; ++c) {
        Key kc = kb + card(c);
        for (std::uint8_t d = c + 1; d < 49; ++d) {
          Key kd = kc + card(d);
          for (std::uint8_t e = d + 1; e < 50; ++e) {
            Key ke = kd + card(e);
            for (std::uint8_t f = e + 1; f < 51; ++f) {
              Key kf = ke + card(f);
              for (std::uint8_t g = f + 1; g < 52; ++g) sum += value(kf + card(g));
            }
          }
        }
      }
    }
  }
  return sum;
}

[[gnu::noinline]] std::uint64_t sequential() {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  return all_hands(
      HandKey{}, [](std::uint8_t bit) { return HandKey::of_bit(bit); },
      [&](HandKey key) { return evaluator.value(key); });
}

std::vector<std::array<std::uint8_t, 8>> random_hands(std::size_t count) {
  std::vector<std::array<std::uint8_t, 8>> hands(count);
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

[[gnu::noinline]] std::uint64_t random_order(const std::vector<std::array<std::uint8_t, 8>>& hands) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  std::uint64_t sum = 0;
  for (const auto& h : hands) {
    HandKey key = HandKey::of_bits(h[0], h[1]) + HandKey::of_bits(h[2], h[3]) + HandKey::of_bits(h[4], h[5]) +
                  HandKey::of_bit(h[6]);
    sum += evaluator.value(key);
  }
  return sum;
}

#ifdef QUORBIND_WITH_OMPEVAL
[[gnu::noinline]] std::uint64_t omp_sequential(const omp::HandEvaluator& evaluator) {
  return all_hands(
      omp::Hand::empty(), [](std::uint8_t index) { return omp::Hand(index); },
      [&](const omp::Hand& hand) { return evaluator.evaluate(hand); });
}

// The same hands in OMPEval's card index, 4 * rank + suit, from the mask bit rank + 13 * suit.
std::vector<std::array<std::uint8_t, 8>> omp_indices(const std::vector<std::array<std::uint8_t, 8>>& hands) {
  std::vector<std::array<std::uint8_t, 8>> out = hands;
  for (auto& hand : out)
    for (int i = 0; i < 7; ++i) hand[i] = static_cast<std::uint8_t>(4 * (hand[i] % 13) + hand[i] / 13);
  return out;
}

[[gnu::noinline]] std::uint64_t omp_random_order(const omp::HandEvaluator& evaluator,
                                                 const std::vector<std::array<std::uint8_t, 8>>& hands) {
  std::uint64_t sum = 0;
  for (const auto& h : hands) {
    omp::Hand hand = omp::Hand::empty() + omp::Hand(h[0]) + omp::Hand(h[1]) + omp::Hand(h[2]) + omp::Hand(h[3]) +
                     omp::Hand(h[4]) + omp::Hand(h[5]) + omp::Hand(h[6]);
    sum += evaluator.evaluate(hand);
  }
  return sum;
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

Seven seven_of(const std::array<std::uint8_t, 8>& h) {
  Seven seven{};
  for (int i = 0; i < 7; ++i) seven[i] = card_from_mask_bit(h[i]);
  return seven;
}

std::uint64_t best_five(const std::vector<std::array<std::uint8_t, 8>>& hands) {
  std::uint64_t sum = 0;
  for (const auto& h : hands) sum += hand_rank_and_hand(seven_of(h)).hand[0].word;
  return sum;
}

std::uint64_t subset_rule(const std::vector<std::array<std::uint8_t, 8>>& hands) {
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
#endif
  // The seven-card runs of both evaluators, in rounds: each measurement runs for both back to
  // back, ours first in even rounds and OMPEval's first in odd ones, so that a change of the
  // machine's load hits both alike; the script pairs the two runs of a round.
  auto run = [&](const char* name, std::uint64_t count, auto measure) {
    if (!wanted(name)) return;
    const auto began = Clock::now();
    const std::uint64_t checksum = measure();
    report(name, count, began, checksum);
  };
  for (int round = 0; round < rounds; ++round) {
    auto in_turn = [&](auto ours, auto peer) {
      if (round % 2 == 0) ours();
      peer();
      if (round % 2 == 1) ours();
    };
#ifdef QUORBIND_WITH_OMPEVAL
    in_turn([&] { run("sequential", kSevenCardHands, [] { return sequential(); }); },
            [&] { run("omp-sequential", kSevenCardHands, [&] { return omp_sequential(omp_evaluator); }); });
    in_turn([&] { run("random", hands.size(), [&] { return random_order(hands); }); },
            [&] { run("omp-random", omp_hands.size(), [&] { return omp_random_order(omp_evaluator, omp_hands); }); });
#else
    in_turn([&] { run("sequential", kSevenCardHands, [] { return sequential(); }); }, [] {});
    in_turn([&] { run("random", hands.size(), [&] { return random_order(hands); }); }, [] {});
#endif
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
