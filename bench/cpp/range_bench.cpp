// Range expansion speed: a full range (all 1,326 hands) exploded into a hand set, listed in
// order and iterated in its keyed order, against a baseline in the same run that inserts the
// same 1,326 hands into a std::unordered_set of 64-bit keys (a plain hashed hand set).
//
//   range_bench [repeats]
// Prints one line per measurement: name, microseconds per call, ratio to the baseline.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "analysis/gto/combos.hpp"
#include "analysis/gto/twos.hpp"

using namespace quorbind;

namespace {

using Clock = std::chrono::steady_clock;

// Best of five rounds of `repeats` calls, in microseconds per call; `sink` keeps the work alive.
template <class Fn>
double best_us(int repeats, std::uint64_t& sink, Fn fn) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) sink += fn();
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repeats;
    best = std::min(best, us);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int repeats = argc > 1 ? std::atoi(argv[1]) : 2000;
  Combos full = *Combos::from_str("22+, ax, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32");
  std::vector<Two> hands = full.explode().to_vec();
  std::uint64_t sink = 0;

  double baseline = best_us(repeats, sink, [&] {
    std::unordered_set<std::uint64_t> set;
    for (const Two& hand : hands) set.insert(std::uint64_t{hand.first().word} << 32 | hand.second().word);
    return set.size();
  });
  struct Run {
    const char* name;
    double us;
  };
  Run runs[] = {
      {"explode (1326 hands)", best_us(repeats, sink, [&] { return full.explode().len(); })},
      {"explode + to_vec", best_us(repeats, sink, [&] { return full.explode().to_vec().size(); })},
      {"explode + into_iter", best_us(repeats, sink, [&] { return full.explode().into_iter().size(); })},
      {"parse + explode",
       best_us(
           repeats, sink,
           [&] {
             return Combos::from_str("22+, ax, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32")->explode().len();
           })},
  };
  std::printf("%-34s %9s %10s\n", "operation", "us/call", "x baseline");
  std::printf("%-34s %9.2f %10.2f\n", "baseline: unordered_set of 1326", baseline, 1.0);
  for (const Run& run : runs) std::printf("%-34s %9.2f %10.2f\n", run.name, run.us, run.us / baseline);
  std::printf("checksum %llu\n", static_cast<unsigned long long>(sink));
}
