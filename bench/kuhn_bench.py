"""Time KuhnCfr.train against open_spiel's CFR solvers on Kuhn poker, or a plain Python CFR, in one run.

    PYTHONPATH=build-<name>/python python bench/kuhn_bench.py [--cpu N] [--rounds N]

open_spiel is a benchmark peer only: install it into a throwaway virtual environment
(`python -m venv /tmp/spiel && /tmp/spiel/bin/pip install open_spiel`) and run this script with
that interpreter. Without it, the peer is the plain Python CFR below. Every solver runs the same
number of full-tree iterations (all six deals each) on one CPU (--cpu); each time is the best of
several repeats, each ratio the median of per-round ratios from interleaved rounds, alternating
which side goes first.
Target: one iteration well under a microsecond, a million iterations in under a second.
"""

import argparse
import os
import statistics
import time

from quorbind import KuhnCfr
from rounds import interleaved_ratios

ITERATIONS = 1000
DEALS = [(0, 1), (0, 2), (1, 0), (1, 2), (2, 0), (2, 1)]
# Betting histories as strings of "c" (check or call), "b" (bet), "f" (fold).
TERMINAL = {"cc", "bc", "bf", "cbc", "cbf"}


class PlainCfr:
    """Vanilla CFR over the whole Kuhn tree in plain Python dictionaries."""

    def __init__(self):
        self.regret_sum = {}
        self.strategy_sum = {}

    def cfr(self, cards, history, reach0, reach1):
        player = len(history) % 2
        if history in TERMINAL:
            higher = 1 if cards[player] > cards[1 - player] else -1
            if history[-1] == "f":
                return 1.0
            return float(higher * (2 if "b" in history else 1))
        key = (cards[player], history)
        regrets = self.regret_sum.setdefault(key, [0.0, 0.0])
        positive = [max(r, 0.0) for r in regrets]
        total = positive[0] + positive[1]
        sigma = [p / total for p in positive] if total > 0 else [0.5, 0.5]
        utility = [0.0, 0.0]
        value = 0.0
        for j, action in enumerate("cb" if not history.endswith("b") else "fc"):
            if player == 0:
                child = self.cfr(cards, history + action, reach0 * sigma[j], reach1)
            else:
                child = self.cfr(cards, history + action, reach0, reach1 * sigma[j])
            utility[j] = -child
            value -= child * sigma[j]
        own, opponent = (reach0, reach1) if player == 0 else (reach1, reach0)
        sums = self.strategy_sum.setdefault(key, [0.0, 0.0])
        for j in range(2):
            regrets[j] += opponent * (utility[j] - value)
            sums[j] += own * sigma[j]
        return value

    def train(self, iterations):
        for _ in range(iterations):
            for cards in DEALS:
                self.cfr(cards, "", 1.0, 1.0)


def best_of(make_and_train, repeat=5):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        make_and_train()
        times.append(time.perf_counter() - start)
    return min(times)


def peers():
    try:
        import pyspiel
        from open_spiel.python.algorithms import cfr as python_cfr
    except ImportError:
        return {"plain Python CFR": lambda: PlainCfr().train(ITERATIONS)}
    game = pyspiel.load_game("kuhn_poker")

    def spiel_cpp():
        solver = pyspiel.CFRSolver(game)
        for _ in range(ITERATIONS):
            solver.evaluate_and_update_policy()

    def spiel_python():
        solver = python_cfr.CFRSolver(game)
        for _ in range(ITERATIONS // 10):
            solver.evaluate_and_update_policy()

    return {
        "open_spiel pyspiel.CFRSolver (C++)": spiel_cpp,
        "open_spiel CFRSolver (Python)": (spiel_python, ITERATIONS // 10),
        "plain Python CFR": lambda: PlainCfr().train(ITERATIONS),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the CPU to run on")
    parser.add_argument("--rounds", type=int, default=5, help="interleaved rounds against each peer")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.cpu})
    ours = best_of(lambda: KuhnCfr().train(ITERATIONS)) / ITERATIONS
    million = best_of(lambda: KuhnCfr().train(1_000_000), repeat=3)
    print(f"one core (CPU {args.cpu}), load average {os.getloadavg()[0]:.1f}\n")
    print(f"{'trainer':38} {'us/iteration':>12} {'x KuhnCfr, per round (median, range)':>38}")
    print(f"{'KuhnCfr.train':38} {ours * 1e6:12.3f}")
    for name, run in peers().items():
        run, iterations = run if isinstance(run, tuple) else (run, ITERATIONS)
        ratios = interleaved_ratios(lambda: best_of(lambda: KuhnCfr().train(ITERATIONS), repeat=1) / ITERATIONS,
                                    lambda: best_of(run, repeat=1) / iterations, args.rounds)
        seconds = best_of(run) / iterations
        print(f"{name:38} {seconds * 1e6:12.3f} {statistics.median(ratios):>20.1f} "
              f"({min(ratios):.1f}-{max(ratios):.1f})")
    print(f"KuhnCfr.train(1_000_000): {million:.3f} s")


if __name__ == "__main__":
    main()
