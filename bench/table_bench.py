"""Time whole six-seat No Limit Hold'em hands: in C++ at the table, and driven from Python.

    PYTHONPATH=build-<name>/python python bench/table_bench.py [build-<name>] [--baseline PROGRAM]

The C++ figure comes from bench/cpp/table_bench (built with -DQUORBIND_BENCH=ON in the given
build directory): shuffle, blinds, deal, random legal actions, showdown with side pots, reset
and chip audit, with every allocation in the timed loop counted. The Python figure plays hands
of the same shape through PokerSession (start_hand, next_step, apply_action, end_hand), one call
per step, and is reported as time per hand and as a ratio to the C++ hand of the same run.

With --baseline, a table_bench program built from an earlier version runs in turn with this
build's, several rounds, and the best time per hand of each is compared: the speed-up of the
table engine measured in one run on one machine.
"""

import pathlib
import random
import re
import subprocess
import sys
import time

from quorbind import ForcedBets, PlayerAction, PlayerNoCell, PokerSession, SeatNoCell, SeatsNoCell, TableNoCell

SEATS = 6
BIG_BLIND = 100
STACK = 100 * BIG_BLIND


def new_session():
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(f"P{i}", STACK)) for i in range(SEATS)])
    return PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(BIG_BLIND // 2, BIG_BLIND)))


def play_python_hands(hands, rng):
    """Plays the hands with a random policy (fold, call, all in); returns actions applied."""
    fold, call, all_in = PlayerAction.fold(), PlayerAction.call(), PlayerAction.all_in()
    session = new_session()
    actions = 0
    for _ in range(hands):
        if session.count_funded() < SEATS:
            session = new_session()
        session.start_hand()
        while True:
            step = session.next_step()
            kind = step.kind()
            if kind == "PlayerToAct":
                roll = rng.random()
                action = fold if roll < 0.15 else all_in if roll < 0.20 else call
                session.apply_action(step.seat(), action)
                actions += 1
            elif kind == "HandComplete":
                session.end_hand()
                break
            elif kind == "Failed":
                session.abort_hand()
                break
    return actions


def python_hand_seconds(hands=3000, repeats=3):
    best = None
    for _ in range(repeats):
        rng = random.Random(7)
        start = time.perf_counter()
        actions = play_python_hands(hands, rng)
        seconds = (time.perf_counter() - start) / hands
        best = seconds if best is None else min(best, seconds)
    return best, actions / hands


def run_program(program, seconds):
    output = subprocess.run([str(program), "--seconds", str(seconds)], check=True, capture_output=True, text=True)
    return output.stdout.splitlines()


def cpp_hand_lines(build):
    program = pathlib.Path(build) / "bench" / "cpp" / "table_bench"
    if not program.exists():
        return []
    return run_program(program, 2)


def ns_per_hand(lines):
    """{policy: nanoseconds per hand} read from the program's lines."""
    found = {}
    for line in lines:
        match = re.search(r"(\d+) ns/hand", line)
        if match:
            found[line.split()[0]] = int(match.group(1))
    return found


def compare_with_baseline(build, baseline, rounds=5):
    """Runs the baseline and this build's program in turn; prints the best of each and the ratio."""
    program = pathlib.Path(build) / "bench" / "cpp" / "table_bench"
    best = {"baseline": {}, "this build": {}}
    for _ in range(rounds):
        for name, path in (("baseline", baseline), ("this build", program)):
            for policy, ns in ns_per_hand(run_program(path, 0.5)).items():
                best[name][policy] = min(ns, best[name].get(policy, ns))
    for policy, ns in best["this build"].items():
        old = best["baseline"].get(policy)
        if old:
            print(f"{policy:8} {old} ns/hand before, {ns} ns/hand now: {old / ns:.2f}x, {1e3 / ns:.3f} M hands/s")


def main():
    args = sys.argv[1:]
    baseline = None
    if "--baseline" in args:
        at = args.index("--baseline")
        baseline = args[at + 1]
        del args[at : at + 2]
    build = args[0] if args else "build-dev"
    if baseline:
        compare_with_baseline(build, baseline)
        return
    lines = cpp_hand_lines(build)
    for line in lines:
        print("C++   ", line)
    seconds, actions = python_hand_seconds()
    print(f"Python PokerSession: {seconds * 1e6:.1f} us/hand, {actions:.1f} actions/hand")
    for policy, ns in ns_per_hand(lines).items():
        print(f"  {seconds * 1e9 / ns:.0f}x the C++ hand of the '{policy}' policy")


if __name__ == "__main__":
    main()
