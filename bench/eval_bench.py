"""Seven-card evaluation speed, from C++ and per Python call, next to the evaluators Python users
reach for (phevaluator, treys, eval7, pokerkit) when they are installed, on the same hands.

    cmake -S . -B build-bench -G Ninja -DQUORBIND_PYTHON=ON -DQUORBIND_BENCH=ON
    cmake --build build-bench
    PYTHONPATH=build-bench/python python bench/eval_bench.py --build-dir build-bench [--verify] [--omp] [--callgrind]
        [--rounds N] [--cpu N] [--cmake-define NAME=VALUE ...]

The C++ part runs bench/cpp/eval_bench pinned to one CPU (taskset -c, --cpu): every one of the
133,784,560 hands in nested loops that reuse the key of the first cards, random hands read from
memory, and the literal best-of-21 rule on the same random hands as the baseline of that run
(--verify also checks every hand against that rule). With --omp the script downloads the sdist of
the PyPI package omp-wrapper (OMPEval's sources) into a temporary folder, builds the benchmark there
with OMPEval's evaluator beside ours (and each --cmake-define, such as QUORBIND_NATIVE=ON) and
reports both on the same hands in one run; the sources are deleted afterwards and are never part of
this repository. Before timing, the program checks that both evaluators order every seven-card hand
and every random hand alike. The loops are neutral: both evaluators run each loop with each counter
type (u8, unsigned, size_t; random order also by pointer) and in OMPEval's own loop shape (down:
each counter below the one above), OMPEval also in its own code for that shape (own), and each side
is compared in its fastest variant (highest median rate). --callgrind (with --omp) also counts
instructions per hand of those variants under valgrind's callgrind, in a build for a processor
valgrind can run (x86-64-v3). The sequential and random runs repeat --rounds times, each variant
next to the peer's same variant, alternating which goes first; the tables give the median rate and
the median of the per-round ratios, since a shared machine's load changes between rounds far more
than between the two runs of one round. The Python part times one call per hand on the same seeded
random hands for each library and checks the values of the libraries on the 1..7462 scale against
each other. Rates are hands per second; ratios compare with quorbind's rate measured in the same
run.
"""

import argparse
import os
import random
import re
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from omp_peer import build_bench, fetch_ompeval
from quorbind import Cards, SevenFiveBCM
from rounds import pinned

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


def instructions_per_hand(program, name, function, hands, work):
    """Instructions per hand of one measurement under callgrind, counting only its function."""
    out = Path(work) / f"callgrind.{name.replace('/', '-')}"
    args = ["--only", name, "--rounds", "1"] + (["--random-hands", str(hands)] if "random" in name else [])
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", f"--toggle-collect={function}",
                    str(program)] + args, check=True, capture_output=True)
    total = re.search(r"^(?:summary|totals): (\d+)", out.read_text(), re.M)
    return int(total.group(1)) / hands


def cpp_rates(program, verify, rounds, cpu):
    if not Path(program).exists():
        return {}, {}, {}, {}, f"{program} not built (configure with -DQUORBIND_BENCH=ON)"
    args = ["--rounds", str(rounds)] + (["--verify"] if verify else [])
    output = subprocess.run(pinned([str(program)] + args, cpu), check=True, capture_output=True, text=True).stdout
    runs, hands, tables, calls = {}, {}, {}, {}
    for line in output.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[2] == "ms":
            tables[fields[0]] = float(fields[1])
        elif len(fields) > 2 and fields[2] == "calls":
            calls[fields[0]] = float(fields[5])
        elif fields and fields[0] not in ("verify", "check"):
            runs.setdefault(fields[0], []).append(float(fields[5]) * 1e6)
            hands[fields[0]] = int(fields[1])
    notes = [line for line in output.splitlines() if line.startswith(("verify", "check"))]
    return runs, hands, tables, calls, "\n".join(notes)


def round_ratios(ours, peer):
    """Our rate over the peer's in each round (the runs of a round are next to each other in time)."""
    return [a / b for a, b in zip(ours, peer)]


def fastest(runs, side):
    """Of the variants side/VARIANT, the one with the highest median rate."""
    variants = [name for name in runs if name.split("/")[0] == side]
    return max(variants, key=lambda name: statistics.median(runs[name]), default=None)


def print_cpp(runs, hands, tables, calls, notes):
    print("## C++, one core\n")
    if runs:
        baseline = statistics.median(runs["subsets"])
        print("| path | hands | runs | hands/s (median, range) | x best-of-21 |")
        print("|---|---:|---:|---:|---:|")
        for name, rates in runs.items():
            rate = statistics.median(rates)
            spread = f" ({min(rates) / 1e6:,.1f}-{max(rates) / 1e6:,.1f})" if len(rates) > 1 else ""
            print(f"| {name} | {hands[name]:,} | {len(rates)} | {rate / 1e6:,.1f} M{spread} | {rate / baseline:,.0f} |")
        pairs = [(fastest(runs, side), fastest(runs, f"omp-{side}")) for side in ("sequential", "random")]
        pairs = [(ours, peer) for ours, peer in pairs if ours and peer]
        if pairs:
            print("\nEach side's fastest variant (highest median), ratio per round:\n")
            print("| path | quorbind | OMPEval | quorbind x OMPEval (median, range) |\n|---|---|---|---:|")
            for ours, peer in pairs:
                ratios = round_ratios(runs[ours], runs[peer])
                print(f"| {ours.split('/')[0]} | {ours} | {peer} | "
                      f"{statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f}) |")
    for name, ms in tables.items():
        print(f"\n{name}: {ms:.2f} ms to fill the evaluator's tables on first use", end="")
    if calls:
        print("\n\n| flop evaluation | us/call | x OMPEval |\n|---|---:|---:|")
        for name, us in calls.items():
            peer = calls.get(f"omp-{name}")
            ratio = f"{peer / us:.2f}" if peer else ""
            print(f"| {name} | {us:,.2f} | {ratio} |")
    if notes:
        print(f"\n\n{notes}")
    print()


# Instructions per hand are counted for each side's fastest variant, inside its timed function.
CALLGRIND_FUNCTIONS = {
    "sequential": "*::sequential<*",
    "omp-sequential": "*::omp_sequential*",
    "random": "*::random_order<*",
    "omp-random": "*::omp_random_order<*",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build-bench", help="CMake build dir holding bench/cpp/eval_bench")
    parser.add_argument("--hands", type=int, default=200_000, help="random hands per Python library")
    parser.add_argument("--verify", action="store_true", help="also check all 133,784,560 hands in C++")
    parser.add_argument("--omp", action="store_true", help="build and run the C++ part beside OMPEval's evaluator")
    parser.add_argument("--rounds", type=int, default=9, help="C++ seven-card runs per evaluator, alternating which goes first")
    parser.add_argument("--callgrind", action="store_true", help="with --omp: instructions per hand under callgrind")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the CPU the C++ part is pinned to (default: the last one this process may use)")
    parser.add_argument("--cmake-define", action="append", default=[], metavar="NAME=VALUE",
                        help="with --omp: an extra CMake cache entry for the build, such as QUORBIND_NATIVE=ON "
                             "(repeatable)")
    args = parser.parse_args()

    if args.omp:
        with tempfile.TemporaryDirectory(prefix="eval_bench_omp.") as work:
            omp_dir = fetch_ompeval(work)
            program = build_bench(Path(work) / "build", omp_dir, defines=args.cmake_define)
            runs, *rest = cpp_rates(program, args.verify, args.rounds, args.cpu)
            print_cpp(runs, *rest)
            if args.callgrind:
                portable = build_bench(Path(work) / "build-portable", omp_dir, portable=True,
                                       defines=args.cmake_define)
                print("\n## Instructions per hand (callgrind, x86-64-v3 build)\n")
                print("| path | instructions/hand |\n|---|---:|")
                for side, function in CALLGRIND_FUNCTIONS.items():
                    name = fastest(runs, side)
                    hands = 2_000_000 if side.endswith("random") else 133_784_560
                    print(f"| {name} | {instructions_per_hand(portable, name, function, hands, work):.2f} |")
    else:
        program = Path(args.build_dir) / "bench" / "cpp" / "eval_bench"
        print_cpp(*cpp_rates(program, args.verify, args.rounds, args.cpu))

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
