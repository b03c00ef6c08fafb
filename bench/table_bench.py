"""Time whole six-seat No Limit Hold'em hands: in C++ at the table, and driven from Python.

    PYTHONPATH=build-<name>/python python bench/table_bench.py [build-<name>]

The C++ figure comes from bench/cpp/table_bench (built with -DQUORBIND_BENCH=ON in the given
build directory): shuffle, blinds, deal, random legal actions, showdown with side pots, reset
and chip audit, with every allocation in the timed loop counted. The Python figure plays hands
of the same shape through PokerSession (start_hand, next_step, apply_action, end_hand), one call
per step, and is reported as time per hand and as a ratio to the C++ hand of the same run.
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


def cpp_hand_lines(build):
    program = pathlib.Path(build) / "bench" / "cpp" / "table_bench"
    if not program.exists():
        return []
    output = subprocess.run([str(program), "--seconds", "2"], check=True, capture_output=True, text=True).stdout
    return output.splitlines()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-dev"
    lines = cpp_hand_lines(build)
    for line in lines:
        print("C++   ", line)
    seconds, actions = python_hand_seconds()
    print(f"Python PokerSession: {seconds * 1e6:.1f} us/hand, {actions:.1f} actions/hand")
    for line in lines:
        match = re.search(r"(\d+) ns/hand", line)
        if match:
            print(f"  {seconds * 1e9 / int(match.group(1)):.0f}x the C++ hand of the '{line.split()[0]}' policy")


if __name__ == "__main__":
    main()
