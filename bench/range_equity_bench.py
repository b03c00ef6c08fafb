"""Hero against a range and range against range from Python, with eval7 on the same questions.

    PYTHONPATH=build-<name>/python python bench/range_equity_bench.py

eval7 is a peer, never a dependency: when it is importable (for example from a throwaway venv's
site-packages on PYTHONPATH) its hand-against-range Monte Carlo is timed on the same hero, range and
board with as many samples as we count outcomes (pairs times run-outs), so both figures are per
outcome; its exact hand-against-range function returned 0.0 for every input in the version tried. Each figure is the best of several
repeats in this run. The pairwise definition is timed in C++ by bench/cpp/range_equity_bench.
"""

import timeit

from quorbind import Board, Combos, RangeEquity, Two, Versus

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
    # eval7 spells ranges like ours except for the blanks after commas.
    return eval7.HandRange(text.replace(" ", ""))


def main():
    print(f"{'RangeEquity, range against itself':36} {'board':16} {'ms':>9}")
    for name, text in RANGES.items():
        for board in BOARDS:
            equity = RangeEquity(Combos.parse(text), Combos.parse(text), Board.parse(board))
            print(f"{name:36} {board:16} {best_of(equity.combined_odds) * 1e3:9.3f}")

    hero = Two.parse("Q♠ J♠")
    print()
    print(f"{'Versus Q♠ J♠ against a range':36} {'board':16} {'ms':>9} {'eval7 MC ms':>11} {'ratio':>7}")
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
                theirs = best_of(
                    lambda: eval7.py_hand_vs_range_monte_carlo(cards, villain, board_cards, samples), repeat=3
                )
                estimate = eval7.py_hand_vs_range_monte_carlo(cards, villain, board_cards, samples)
                line += f" {theirs * 1e3:11.3f} {theirs / ours:6.1f}x  equity {equity_of(odds):.4f} / {estimate:.4f}"
            print(line)

    full = Combos.parse(FULL)
    versus = Versus(hero, full)
    versus.hups_at_deal()  # the heads-up table is decoded by the first lookup
    print()
    print(f"Versus.hups_at_deal, Q♠ J♠ against a full range: {best_of(versus.hups_at_deal, number=20) * 1e3:.3f} ms")


if __name__ == "__main__":
    main()
