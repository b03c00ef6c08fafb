/*
 * Solves a heads-up river spot by counterfactual regret minimisation over a fixed list of (hero
 * hand, villain hand) pairs. The constructor does all the setup in one pass: it refuses spots
 * whose pairs exceed memory, merges repeated hands into one regret block each, flattens the tree
 * into nodes_ and children_, reads the river shape for the fast paths, and builds pairs_ with each
 * pair's showdown outcome. iterate() then mutates regrets_, strategy_sums_ and scratch_ only. The
 * best_response walks read a frozen StrategyProfile whose layout must be the very object the
 * solver's tables share.
 */
#include "analysis/gto/solver.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "analysis/fast_eval.hpp"
#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"

namespace quorbind {
namespace {

// A regret as regret matching reads it: negative values and NaN count as 0.
inline double positive(double regret) { return regret > 0.0 ? regret : 0.0; }

// The current strategy of N regrets: each positive part over their sum, uniform when it is not
// positive.
template <int N>
inline void regret_match(const double* regrets, double* strategy) {
  // Example: regrets {3, -1, 1} give total 4 and strategy {0.75, 0, 0.25}; regrets {0, -2} give
  // {0.5, 0.5}.
  double total = 0.0;
  for (int i = 0; i < N; ++i) total += positive(regrets[i]);
  if (total > 0.0) {
    for (int i = 0; i < N; ++i) strategy[i] = positive(regrets[i]) / total;
  } else {
    for (int i = 0; i < N; ++i) strategy[i] = 1.0 / N;
  }
}

std::uint64_t board_mask(const Board& board) {
  std::uint64_t mask = 0;
  for (Card card : board.to_vec()) mask |= Bard::from(card).bits;
  return mask;
}

// The index of a valid two-card hand among all 52 x 52 ordered card pairs.
std::size_t pair_slot(const Two& hand) {
  // The slot is the first card's bit position times 64 plus the second's, an index into a 64 x 64
  // table, so the two orders of the same cards get different slots; bits at positions 3 and 10
  // give 202. A blank card (no bit) or a repeated card fails the ensure.
  const std::uint64_t first = Bard::from(hand.first()).bits;
  const std::uint64_t second = Bard::from(hand.second()).bits;
  ensure(first != 0 && second != 0 && first != second, "solver hands must hold two distinct cards");
  return static_cast<std::size_t>(std::countr_zero(first)) * 64 + static_cast<std::size_t>(std::countr_zero(second));
}

// A listed range: each distinct hand once, in first-appearance order, and the index of each
// listed hand among them.
struct IndexedHands {
  std::vector<Two> distinct;
  std::vector<std::uint16_t> index_of;
};

// Example: hands [X, Y, X] give distinct [X, Y] and index_of [0, 1, 0], so a repeated hand keeps
// one regret block but is still paired once per listing.
IndexedHands index_hands(const std::vector<Two>& hands) {
  constexpr std::uint16_t kAbsent = std::numeric_limits<std::uint16_t>::max();
  std::vector<std::uint16_t> index_by_slot(64 * 64, kAbsent);
  IndexedHands indexed;
  indexed.index_of.reserve(hands.size());
  for (const Two& hand : hands) {
    std::uint16_t& index = index_by_slot[pair_slot(hand)];
    if (index == kAbsent) {
      index = static_cast<std::uint16_t>(indexed.distinct.size());
      indexed.distinct.push_back(hand);
    }
    indexed.index_of.push_back(index);
  }
  return indexed;
}

}  // namespace

// The result equals the size of the pair list the constructor builds, since both skip
// board-touching hands and keep repeated listings; a villain hand sharing a card with a hero hand
// is removed by inclusion and exclusion instead of by visiting every pair.
WideChips Solver::count_pairs(const RiverSpot& spot) {
  const std::uint64_t board = board_mask(spot.board);
  std::array<std::uint64_t, 64> holding_card{};
  std::vector<std::uint64_t> holding_hand(64 * 64, 0);
  std::uint64_t villains = 0;
  for (const Two& hand : spot.villain_hands) {
    if ((hand.bard().bits & board) != 0) continue;
    ++villains;
    ++holding_card[static_cast<std::size_t>(std::countr_zero(Bard::from(hand.first()).bits))];
    ++holding_card[static_cast<std::size_t>(std::countr_zero(Bard::from(hand.second()).bits))];
    ++holding_hand[pair_slot(hand)];
  }
  WideChips pairs = 0;
  for (const Two& hand : spot.hero_hands) {
    if ((hand.bard().bits & board) != 0) continue;
    // Villain hands sharing a card: those holding either card, the ones holding both counted twice.
    const std::uint64_t blocked =
        holding_card[static_cast<std::size_t>(std::countr_zero(Bard::from(hand.first()).bits))] +
        holding_card[static_cast<std::size_t>(std::countr_zero(Bard::from(hand.second()).bits))] -
        holding_hand[pair_slot(hand)];
    // Example: 10 live villains, 3 holding the hero's first card, 2 its second and 1 being the
    // same hand gives blocked 3 + 2 - 1 = 4 and adds 6 pairs.
    pairs += villains - blocked;
  }
  return pairs;
}

std::size_t Solver::pair_memory_budget() {
  std::size_t budget = std::numeric_limits<std::size_t>::max();
  // MemAvailable is given in kB; sscanf matches only the line that starts with that label.
  if (std::FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, meminfo) != nullptr) {
      if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
        budget = static_cast<std::size_t>(kib) * 1024;
        break;
      }
    }
    std::fclose(meminfo);
  }
  // Falls back to physical memory only when no MemAvailable line was read; if that fails too the
  // budget stays unlimited and no spot is refused.
  if (budget == std::numeric_limits<std::size_t>::max()) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && page_size > 0) budget = static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size);
  }
  rlimit limit{};
  // Only the soft address-space limit is applied, and only when it is finite.
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    budget = std::min<std::size_t>(budget, limit.rlim_cur);
  return budget;
}

Solver::Solver(const RiverSpot& spot)
    : cfr_variant_(spot.cfr_variant),
      max_iterations_(spot.max_iterations),
      tree_(GameTree::river(spot.pot, spot.river_sizes)) {
  const WideChips pair_total = count_pairs(spot);
  // Dividing the budget rather than multiplying the pair count cannot overflow; a 6 GB budget
  // admits at most one billion pairs.
  if (pair_total > pair_memory_budget() / kBytesPerPair) throw std::bad_alloc();

  IndexedHands heroes = index_hands(spot.hero_hands);
  IndexedHands villains = index_hands(spot.villain_hands);
  // The layout is built from the distinct hands only, and both accumulators share it, so
  // exploitability's layout identity check accepts any profile averaged from this solver.
  auto layout = std::make_shared<const NodeHandLayout>(
      tree_, std::array<std::vector<Two>, 2>{heroes.distinct, villains.distinct});
  regrets_ = RegretAccumulator(layout);
  strategy_sums_ = RegretAccumulator(layout);

  // The flat tree.
  std::uint32_t scratch = 0;
  nodes_.resize(tree_.nodes.size());
  // Each decision's children go to children_ contiguously, and it reserves 2 * length doubles of
  // scratch, its strategy then its child values, so a recursive walk never overwrites a parent's
  // slice.
  for (NodeId id = 0; id < tree_.nodes.size(); ++id) {
    FlatNode& flat = nodes_[id];
    if (const auto* decision = std::get_if<Decision>(&tree_.nodes[id])) {
      flat.kind = FlatNode::Kind::Decision;
      flat.player = decision->player;
      flat.length = static_cast<std::uint32_t>(decision->children.size());
      flat.first_child = static_cast<std::uint32_t>(children_.size());
      for (NodeId child : decision->children) children_.push_back(static_cast<std::uint32_t>(child));
      flat.offset = layout->slot(id).offset;
      flat.scratch = scratch;
      scratch += 2 * flat.length;
    } else {
      const auto& terminal = std::get<Terminal>(tree_.nodes[id]);
      flat.kind = terminal.kind == TerminalKind::HeroWins      ? FlatNode::Kind::HeroWins
                  : terminal.kind == TerminalKind::VillainWins ? FlatNode::Kind::VillainWins
                                                               : FlatNode::Kind::Showdown;
      // Terminal values are counted as half the pot from the hero's side; a 100-chip pot is worth
      // +50 or -50.
      flat.half_pot = static_cast<double>(terminal.pot) * 0.5;
    }
  }
  scratch_.assign(scratch, 0.0);

  // The river shape, read off the tree.
  auto half_pot = [&](NodeId id) { return nodes_[id].half_pot; };
  auto facing = [&](NodeId id) {
    const auto& d = std::get<Decision>(tree_.nodes[id]);
    return Facing{layout->slot(id).offset, half_pot(d.children[0]), half_pot(d.children[1])};
  };
  // Node 0 is taken as the hero's root, its child 0 as the check leading to the villain's opening
  // decision, that decision's child 0 as the check-down showdown, and every child j >= 1 of both
  // as a bet leading to a fold-or-call decision; std::get throws std::bad_variant_access where a
  // node read as a decision is a terminal.
  const auto& root = std::get<Decision>(tree_.nodes[0]);
  const auto& villain_open = std::get<Decision>(tree_.nodes[root.children[0]]);
  shape_.root = layout->slot(0).offset;
  shape_.villain_open = layout->slot(root.children[0]).offset;
  shape_.check_down = half_pot(villain_open.children[0]);
  // One Facing per root bet, so villain_facing.size() is the K that iterate dispatches on.
  for (std::size_t j = 1; j < root.children.size(); ++j) {
    shape_.villain_facing.push_back(facing(root.children[j]));
    shape_.hero_facing.push_back(facing(villain_open.children[j]));
  }

  // Each hand's strength with the board, once per distinct hand.
  const std::uint64_t board = board_mask(spot.board);
  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto strengths_of = [&](const std::vector<Two>& hands) {
    std::vector<std::uint16_t> strengths;
    strengths.reserve(hands.size());
    // One evaluator lookup per distinct hand, over the hand's cards together with the whole board.
    for (const Two& hand : hands) strengths.push_back(evaluator.value(HandKey::of_mask(hand.bard().bits | board)));
    return strengths;
  };
  const std::vector<std::uint16_t> hero_strength = strengths_of(heroes.distinct);
  const std::vector<std::uint16_t> villain_strength = strengths_of(villains.distinct);

  // Hero-major pairs of hands that avoid the board and each other.
  std::vector<std::pair<std::uint16_t, std::uint64_t>> villain_live;
  // Repeated villain listings stay in villain_live, each carrying the shared index of its distinct
  // hand.
  for (std::size_t i = 0; i < spot.villain_hands.size(); ++i) {
    const std::uint64_t mask = spot.villain_hands[i].bard().bits;
    if ((mask & board) == 0) villain_live.emplace_back(villains.index_of[i], mask);
  }
  pairs_.reserve(static_cast<std::size_t>(pair_total));
  for (std::size_t i = 0; i < spot.hero_hands.size(); ++i) {
    const std::uint64_t mask = spot.hero_hands[i].bard().bits;
    if ((mask & board) != 0) continue;
    interrupt::poll();
    const std::uint16_t hero = heroes.index_of[i];
    for (const auto& [villain, villain_mask] : villain_live) {
      if ((mask & villain_mask) != 0) continue;
      const std::uint16_t a = hero_strength[hero];
      const std::uint16_t b = villain_strength[villain];
      // The outcome is +1 when the hero's evaluator value is below the villain's, 0 when equal and
      // -1 otherwise.
      pairs_.push_back(HandPair{hero, villain, static_cast<std::int8_t>(a < b ? 1 : a == b ? 0 : -1)});
    }
  }
}

std::vector<std::pair<Two, Two>> Solver::hand_pairs() const {
  std::vector<std::pair<Two, Two>> pairs;
  pairs.reserve(pairs_.size());
  const NodeHandLayout& layout = regrets_.layout();
  // The indices are positions in the distinct lists the layout was built from, so this yields the
  // same hero-major order the pairs are played in.
  for (const HandPair& pair : pairs_) pairs.emplace_back(layout.hands(0)[pair.hero], layout.hands(1)[pair.villain]);
  return pairs;
}

Solver::PairBlocks Solver::blocks_of(const HandPair& pair, double weight) {
  return PairBlocks{{regrets_.block(0, pair.hero), regrets_.block(1, pair.villain)},
                    {strategy_sums_.block(0, pair.hero), strategy_sums_.block(1, pair.villain)},
                    static_cast<double>(pair.outcome),
                    weight};
}

double Solver::terminal_value(const FlatNode& node, double outcome) const {
  switch (node.kind) {
    case FlatNode::Kind::HeroWins:
      return node.half_pot;
    case FlatNode::Kind::VillainWins:
      return -node.half_pot;
    default:
      // A tied showdown (outcome 0) is worth 0 to the hero.
      return outcome * node.half_pot;
  }
}

double Solver::iterate() {
  // The counter rises first, so the weights of the first iteration are computed with t = 1.
  const std::uint64_t t = ++iteration_;
  const IterationWeights weights = iteration_weights(cfr_variant_, t);
  constexpr double kEpsilon = 2.220446049250313e-16;
  // Scaling is skipped when a factor is within double epsilon of 1; it runs before any pair is
  // played, so only earlier accumulations are discounted.
  if (std::fabs(weights.regret_factor - 1.0) > kEpsilon) regrets_.scale(weights.regret_factor);
  if (std::fabs(weights.strategy_factor - 1.0) > kEpsilon) strategy_sums_.scale(weights.strategy_factor);
  double total = 0.0;
  switch (shape_.villain_facing.size()) {
    case 0:
      total = play_pairs<0>(weights.weight);
      break;
    case 1:
      total = play_pairs<1>(weights.weight);
      break;
    case 2:
      total = play_pairs<2>(weights.weight);
      break;
    case 3:
      total = play_pairs<3>(weights.weight);
      break;
    default:
      // Trees with more than three sizes take the generic walk from node 0 with both reaches 1.
      for (const HandPair& pair : pairs_) total += traverse(0, blocks_of(pair, weights.weight), 1.0, 1.0);
  }
  return pairs_.empty() ? 0.0 : total / static_cast<double>(pairs_.size());
}

template <int K>
double Solver::play_pairs(double weight) {
  double total = 0.0;
  for (const HandPair& pair : pairs_) total += play_pair<K>(pair, weight);
  return total;
}

template <int K>
double Solver::play_pair(const HandPair& pair, double weight) {
  // kActions is the check plus the K bet sizes.
  constexpr int kActions = K + 1;
  const double outcome = pair.outcome;
  double* hero_regrets = regrets_.block(0, pair.hero);
  double* hero_sums = strategy_sums_.block(0, pair.hero);
  double* villain_regrets = regrets_.block(1, pair.villain);
  double* villain_sums = strategy_sums_.block(1, pair.villain);

  // A fold-or-call decision: its strategy, its strategy sums, its value and its regrets given the
  // acting player's reach (for the sums) and the other's (for the regrets).
  auto facing = [&](const Facing& node, double* regrets, double* sums, double fold_value, double own_reach,
                    double other_reach, bool hero_acts) {
    double strategy[2];
    regret_match<2>(regrets + node.offset, strategy);
    // The strategy sums are weighted by the acting player's own reach, the regrets by the other
    // player's reach; the regret sign flips for the villain because all values are the hero's.
    const double contribution = weight * own_reach;
    for (int i = 0; i < 2; ++i) sums[node.offset + i] += contribution * strategy[i];
    const double values[2] = {fold_value, outcome * node.call};
    double value = 0.0;
    for (int i = 0; i < 2; ++i) value += strategy[i] * values[i];
    for (int i = 0; i < 2; ++i) {
      const double delta = hero_acts ? other_reach * (values[i] - value) : other_reach * (value - values[i]);
      regrets[node.offset + i] = add_floored(regrets[node.offset + i], delta);
    }
    return value;
  };

  // The hero's root: check, or bet j.
  double* root_regrets = hero_regrets + shape_.root;
  double root_strategy[kActions];
  regret_match<kActions>(root_regrets, root_strategy);
  // The hero's reach at the root is 1, so its sums get the weight alone and its regrets below take
  // unweighted deltas.
  for (int i = 0; i < kActions; ++i) hero_sums[shape_.root + i] += weight * root_strategy[i];
  double root_values[kActions];

  // After the check: the villain checks back or bets j (reach 1 for the villain).
  {
    // Facing a villain bet the hero has reached the spot with its check probability, while the
    // villain's own reach at its opening decision is 1.
    const double hero_reach = root_strategy[0];
    double* open_regrets = villain_regrets + shape_.villain_open;
    double open_strategy[kActions];
    regret_match<kActions>(open_regrets, open_strategy);
    for (int i = 0; i < kActions; ++i) villain_sums[shape_.villain_open + i] += weight * open_strategy[i];
    double open_values[kActions];
    open_values[0] = outcome * shape_.check_down;
    for (int j = 0; j < K; ++j) {
      const Facing& node = shape_.hero_facing[static_cast<std::size_t>(j)];
      // The hero folding to villain bet j loses half the fold terminal's pot, hence the negated
      // fold value.
      open_values[j + 1] = facing(node, hero_regrets, hero_sums, -node.fold, hero_reach, open_strategy[j + 1], true);
    }
    double open_value = 0.0;
    for (int i = 0; i < kActions; ++i) open_value += open_strategy[i] * open_values[i];
    for (int i = 0; i < kActions; ++i)
      open_regrets[i] = add_floored(open_regrets[i], hero_reach * (open_value - open_values[i]));
    root_values[0] = open_value;
  }
  // After bet j: the villain folds or calls (reach 1 for the villain).
  for (int j = 0; j < K; ++j) {
    const Facing& node = shape_.villain_facing[static_cast<std::size_t>(j)];
    // The villain's own reach at its fold-or-call decision is 1, and the hero's reach is its
    // probability of bet j.
    root_values[j + 1] = facing(node, villain_regrets, villain_sums, node.fold, 1.0, root_strategy[j + 1], false);
  }
  double root_value = 0.0;
  for (int i = 0; i < kActions; ++i) root_value += root_strategy[i] * root_values[i];
  // Nodes are updated in the same order as traverse() visits them: each node's sums before its
  // children, its regrets after them.
  for (int i = 0; i < kActions; ++i) root_regrets[i] = add_floored(root_regrets[i], root_values[i] - root_value);
  return root_value;
}

double Solver::traverse(std::uint32_t id, const PairBlocks& pair, double reach0, double reach1) {
  const FlatNode& node = nodes_[id];
  if (node.kind != FlatNode::Kind::Decision) return terminal_value(node, pair.outcome);
  const std::uint32_t n = node.length;
  const bool hero_acts = node.player == 0;
  // Each pair carries the blocks of both hands, indexed by player, so the acting player's own hand
  // block is the one read and updated.
  double* regrets = pair.regrets[node.player] + node.offset;
  double* sums = pair.sums[node.player] + node.offset;
  double* strategy = scratch_.data() + node.scratch;
  double* values = strategy + n;
  const std::uint32_t* children = children_.data() + node.first_child;

  // Regret matching.
  double positive_total = 0.0;
  for (std::uint32_t i = 0; i < n; ++i) positive_total += positive(regrets[i]);
  if (positive_total > 0.0) {
    for (std::uint32_t i = 0; i < n; ++i) strategy[i] = positive(regrets[i]) / positive_total;
  } else {
    for (std::uint32_t i = 0; i < n; ++i) strategy[i] = 1.0 / static_cast<double>(n);
  }

  // Only the acting player's reach is multiplied by its action probability when descending, so
  // each side's reach holds its own probabilities alone.
  const double contribution = pair.weight * (hero_acts ? reach0 : reach1);
  for (std::uint32_t i = 0; i < n; ++i) sums[i] += contribution * strategy[i];

  for (std::uint32_t i = 0; i < n; ++i) {
    values[i] = hero_acts ? traverse(children[i], pair, reach0 * strategy[i], reach1)
                          : traverse(children[i], pair, reach0, reach1 * strategy[i]);
  }
  double value = 0.0;
  for (std::uint32_t i = 0; i < n; ++i) value += strategy[i] * values[i];

  // Values are the hero's, so the villain's regret takes the opposite sign.
  if (hero_acts) {
    for (std::uint32_t i = 0; i < n; ++i) regrets[i] = add_floored(regrets[i], reach1 * (values[i] - value));
  } else {
    for (std::uint32_t i = 0; i < n; ++i) regrets[i] = add_floored(regrets[i], reach0 * (value - values[i]));
  }
  return value;
}

template <bool kHeroResponds>
double Solver::best_response(std::uint32_t id, const HandPair& pair, const StrategyProfile& profile,
                             std::vector<double>& scratch) const {
  const FlatNode& node = nodes_[id];
  // Pair outcomes are precomputed, so a showdown needs no evaluation here.
  if (node.kind != FlatNode::Kind::Decision) return terminal_value(node, static_cast<double>(pair.outcome));
  const std::uint32_t n = node.length;
  if (n == 0) return 0.0;
  // values is the same slice of the caller's scratch that traverse uses in scratch_, so nested
  // calls do not clobber each other.
  double* values = scratch.data() + node.scratch;
  const std::uint32_t* children = children_.data() + node.first_child;
  for (std::uint32_t i = 0; i < n; ++i) values[i] = best_response<kHeroResponds>(children[i], pair, profile, scratch);

  // The responder picks its best child for this pair alone; the hero maximises, the villain
  // minimises the hero's value, and a comparison with NaN is false, so if every child is NaN the
  // result stays at the starting infinity.
  if ((node.player == 0) == kHeroResponds) {
    // The responder takes its best child for this pair; NaN values are passed over.
    double best = kHeroResponds ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (std::uint32_t i = 0; i < n; ++i) {
      if (kHeroResponds ? values[i] > best : values[i] < best) best = values[i];
    }
    return best;
  }
  const std::size_t hand = node.player == 0 ? pair.hero : pair.villain;
  // The other player follows the profile's frequencies for its own hand at this node.
  const double* freqs = profile.block(node.player, hand) + node.offset;
  double value = 0.0;
  for (std::uint32_t i = 0; i < n; ++i) value += freqs[i] * values[i];
  return value;
}

double Solver::best_response_oop(std::size_t pair, const StrategyProfile& profile) const {
  // The profile must share the solver's layout object itself, not an equal copy.
  ensure(pair < pairs_.size() && &profile.layout() == &regrets_.layout(), "best response of a foreign pair or profile");
  std::vector<double> scratch(scratch_.size());
  return best_response<true>(0, pairs_[pair], profile, scratch);
}

double Solver::best_response_ip(std::size_t pair, const StrategyProfile& profile) const {
  ensure(pair < pairs_.size() && &profile.layout() == &regrets_.layout(), "best response of a foreign pair or profile");
  std::vector<double> scratch(scratch_.size());
  return best_response<false>(0, pairs_[pair], profile, scratch);
}

double Solver::exploitability(const StrategyProfile& profile) const {
  ensure(&profile.layout() == &regrets_.layout(), "exploitability of a foreign profile");
  if (pairs_.empty()) return 0.0;
  // One scratch serves every pair, since each walk writes a node's values before reading them.
  std::vector<double> scratch(scratch_.size());
  double hero_best = 0.0, villain_best = 0.0;
  for (const HandPair& pair : pairs_) {
    hero_best += best_response<true>(0, pair, profile, scratch);
    villain_best += best_response<false>(0, pair, profile, scratch);
  }
  const auto n = static_cast<double>(pairs_.size());
  // Example: mean best responses of 12 for the hero and 8 for the villain give (12 - 8) / 2 = 2.
  return (hero_best / n - villain_best / n) * 0.5;
}

SolverResult Solver::solve() {
  for (std::uint64_t k = 0; k < max_iterations_; ++k) {
    // Polling before each iteration means a pending interrupt is seen before more work starts.
    interrupt::poll();
    iterate();
  }
  StrategyProfile profile = average_strategy();
  const double exploitability_of_profile = exploitability(profile);
  // iteration_ counts every iteration since construction, including those run by earlier iterate()
  // or solve() calls.
  return SolverResult{std::move(profile), iteration_, exploitability_of_profile};
}

}  // namespace quorbind
