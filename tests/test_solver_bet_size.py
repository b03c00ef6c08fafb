"""Bet sizes and bet sizings of the river solver: exact 128-bit chip amounts, texts and errors."""

import pytest

from quorbind import BetSize, BetSizings

NAMED = [
    ("pot", (1, 1)),
    ("half_pot", (1, 2)),
    ("third_pot", (1, 3)),
    ("two_thirds_pot", (2, 3)),
    ("three_quarters_pot", (3, 4)),
    ("one_and_half_pot", (3, 2)),
    ("two_pot", (2, 1)),
]


@pytest.mark.parametrize("name, fraction", NAMED)
def test_named_sizes(name, fraction):
    assert getattr(BetSize, name).__text_signature__ == "()"
    size = getattr(BetSize, name)()
    assert size.as_fraction() == fraction
    assert repr(size) == f"BetSize({fraction[0]}/{fraction[1]})"


U32 = 2**32 - 1
U64 = 2**64 - 1


@pytest.mark.parametrize(
    "numerator, denominator, pot",
    [
        (1, 2, 100),
        (1, 3, 100),
        (2, 3, 100),
        (3, 4, 10),
        (3, 2, 7),
        (0, 5, 12345),
        (0, 5, U64),
        (2, 4, 99),
        (1, 1, 0),
        # The product needs up to 96 bits; the quotient keeps its low 64 bits.
        (U32, 1, U64),
        (U32, 3, U64),
        (U32, U32, U64),
        (7, U32, U64),
        (2, 1, 2**63),
    ],
)
def test_chips_is_the_truncated_product_reduced_to_64_bits(numerator, denominator, pot):
    size = BetSize.new(numerator, denominator)
    assert size.chips(pot) == (pot * numerator // denominator) % 2**64
    assert size.as_fraction() == (numerator, denominator)


def test_truncating_amounts():
    assert [BetSize.third_pot().chips(100), BetSize.two_thirds_pot().chips(100)] == [33, 66]
    assert BetSize.three_quarters_pot().chips(10) == 7
    assert BetSize.one_and_half_pot().chips(7) == 10


def test_fractions_are_kept_as_given():
    assert repr(BetSize.new(2, 4)) == "BetSize(2/4)"
    assert BetSize.new(2, 4).as_fraction() == (2, 4)


@pytest.mark.parametrize("numerator", [0, 3, U32])
def test_zero_denominator_is_refused(numerator):
    with pytest.raises(ValueError, match=r"^Invalid bet size: denominator must be non-zero$"):
        BetSize.new(numerator, 0)


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: BetSize.new(-1, 2), OverflowError),
        (lambda: BetSize.new(2**32, 2), OverflowError),
        (lambda: BetSize.new(1, 2**32), OverflowError),
        (lambda: BetSize.pot().chips(2**64), OverflowError),
        (lambda: BetSize.pot().chips(-1), OverflowError),
        (lambda: BetSize.new("1", 2), TypeError),
        (lambda: BetSize.new(1), TypeError),
        (lambda: BetSize(), TypeError),
    ],
)
def test_argument_errors(call, error):
    with pytest.raises(error):
        call()


def test_argument_errors_name_the_parameter():
    with pytest.raises(TypeError, match="^argument 'denominator': "):
        BetSize.new(1, "2")
    with pytest.raises(TypeError, match="^argument 'pot': "):
        BetSize.pot().chips(None)


def test_sizes_compare_by_identity():
    a, b = BetSize.pot(), BetSize.pot()
    assert a != b and a == a
    assert len({a, b, a}) == 2


def test_text_signatures():
    assert BetSize.new.__text_signature__ == "(numerator, denominator)"
    assert BetSize.chips.__text_signature__ == "($self, pot)"
    assert BetSize.as_fraction.__text_signature__ == "($self)"
    assert BetSizings.new.__text_signature__ == "(flop, turn, river)"
    assert BetSizings.uniform.__text_signature__ == "(sizes)"


# ---- BetSizings ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "build",
    [
        lambda: BetSizings.uniform([BetSize.half_pot(), BetSize.pot()]),
        lambda: BetSizings.uniform([]),
        lambda: BetSizings.uniform((BetSize.pot(),)),
        lambda: BetSizings.new([BetSize.pot()], [], [BetSize.two_pot(), BetSize.third_pot()]),
    ],
)
def test_sizings_build_from_sequences(build):
    assert repr(build()) == "BetSizings(...)"


@pytest.mark.parametrize(
    "call, parameter",
    [
        (lambda: BetSizings.uniform("pot"), "sizes"),
        (lambda: BetSizings.uniform([BetSize.pot(), 1]), "sizes"),
        (lambda: BetSizings.uniform(None), "sizes"),
        (lambda: BetSizings.new([], "x", []), "turn"),
        (lambda: BetSizings.new([], [], [BetSize.pot(), "pot"]), "river"),
        (lambda: BetSizings.new(3, [], []), "flop"),
    ],
)
def test_sizings_refuse_what_is_not_a_list_of_sizes(call, parameter):
    with pytest.raises(TypeError, match=f"^argument '{parameter}': "):
        call()


def test_sizings_refuse_a_str_by_name():
    with pytest.raises(TypeError, match="Can't extract `str` to `Vec`"):
        BetSizings.uniform("ab")


def test_sizings_have_no_constructor():
    with pytest.raises(TypeError, match=r"^cannot create 'builtins.BetSizings' instances$"):
        BetSizings()
