"""Kuhn strategies, the CFR trainer, its average strategy and exploitability."""

import math

import pytest

from alarms import alarm_once, borrowed, sigint_once
from quorbind import KuhnAction, KuhnCard, KuhnCfr, KuhnHistory, KuhnInfoSet, KuhnState, KuhnStrategy

J, Q, K = KuhnCard.JACK, KuhnCard.QUEEN, KuhnCard.KING
CHECK, BET, CALL, FOLD = KuhnAction.CHECK, KuhnAction.BET, KuhnAction.CALL, KuhnAction.FOLD
CARDS = [J, Q, K]
DEALS = [(J, Q), (J, K), (Q, J), (Q, K), (K, J), (K, Q)]
DECISIONS = [(), (CHECK,), (BET,), (CHECK, BET)]
THIRD = 1 / 3


def history(*actions):
    h = KuhnHistory()
    for action in actions:
        h = h.push(action)
    return h


def info_set(card, *actions):
    return KuhnInfoSet(card, history(*actions))


def probs(strategy, card, *actions):
    return [p for _, p in strategy.action_probs(info_set(card, *actions))]


def table(strategy):
    return {(card, actions): strategy.action_probs(info_set(card, *actions)) for card in CARDS for actions in DECISIONS}


def legal(actions):
    return [FOLD, CALL] if actions and actions[-1] == BET else [CHECK, BET]


def expected_value(strategy_of, state):
    """Player 0's expected payoff when player p plays strategy_of[p]."""
    if state.is_terminal():
        return state.payoff()[0]
    player = state.current_player()
    pairs = strategy_of[player].action_probs(state.info_set(player))
    return math.fsum(p * expected_value(strategy_of, state.apply(a)) for a, p in pairs)


def game_value(strategy_of):
    return math.fsum(expected_value(strategy_of, KuhnState(a, b)) for a, b in DEALS) / 6


class Pure:
    """A pure strategy as a strategy table: one action with probability 1 per decision."""

    def __init__(self, choice):
        self.choice = choice

    def action_probs(self, key):
        actions = tuple(key.history.actions())
        return [(a, 1.0 if a == self.choice[(key.card, actions)] else 0.0) for a in legal(actions)]


def best_response_by_tree_walk(strategy, player):
    decisions = [(c, d) for c in CARDS for d in DECISIONS if len(d) % 2 == player]
    best = -math.inf
    for bits in range(2 ** len(decisions)):
        choice = {key: legal(key[1])[(bits >> i) & 1] for i, key in enumerate(decisions)}
        strategies = [Pure(choice), strategy] if player == 0 else [strategy, Pure(choice)]
        value = game_value(strategies)
        best = max(best, value if player == 0 else -value)
    return best


def test_default_strategy_exact_doubles():
    assert table(KuhnStrategy.default()) == {
        (J, ()): [(CHECK, 0.6666666666666667), (BET, 0.3333333333333333)],
        (Q, ()): [(CHECK, 1.0), (BET, 0.0)],
        (K, ()): [(CHECK, 0.0), (BET, 1.0)],
        (J, (CHECK,)): [(CHECK, 0.6666666666666667), (BET, 0.3333333333333333)],
        (Q, (CHECK,)): [(CHECK, 1.0), (BET, 0.0)],
        (K, (CHECK,)): [(CHECK, 0.0), (BET, 1.0)],
        (J, (BET,)): [(FOLD, 1.0), (CALL, 0.0)],
        (Q, (BET,)): [(FOLD, 0.6666666666666667), (CALL, 0.3333333333333333)],
        (K, (BET,)): [(FOLD, 0.0), (CALL, 1.0)],
        (J, (CHECK, BET)): [(FOLD, 1.0), (CALL, 0.0)],
        (Q, (CHECK, BET)): [(FOLD, 0.33333333333333337), (CALL, 0.6666666666666666)],
        (K, (CHECK, BET)): [(FOLD, 0.0), (CALL, 1.0)],
    }


@pytest.mark.parametrize("alpha", [0.0, 0.05, 0.1, 0.2, 0.25, 0.3, THIRD])
def test_analytic_family(alpha):
    strategy = KuhnStrategy.gto(alpha)
    assert probs(strategy, J) == [1 - alpha, alpha]
    assert probs(strategy, K) == [1 - alpha * 3, alpha * 3]
    assert probs(strategy, Q, CHECK, BET) == [1 - (alpha + THIRD), alpha + THIRD]
    assert probs(strategy, Q) == [1.0, 0.0] and probs(strategy, J, BET) == [1.0, 0.0]
    # Every member is an equilibrium worth -1/18 to player 0.
    assert game_value([strategy, strategy]) == pytest.approx(-1 / 18, abs=1e-15)


@pytest.mark.parametrize("alpha", [0.0, 0.2, THIRD])
def test_analytic_strategies_are_unexploitable(alpha):
    strategy = KuhnStrategy.gto(alpha)
    assert best_response_by_tree_walk(strategy, 0) == pytest.approx(-1 / 18, abs=1e-12)
    assert best_response_by_tree_walk(strategy, 1) == pytest.approx(1 / 18, abs=1e-12)


def test_gto_accepts_negative_zero_and_ints():
    strategy = KuhnStrategy.gto(-0.0)
    assert math.copysign(1, probs(strategy, J)[1]) == -1 and math.copysign(1, probs(strategy, K)[1]) == -1
    assert table(KuhnStrategy.gto(0)) == table(KuhnStrategy.gto(0.0))
    assert table(KuhnStrategy.gto(0.3333333333333333)) == table(KuhnStrategy.default())


@pytest.mark.parametrize("alpha", [0.34, math.nextafter(THIRD, 1), -1e-300, -1, math.nan, math.inf, -math.inf])
def test_gto_refuses_alpha_outside_the_family(alpha):
    with pytest.raises(ValueError, match=r"^Invalid alpha: must be in \[0, 1/3\]$"):
        KuhnStrategy.gto(alpha)


def test_gto_refuses_non_numbers():
    with pytest.raises(TypeError, match="^argument 'alpha': "):
        KuhnStrategy.gto("0.1")


class Tenth:
    def __float__(self):
        return 0.1


class One:
    def __index__(self):
        return 1


@pytest.mark.parametrize("alpha, same_as", [(Tenth(), 0.1), (False, 0.0)])
def test_gto_takes_whatever_converts_to_a_float(alpha, same_as):
    assert table(KuhnStrategy.gto(alpha)) == table(KuhnStrategy.gto(same_as))


@pytest.mark.parametrize("alpha", [One(), True])
def test_gto_checks_the_converted_value(alpha):
    with pytest.raises(ValueError, match=r"^Invalid alpha: must be in \[0, 1/3\]$"):
        KuhnStrategy.gto(alpha)


@pytest.mark.parametrize(
    "key",
    [info_set(J, CHECK, CHECK), info_set(J, CALL), info_set(K, BET, CALL), info_set(Q, CHECK, BET, CALL, BET)],
    ids=str,
)
def test_action_probs_without_entry_is_empty(key):
    assert KuhnStrategy.default().action_probs(key) == []
    assert KuhnCfr().average_strategy().action_probs(key) == []


def test_action_probs_argument():
    assert KuhnStrategy.default().action_probs(info_set(Q, BET)) == [(FOLD, 0.6666666666666667), (CALL, THIRD)]
    with pytest.raises(TypeError, match="^argument 'info_set': "):
        KuhnStrategy.default().action_probs(history())


@pytest.mark.parametrize(
    "member, signature",
    [
        (KuhnStrategy.gto, "(alpha)"),
        (KuhnStrategy.default, "()"),
        (KuhnStrategy.action_probs, "($self, info_set)"),
        (KuhnCfr, "()"),
        (KuhnCfr.train, "($self, iterations)"),
        (KuhnCfr.average_strategy, "($self)"),
        (KuhnCfr.exploitability, "($self)"),
    ],
    ids=lambda m: getattr(m, "__qualname__", None),
)
def test_text_signatures(member, signature):
    assert member.__text_signature__ == signature


def test_strategy_and_trainer_identity_and_texts():
    assert repr(KuhnStrategy.default()) == str(KuhnStrategy.gto(0.1)) == "KuhnStrategy(...)"
    assert repr(KuhnCfr()) == str(KuhnCfr()) == "KuhnCfr(...)"
    assert KuhnStrategy.default() != KuhnStrategy.default()
    trainer = KuhnCfr()
    assert trainer == trainer and len({trainer, KuhnCfr()}) == 2
    with pytest.raises(TypeError, match="^cannot create 'builtins.KuhnStrategy' instances$"):
        KuhnStrategy()


def test_untrained_trainer():
    trainer = KuhnCfr()
    average = trainer.average_strategy()
    assert all(p == [0.5, 0.5] for p in ([p for _, p in pairs] for pairs in table(average).values()))
    assert trainer.exploitability() == 0.9166666666666667
    assert best_response_by_tree_walk(average, 0) == pytest.approx(0.5, abs=1e-15)
    assert best_response_by_tree_walk(average, 1) == pytest.approx(5 / 12, abs=1e-15)


def test_one_iteration():
    trainer = KuhnCfr()
    assert trainer.train(1) is None
    assert trainer.exploitability() == pytest.approx(2 / 3, abs=1e-15)
    assert probs(trainer.average_strategy(), J) == [0.25, 0.75]


def test_train_zero_changes_nothing():
    trainer = KuhnCfr()
    trainer.train(3)
    before = table(trainer.average_strategy())
    assert trainer.train(0) is None
    assert table(trainer.average_strategy()) == before


@pytest.mark.parametrize("iterations, error", [(-1, OverflowError), (2**32, OverflowError), (1.5, TypeError),
                                               ("1", TypeError), (None, TypeError)])
def test_train_argument_errors(iterations, error):
    with pytest.raises(error):
        KuhnCfr().train(iterations)


def test_training_accumulates():
    once, twice = KuhnCfr(), KuhnCfr()
    once.train(7)
    twice.train(3)
    twice.train(4)
    assert table(once.average_strategy()) == table(twice.average_strategy())
    assert once.exploitability() == twice.exploitability()


def test_convergence_after_1000_iterations():
    trainer = KuhnCfr()
    trainer.train(1000)
    assert trainer.exploitability() == pytest.approx(0.013, abs=0.001)
    average = trainer.average_strategy()
    jack_bets, king_bets = probs(average, J)[1], probs(average, K)[1]
    assert jack_bets == pytest.approx(0.22, abs=0.01)
    assert king_bets == pytest.approx(3 * jack_bets, abs=0.03)
    assert trainer.exploitability() == pytest.approx(
        best_response_by_tree_walk(average, 0) + best_response_by_tree_walk(average, 1), abs=1e-12)


class ReferenceCfr:
    """Vanilla CFR in plain Python with the trainer's order of floating-point operations."""

    def __init__(self):
        self.regret_sum = {}
        self.strategy_sum = {}

    def strategy(self, key):
        regrets = self.regret_sum.get(key)
        if regrets is None:
            return [0.5, 0.5]
        p = [r if r > 0 else 0.0 for r in regrets]
        total = p[0] + p[1]
        return [p[0] / total, p[1] / total] if total > 0 else [0.5, 0.5]

    def cfr(self, cards, actions, reach):
        player = len(actions) % 2
        state = KuhnState(*cards)
        for a in actions:
            state = state.apply(a)
        if state.is_terminal():
            return float(state.payoff()[player])
        key = (cards[player], actions)
        sigma = self.strategy(key)
        value = 0.0
        utility = []
        for j, action in enumerate(legal(actions)):
            child_reach = list(reach)
            child_reach[player] = reach[player] * sigma[j]
            child = self.cfr(cards, actions + (action,), child_reach)
            utility.append(-child)
            value = value - child * sigma[j]
        regrets = self.regret_sum.setdefault(key, [0.0, 0.0])
        sums = self.strategy_sum.setdefault(key, [0.0, 0.0])
        for j in range(2):
            regrets[j] += reach[1 - player] * (utility[j] - value)
            sums[j] += reach[player] * sigma[j]
        return value

    def train(self, iterations):
        for _ in range(iterations):
            for deal in DEALS:
                self.cfr(deal, (), [1.0, 1.0])

    def average(self, card, actions):
        sums = self.strategy_sum.get((card, actions))
        total = -0.0
        for s in sums or []:
            total += s
        return [s / total for s in sums] if sums and total > 0 else [0.5, 0.5]


@pytest.mark.parametrize("iterations", [1, 2, 5, 40, 1000])
def test_average_strategy_is_exact(iterations):
    trainer, reference = KuhnCfr(), ReferenceCfr()
    trainer.train(iterations)
    reference.train(iterations)
    average = trainer.average_strategy()
    for card in CARDS:
        for actions in DECISIONS:
            assert probs(average, card, *actions) == reference.average(card, actions), (card, actions)


# Some seconds of training, which the alarms below stop once it is under way; without the
# interrupt a test fails then.
LONG_TRAINING = 10_000_000


def test_ctrl_c_stops_training_between_iterations():
    # The call keeps the interpreter lock, so the signal comes from an interval timer whose handler
    # runs at the trainer's next look at pending signals.
    trainer = KuhnCfr()
    with sigint_once(borrowed(trainer)), pytest.raises(KeyboardInterrupt):
        trainer.train(LONG_TRAINING)
    # The trainer was released and holds whole iterations, however many: it trains on and
    # converges (below 0.01 from 10,000 iterations on).
    trainer.train(10_000)
    assert 0 <= trainer.exploitability() < 0.01


def test_training_borrows_the_trainer_exclusively():
    # A handler that runs inside train() finds the trainer taken: a second train is refused with
    # "Already borrowed", the members that only read it with "Already mutably borrowed".
    trainer = KuhnCfr()
    seen = []

    def handler(*_):
        for call in (lambda: trainer.train(1), trainer.average_strategy, trainer.exploitability, lambda: repr(trainer)):
            try:
                call()
                seen.append("ran")
            except RuntimeError as error:
                seen.append(str(error))
        raise KeyboardInterrupt

    with alarm_once(borrowed(trainer), handler), pytest.raises(KeyboardInterrupt):
        trainer.train(LONG_TRAINING)
    assert seen == ["Already borrowed", "Already mutably borrowed", "Already mutably borrowed",
                    "Already mutably borrowed"]
    # Released afterwards, and readers may share it.
    assert repr(trainer) == "KuhnCfr(...)" and trainer.exploitability() == trainer.exploitability()
