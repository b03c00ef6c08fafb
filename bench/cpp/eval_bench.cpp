// Seven-card evaluation speed on one core:
//   sequential  every one of the 133,784,560 hands in nested loops, each level adding one card's
//               key to the level above
//   random      hands of seven random distinct cards read from memory, each key built from its
//               seven card indices
//   best-five   the same random hands with their chosen five in display order (hand_rank_and_hand)
//   subsets     the same random hands by the literal best-of-21 rule, the baseline of the run
// With --verify, every seven-card hand is also checked against the best-of-21 rule on all cores
// and counted per category.
//
//   eval_bench [--verify] [--random-hands N]
// Prints one line per measurement: name, hands, seconds, millions of hands per second, checksum.

#include <omp.h>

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

using namespace quorbind;

namespace {

constexpr std::uint64_t kSevenCardHands = 133784560;

using Clock = std::chrono::steady_clock;

void report(const char* name, std::uint64_t hands, Clock::time_point start, std::uint64_t checksum) {
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-10s %10llu hands %8.3f s %9.1f M/s checksum %llu\n", name, static_cast<unsigned long long>(hands),
              seconds, static_cast<double>(hands) / seconds / 1e6, static_cast<unsigned long long>(checksum));
  std::fflush(stdout);
}

std::uint64_t sequential() {
  std::array<HandKey, 52> card{};
  for (unsigned bit = 0; bit < 52; ++bit) card[bit] = HandKey::of_bit(bit);
  const FastEvaluator& evaluator = FastEvaluator::instance();
  std::uint64_t sum = 0;
  for (unsigned a = 0; a < 46; ++a) {
    HandKey ka = card[a];
    for (unsigned b = a + 1; b < 47; ++b) {
      HandKey kb = ka + card[b];
      for (unsigned c = b + 1; c < 48; ++c) {
        HandKey kc = kb + card[c];
        for (unsigned d = c + 1; d < 49; ++d) {
          HandKey kd = kc + card[d];
          for (unsigned e = d + 1; e < 50; ++e) {
            HandKey ke = kd + card[e];
            for (unsigned f = e + 1; f < 51; ++f) {
              HandKey kf = ke + card[f];
              for (unsigned g = f + 1; g < 52; ++g) sum += evaluator.value(kf + card[g]);
            }
          }
        }
      }
    }
  }
  return sum;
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

std::uint64_t random_order(const std::vector<std::array<std::uint8_t, 8>>& hands) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  std::uint64_t sum = 0;
  for (const auto& h : hands) {
    HandKey key = HandKey::of_bit(h[0]) + HandKey::of_bit(h[1]) + HandKey::of_bit(h[2]) + HandKey::of_bit(h[3]) +
                  HandKey::of_bit(h[4]) + HandKey::of_bit(h[5]) + HandKey::of_bit(h[6]);
    sum += evaluator.value(key);
  }
  return sum;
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
bool verify_all() {
  std::array<std::uint64_t, 9> per_category{};
  std::uint64_t mismatches = 0;
  std::uint64_t hands = 0;
#pragma omp parallel for schedule(dynamic) reduction(+ : mismatches, hands)
  for (int ab = 0; ab < 52 * 52; ++ab) {
    int a = ab / 52;
    int b = ab % 52;
    if (b <= a) continue;
    std::array<std::uint64_t, 9> local{};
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
              mismatches += fast_value(key) != best;
              ++local[static_cast<std::size_t>(HandRank::from_value(best).category)];
              ++hands;
            }
#pragma omp critical
    for (std::size_t k = 0; k < local.size(); ++k) per_category[k] += local[k];
  }
  constexpr std::array<std::uint64_t, 9> kExpected = {41584,   224848,   3473184,  4047644, 6180020,
                                                      6461620, 31433400, 58627800, 23294460};
  bool counts_match = per_category == kExpected;
  std::printf("verify     %10llu hands, %llu differ from best-of-21, category counts %s\n",
              static_cast<unsigned long long>(hands), static_cast<unsigned long long>(mismatches),
              counts_match ? "match" : "DIFFER");
  return hands == kSevenCardHands && mismatches == 0 && counts_match;
}

}  // namespace

int main(int argc, char** argv) {
  bool verify = false;
  std::size_t random_count = 50'000'000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verify") == 0) {
      verify = true;
    } else if (std::strcmp(argv[i], "--random-hands") == 0 && i + 1 < argc) {
      random_count = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: eval_bench [--verify] [--random-hands N]\n");
      return 2;
    }
  }
  (void)fast_value(HandKey{});  // builds the tables outside the timings

  auto start = Clock::now();
  std::uint64_t sum = sequential();
  report("sequential", kSevenCardHands, start, sum);

  auto hands = random_hands(random_count);
  start = Clock::now();
  sum = random_order(hands);
  report("random", hands.size(), start, sum);

  hands.resize(std::min<std::size_t>(hands.size(), 5'000'000));
  start = Clock::now();
  sum = best_five(hands);
  report("best-five", hands.size(), start, sum);

  start = Clock::now();
  std::uint64_t literal = subset_rule(hands);
  report("subsets", hands.size(), start, literal);

  if (verify && !verify_all()) return 1;
  return 0;
}
