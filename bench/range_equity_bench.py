"""Hero against a range and range against range from Python, with eval7 on the same questions.

    PYTHONPATH=build-<name>/python python bench/range_equity_bench.py [--cpu N] [--rounds N]

The whole script runs on one CPU (--cpu, by default the last one it may use), so our pool has one
worker like eval7. eval7 is a peer, never a dependency: when it is importable (for example from a
throwaway venv's site-packages on PYTHONPATH) its hand-against-range Monte Carlo is timed on the
same hero, range and board with as many samples as we count outcomes (pairs times run-outs), so
both figures are per outcome; its exact hand-against-range function returned 0.0 for every input
in the version tried. eval7 reads some range texts differently from our grammar (its "T9+" is T9
alone), so it is given the hands we expand each range to, one by one; before timing, both sides'
hand counts must be equal and eval7's estimate must be within 4.5 standard errors of our exact
equity. The two sides then run in --rounds interleaved rounds, alternating which goes first, and
the ratio is the median of the per-round ratios. Our figures alone are the best of several
repeats. The pairwise definition is timed in C++ by bench/cpp/range_equity_bench.
"""

import argparse
import math
import os
import statistics
import time
import timeit

from quorbind import Board, Combos, RangeEquity, Two, Versus
from rounds import interleaved_ratios

try:
    import eval7
except ImportError:
    eval7 = None

FULL = "22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32"
RANGES = {
    "PERCENT_2_5": Combos.PERCENT_2_5,
    "PERCENT_10": Combos.PERCENT_10,
    "PERCENT_33": Combos.PERCENT_33,
    "full": FULL,
}
BOARDS = ["As Kh 2d", "As Kh 2d 7c", "As Kh 2d 7c 3c"]


def best_of(action, repeat=5, number=1):
    return min(timeit.Timer(action).repeat(repeat=repeat, number=number)) / number


def equity_of(odds):
    return (odds.wins + odds.draws / 2) / odds.total()


def eval7_range(text):
    """eval7's range of exactly the hands we expand the text to, checked hand by hand."""
    def card(c):
        letters = c.get_letter_index()
        return letters[0] + letters[1].lower()

    hands = {frozenset((card(hand.first()), card(hand.second()))) for hand in Combos.parse(text).explode().to_list()}
    villain = eval7.HandRange(",".join("".join(sorted(hand)) for hand in hands))
    theirs = {frozenset(str(c) for c in cards) for cards, _ in villain.hands}
    if theirs != hands:
        raise SystemExit(f"eval7 reads {len(theirs)} hands, not our {len(hands)}, from the list for {text!r}")
    return villain


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the CPU to run on")
    parser.add_argument("--rounds", type=int, default=5, help="interleaved rounds of each comparison with eval7")
    args = parser.parse_args()
    # Before the first parallel call, which sizes our pool by the CPUs the process may use.
    os.sched_setaffinity(0, {args.cpu})
    print(f"one core (CPU {args.cpu}), load average {os.getloadavg()[0]:.1f}\n")

    print(f"{'RangeEquity, range against itself':36} {'board':16} {'ms':>9}")
    for name, text in RANGES.items():
        for board in BOARDS:
            equity = RangeEquity(Combos.parse(text), Combos.parse(text), Board.parse(board))
            print(f"{name:36} {board:16} {best_of(equity.combined_odds) * 1e3:9.3f}")

    hero = Two.parse("Q♠ J♠")
    print()
    print(f"{'Versus Q♠ J♠ against a range':36} {'board':16} {'ms':>9} {'eval7 MC ms':>11} "
          f"{'eval7 time / ours, per round':>30}")
    for name, text in RANGES.items():
        for board in BOARDS[:2]:
            versus = Versus.with_board(hero, Combos.parse(text), Board.parse(board))
            street = versus.combined_odds_at_turn
            ours = best_of(street)
            line = f"{name:36} {board:16} {ours * 1e3:9.3f}"
            if eval7 is not None:
                cards = [eval7.Card(c) for c in ["Qs", "Js"]]
                board_cards = [eval7.Card(c) for c in board.split()]
                villain = eval7_range(text)
                odds = street()
                samples = odds.total()
                exact = equity_of(odds)
                estimate = eval7.py_hand_vs_range_monte_carlo(cards, villain, board_cards, samples)
                error = math.sqrt(exact * (1 - exact) / samples)
                if abs(estimate - exact) > 4.5 * error:
                    raise SystemExit(f"{name} on {board}: eval7 {estimate:.4f} against the exact {exact:.4f}")

                def theirs():
                    start = time.perf_counter()
                    eval7.py_hand_vs_range_monte_carlo(cards, villain, board_cards, samples)
                    return time.perf_counter() - start

                ratios = interleaved_ratios(lambda: best_of(street, repeat=3), theirs, args.rounds)
                line += (f" {theirs() * 1e3:11.3f} {statistics.median(ratios):10.1f}x "
                         f"({min(ratios):.1f}-{max(ratios):.1f})"
                         f"  equity {exact:.4f} / {estimate:.4f}")
            print(line)
    full = Combos.parse(FULL)
    versus = Versus(hero, full)
    versus.hups_at_deal()  # the heads-up table is decoded by the first lookup
    print()
    print(f"Versus.hups_at_deal, Q♠ J♠ against a full range: {best_of(versus.hups_at_deal, number=20) * 1e3:.3f} ms")


if __name__ == "__main__":
    main()
