"""Adapter conventions seen from Python: arity, conversion, comparison and hashing messages."""

import re

import pytest

from quorbind import Card, Rank, Suit

ACE = Card.parse("As")


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: Card.from_rank_suit(Rank.ACE), "Card.from_rank_suit() missing 1 required positional argument: 'suit'"),
        (lambda: Card.from_rank_suit(), "Card.from_rank_suit() missing 2 required positional arguments: 'rank' and 'suit'"),
        (lambda: Card.parse("As", "Kh"), "Card.parse() takes 1 positional arguments but 2 were given"),
        (lambda: Card.parse(t="As"), "Card.parse() got an unexpected keyword argument 't'"),
        (lambda: Card.parse("As", s="Kh"), "Card.parse() got multiple values for argument 's'"),
        (lambda: Card.from_rank_suit(suit=Suit.CLUBS, rank=Rank.ACE, x=1), "Card.from_rank_suit() got an unexpected keyword argument 'x'"),
        (lambda: ACE.rank(1), "Card.rank() takes no arguments (1 given)"),
    ],
)
def test_arity_messages(call, message):
    with pytest.raises(TypeError, match=f"^{re.escape(message)}$"):
        call()


def test_keyword_arguments_bind_by_name():
    assert Card.from_rank_suit(suit=Suit.SPADES, rank=Rank.ACE) == ACE
    assert Card.parse(s="As") == ACE


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: Card.parse(5), "argument 's': 'int' object is not an instance of 'str'"),
        (lambda: Card.parse(None), "argument 's': 'None' is not an instance of 'str'"),
        (lambda: Card.from_rank_suit(1, Suit.CLUBS), "argument 'rank': 'int' object is not an instance of 'Rank'"),
        (lambda: Card.from_rank_suit(None, Suit.CLUBS), "argument 'rank': 'None' is not an instance of 'Rank'"),
        (lambda: Card.from_rank_suit(Rank.ACE, Rank.ACE), "argument 'suit': 'Rank' object is not an instance of 'Suit'"),
    ],
)
def test_conversion_errors_name_the_parameter(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message
    assert isinstance(info.value.__cause__, TypeError)
    assert str(info.value.__cause__) == message.split(": ", 1)[1]


def test_library_errors_are_value_errors():
    with pytest.raises(ValueError, match="^Invalid Card Index Error$"):
        Card.parse("1x")


def test_lone_surrogate_is_refused_without_crashing():
    with pytest.raises(UnicodeEncodeError):
        Card.parse("\ud800s")


def test_equality_against_other_types():
    assert (Suit.CLUBS == 1) is False
    assert (Suit.CLUBS != 1) is True
    assert (ACE == "As") is False
    assert (ACE != "As") is True


@pytest.mark.parametrize("op", ["<", "<=", ">", ">="])
def test_unordered_classes_refuse_ordering(op):
    with pytest.raises(TypeError):
        eval(f"Suit.CLUBS {op} Suit.SPADES")
    with pytest.raises(TypeError):
        eval(f"ACE {op} 1")
