// Kuhn poker pieces Python cannot reach: best responses for either player against any strategy,
// a trainer's visit of a state in mid-hand, and training stopped between iterations.

#include <cmath>
#include <cstdint>

#include "check.hpp"
#include "games/kuhn/best_response.hpp"
#include "games/kuhn/cfr.hpp"
#include "games/kuhn/strategy.hpp"
#include "util/interrupt.hpp"
#include "util/interrupt_testing.hpp"

using namespace quorbind;

namespace {

bool near(double got, double want) { return std::fabs(got - want) < 1e-15; }

// The same average strategy at every decision of both players.
bool same_average(const KuhnCfr& a, const KuhnCfr& b) {
  const KuhnStrategy x = a.average_strategy();
  const KuhnStrategy y = b.average_strategy();
  for (KuhnCard card : kKuhnCards)
    for (KuhnNode node : {KuhnNode::Start, KuhnNode::Check, KuhnNode::Bet, KuhnNode::CheckBet})
      for (KuhnAction action : kuhn_legal_actions(node))
        if (x.probability(card, node, action) != y.probability(card, node, action)) return false;
  return true;
}

void best_responses() {
  // Every member of the analytic family is an equilibrium worth -1/18 to player 0.
  for (double alpha : {0.0, 0.1, 0.2, 0.3, KuhnStrategy::kOneThird}) {
    const KuhnStrategy strategy = KuhnStrategy::build(alpha);
    CHECK(near(best_response_value(strategy, 0), -1.0 / 18));
    CHECK(near(best_response_value(strategy, 1), 1.0 / 18));
  }
  // Against uniform play: 0.5 for player 0 and 5/12 for player 1.
  const KuhnStrategy uniform = KuhnCfr{}.average_strategy();
  CHECK(best_response_value(uniform, 0) == 0.5);
  CHECK(near(best_response_value(uniform, 1), 5.0 / 12));
  CHECK(KuhnCfr{}.exploitability() == 0.9166666666666667);
  // Outside the family, player 0 always betting the Jack is punished by calling with the Queen.
  CHECK(best_response_value(KuhnStrategy::build(1.0), 1) > 1.0 / 18);
}

void visit_in_mid_hand() {
  // Player 1 holding the King facing a bet calls or folds with 1/2 each before any training:
  // calling wins 2, folding loses 1, so the node is worth 0.5 to the King.
  KuhnCfr trainer;
  const KuhnState facing_bet = *KuhnState::deal(KuhnCard::Jack, KuhnCard::King)->apply(KuhnAction::Bet);
  CHECK(trainer.cfr(facing_bet, 1.0, 1.0) == 0.5);
  // Regret now favours the call, so the next visit calls always and is worth 2.
  CHECK(trainer.cfr(facing_bet, 1.0, 1.0) == 2.0);
  // A terminal state is worth its payoff to the player of the history's length parity.
  const KuhnState folded = *facing_bet.apply(KuhnAction::Fold);
  CHECK(trainer.cfr(folded, 1.0, 1.0) == 1.0);
}

int polls = 0;

void training_stops_between_iterations() {
  // The first poll passes; the next one asks to stop. Every poll runs the check, so training
  // stops there however fast it runs.
  const interrupt::testing::CheckEveryPoll every_poll;
  interrupt::install([] { return polls++ > 0; });
  KuhnCfr stopped;
  bool interrupted = false;
  try {
    stopped.train(UINT32_MAX);
  } catch (const Interrupted&) {
    interrupted = true;
  }
  interrupt::install(nullptr);
  CHECK(interrupted);

  // The tables are those of some whole number of iterations.
  KuhnCfr stepped;
  bool matched = false;
  for (int i = 0; i < 1'000'000 && !matched; ++i) {
    stepped.train(1);
    matched = same_average(stopped, stepped);
  }
  CHECK(matched);
  CHECK(stopped.exploitability() == stepped.exploitability());
}

}  // namespace

int main() {
  best_responses();
  visit_in_mid_hand();
  training_stops_between_iterations();
  return testing::finish();
}
