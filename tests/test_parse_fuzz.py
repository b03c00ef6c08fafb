"""Random text through every parser: each gives a value or its ValueError, and the card-set
parser agrees with a small model of its rules."""

import random

import pytest

from quorbind import Board, Card, Cards, HoleCards, Ranks, Two

WHITE_SPACE = (
    "\t\n\x0b\x0c\r \x85\xa0\u1680" + "".join(map(chr, range(0x2000, 0x200B))) + "\u2028\u2029\u202f\u205f\u3000"
)
# Look-alikes that are not separators.
NOT_WHITE_SPACE = "\x1c\x1d\x1e\x1f\u200b\u180e\ufeff"
RANKS = {**{c: c for c in "23456789"}, "T": "T", "t": "T", "0": "T", "J": "J", "j": "J", "Q": "Q", "q": "Q",
         "K": "K", "k": "K", "A": "A", "a": "A"}
SUITS = {**dict.fromkeys("Ss\u2660\u2664", "♠"), **dict.fromkeys("Hh\u2665\u2661", "♥"),
         **dict.fromkeys("Dd\u2666\u2662", "♦"), **dict.fromkeys("Cc\u2663\u2667", "♣")}
ALPHABET = "".join(RANKS) + "".join(SUITS) + ",-_xX1[]:" + WHITE_SPACE + NOT_WHITE_SPACE


def model_cards(text):
    """The card-set rules: display texts in order, or None for an error."""
    text = text.replace(",", " ").replace("-", " ")
    pieces, piece = [], ""
    for ch in text:
        if ch in WHITE_SPACE:
            if piece:
                pieces.append(piece)
            piece = ""
        else:
            piece += ch
    if piece:
        pieces.append(piece)
    cards = []
    for piece in pieces:
        if len(piece) < 2 or piece[0] not in RANKS or piece[1] not in SUITS:
            return None
        card = RANKS[piece[0]] + SUITS[piece[1]]
        if card not in cards:
            cards.append(card)
    return cards if pieces else None


def random_text(rng):
    kind = rng.random()
    if kind < 0.6:
        return "".join(rng.choice(ALPHABET) for _ in range(rng.randrange(0, 20)))
    if kind < 0.8:
        return "".join(chr(rng.randrange(0, 0x110000)) for _ in range(rng.randrange(0, 12)))
    pieces = [rng.choice("23456789TJQKA") + rng.choice("shdc♠♥♦♣") for _ in range(rng.randrange(0, 8))]
    return rng.choice([" ", ",", "-", "\u3000", " , "]).join(pieces)


CASES = [random_text(random.Random(seed)) for seed in range(3000)]


def check_outcome(parse, text, messages):
    try:
        value = parse(text)
    except UnicodeEncodeError:
        return None  # a lone surrogate has no UTF-8 text
    except ValueError as error:
        assert str(error) in messages, (text, str(error))
        return None
    return value


def test_card_set_parser_matches_model():
    for text in CASES:
        expected = model_cards(text)
        got = check_outcome(Cards.parse, text, {"Invalid Card Index Error"})
        if any(0xD800 <= ord(ch) < 0xE000 for ch in text):
            continue
        assert (None if got is None else str(got).split(" ")) == expected, repr(text)


@pytest.mark.parametrize(
    "parse, messages, kind",
    [
        (Card.parse, {"Invalid Card Index Error"}, Card),
        (Two.parse, {"Invalid Card Index Error", "Not Enough Cards Error", "Too Many Cards Error"}, Two),
        (HoleCards.parse, {"Invalid Card Index Error", "Invalid Card Count Error"}, HoleCards),
        (Board.parse, {"Invalid Card Index Error", "Not Enough Cards Error", "Too Many Cards Error"}, Board),
        (Ranks.parse, {"Invalid Card Index Error", "Invalid Rank Index Error"}, Ranks),
    ],
)
def test_every_parser_gives_value_or_its_error(parse, messages, kind):
    for text in CASES:
        value = check_outcome(parse, text, messages)
        assert value is None or isinstance(value, kind)


@pytest.mark.parametrize(
    "text",
    [
        "As " * 200_000,
        ",-" * 500_000,
        "\u3000" * 300_000 + "Kd",
        "A" * 1_000_000,
        " ".join(str(Cards.deck()) for _ in range(5_000)),
        "\ud800As",
        "As\udfff",
    ],
)
def test_long_and_odd_texts(text):
    for parse in (Card.parse, Cards.parse, Two.parse, HoleCards.parse, Board.parse, Ranks.parse):
        try:
            parse(text)
        except ValueError:
            pass
    if "\ud800" not in text and "\udfff" not in text:
        expected = model_cards(text)
        try:
            got = str(Cards.parse(text)).split(" ")
        except ValueError:
            got = None
        assert got == expected
