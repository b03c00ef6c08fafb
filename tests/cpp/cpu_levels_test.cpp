// The processor levels: level() agrees with the processor's features, a LevelCap lowers it and
// restores it, and Monte Carlo equity counts the same wins, ties and equity at every level the
// processor runs.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/gto/combos.hpp"
#include "check.hpp"
#include "util/cpu_level.hpp"

using namespace quorbind;
using namespace quorbind::equity;
using cpu::Level;

namespace {

// The level the processor's features allow, read feature by feature.
Level expected_level() {
  __builtin_cpu_init();
  const bool v3 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                  __builtin_cpu_supports("fma") && __builtin_cpu_supports("lzcnt") && __builtin_cpu_supports("movbe") &&
                  __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("f16c");
  const bool v4 = v3 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                  __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
                  __builtin_cpu_supports("avx512vl");
  return v4 ? Level::avx512 : v3 ? Level::avx2 : Level::baseline;
}

const char* name(Level level) {
  switch (level) {
    case Level::baseline:
      return "baseline";
    case Level::avx2:
      return "avx2";
    case Level::avx512:
      return "avx512";
  }
  return "";
}

// The levels this processor runs, lowest first.
std::vector<Level> supported_levels() {
  std::vector<Level> levels;
  for (Level level : {Level::baseline, Level::avx2, Level::avx512})
    if (level <= cpu::level()) levels.push_back(level);
  return levels;
}

void level_follows_the_processor_and_caps() {
  const Level top = cpu::level();
  std::printf("processor level: %s\n", name(top));
  CHECK(top == expected_level());
  {
    const cpu::LevelCap outer(Level::avx2);
    CHECK(cpu::level() == std::min(top, Level::avx2));
    {
      const cpu::LevelCap inner(Level::baseline);
      CHECK(cpu::level() == Level::baseline);
    }
    CHECK(cpu::level() == std::min(top, Level::avx2));
    // A cap above the processor's level does not raise it.
    const cpu::LevelCap above(Level::avx512);
    CHECK(cpu::level() == top);
  }
  CHECK(cpu::level() == top);
}

// The seats' hands: ten known hands, the board's cards apart from all of them.
constexpr const char* kHands[] = {"As Ah", "Kd Kc", "Qs Qh", "Jd Jc", "Ts Th",
                                  "9d 9c", "8s 8h", "7d 7c", "6s 6h", "5d 5c"};
constexpr const char* kRanges[] = {"QQ+, AK", "22+, A2s+, KTo+", "T9s, 98s, 87s, JTo, QJ", "AA, KK, AKs"};

enum class Mix { fixed, random, ranges, cycle };

const char* name(Mix mix) {
  switch (mix) {
    case Mix::fixed:
      return "known hands";
    case Mix::random:
      return "random seats";
    case Mix::ranges:
      return "ranges";
    case Mix::cycle:
      return "known, range and random seats";
  }
  return "";
}

PlayerSpec seat(Mix mix, std::size_t s) {
  const std::size_t kind = mix == Mix::cycle ? s % 3 : mix == Mix::fixed ? 0 : mix == Mix::ranges ? 1 : 2;
  if (kind == 0) return FixedSeat{*Two::from_str(kHands[s])};
  if (kind == 1) return RangeSeat{*Combos::from_str(kRanges[s % std::size(kRanges)])};
  return RandomSeat{};
}

// The same answer: the same error, or the same counts and fractions, bit for bit.
bool same(const Result<EquityReport>& a, const Result<EquityReport>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a.has_value()) return a.error().kind() == b.error().kind();
  if (a->trials != b->trials || a->method != b->method || a->players.size() != b->players.size()) return false;
  for (std::size_t s = 0; s < a->players.size(); ++s) {
    const PlayerEquity &x = a->players[s], &y = b->players[s];
    if (x.wins != y.wins || x.ties != y.ties || x.equity != y.equity || x.win != y.win || x.tie != y.tie) return false;
  }
  return true;
}

// Every shape of request at every level, against the baseline's answer. The trial counts are not
// multiples of eight, so trials run in lanes and one at a time, on the calling thread and on the
// pool.
void monte_carlo_is_the_same_at_every_level() {
  const std::vector<Level> levels = supported_levels();
  const char* boards[] = {"", "Ad Kh 4c", "Ad Kh 4c 2s", "Ad Kh 4c 2s 3h"};
  int compared = 0;
  for (std::size_t seats = 2; seats <= kMaxSeats; ++seats)
    for (const char* on : boards)
      for (Mix mix : {Mix::fixed, Mix::random, Mix::ranges, Mix::cycle})
        for (std::uint64_t iterations : {1, 9, 2003, 20005}) {
          EquityRequest request;
          for (std::size_t s = 0; s < seats; ++s) request.players.push_back(seat(mix, s));
          request.board = *on == '\0' ? Board{} : *Board::from_str(on);
          request.iterations = iterations;
          request.exact_threshold = 0;
          request.seed = kDefaultSeed ^ seats;
          const std::string what = std::to_string(seats) + " seats, " + name(mix) + ", board \"" + on + "\", " +
                                   std::to_string(iterations) + " trials";
          std::vector<Result<EquityReport>> reports;
          for (Level level : levels) {
            const cpu::LevelCap cap(level);
            reports.push_back(compute(request));
          }
          // Nine or ten seats of four narrow ranges draw few hands: a handful of trials may all run out
          // of draws, thousands may not.
          if (!reports[0].has_value() && iterations > 9) std::printf("case: %s fails\n", what.c_str());
          CHECK(reports[0].has_value() ? reports[0]->method == Method::MonteCarlo : iterations <= 9);
          for (std::size_t l = 1; l < levels.size(); ++l) {
            const bool ok = same(reports[l], reports[0]);
            if (!ok) std::printf("case: %s differs at %s from baseline\n", what.c_str(), name(levels[l]));
            CHECK(ok);
          }
          ++compared;
        }
  std::printf("%d requests compared over %zu levels\n", compared, levels.size());
}

}  // namespace

int main() {
  level_follows_the_processor_and_caps();
  monte_carlo_is_the_same_at_every_level();
  return testing::finish();
}
