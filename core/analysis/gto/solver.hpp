#pragma once
// Solver: counterfactual regret minimisation of a heads-up river spot. Every iteration plays each
// (hero hand, villain hand) pair through the betting tree, hero-major, updating the regrets and
// strategy sums of both hands as it goes; solve() then averages the strategy sums and measures
// the result by per-pair best responses.
//
// Layout: the tree is flattened into an array walked by index; regrets and strategy sums are flat
// arrays of (hand, decision node) lists; each pair holds its two hand indices and the precomputed
// showdown outcome. An iteration allocates nothing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "analysis/gto/game_tree.hpp"
#include "analysis/gto/node_hand_layout.hpp"
#include "analysis/gto/regret_accumulator.hpp"
#include "analysis/gto/river_spot.hpp"
#include "analysis/gto/solver_config.hpp"
#include "analysis/gto/solver_result.hpp"
#include "analysis/gto/strategy_profile.hpp"
#include "arrays/two.hpp"

namespace quorbind {

class Solver {
 public:
  // Bytes each hand pair takes; a spot whose pairs need more than the available memory is
  // refused with std::bad_alloc before anything is allocated for them.
  static constexpr std::size_t kBytesPerPair = 6;

  // Polls for an interrupt while it pairs the hands.
  explicit Solver(const RiverSpot& spot);
  // The spot of the configuration: its ranges exploded in order, its river sizes.
  explicit Solver(const SolverConfig& config) : Solver(config.spot()) {}

  // Runs one iteration; returns the mean root value to the hero over all pairs (0 without pairs).
  double iterate();
  // Runs max_iterations more iterations, then averages the strategy and measures it. Polls for
  // an interrupt between iterations; an interrupted solve keeps the iterations it finished.
  SolverResult solve();

  std::uint64_t iteration() const { return iteration_; }
  const GameTree& tree() const { return tree_; }
  const RegretAccumulator& regrets() const { return regrets_; }
  const RegretAccumulator& strategy_sums() const { return strategy_sums_; }
  std::size_t pair_count() const { return pairs_.size(); }
  // Every (hero, villain) pair played, in play order.
  std::vector<std::pair<Two, Two>> hand_pairs() const;

  // The average strategy of the strategy sums so far.
  StrategyProfile average_strategy() const { return StrategyProfile::average_of(strategy_sums_); }
  // The value to the hero of pair `pair` (its index in play order) when the hero (oop) or the
  // villain (ip) answers the profile's other player as well as possible.
  double best_response_oop(std::size_t pair, const StrategyProfile& profile) const;
  double best_response_ip(std::size_t pair, const StrategyProfile& profile) const;
  // Half the mean gap between the two best responses over all pairs; 0 without pairs.
  double exploitability(const StrategyProfile& profile) const;

  // How many pairs the spot plays, counted without building them.
  static WideChips count_pairs(const RiverSpot& spot);
  // The memory a new pair list may take: the memory the system reports available (free or
  // reclaimable; all physical memory where it reports none), within the address-space limit.
  static std::size_t pair_memory_budget();

 private:
  struct FlatNode {
    enum class Kind : std::uint8_t { Decision, HeroWins, VillainWins, Showdown };
    Kind kind = Kind::Showdown;
    std::uint8_t player = 0;
    std::uint32_t length = 0;       // actions (and children) of a decision
    std::uint32_t first_child = 0;  // into children_
    std::uint32_t offset = 0;       // of the decision's list within a hand's block
    std::uint32_t scratch = 0;      // of the decision's strategy and child values in scratch_
    double half_pot = 0.0;          // terminals: the pot times 0.5
  };
  struct HandPair {
    std::uint16_t hero;
    std::uint16_t villain;
    std::int8_t outcome;  // +1 the hero's hand is stronger, 0 a tie, -1 the villain's
  };
  static_assert(sizeof(HandPair) == kBytesPerPair, "the memory check must count what a pair takes");
  // The regret and strategy-sum blocks of one pair's two hands, and what the pair is worth.
  struct PairBlocks {
    double* regrets[2];
    double* sums[2];
    double outcome;
    double weight;
  };

  // Where the decisions of the river tree sit, by the shape every river tree has: the hero's root;
  // after its check the villain's opening decision; after a bet j of either player the other's
  // fold-or-call decision, whose children are a fold and a called showdown.
  struct Facing {
    std::uint32_t offset = 0;  // of the decision's list within a hand's block
    double fold = 0.0;         // half of the fold terminal's pot
    double call = 0.0;         // half of the called showdown's pot
  };
  struct RiverShape {
    std::uint32_t root = 0;
    std::uint32_t villain_open = 0;
    double check_down = 0.0;             // half of the check-check showdown's pot
    std::vector<Facing> villain_facing;  // after the hero's bet j
    std::vector<Facing> hero_facing;     // after the villain's bet j
  };
  // Fast paths: one pair, or all pairs, through the river tree with K sizes in straight-line code;
  // exactly the operations of traverse(), without the walk.
  template <int K>
  double play_pair(const HandPair& pair, double weight);
  template <int K>
  double play_pairs(double weight);
  // The walk of any tree: one pair from `node` down, updating both tables.
  double traverse(std::uint32_t node, const PairBlocks& pair, double reach0, double reach1);
  template <bool kHeroResponds>
  double best_response(std::uint32_t node, const HandPair& pair, const StrategyProfile& profile,
                       std::vector<double>& values) const;
  double terminal_value(const FlatNode& node, double outcome) const;
  PairBlocks blocks_of(const HandPair& pair, double weight);

  CfrVariant cfr_variant_;
  std::uint64_t max_iterations_ = 0;
  GameTree tree_;
  std::vector<FlatNode> nodes_;
  std::vector<std::uint32_t> children_;
  RiverShape shape_;
  RegretAccumulator regrets_;
  RegretAccumulator strategy_sums_;
  std::vector<HandPair> pairs_;
  std::vector<double> scratch_;
  std::uint64_t iteration_ = 0;
};

}  // namespace quorbind
