import struct

import pytest

from quorbind import Card, Rank, Suit, Two
from siphash import siphash13_zero_keys


@pytest.mark.parametrize(
    "text, first, second",
    [("As Kh", "A♠", "K♥"), ("Kh As", "A♠", "K♥"), ("2s Ah", "A♥", "2♠"), ("Ah As", "A♠", "A♥"),
     ("As,Kh", "A♠", "K♥"), ("A♠ K♥", "A♠", "K♥")],
)
def test_parse_orders_higher_card_first(text, first, second):
    two = Two.parse(text)
    assert (str(two.first()), str(two.second())) == (first, second)
    assert str(two) == f"{first} {second}"


@pytest.mark.parametrize(
    "text, message",
    [("As As", "Not Enough Cards Error"), ("As", "Not Enough Cards Error"),
     ("As Kh Qd", "Too Many Cards Error"), ("", "Invalid Card Index Error"),
     ("As Xx", "Invalid Card Index Error")],
)
def test_parse_errors(text, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        Two.parse(text)


def test_repr_round_trips():
    two = Two.parse("As Kh")
    assert repr(two) == "Two.parse('A♠ K♥')"
    assert eval(repr(two)) == two


def test_queries():
    assert Two.parse("As Ah").is_pair() and not Two.parse("As Ks").is_pair()
    assert Two.parse("As Ks").is_suited() and not Two.parse("As Kh").is_suited()
    ak = Two.parse("As Kh")
    assert ak.contains_rank(Rank.ACE) and not ak.contains_rank(Rank.TREY)
    assert ak.contains_suit(Suit.HEARTS) and not ak.contains_suit(Suit.CLUBS)
    with pytest.raises(TypeError, match="^argument 'rank': "):
        ak.contains_rank(14)


def test_comparison():
    assert Two.parse("As Kh") == Two.parse("Kh As")
    assert Two.parse("As Kh") != Two.parse("As Kd")
    assert (Two.parse("As Kh") == "A♠ K♥") is False and Two.parse("As Kh") != "A♠ K♥"
    with pytest.raises(TypeError):
        Two.parse("As Kh") < Two.parse("As Kd")
    with pytest.raises(TypeError, match="^cannot create 'builtins.Two' instances$"):
        Two()


@pytest.mark.parametrize("text", ["Kh As", "2c 3c", "As Ah", "Td 9s"])
def test_hash_is_zero_key_siphash13(text):
    two = Two.parse(text)
    assert hash(two) == siphash13_zero_keys(struct.pack("<QII", 2, two.first().as_u32(), two.second().as_u32()))


def test_hash_is_fixed():
    assert hash(Two.parse("Kh As")) == 687166179694164336
    assert len({Two.parse("As Kh"), Two.parse("Kh As")}) == 1
