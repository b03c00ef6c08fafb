"""RangeEquity: a hero range against a villain range on a board."""

import pytest

from quorbind import Board, Cards, Combos, RangeEquity, Versus
from alarms import sigint_after

FULL_RANGE = "22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32"


def equity(hero, villain, board):
    return RangeEquity(Combos.parse(hero), Combos.parse(villain), Board.parse(board))


def counts(odds):
    return (odds.wins, odds.losses, odds.draws)


@pytest.mark.parametrize(
    "hero, villain, board, expected",
    [
        ("QQ+", "AKs,AKo", "As Kh 2d 7c 3c", (18, 54, 0)),
        ("AA", "KK", "2c 7d 9h Js 4c", (36, 0, 0)),
        ("AA", "KK", "As Ah Ad", (0, 0, 0)),  # every hero hand blocked: no board check either
        ("AA", "AA", "Kc Kd Kh Ks Qc", (0, 0, 6)),  # the same five cards play for both
        ("AA", "AKs", "As Kh Qd Jc 2h", (2, 0, 0)),  # A♦ A♣ meets no villain hand and adds nothing
    ],
)
def test_worked_counts(hero, villain, board, expected):
    assert counts(equity(hero, villain, board).combined_odds()) == expected


@pytest.mark.parametrize("board", ["Qh Jd 2c", "Qh Jd 2c 7s"])
def test_flop_and_turn_counts_sum_each_hero_hand_against_the_range(board):
    hero, villain = "QQ+, AKs, T9s", "JJ+, AQ+, 22"
    per_hand = (0, 0, 0)
    for hand in Combos.parse(hero).explode().to_list():
        if {str(hand.first()), str(hand.second())} & {str(card) for card in Cards.parse(board)}:
            continue
        v = Versus.with_board(hand, Combos.parse(villain), Board.parse(board))
        odds = v.combined_odds_at_turn()
        per_hand = tuple(a + b for a, b in zip(per_hand, counts(odds)))
    assert counts(equity(hero, villain, board).combined_odds()) == per_hand


def test_river_counts_one_showdown_per_disjoint_pair():
    odds = equity("QQ+, AK", "QQ+, AK", "As Kh 2d 7c 3c").combined_odds()
    # Unblocked hands: 12 pairs and 9 ace-kings on each side; disjoint pairs only.
    hands = [h for h in Combos.parse("QQ+, AK").explode().to_list() if not {str(h.first()), str(h.second())} & {"A♠", "K♥"}]
    pairs = sum(1 for h in hands for v in hands if not {str(h.first()), str(h.second())} & {str(v.first()), str(v.second())})
    assert odds.total() == pairs
    assert odds.wins == odds.losses  # the same range on both sides


def test_texts_and_arguments():
    e = equity("QQ+", "AKs", "As Kh 2d")
    assert str(e) == "RangeEquity { hero: QQ+, villain: AKs, board: FLOP: A♠ K♥ 2♦, TURN: __, RIVER: __ }"
    assert repr(e) == "RangeEquity(...)"
    with pytest.raises(TypeError, match="villain"):
        RangeEquity(Combos.parse("QQ+"), "AKs", Board.parse("As Kh 2d"))


def test_texts_keep_the_order_of_each_range():
    hero = Combos.parse(", ".join(f"{a}{b}s" for i, a in enumerate("AKQJT98765432") for b in "AKQJT98765432"[i + 1 :]))
    villain = Combos.parse(FULL_RANGE)
    e = RangeEquity(hero, villain, Board.parse("As Kh 2d 7c"))
    assert str(e) == f"RangeEquity {{ hero: {hero}, villain: {villain}, board: FLOP: A♠ K♥ 2♦, TURN: 7♣, RIVER: __ }}"


def test_full_ranges_on_a_flop():
    full = Combos.parse(FULL_RANGE)
    assert len(full.explode()) == 1326
    odds = RangeEquity(full, full, Board.parse("As Kh 2d")).combined_odds()
    # Every ordered pair of disjoint hands off the flop, over the 990 run-outs of each.
    hero_hands, villain_hands = 49 * 48 // 2, 47 * 46 // 2
    assert odds.total() == hero_hands * villain_hands * 990
    assert odds.wins == odds.losses


def test_ctrl_c_stops_a_long_call():
    full = Combos.parse(FULL_RANGE)
    with sigint_after(0.005), pytest.raises(KeyboardInterrupt):
        for _ in range(100):
            RangeEquity(full, full, Board.parse("As Kh 2d")).combined_odds()
    assert counts(equity("AA", "KK", "2c 7d 9h Js 4c").combined_odds()) == (36, 0, 0)


def test_docstrings_and_signatures():
    assert RangeEquity.__text_signature__ == "(hero, villain, board)"
    doc = RangeEquity.__doc__
    assert doc.startswith(
        "Range-vs-range equity on a given board.\n\n"
        "Computes the combined WinLoseDraw across all hero hands against a villain range."
    )
    paragraphs = doc.split("\n\n")
    assert paragraphs[1].endswith("\nRequires at least the flop to be dealt.")
    for piece in ['Combos.parse("QQ+")', 'Combos.parse("AKs,AKo")', 'Board.parse("As Kh 2d 7c 3c")', ".combined_odds()"]:
        assert piece in paragraphs[-1]
    assert RangeEquity.combined_odds.__text_signature__ == "($self)"
    assert RangeEquity.combined_odds.__doc__ == (
        "Compute the aggregated WinLoseDraw for hero range vs villain range.\n"
        "Raises ValueError if no board is set (preflop not yet supported)."
    )
