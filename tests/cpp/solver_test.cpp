// The river solver's pieces: bet size arithmetic, the betting tree, one worked iteration, the
// best responses of the worked solve, pots past 2^64, the pair count behind the memory check, and
// every table against a literal reference model.

#include "analysis/gto/solver.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "analysis/gto/cfr_variant.hpp"
#include "analysis/gto/game_tree.hpp"
#include "arrays/hand_ranker.hpp"
#include "check.hpp"
#include "util/internal_failure.hpp"

using namespace quorbind;

namespace {

// Dereferences the parse result directly, so each text given here must be a valid hand or card.
Two two(const char* text) { return *Two::from_str(text); }
Card card(const char* text) { return *Card::from_str(text); }

// The bound is inclusive, so a tolerance of 0.0, as in cfr_variant_weights, demands the exact
// double.
bool near(double got, double want, double tolerance = 1e-9) { return std::fabs(got - want) <= tolerance; }

bool rounds_to(std::span<const double> got, std::vector<double> want) {
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::fabs(std::round(got[i] * 1e4) / 1e4 - want[i]) > 1e-9) return false;
  return true;
}

// std::get throws std::bad_variant_access when the node holds another alternative, so a wrong id
// ends the test with an exception instead of a failed CHECK.
const Decision& decision(const GameTree& tree, NodeId id) { return std::get<Decision>(tree.nodes[id]); }
const Terminal& terminal(const GameTree& tree, NodeId id) { return std::get<Terminal>(tree.nodes[id]); }

// One pair in which the hero's aces beat the villain's kings on a dry board.
RiverSpot winning_pair(std::uint64_t pot) {
  // Sizes, variant and iteration limit keep RiverSpot's defaults. The one hero hand and the one
  // villain hand share no card with each other or the board, so the spot has exactly one pair.
  RiverSpot spot;
  spot.pot = pot;
  spot.board = *Board::from_str("2c 7s 9h Jd 3s");
  spot.hero_hands = {two("Ah Ad")};
  spot.villain_hands = {two("Kh Kd")};
  return spot;
}

// Each chips result is pot times numerator over denominator, rounded down: 10 at three quarters is
// 7.5 and gives 7, and 7 at one and a half is 10.5 and gives 10.
void bet_size_chips() {
  struct Case {
    BetSize size;
    std::uint64_t pot;
    std::uint64_t chips;
  };
  // In the first large case, (2^64 - 1)(2^32 - 1) is 2^96 - 2^64 - 2^32 + 1, whose low 64 bits are
  // 2^64 - 2^32 + 1 = 18446744069414584321. In the second, the equal numerator and denominator
  // return the pot unchanged.
  const Case cases[] = {
      {BetSize::half_pot(), 100, 50},
      {BetSize::third_pot(), 100, 33},
      {BetSize::two_thirds_pot(), 100, 66},
      {BetSize::three_quarters_pot(), 10, 7},
      {BetSize::one_and_half_pot(), 7, 10},
      {BetSize::two_pot(), 100, 200},
      {BetSize{0, 5}, 12345, 0},
      // The product needs 96 bits; the quotient keeps its low 64 bits.
      {BetSize{4294967295u, 1}, 18446744073709551615ull, 18446744069414584321ull},
      {BetSize{4294967295u, 4294967295u}, 18446744073709551615ull, 18446744073709551615ull},
  };
  for (const Case& c : cases) CHECK_EQ(c.size.chips(c.pot), c.chips);

  // make rejects a zero denominator with an error value instead of a BetSize, and its text keeps
  // 2/4 unreduced.
  CHECK(!BetSize::make(3, 0));
  CHECK_TEXT(BetSize::make(3, 0).error().display(), "Invalid bet size: denominator must be non-zero");
  CHECK_TEXT(BetSize::make(2, 4)->to_string(), "2/4");

  // Pots past 64 bits keep their full amount.
  const WideChips big = (WideChips{1} << 100) + 7;
  // wide_chips works on WideChips, so 2^100 + 7 doubles exactly and a third of it rounds down.
  CHECK(BetSize::two_pot().wide_chips(big) == 2 * big);
  CHECK(BetSize::third_pot().wide_chips(big) == big / 3);
  // Multiplying the largest WideChips by 2^32 - 1 gives back kMaxWideChips, so the wide product
  // stops there and does not wrap.
  CHECK((BetSize{4294967295u, 1}.wide_chips(kMaxWideChips) == kMaxWideChips));
}

// The checks fit a discount of t^a/(t^a + 1) per table. At t = 1 both factors are 1/2. At t = 2
// the regret factor is 2^1.5/(2^1.5 + 1), about 0.739, while an exponent of 0 keeps the strategy
// factor at 1/2. Linear weights iteration t by t, here 7, and plain keeps every factor at 1.
void cfr_variant_weights() {
  const IterationWeights plain = iteration_weights(CfrVariant::plain(), 7);
  CHECK(plain.regret_factor == 1.0 && plain.strategy_factor == 1.0 && plain.weight == 1.0);
  const IterationWeights linear = iteration_weights(CfrVariant::linear(), 7);
  CHECK(linear.regret_factor == 1.0 && linear.strategy_factor == 1.0 && linear.weight == 7.0);
  const IterationWeights first = iteration_weights(CfrVariant::discounted(1.5, 0.0), 1);
  CHECK(first.regret_factor == 0.5 && first.strategy_factor == 0.5 && first.weight == 1.0);
  const IterationWeights second = iteration_weights(CfrVariant::discounted(1.5, 0.0), 2);
  // A tolerance of 0.0 asks for exactly the double the formula gives.
  CHECK(near(second.regret_factor, std::pow(2.0, 1.5) / (std::pow(2.0, 1.5) + 1.0), 0.0));
  CHECK(second.strategy_factor == 0.5);
}

// With pot 200 and half-pot and pot sizes, the 15 nodes are six decisions and nine terminals.
// Children are listed in action order, but the last action's subtree gets the lowest ids: the
// root's check, half bet and pot bet lead to 7, 4 and 1.
void default_tree() {
  const GameTree tree = GameTree::river(200, {BetSize::half_pot(), BetSize::pot()});
  CHECK_EQ(tree.nodes.size(), std::size_t{15});
  const std::vector<Action> open = {Action::check(), Action::bet(BetSize::half_pot()), Action::bet(BetSize::pot())};
  const std::vector<Action> facing = {Action::fold(), Action::call()};

  struct DecisionRow {
    NodeId id;
    std::uint8_t player;
    std::uint64_t pot;
    std::vector<NodeId> children;
  };
  // A facing node's pot already holds the bet: a pot bet into 200 gives 400 at node 1, and a half
  // bet gives 300 at node 4.
  const DecisionRow decisions[] = {
      {0, 0, 200, {7, 4, 1}},   {1, 1, 400, {3, 2}},  {4, 1, 300, {6, 5}},
      {7, 1, 200, {14, 11, 8}}, {8, 0, 400, {10, 9}}, {11, 0, 300, {13, 12}},
  };
  for (const DecisionRow& row : decisions) {
    const Decision& d = decision(tree, row.id);
    CHECK(d.player == row.player && d.pot == row.pot && d.children == row.children);
    // Three children mark an opening node (check and both bets), and two mark a node facing a bet
    // (fold, call).
    CHECK(d.actions == (row.children.size() == 3 ? open : facing));
  }
  struct TerminalRow {
    NodeId id;
    TerminalKind kind;
    std::uint64_t pot;
  };
  // A fold pays the bettor the pot with the uncalled bet in it (node 3: 400). A call adds the
  // matching chips (node 2: 600), and check-check shows down the starting 200 at node 14.
  const TerminalRow terminals[] = {
      {2, TerminalKind::Showdown, 600},  {3, TerminalKind::HeroWins, 400},     {5, TerminalKind::Showdown, 400},
      {6, TerminalKind::HeroWins, 300},  {9, TerminalKind::Showdown, 600},     {10, TerminalKind::VillainWins, 400},
      {12, TerminalKind::Showdown, 400}, {13, TerminalKind::VillainWins, 300}, {14, TerminalKind::Showdown, 200},
  };
  for (const TerminalRow& row : terminals) {
    const Terminal& t = terminal(tree, row.id);
    // No terminal of a tree built by river carries a dealt card.
    CHECK(t.kind == row.kind && t.pot == row.pot && !t.card);
  }
}

void tree_shapes() {
  // No sizes: root, the villain's check, a showdown of the starting pot.
  const GameTree checks = GameTree::river(100, {});
  // Without sizes each player can only check, so three nodes remain.
  CHECK_EQ(checks.nodes.size(), std::size_t{3});
  CHECK(decision(checks, 0).children == std::vector<NodeId>{1});
  CHECK(decision(checks, 1).player == 1 && decision(checks, 1).children == std::vector<NodeId>{2});
  CHECK(terminal(checks, 2).pot == 100 && terminal(checks, 2).kind == TerminalKind::Showdown);

  // A pot of 0 keeps the full shape, every pot 0.
  const GameTree empty_pot = GameTree::river(0, {BetSize::half_pot(), BetSize::pot()});
  // Zero-chip bets are still actions, so the tree keeps all 15 nodes.
  CHECK_EQ(empty_pot.nodes.size(), std::size_t{15});
  for (const Node& node : empty_pot.nodes) {
    if (const auto* t = std::get_if<Terminal>(&node)) CHECK(t->pot == 0);
  }

  // 2/1 into 100: bet 200, fold pot 300, called pot 500.
  const GameTree two_pot = GameTree::river(100, {BetSize::two_pot()});
  // Nine nodes: the root and the villain's opening each offer check and one bet, each bet leads to
  // a facing node with fold and call terminals, and check-check ends in one showdown.
  CHECK_EQ(two_pot.nodes.size(), std::size_t{9});
  // children[1] is the root's bet, because check comes first among its actions.
  const Decision& facing = decision(two_pot, decision(two_pot, 0).children[1]);
  CHECK(facing.pot == 300 && terminal(two_pot, facing.children[0]).pot == 300 &&
        terminal(two_pot, facing.children[1]).pot == 500);

  // The size order fixes the order of the bets and their children.
  const GameTree mirrored = GameTree::river(200, {BetSize::pot(), BetSize::half_pot()});
  // With the pot size listed first, the first bet action and the root's second child belong to it:
  // into 200 it faces a pot of 400, and the half bet faces 300.
  CHECK(decision(mirrored, 0).actions[1] == Action::bet(BetSize::pot()));
  CHECK(decision(mirrored, decision(mirrored, 0).children[1]).pot == 400);
  CHECK(decision(mirrored, decision(mirrored, 0).children[2]).pot == 300);

  // Every child follows its parent after renumbering.
  for (NodeId id = 0; id < mirrored.nodes.size(); ++id) {
    if (const auto* d = std::get_if<Decision>(&mirrored.nodes[id]))
      for (NodeId child : d->children) CHECK(child > id);
  }
}

// Builds a turn tree by hand with a half-pot turn bet. The deal lists the two river cards and a
// pot-size river bet.
void tree_with_deal() {
  GameTree tree;
  const RiverDeal deal{{card("2c"), card("3d")}, {BetSize::pot()}};
  // The returned id is the root's, the last node appended. Renumber then puts the root at 0, and
  // the lookups below depend on that.
  const NodeId root = tree.build_open_node(0, 100, {BetSize::half_pot()}, false, &deal);
  tree.renumber();
  CHECK_EQ(root, tree.nodes.size() - 1);
  // Check-check on the turn leads to a deal of both cards in order.
  const Decision& villain = decision(tree, decision(tree, 0).children[0]);
  // The villain's check after the turn check leads to a Chance node instead of a showdown.
  const auto& chance = std::get<Chance>(tree.nodes[villain.children[0]]);
  CHECK_EQ(chance.outcomes.size(), std::size_t{2});
  CHECK(chance.outcomes[0].first == card("2c") && chance.outcomes[1].first == card("3d"));
  for (const auto& [dealt, id] : chance.outcomes) {
    const Decision& river_open = decision(tree, id);
    // Each river opens with the hero at the turn's pot of 100 and two actions, check and the
    // pot-size bet.
    CHECK(river_open.player == 0 && river_open.pot == 100 && river_open.actions.size() == 2);
    const Decision& river_check = decision(tree, river_open.children[0]);
    const Terminal& showdown = terminal(tree, river_check.children[0]);
    // Showdowns after the deal record which card came, so the two rivers are evaluated apart.
    CHECK(showdown.card == dealt && showdown.pot == 100);
    const Decision& facing = decision(tree, river_open.children[1]);
    // The river fold's terminal carries no card and pays 200 (100 plus the 100 bet). The call's
    // terminal carries the dealt card at 300.
    CHECK(terminal(tree, facing.children[0]).pot == 200 && !terminal(tree, facing.children[0]).card);
    CHECK(terminal(tree, facing.children[1]).pot == 300 && terminal(tree, facing.children[1]).card == dealt);
  }
  // A called half-pot turn bet deals into a pot of 200.
  const Decision& called = decision(tree, decision(tree, 0).children[1]);
  const auto& after_call = std::get<Chance>(tree.nodes[called.children[1]]);
  CHECK(decision(tree, after_call.outcomes[1].second).pot == 200);
}

// One hand each on the 15-node shape of default_tree at pot 100, with every first strategy
// uniform. Terminals are worth half their pot from the hero's side, and the hero wins every
// showdown. Node 1 averages fold 100 and call 150 to 125, and node 4 gives 87.5. Node 7 averages
// 50, 12.5 and 25 to 29.1667, and the root averages 29.1667, 87.5 and 125 to 725/9, about 80.56.
void worked_first_iteration() {
  Solver solver(winning_pair(100));
  CHECK(near(solver.iterate(), 725.0 / 9.0, 1e-12));
  CHECK_EQ(solver.iteration(), std::uint64_t{1});
  const RegretAccumulator& regrets = solver.regrets();
  const Two hero = two("Ah Ad"), villain = two("Kh Kd");
  // Root regrets are each action's value minus 80.5556 at villain reach 1, floored at 0: check
  // loses, half gains 6.9444 and pot gains 44.4444.
  CHECK(rounds_to(regrets.get(0, hero), {0, 6.9444, 44.4444}));
  // The villain's regrets use the hero's reach of 1/3 and the negated gain: half (29.1667 -
  // 12.5)/3 = 5.5556, pot (29.1667 - 25)/3 = 1.3889, and check is negative and floored.
  CHECK(rounds_to(regrets.get(7, villain), {0, 5.5556, 1.3889}));
  // Facing a bet, the villain regrets only folding: (87.5 - 75)/3 here and (125 - 100)/3 at node
  // 1, because calling loses to the aces.
  CHECK(rounds_to(regrets.get(4, villain), {4.1667, 0}));
  CHECK(rounds_to(regrets.get(1, villain), {8.3333, 0}));
  // At nodes 11 and 8 the villain reaches the hero with 1/3, so the hero regrets only calling:
  // (100 - 12.5)/3 and (150 - 25)/3.
  CHECK(rounds_to(regrets.get(11, hero), {0, 29.1667}));
  CHECK(rounds_to(regrets.get(8, hero), {0, 41.6667}));
  // Strategy sums add the hero's reach of 1 times each uniform probability.
  const std::span<const double> root_sums = solver.strategy_sums().get(0, hero);
  CHECK(root_sums.size() == 3 && near(root_sums[0], 1.0 / 3) && near(root_sums[1], 1.0 / 3) &&
        near(root_sums[2], 1.0 / 3));
  // Lists belong to the acting player's hands only.
  CHECK(regrets.get(0, villain).empty() && regrets.get(7, hero).empty() && regrets.get(2, hero).empty());
}

// After one iteration the average strategy is uniform. Against it the hero's best is the pot bet,
// which the uniform villain folds for 100 or calls for 150, averaging 125. The villain's best
// folds to every bet and bets half after a check for 12.5, giving (12.5 + 75 + 100)/3 = 62.5.
// Exploitability is half their gap, (125 - 62.5)/2 = 31.25.
void worked_best_responses() {
  RiverSpot spot = winning_pair(100);
  spot.max_iterations = 1;
  Solver solver(spot);
  const SolverResult result = solver.solve();
  CHECK_EQ(result.iterations, std::uint64_t{1});
  const Two hero = two("Ah Ad"), villain = two("Kh Kd");
  for (NodeId node : {0, 8, 11}) {
    const auto freqs = result.strategy.get(node, hero);
    CHECK(freqs.has_value());
    // Each hero node's frequencies are 1 over its action count: thirds at the root, halves at 8
    // and 11.
    for (double f : freqs->to_vec()) CHECK(near(f, 1.0 / static_cast<double>(freqs->size())));
  }
  // The strategy has no entry for a hand at the other player's node or at a terminal.
  CHECK(!result.strategy.get(0, villain) && !result.strategy.get(2, hero));
  CHECK(near(solver.best_response_oop(0, result.strategy), 125.0));
  CHECK(near(solver.best_response_ip(0, result.strategy), 62.5));
  CHECK(near(result.exploitability, 31.25));
  // The repr prints exploitability to four decimals.
  CHECK_TEXT(result.to_repr(), "SolverResult(iterations=1, exploitability=31.2500)");
}

void pots_past_64_bits() {
  // Pot-size bets into a pot near 2^64 are called for three pots' worth: nothing wraps, so the
  // values are those of a pot of 1 scaled by 2^64 (the pot's nearest double).
  RiverSpot huge = winning_pair(18446744073709551615ull);
  RiverSpot unit = winning_pair(1);
  huge.river_sizes = unit.river_sizes = {BetSize::pot()};
  Solver huge_solver(huge), unit_solver(unit);
  const GameTree& tree = huge_solver.tree();
  const Decision& facing = decision(tree, decision(tree, 0).children[1]);
  const WideChips pot = 18446744073709551615ull;
  // Both pots exceed 2^64 - 1 and are still held exactly, so decision and terminal pots are wide.
  CHECK(facing.pot == 2 * pot && terminal(tree, facing.children[1]).pot == 3 * pot);

  // The pot converts to exactly 2^64 as a double, and scaling by a power of two is exact in binary
  // floating point. So each iteration must equal the unit run's value shifted by 64 bits, compared
  // with ==.
  for (int i = 0; i < 3; ++i) CHECK(huge_solver.iterate() == std::ldexp(unit_solver.iterate(), 64));
  // A fourth iteration has no unit counterpart, so it is only checked to stay positive.
  CHECK(huge_solver.iterate() > 0.0);
}

// Uses a check-only tree, so node 0 is the hero's one-action decision and node 1 the villain's.
void regrets_floor_and_nan() {
  const GameTree tree = GameTree::river(100, {});
  auto layout = std::make_shared<const NodeHandLayout>(
      tree, std::array<std::vector<Two>, 2>{std::vector<Two>{two("Ah Ad")}, std::vector<Two>{two("Kh Kd")}});
  RegretAccumulator regrets(layout);
  const double nan = std::nan("");
  const double step[] = {2.5, -1.0};
  // Updates add to the stored regret: 2.5, then -1.0 gives 1.5, then -7.0 would give -5.5 and is
  // floored to 0.
  regrets.update(0, two("Ah Ad"), {step, 1});
  CHECK(regrets.get(0, two("Ah Ad"))[0] == 2.5);
  regrets.update(0, two("Ah Ad"), {step + 1, 1});
  CHECK(regrets.get(0, two("Ah Ad"))[0] == 1.5);
  const double drop[] = {-7.0};
  regrets.update(0, two("Ah Ad"), drop);
  CHECK(regrets.get(0, two("Ah Ad"))[0] == 0.0);
  const double poison[] = {nan};
  // A NaN step leaves 0, not NaN.
  regrets.update(1, two("Kh Kd"), poison);
  CHECK(regrets.get(1, two("Kh Kd"))[0] == 0.0);
  // No entry: nothing happens.
  regrets.update(0, two("Kh Kd"), step);
  CHECK(regrets.get(0, two("Kh Kd")).empty());
}

// On a flop of As 7d 2c the board blocks hero As Ks. Each Kh Kd meets only 7s 7h, since the other
// villain hands hold Kh or Kd. Qh Qd meets every villain hand but Kh Qh. Pairs run hero-major in
// list order, duplicates included, which gives five.
void pairs_and_their_count() {
  RiverSpot spot;
  spot.pot = 100;
  spot.board = *Board::from_str("As 7d 2c");
  // Duplicates kept in order; hands holding a board card play no pair but keep their lists.
  spot.hero_hands = {two("Kh Kd"), two("As Ks"), two("Qh Qd"), two("Kh Kd")};
  spot.villain_hands = {two("Kh Qh"), two("Kc Kd"), two("7s 7h"), two("Kc Kd")};
  Solver solver(spot);
  const std::vector<std::pair<Two, Two>> pairs = solver.hand_pairs();
  const std::vector<std::pair<Two, Two>> want = {
      {two("Kh Kd"), two("7s 7h")}, {two("Qh Qd"), two("Kc Kd")}, {two("Qh Qd"), two("7s 7h")},
      {two("Qh Qd"), two("Kc Kd")}, {two("Kh Kd"), two("7s 7h")},
  };
  CHECK(pairs == want);
  // count_pairs gets the same count from the spot alone, without a Solver.
  CHECK(Solver::count_pairs(spot) == want.size());
  // The blocked As Ks and the pairless Kh Qh still get three-entry lists at their opening nodes.
  CHECK(solver.regrets().get(0, two("As Ks")).size() == 3);
  CHECK(solver.strategy_sums().get(7, two("Kh Qh")).size() == 3);
}

// The algorithm as written, on the tree's variant nodes and ordered maps, with showdowns by the
// literal best of 21 five-card subsets: the solver must match it bit for bit.
class ReferenceSolver {
 public:
  // Builds the same tree and gives every (decision, acting hand) key a zeroed regret list and sum
  // list. A repeated hand maps to the same key.
  explicit ReferenceSolver(const RiverSpot& spot)
      : variant_(spot.cfr_variant), tree_(GameTree::river(spot.pot, spot.river_sizes)) {
    for (NodeId id = 0; id < tree_.nodes.size(); ++id) {
      if (const auto* d = std::get_if<Decision>(&tree_.nodes[id])) {
        for (const Two& hand : d->player == 0 ? spot.hero_hands : spot.villain_hands) {
          regrets_[{id, hand}].assign(d->actions.size(), 0.0);
          sums_[{id, hand}].assign(d->actions.size(), 0.0);
        }
      }
    }
    // Blank slots of a short or empty board are skipped when testing for blocked hands.
    const std::array<Card, 5> board = spot.board.to_vec();
    auto blocked = [&](const Two& hand) {
      for (Card c : board)
        if (!c.is_blank() && hand.contains(c)) return true;
      return false;
    };
    // Keeps the lowest nonzero rank over the subsets, a lower value being stronger. A hand whose
    // subsets all rank 0 scores 0 and ties any other such hand.
    auto strength = [&](const Two& hand) {
      const Seven seven{{hand[0], hand[1], board[0], board[1], board[2], board[3], board[4]}};
      std::uint16_t best = 0;
      for (const FivePositions& positions : SEVEN_FIVE_CARD_PERMUTATIONS) {
        const std::uint16_t value = hand_rank_value(five_from_permutation(seven, positions));
        if (value != 0 && (best == 0 || value < best)) best = value;
      }
      return best;
    };
    for (const Two& hero : spot.hero_hands) {
      for (const Two& villain : spot.villain_hands) {
        // A pair is kept only when neither hand holds a board card and the two hands' card masks
        // share no bit.
        if (blocked(hero) || blocked(villain) || (hero.bard().bits & villain.bard().bits) != 0) continue;
        pairs_.emplace_back(hero, villain);
        const std::uint16_t a = strength(hero), b = strength(villain);
        // The outcome is +1, 0 or -1 for the hero, and the lower value wins.
        showdown_[{hero, villain}] = a < b ? 1.0 : a == b ? 0.0 : -1.0;
      }
    }
  }

  // t_ is 1 on the first call. Both tables are first multiplied by their discount, which is
  // skipped when the factor is within one double epsilon of 1. Pairs are then walked one after
  // another from the root with both reaches 1. Each walk updates the shared tables in place, so
  // later pairs see the earlier pairs' regrets. The result averages the root values, or is 0 with
  // no pairs.
  double iterate() {
    const IterationWeights w = iteration_weights(variant_, ++t_);
    for (auto* table : {&regrets_, &sums_}) {
      const double factor = table == &regrets_ ? w.regret_factor : w.strategy_factor;
      if (std::fabs(factor - 1.0) <= 2.220446049250313e-16) continue;
      for (auto& entry : *table)
        for (double& v : entry.second) v *= factor;
    }
    double total = 0.0;
    for (const auto& [hero, villain] : pairs_) total += walk(0, hero, villain, 1.0, 1.0, w.weight);
    return pairs_.empty() ? 0.0 : total / static_cast<double>(pairs_.size());
  }

  // map::at throws for a node or hand that has no list.
  const std::vector<double>& regrets(NodeId node, const Two& hand) { return regrets_.at({node, hand}); }
  const std::vector<double>& sums(NodeId node, const Two& hand) { return sums_.at({node, hand}); }
  const GameTree& tree() const { return tree_; }

 private:
  // Returns the hero's value of node id for one pair. Terminals pay half their pot to the winner,
  // signed for the hero, and ties are worth 0. At a decision, the acting hand's strategy follows
  // its positive regrets, or is uniform when none is positive. Sums grow by weight times the
  // actor's own reach before recursing, and each child gets the actor's reach scaled by that
  // action's probability.
  double walk(NodeId id, const Two& hero, const Two& villain, double reach0, double reach1, double weight) {
    if (const auto* t = std::get_if<Terminal>(&tree_.nodes[id])) {
      const double x = static_cast<double>(t->pot) * 0.5;
      if (t->kind == TerminalKind::HeroWins) return x;
      if (t->kind == TerminalKind::VillainWins) return -x;
      const double o = showdown_.at({hero, villain});
      return o > 0 ? x : o < 0 ? -x : 0.0;
    }
    const Decision& d = std::get<Decision>(tree_.nodes[id]);
    const Two& hand = d.player == 0 ? hero : villain;
    std::vector<double>& r = regrets_.at({id, hand});
    std::vector<double>& s = sums_.at({id, hand});
    const std::size_t n = d.children.size();
    std::vector<double> sigma(n), u(n);
    double total = 0.0;
    // NaN regrets count as 0 in the total, and a total of 0 gives every action 1/n.
    for (double v : r) total += std::isnan(v) ? 0.0 : std::max(v, 0.0);
    for (std::size_t i = 0; i < n; ++i) sigma[i] = total > 0.0 ? std::max(r[i], 0.0) / total : 1.0 / n;
    for (std::size_t i = 0; i < n; ++i) s[i] += (weight * (d.player == 0 ? reach0 : reach1)) * sigma[i];
    for (std::size_t i = 0; i < n; ++i)
      u[i] = d.player == 0 ? walk(d.children[i], hero, villain, reach0 * sigma[i], reach1, weight)
                           : walk(d.children[i], hero, villain, reach0, reach1 * sigma[i], weight);
    double v = 0.0;
    for (std::size_t i = 0; i < n; ++i) v += sigma[i] * u[i];
    // Regrets use the opponent's reach and are signed for the actor: the hero gains u - v, the
    // villain v - u, because values are the hero's. Each update floors at 0 and turns NaN into 0,
    // as RegretAccumulator does. The strategy was read before the children ran, and no child
    // touches this key.
    for (std::size_t i = 0; i < n; ++i) {
      const double next = r[i] + (d.player == 0 ? reach1 * (u[i] - v) : reach0 * (v - u[i]));
      r[i] = std::isnan(next) ? 0.0 : std::max(next, 0.0);
    }
    return v;
  }

  CfrVariant variant_;
  GameTree tree_;
  // Keyed by decision id and the acting hand.
  std::map<std::pair<NodeId, Two>, std::vector<double>> regrets_, sums_;
  // Outcome per pair, +1 when the hero wins.
  std::map<std::pair<Two, Two>, double> showdown_;
  // Playable pairs in hero-major list order, the order iterate walks them.
  std::vector<std::pair<Two, Two>> pairs_;
  // Iterations done so far.
  std::uint64_t t_ = 0;
};

std::vector<Two> hands(std::initializer_list<const char*> texts) {
  std::vector<Two> list;
  for (const char* text : texts) list.push_back(two(text));
  return list;
}

// Each case takes the first size_count sizes, from none up to all six, including the zero-chip
// BetSize{0,1}. The cases cover five-, four-, three- and zero-card boards, a zero pot and every
// variant. The hand lists repeat hands and share cards, so blocked pairs and duplicate keys occur.
void matches_the_reference() {
  const std::vector<BetSize> sizes = {BetSize::half_pot(), BetSize::pot(), BetSize::third_pot(),
                                      BetSize::two_pot(),  BetSize{0, 1},  BetSize::three_quarters_pot()};
  struct Case {
    CfrVariant variant;
    const char* board;
    std::size_t size_count;
    std::uint64_t pot;
  };
  const Case cases[] = {
      {CfrVariant::discounted(1.5, 0.0), "Qs Jh 2c 7d 8s", 2, 100},
      {CfrVariant::discounted(1.5, 0.0), "Qs Jh 2c 7d", 0, 60},
      {CfrVariant::linear(), "Qs Jh 2c", 1, 7},
      {CfrVariant::plain(), "2h 3d 4c 5s 6h", 3, 1000},
      {CfrVariant::discounted(0.5, 2.0), "As Kd 9c 9h 3s", 4, 250},
      {CfrVariant::linear(), "Th 9h 8h 2c 2d", 6, 33},
      {CfrVariant::discounted(1.5, 0.0), "Kc Kd 5h 5d 2s", 2, 0},
      // No board: every showdown ties.
      {CfrVariant::discounted(1.5, 0.0), "", 2, 100},
  };
  for (const Case& c : cases) {
    RiverSpot spot;
    spot.cfr_variant = c.variant;
    spot.river_sizes.assign(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(c.size_count));
    spot.pot = c.pot;
    // An empty text gives a default Board.
    spot.board = *c.board == '\0' ? Board{} : *Board::from_str(c.board);
    spot.hero_hands = hands({"As Ah", "Kh Qh", "7h 7c", "Jd Td", "As Ah", "9d 9s", "6c 5c", "Ad 2d"});
    spot.villain_hands = hands({"Ks Kh", "Ah Qd", "8d 8c", "Jc Tc", "4d 3d", "Ks Kh", "Qc 2h", "Tc 9c"});
    Solver solver(spot);
    ReferenceSolver reference(spot);
    // Values are compared with ==, so any change in the order of floating-point steps fails.
    for (int i = 0; i < 6; ++i) CHECK(solver.iterate() == reference.iterate());
    for (NodeId id = 0; id < reference.tree().nodes.size(); ++id) {
      const auto* d = std::get_if<Decision>(&reference.tree().nodes[id]);
      if (d == nullptr) continue;
      for (const Two& hand : d->player == 0 ? spot.hero_hands : spot.villain_hands) {
        const std::span<const double> r = solver.regrets().get(id, hand), s = solver.strategy_sums().get(id, hand);
        // After six iterations, every acting hand's regrets and sums must equal the reference's at
        // every decision node.
        CHECK(std::vector<double>(r.begin(), r.end()) == reference.regrets(id, hand));
        CHECK(std::vector<double>(s.begin(), s.end()) == reference.sums(id, hand));
      }
    }
  }
}

// An empty list must be refused with an InternalFailure carrying that exact message. refused stays
// false if nothing is thrown.
void frequencies_and_budget() {
  bool refused = false;
  try {
    ActionFrequencies empty({});
  } catch (const InternalFailure& failure) {
    refused = std::string(failure.what()) == "ActionFrequencies: freqs must be non-empty";
  }
  CHECK(refused);
  const ActionFrequencies freqs({0.25, 0.75});
  // get returns an empty optional past the last index.
  CHECK(freqs.get(1) == 0.75 && !freqs.get(2) && freqs.to_repr() == "ActionFrequencies(len=2)");
}

// With no villain hands there are no pairs, so each iteration returns 0 and no regret grows.
void no_pairs() {
  RiverSpot spot = winning_pair(100);
  spot.villain_hands = {};
  spot.max_iterations = 5;
  Solver solver(spot);
  for (int i = 0; i < 3; ++i) CHECK(solver.iterate() == 0.0);
  const SolverResult result = solver.solve();
  // solve continues from the three iterations already run and adds max_iterations more, so it
  // reports 8. The hero's root strategy stays uniform.
  CHECK(result.iterations == 8 && result.exploitability == 0.0);
  CHECK(result.strategy.get(0, two("Ah Ad"))->to_vec() == std::vector<double>(3, 1.0 / 3.0));
}

}  // namespace

// finish turns the collected CHECK results into the exit status.
int main() {
  bet_size_chips();
  cfr_variant_weights();
  default_tree();
  tree_shapes();
  tree_with_deal();
  worked_first_iteration();
  worked_best_responses();
  pots_past_64_bits();
  regrets_floor_and_nan();
  pairs_and_their_count();
  matches_the_reference();
  frequencies_and_budget();
  no_pairs();
  return quorbind::testing::finish();
}
