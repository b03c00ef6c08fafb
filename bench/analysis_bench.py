"""Time the street evaluations of a dealt game, measured against a pure-Python baseline in one run.

    PYTHONPATH=build-<name>/python python bench/analysis_bench.py [--cpu N]

The script runs on one CPU (--cpu, by default the last one it may use), so evaluations that use
the worker pool run with one worker, like the baseline. Each figure is the best of several
repeats. The baseline walks the 990 two-card run-outs of a heads-up flop in plain Python
(itertools.combinations over the 45 remaining cards, summing the pairs' positions) without
evaluating anything; the ratio says how many such walks one evaluation costs. Targets: a heads-up
flop evaluation well under a millisecond, a ten-player one in a few milliseconds.
"""

import argparse
import os
import timeit
from itertools import combinations

from quorbind import Board, Game, HoleCards

HEADS_UP = Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s 2d"))
TEN_HANDS = HoleCards.parse("As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td")
TEN_PLAYERS = Game(TEN_HANDS, Board.parse("Ac 8h 7h 9s 2d"))


def best_of(action, number, repeat=7):
    return min(timeit.Timer(action).repeat(repeat=repeat, number=number)) / number


def baseline_walk():
    return sum(a + b for a, b in combinations(range(45), 2))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the CPU to run on")
    args = parser.parse_args()
    # Before the first parallel call, which sizes the pool by the CPUs the process may use.
    os.sched_setaffinity(0, {args.cpu})
    HEADS_UP.flop_eval()  # starts the worker pool and builds the evaluator's tables
    baseline = best_of(baseline_walk, 200)
    runs = {
        "heads-up flop (990 run-outs)": (HEADS_UP.flop_eval, 200),
        "ten-player flop (406 run-outs)": (TEN_PLAYERS.flop_eval, 200),
        "heads-up turn (44 rivers)": (HEADS_UP.turn_eval, 500),
        "ten-player turn (28 rivers)": (TEN_PLAYERS.turn_eval, 500),
        "turn nuts (17,296 boards)": (HEADS_UP.turn_nuts_display, 50),
        "river display": (HEADS_UP.river_display, 2000),
    }
    print(f"{'evaluation':34} {'us/call':>9} {'x baseline':>10}")
    print(f"{'baseline: walk 990 pairs in Python':34} {baseline * 1e6:9.1f} {1.0:10.2f}")
    for name, (action, number) in runs.items():
        seconds = best_of(action, number)
        print(f"{name:34} {seconds * 1e6:9.1f} {seconds / baseline:10.2f}")


if __name__ == "__main__":
    main()
