"""Odds values: PotOdds, Ev, Percentage and WinLoseDraw (exact arithmetic, texts, conversions)."""

import struct

import pytest

from quorbind import Board, Ev, Game, HoleCards, Percentage, PotOdds, WinLoseDraw


def f32(x):
    """The value x rounded to single precision, widened back to a Python float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def heads_up_odds(hands, board):
    """A WinLoseDraw from a real flop evaluation (the class has no constructor)."""
    return Game(HoleCards.parse(hands), Board.parse(board)).flop_eval().to_win_lose_draw()


# ---- PotOdds ------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "pot, call, breakeven, text",
    [
        (200, 100, 100 / 300, "PotOdds { pot: 200, call: 100, breakeven: 33.3% }"),
        (0, 0, 0.0, "PotOdds { pot: 0, call: 0, breakeven: 0.0% }"),
        (0, 5, 1.0, "PotOdds { pot: 0, call: 5, breakeven: 100.0% }"),
        (1, 2, 2 / 3, "PotOdds { pot: 1, call: 2, breakeven: 66.7% }"),
        (2**64 - 1, 0, 0.0, "PotOdds { pot: 18446744073709551615, call: 0, breakeven: 0.0% }"),
        # pot + call is summed as a 64-bit count (wrapping) and converted once.
        (2**64 - 1, 2, 2.0, "PotOdds { pot: 18446744073709551615, call: 2, breakeven: 200.0% }"),
        (2**64 - 1, 1, 0.0, "PotOdds { pot: 18446744073709551615, call: 1, breakeven: 0.0% }"),
        (2**53 + 1, 1, 1 / (2**53 + 2), "PotOdds { pot: 9007199254740993, call: 1, breakeven: 0.0% }"),
    ],
)
def test_pot_odds_values_and_text(pot, call, breakeven, text):
    odds = PotOdds(pot, call)
    assert (odds.pot, odds.call) == (pot, call)
    assert odds.breakeven() == breakeven
    assert odds.ratio() == breakeven
    assert str(odds) == text
    assert repr(odds) == f"PotOdds({pot}, {call})"


def test_pot_odds_profitability():
    odds = PotOdds(200, 100)
    assert odds.is_profitable(0.40)
    assert not odds.is_profitable(0.33)
    assert odds.is_profitable(1)  # an int converts to a float
    assert not odds.is_profitable(float("nan"))
    assert PotOdds(0, 0).is_profitable(0.0)
    with pytest.raises(TypeError, match="equity"):
        odds.is_profitable("high")


def test_pot_odds_constructor_errors():
    with pytest.raises(OverflowError):
        PotOdds(-1, 100)
    with pytest.raises(OverflowError):
        PotOdds(1, 2**64)
    with pytest.raises(TypeError, match="argument 'pot'"):
        PotOdds("200", 100)
    with pytest.raises(TypeError, match="argument 'call'"):
        PotOdds(200, 1.5)
    assert PotOdds(pot=3, call=4) == PotOdds(3, 4)


# ---- Ev -----------------------------------------------------------------------------------


def test_ev_of_a_winning_call():
    odds = heads_up_odds("Ac Ad 7s 2h", "Ah As Kd")  # quads against nothing: never lost
    ev = Ev(odds, PotOdds(200, 100))
    assert ev.total() == odds.total() == 990
    assert ev.numerator() == odds.wins * 200 - odds.losses * 100
    assert ev.as_chips() == ev.numerator() / ev.total()
    assert ev.is_positive()
    assert repr(ev) == f"Ev(chips={ev.as_chips():.2f})"
    assert str(ev) == f"Ev {{ PotOdds {{ pot: 200, call: 100, breakeven: 33.3% }}, ev: {ev.as_chips():.2f} chips }}"


def test_ev_of_a_losing_call_is_negative():
    odds = heads_up_odds("7s 2h Ac Ad", "Ah As Kd")  # seat 0 is the drawing-dead hand
    assert odds.wins == 0 and odds.losses > 0
    ev = Ev(odds, PotOdds(10, 1000))
    assert ev.numerator() == -1000 * odds.losses
    assert ev.as_chips() < 0
    assert not ev.is_positive()


def test_ev_numerator_wraps_like_64_bit_integers():
    odds = heads_up_odds("Ac Ad 7s 2h", "Ah As Kd")
    pot = 2**63 // odds.wins + 1  # wins * pot passes 2^63 and reads back negative
    ev = Ev(odds, PotOdds(pot, 0))
    expected = (odds.wins * pot) % 2**64
    expected -= 2**64 if expected >= 2**63 else 0
    assert ev.numerator() == expected < 0
    assert not ev.is_positive()


def test_ev_copies_its_parts_and_compares_by_fields():
    odds = heads_up_odds("Ac Ad 7s 2h", "Ah As Kd")
    pot_odds = PotOdds(200, 100)
    assert Ev(odds, pot_odds) == Ev(odds, PotOdds(200, 100))
    assert Ev(odds, pot_odds) != Ev(odds, PotOdds(200, 101))
    assert Ev(odds, pot_odds) != 5
    with pytest.raises(TypeError):
        hash(Ev(odds, pot_odds))
    with pytest.raises(TypeError):
        Ev(odds, pot_odds) < Ev(odds, pot_odds)


@pytest.mark.parametrize(
    "args, name",
    [((PotOdds(1, 1), PotOdds(1, 1)), "odds"), ((None, PotOdds(1, 1)), "odds")],
)
def test_ev_argument_types(args, name):
    with pytest.raises(TypeError, match=f"argument '{name}'"):
        Ev(*args)


def test_ev_pot_odds_argument_type():
    odds = heads_up_odds("Ac Ad 7s 2h", "Ah As Kd")
    with pytest.raises(TypeError, match="argument 'pot_odds'"):
        Ev(odds, odds)


# ---- Percentage ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "number, total, expected",
    [(7, 10, 70.0), (1, 3, f32(f32(100.0) / f32(3.0))), (5, 0, 0.0), (0, 9, 0.0), (3, 3, 100.0)],
)
def test_percentage_is_single_precision(number, total, expected):
    p = Percentage(number, total)
    assert p.calculate() == expected
    assert (p.number, p.total) == (number, total)
    assert repr(p) == str(p) == f"Percentage({number}, {total})"


def test_percentage_of_one_third_is_the_widened_f32():
    assert Percentage(1, 3).calculate() == 33.33333206176758


def test_percentage_comparison():
    assert Percentage(1, 2) == Percentage(1, 2)
    assert Percentage(1, 2) != Percentage(2, 4)
    assert Percentage(1, 2) != "1/2"
    with pytest.raises(TypeError):
        Percentage(1, 2) <= Percentage(1, 2)
    with pytest.raises(TypeError):
        hash(Percentage(1, 2))
    with pytest.raises(OverflowError):
        Percentage(-1, 2)


def test_pot_odds_comparison():
    assert PotOdds(1, 2) == PotOdds(1, 2)
    assert PotOdds(1, 2) != PotOdds(2, 1)
    assert not (PotOdds(1, 2) == 5)
    with pytest.raises(TypeError):
        PotOdds(1, 2) < PotOdds(1, 2)
    with pytest.raises(TypeError):
        hash(PotOdds(1, 2))


# ---- WinLoseDraw --------------------------------------------------------------------------


def test_win_lose_draw_has_no_constructor():
    with pytest.raises(TypeError, match="cannot create 'builtins.WinLoseDraw' instances"):
        WinLoseDraw(7, 3, 0)


def test_win_lose_draw_percentages_and_text():
    odds = heads_up_odds("As Kh 8d Kc", "Ac 8h 7h")
    total = odds.wins + odds.losses + odds.draws
    assert odds.total() == total == 990
    for count, pct in [
        (odds.wins, odds.win_percentage()),
        (odds.losses, odds.loss_percentage()),
        (odds.draws, odds.draw_percentage()),
    ]:
        assert pct == f32(f32(f32(float(count)) * 100.0) / f32(float(total)))
    assert str(odds) == (
        f"{odds.win_percentage():.2f}% ({odds.wins}), {odds.loss_percentage():.2f}% ({odds.losses}), "
        f"{odds.draw_percentage():.2f}% ({odds.draws})"
    )
    assert repr(odds) == f"WinLoseDraw(wins={odds.wins}, losses={odds.losses}, draws={odds.draws})"


def test_win_lose_draw_compares_by_identity():
    odds = heads_up_odds("As Kh 8d Kc", "Ac 8h 7h")
    again = heads_up_odds("As Kh 8d Kc", "Ac 8h 7h")
    assert odds == odds and odds != again
    assert isinstance(hash(odds), int)


def zero_odds():
    """Seat 2 holds quad aces and wins every run-out alone, so seats 0 and 1 count nothing."""
    return heads_up_odds("7s 2h 7d 2c Ac Ad", "Ah As Kd")


def test_win_lose_draw_of_no_outcomes():
    odds = zero_odds()
    assert (odds.wins, odds.losses, odds.draws, odds.total()) == (0, 0, 0, 0)
    assert (odds.win_percentage(), odds.loss_percentage(), odds.draw_percentage()) == (0.0, 0.0, 0.0)
    assert str(odds) == "0.00% (0), 0.00% (0), 0.00% (0)"


def test_ev_of_no_outcomes():
    ev = Ev(zero_odds(), PotOdds(200, 100))
    assert (ev.total(), ev.numerator(), ev.as_chips(), ev.is_positive()) == (0, 0, 0.0, False)
    assert repr(ev) == "Ev(chips=0.00)"
    assert str(ev) == "Ev { PotOdds { pot: 200, call: 100, breakeven: 33.3% }, ev: 0.00 chips }"
