"""Card, Rank and Suit: parsing, the 32-bit layout, texts, ordering and hashing."""

import pytest

from quorbind import Card, Rank, Suit

ACE_OF_SPADES = 0x10008C29


@pytest.mark.parametrize("text", ["As", "a\u2660", "AS", "A\u2664", "A\u2664x", "As and more", " \u3000As\t\n"])
def test_ace_of_spades_spellings(text):
    card = Card.parse(text)
    assert card.as_u32() == ACE_OF_SPADES
    assert card.get_rank_prime() == 41
    assert str(card) == "A\u2660"
    assert repr(card) == "Card.parse('A\u2660')"
    assert card.get_letter_index() == "AS"
    assert hash(card) == ACE_OF_SPADES
    assert card.rank() == Rank.ACE and card.suit() == Suit.SPADES


@pytest.mark.parametrize("text", ["Tc", "0c", "t\u2667", "tC"])
def test_ten_of_clubs_spellings(text):
    assert Card.parse(text).as_u32() == 0x01001817


@pytest.mark.parametrize(
    "text",
    ["", "   ", "\u2003", "A", "A x", "Xs", "A\u266f", "10c", "1s", "\u00c5s", "\u2660A", "s", "\ud7ffs"],
)
def test_invalid_texts(text):
    with pytest.raises(ValueError, match="^Invalid Card Index Error$"):
        Card.parse(text)


def test_trailing_text_is_ignored_and_whitespace_trimmed():
    assert Card.parse(" Kh ") == Card.parse("Kh") == Card.parse("Khd")


@pytest.mark.parametrize(
    "rank, number, prime, bits",
    [
        (Rank.ACE, 12, 41, 0x10000000),
        (Rank.KING, 11, 37, 0x08000000),
        (Rank.TEN, 8, 23, 0x01000000),
        (Rank.TREY, 1, 3, 0x20000),
        (Rank.DEUCE, 0, 2, 0x10000),
        (Rank.BLANK, 0, 0, 0x10000),
    ],
)
def test_rank_table(rank, number, prime, bits):
    assert rank.number() == number
    assert rank.prime() == prime
    assert rank.bits() == bits


def test_every_real_card_round_trips():
    ranks = [Rank.ACE, Rank.KING, Rank.QUEEN, Rank.JACK, Rank.TEN, Rank.NINE, Rank.EIGHT,
             Rank.SEVEN, Rank.SIX, Rank.FIVE, Rank.FOUR, Rank.TREY, Rank.DEUCE]
    suits = [Suit.SPADES, Suit.HEARTS, Suit.DIAMONDS, Suit.CLUBS]
    words = set()
    for rank in ranks:
        for suit in suits:
            card = Card.from_rank_suit(rank, suit)
            word = card.as_u32()
            expected = rank.bits() | (rank.number() << 8) | rank.prime() | (0x800 << suit.value())
            assert word == expected
            assert card.rank() == rank and card.suit() == suit
            assert Card.parse(card.get_letter_index()) == card == Card.parse(str(card))
            assert card.bit_string().replace(" ", "") == format(word, "032b")
            words.add(word)
    assert len(words) == 52


@pytest.mark.parametrize(
    "rank, suit",
    [(Rank.BLANK, Suit.SPADES), (Rank.ACE, Suit.BLANK), (Rank.BLANK, Suit.BLANK)],
)
def test_blank_card(rank, suit):
    card = Card.from_rank_suit(rank, suit)
    assert not card.is_dealt()
    assert str(card) == "__"
    assert repr(card) == "Card.parse('__')"
    assert card.rank() == Rank.BLANK and card.suit() == Suit.BLANK
    assert card.as_u32() == 0
    assert card.get_rank_prime() == 0
    assert card.get_letter_index() == "__"
    assert card.bit_string() == "00000000 00000000 00000000 00000000"


def test_ordering():
    assert Card.parse("2s") < Card.parse("3c")
    aces = [Card.parse(t) for t in ["Ac", "Ad", "Ah", "As"]]
    assert aces == sorted(aces, key=lambda c: c.as_u32())
    assert all(a < b for a, b in zip(aces, aces[1:]))
    assert Card.from_rank_suit(Rank.BLANK, Suit.BLANK) < Card.parse("2c")
    assert Rank.BLANK < Rank.DEUCE < Rank.ACE
    assert Rank.ACE >= Rank.ACE and Rank.KING <= Rank.ACE and Rank.ACE > Rank.KING


def test_rank_and_suit_texts():
    assert repr(Rank.TREY) == "Rank.TREY"
    assert str(Rank.TEN) == "T"
    assert str(Rank.BLANK) == "_"
    assert repr(Rank.BLANK) == "Rank.BLANK"
    assert repr(Suit.DIAMONDS) == "Suit.DIAMONDS"
    assert str(Suit.DIAMONDS) == "\u2666"
    assert Suit.BLANK.letter() == "_" and Suit.BLANK.symbol() == "_"
    assert [s.letter() for s in (Suit.SPADES, Suit.HEARTS, Suit.DIAMONDS, Suit.CLUBS)] == ["S", "H", "D", "C"]
    assert [s.value() for s in (Suit.SPADES, Suit.HEARTS, Suit.DIAMONDS, Suit.CLUBS, Suit.BLANK)] == [4, 3, 2, 1, 0]


def test_hashes():
    assert len({Card.parse("As"), Card.parse("as")}) == 1
    assert hash(Rank.ACE) == 14
    assert hash(Suit.SPADES) == 4
    assert {Rank.ACE: 1}[Rank.ACE] == 1
