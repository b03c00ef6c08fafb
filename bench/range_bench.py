"""Time range parsing and expansion from Python, against a pure-Python baseline in one run.

    PYTHONPATH=build-<name>/python python bench/range_bench.py

Each figure is the best of several repeats. The baseline builds a Python set of the 1,326
(higher card, lower card) index pairs of a full range with itertools.combinations, the least
work any expansion into a hash set of hands does; the ratio says how many such builds one call
costs. The C++ figures without the binding layer come from bench/cpp/range_bench.
"""

import timeit
from itertools import combinations

from quorbind import Combos

FULL = "22+, ax, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32"


def best_of(action, number, repeat=7):
    return min(timeit.Timer(action).repeat(repeat=repeat, number=number)) / number


def baseline_set():
    return len(set(combinations(range(52), 2)))


def main():
    full = Combos.parse(FULL)
    wide = Combos.parse(Combos.PERCENT_33)
    hands = full.explode()
    baseline = best_of(baseline_set, 500)
    runs = {
        "Combos.parse (full range)": (lambda: Combos.parse(FULL), 5000),
        "explode (1326 hands)": (full.explode, 5000),
        "explode PERCENT_33 (298 hands)": (wide.explode, 5000),
        "Twos.to_list (1326 hands)": (hands.to_list, 500),
        "str(Twos) (1326 hands)": (hands.__str__, 500),
        "combo_pairs (full range)": (full.combo_pairs, 500),
    }
    print(f"{'operation':34} {'us/call':>9} {'x baseline':>10}")
    print(f"{'baseline: Python set of 1326 pairs':34} {baseline * 1e6:9.1f} {1.0:10.2f}")
    for name, (action, number) in runs.items():
        seconds = best_of(action, number)
        print(f"{name:34} {seconds * 1e6:9.1f} {seconds / baseline:10.3f}")


if __name__ == "__main__":
    main()
