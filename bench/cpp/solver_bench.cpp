// River solver speed on one core, in nanoseconds per hand pair per iteration: the solver against
// a literal implementation of the same algorithm with hash-map tables (regrets and strategy sums
// keyed by node id and hand, showdowns keyed by the pair, the tree walked through its variant
// nodes), which lives only here as the baseline of the run. Both must return the same values.
//
//   cmake -S . -B build-bench -G Ninja -DQUORBIND_BENCH=ON && cmake --build build-bench --target solver_bench
//   build-bench/bench/cpp/solver_bench [--iterations N]
// Prints one line per spot: pairs, iterations, ns per pair-iteration of each, the ratio.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/solver.hpp"
#include "analysis/gto/solver_config.hpp"

using namespace quorbind;

namespace {

using Clock = std::chrono::steady_clock;

// Packs the two card words into one 64-bit key, first card in the high 32 bits, so the same two
// cards in the other order hash to a different key.
struct TwoHash {
  std::size_t operator()(const Two& t) const {
    return std::hash<std::uint64_t>{}((std::uint64_t{t.first().word} << 32) | t.second().word);
  }
};
// Combines hero and villain hashes as hero * 31 + villain, so (h, v) and (v, h) are different
// keys.
struct PairHash {
  std::size_t operator()(const std::pair<Two, Two>& p) const { return TwoHash{}(p.first) * 31 + TwoHash{}(p.second); }
};

// The algorithm as the tables of the description have it.
class LiteralSolver {
 public:
  // Builds the river tree from the spot's pot and sizes, gives every decision node zeroed regret
  // and strategy-sum vectors for each hand of the acting player, and precomputes the showdown
  // result of every playable hero-villain pair.
  explicit LiteralSolver(const RiverSpot& spot)
      : variant_(spot.cfr_variant), tree_(GameTree::river(spot.pot, spot.river_sizes)) {
    for (NodeId id = 0; id < tree_.nodes.size(); ++id) {
      const auto* d = std::get_if<Decision>(&tree_.nodes[id]);
      if (d == nullptr) continue;
      // Player 0 is hero. Hands that touch the board still get tables here, but no pair ever
      // reaches them.
      for (const Two& hand : d->player == 0 ? spot.hero_hands : spot.villain_hands) {
        regrets_[id][hand].assign(d->actions.size(), 0.0);
        sums_[id][hand].assign(d->actions.size(), 0.0);
      }
    }
    std::uint64_t board = 0;
    for (Card c : spot.board.to_vec()) board |= Bard::from(c).bits;
    // Ranks a hand as the 7-card mask of its two cards plus the five board cards.
    auto value = [&](const Two& t) { return fast_value(HandKey::of_mask(t.bard().bits | board)); };
    for (const Two& h : spot.hero_hands) {
      if (h.bard().bits & board) continue;
      for (const Two& v : spot.villain_hands) {
        // Skips villain hands that hit the board or share a card with the hero hand, so only
        // dealable pairs are counted and timed.
        if ((v.bard().bits & board) || (h.bard().bits & v.bard().bits)) continue;
        pairs_.emplace_back(h, v);
        const auto a = value(h), b = value(v);
        // A lower value counts as the stronger hand here: a < b stores 1, which traverse pays to
        // hero.
        showdown_[{h, v}] = a < b ? 1 : a == b ? 0 : -1;
      }
    }
  }

  // Runs one iteration. t_ is incremented first, so the first call uses t = 1. Returns hero's
  // average value per pair, or 0 when there are no pairs.
  double iterate() {
    const IterationWeights w = iteration_weights(variant_, ++t_);
    auto scale = [](auto& table, double f) {
      for (auto& [node, hands] : table)
        for (auto& [hand, values] : hands)
          for (double& v : values) v *= f;
    };
    // Skips the whole-table discount pass when the factor is within double epsilon of 1.
    if (std::fabs(w.regret_factor - 1.0) > 2.220446049250313e-16) scale(regrets_, w.regret_factor);
    if (std::fabs(w.strategy_factor - 1.0) > 2.220446049250313e-16) scale(sums_, w.strategy_factor);
    double total = 0.0;
    for (const auto& [h, v] : pairs_) total += traverse(0, h, v, 1.0, 1.0, w.weight);
    return pairs_.empty() ? 0.0 : total / static_cast<double>(pairs_.size());
  }

  std::size_t pair_count() const { return pairs_.size(); }

 private:
  // Walks the whole tree for one hero-villain pair. r0 and r1 are the two players' reach
  // probabilities, and the return value is always from hero's side.
  double traverse(NodeId id, const Two& h, const Two& v, double r0, double r1, double weight) {
    if (const auto* t = std::get_if<Terminal>(&tree_.nodes[id])) {
      // Each terminal is worth half its pot. A tied showdown returns 0.
      const double x = static_cast<double>(t->pot) * 0.5;
      if (t->kind == TerminalKind::HeroWins) return x;
      if (t->kind == TerminalKind::VillainWins) return -x;
      const int o = showdown_.at({h, v});
      return o > 0 ? x : o < 0 ? -x : 0.0;
    }
    const Decision& d = std::get<Decision>(tree_.nodes[id]);
    const Two& hand = d.player == 0 ? h : v;
    std::vector<double>& regrets = regrets_.at(id).at(hand);
    std::vector<double>& sums = sums_.at(id).at(hand);
    const std::size_t n = d.children.size();
    std::vector<double> sigma(n), u(n);
    double total = 0.0;
    // Regret matching: sigma follows the positive regrets, or is uniform when none are positive.
    // Regrets {3, 0, 1} give {0.75, 0, 0.25}; all zero with three actions gives 1/3 each.
    for (double r : regrets) total += r > 0.0 ? r : 0.0;
    for (std::size_t i = 0; i < n; ++i)
      sigma[i] = total > 0.0 ? (regrets[i] > 0.0 ? regrets[i] : 0.0) / total : 1.0 / n;
    const double pi = d.player == 0 ? r0 : r1;
    // Strategy sums are weighted by the actor's own reach and the iteration weight.
    for (std::size_t i = 0; i < n; ++i) sums[i] += weight * pi * sigma[i];
    for (std::size_t i = 0; i < n; ++i)
      u[i] = d.player == 0 ? traverse(d.children[i], h, v, r0 * sigma[i], r1, weight)
                           : traverse(d.children[i], h, v, r0, r1 * sigma[i], weight);
    double value = 0.0;
    for (std::size_t i = 0; i < n; ++i) value += sigma[i] * u[i];
    for (std::size_t i = 0; i < n; ++i) {
      // Villain gains from what hero loses, so villain's regret is value - u[i]. Each delta is
      // scaled by the opponent's reach, and the running regret is floored at zero.
      const double delta = d.player == 0 ? r1 * (u[i] - value) : r0 * (value - u[i]);
      const double r = regrets[i] + delta;
      regrets[i] = r > 0.0 ? r : 0.0;
    }
    return value;
  }

  CfrVariant variant_;
  GameTree tree_;
  std::unordered_map<NodeId, std::unordered_map<Two, std::vector<double>, TwoHash>> regrets_, sums_;
  std::unordered_map<std::pair<Two, Two>, int, PairHash> showdown_;
  std::vector<std::pair<Two, Two>> pairs_;
  std::uint64_t t_ = 0;
};

template <class S>
double time_iterations(S& solver, std::uint64_t iterations, double& last) {
  const auto start = Clock::now();
  // last keeps only the final iterate() result, which is the value compared against the other
  // solver.
  for (std::uint64_t i = 0; i < iterations; ++i) last = solver.iterate();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both per-pair costs divide by the fast solver's pair count. For example, 0.5 s over 2000
// iterations and 1000 pairs gives 250 ns.
void run(const char* name, const RiverSpot& spot, std::uint64_t iterations, std::uint64_t literal_iterations) {
  Solver solver(spot);
  LiteralSolver literal(spot);
  double fast_value = 0.0, literal_value = 0.0;
  const double fast_seconds = time_iterations(solver, iterations, fast_value);
  const double literal_seconds = time_iterations(literal, literal_iterations, literal_value);
  const auto pairs = static_cast<double>(solver.pair_count());
  const double fast_ns = fast_seconds * 1e9 / pairs / static_cast<double>(iterations);
  const double literal_ns = literal_seconds * 1e9 / pairs / static_cast<double>(literal_iterations);
  // The literal solver runs fewer iterations; compare values after the same count.
  Solver check(spot);
  // A fresh solver runs the literal count, so its value can be compared exactly (==) with the
  // literal one.
  double check_value = 0.0;
  for (std::uint64_t i = 0; i < literal_iterations; ++i) check_value = check.iterate();
  // The last column projects seconds for 10,000 iterations from the timed run.
  std::printf("%-28s %8zu pairs %6llu it  solver %7.1f ns  literal %8.1f ns  %5.1fx  %s  solve %.2f s\n", name,
              solver.pair_count(), static_cast<unsigned long long>(iterations), fast_ns, literal_ns,
              literal_ns / fast_ns, check_value == literal_value ? "same values" : "VALUES DIFFER",
              fast_seconds * 10000.0 / static_cast<double>(iterations));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t iterations = 2000;
  // The loop stops before the last argument, so a trailing "--iterations" with no value is
  // ignored, as are unknown arguments.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--iterations") == 0) iterations = std::strtoull(argv[i + 1], nullptr, 10);
  const Board board = *Board::from_str("8h 7d 2c Js 3s");
  struct Named {
    const char* name;
    std::string_view range;
  };
  const Named spots[] = {
      {"QQ+, AK", Combos::PERCENT_2_5},
      {"TT+, AQ+", Combos::PERCENT_5},
      {"44+, AJ+, KQ, KJs", Combos::PERCENT_10},
  };
  for (const Named& spot : spots) {
    SolverConfig config;
    config.hero_range = *Combos::from_str(spot.range);
    config.villain_range = *Combos::from_str(spot.range);
    config.board = board;
    config.pot = 100;
    // The literal solver runs one twentieth of the iterations, but at least 10: 2000 gives 100,
    // 100 gives 10.
    run(spot.name, config.spot(), iterations, std::max<std::uint64_t>(iterations / 20, 10));
  }
  return 0;
}
