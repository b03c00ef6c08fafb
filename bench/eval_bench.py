"""Seven-card evaluation speed, from C++ and per Python call, next to the evaluators Python users
reach for (phevaluator, treys, eval7, pokerkit) when they are installed, on the same hands.

    cmake -S . -B build-bench -G Ninja -DQUORBIND_PYTHON=ON -DQUORBIND_BENCH=ON
    cmake --build build-bench
    PYTHONPATH=build-bench/python python bench/eval_bench.py --build-dir build-bench [--verify]

The C++ part runs bench/cpp/eval_bench: every one of the 133,784,560 hands in nested loops that
reuse the key of the first cards, random hands read from memory, and the literal best-of-21 rule
on the same random hands as the baseline of that run (--verify also checks every hand against
that rule). The Python part times one call per hand on the same seeded random hands for each
library and checks the values of the libraries on the 1..7462 scale against each other. Rates are
hands per second; ratios compare with quorbind's rate measured in the same run.
"""

import argparse
import random
import subprocess
import time
from pathlib import Path

from quorbind import Cards, SevenFiveBCM

RANKS = "23456789TJQKA"
SUITS = "cdhs"
DECK = [r + s for r in RANKS for s in SUITS]


def random_hands(count, seed=20240601):
    rng = random.Random(seed)
    return [rng.sample(DECK, 7) for _ in range(count)]


def rate(run, inputs):
    """Hands per second of run(inputs), best of three."""
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        run(inputs)
        best = min(best, time.perf_counter() - start)
    return len(inputs) / best


def quorbind_case(hands):
    inputs = [Cards.parse(" ".join(hand)) for hand in hands]
    from_cards = SevenFiveBCM.from_cards
    return inputs, lambda xs: [from_cards(x).rank for x in xs]


def phevaluator_case(hands):
    from phevaluator import Card, evaluate_cards

    inputs = [[Card(c).id_ for c in hand] for hand in hands]
    return inputs, lambda xs: [evaluate_cards(*x) for x in xs]


def treys_case(hands):
    from treys import Card, Evaluator

    evaluate = Evaluator().evaluate
    inputs = [([Card.new(c) for c in hand[2:]], [Card.new(c) for c in hand[:2]]) for hand in hands]
    return inputs, lambda xs: [evaluate(board, hole) for board, hole in xs]


def eval7_case(hands):
    import eval7

    inputs = [[eval7.Card(c) for c in hand] for hand in hands]
    return inputs, lambda xs: [eval7.evaluate(x) for x in xs]


def pokerkit_case(hands):
    from pokerkit import StandardHighHand

    inputs = [("".join(hand[:2]), "".join(hand[2:])) for hand in hands]
    return inputs, lambda xs: [StandardHighHand.from_game(hole, board) for hole, board in xs]


# Library, case builder, share of the hands it is timed on (pokerkit is slow), same value scale.
CASES = [
    ("quorbind", quorbind_case, 1, True),
    ("phevaluator", phevaluator_case, 1, True),
    ("treys", treys_case, 1, True),
    ("eval7", eval7_case, 1, False),
    ("pokerkit", pokerkit_case, 20, False),
]


def python_rates(hand_count):
    hands = random_hands(hand_count)
    rows, values = [], {}
    for name, build, share, same_scale in CASES:
        try:
            inputs, run = build(hands)
        except ImportError:
            continue
        inputs = inputs[: len(inputs) // share]
        rows.append((name, len(inputs), rate(run, inputs)))
        if same_scale:
            values[name] = run(inputs)
    reference = values.pop("quorbind")
    agreement = {name: sum(a == b for a, b in zip(reference, v)) for name, v in values.items()}
    return rows, agreement, len(reference)


def cpp_rates(build_dir, verify):
    program = Path(build_dir) / "bench" / "cpp" / "eval_bench"
    if not program.exists():
        return [], f"{program} not built (configure with -DQUORBIND_BENCH=ON)"
    output = subprocess.run([str(program)] + (["--verify"] if verify else []), check=True, capture_output=True,
                            text=True).stdout
    rows = []
    for line in output.splitlines():
        fields = line.split()
        if fields and fields[0] != "verify":
            rows.append((fields[0], int(fields[1]), float(fields[5]) * 1e6))
    notes = [line for line in output.splitlines() if line.startswith("verify")]
    return rows, "\n".join(notes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build-bench", help="CMake build dir holding bench/cpp/eval_bench")
    parser.add_argument("--hands", type=int, default=200_000, help="random hands per Python library")
    parser.add_argument("--verify", action="store_true", help="also check all 133,784,560 hands in C++")
    args = parser.parse_args()

    cpp_rows, cpp_notes = cpp_rates(args.build_dir, args.verify)
    print("## C++, one core\n")
    if cpp_rows:
        baseline = dict((name, r) for name, _, r in cpp_rows)["subsets"]
        print("| path | hands | hands/s | x best-of-21 |\n|---|---:|---:|---:|")
        for name, hands, r in cpp_rows:
            print(f"| {name} | {hands:,} | {r / 1e6:,.1f} M | {r / baseline:,.0f} |")
    if cpp_notes:
        print(f"\n{cpp_notes}")

    rows, agreement, compared = python_rates(args.hands)
    print("\n## Python, one call per hand\n")
    ours = rows[0][2]
    print("| library | hands | calls/s | ns/call | quorbind x |\n|---|---:|---:|---:|---:|")
    for name, hands, r in rows:
        print(f"| {name} | {hands:,} | {r / 1e6:,.2f} M | {1e9 / r:,.0f} | {ours / r:,.2f} |")
    for name, same in agreement.items():
        print(f"\nValues equal to {name} on {same:,} of {compared:,} hands.", end="")
    print()


if __name__ == "__main__":
    main()
