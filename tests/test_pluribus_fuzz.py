"""Random and mutated log lines: every line parses to what a small model of the grammar says, or
is rejected with the one error the grammar has."""

import random
import re
import unicodedata

import pytest

from quorbind import Card, Cards, HoleCards, Pluribus

BLANK_BOARD = "FLOP: __ __ __, TURN: __, RIVER: __"
SPECIAL = {'"': '\\"', "\\": "\\\\", "\t": "\\t", "\r": "\\r", "\n": "\\n", "\0": "\\0"}


def debug_str(text):
    out = []
    for ch in text:
        category = unicodedata.category(ch)
        if ch in SPECIAL:
            out.append(SPECIAL[ch])
        elif category[0] == "M" or (category[0] in "CZ" and ch != " "):
            out.append("\\u{%x}" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def spaced(text):
    return "".join(" " + ch if i and i % 2 == 0 else ch for i, ch in enumerate(text))


def number(text, low, high):
    if re.fullmatch(r"[+-]?[0-9]+", text) and not (low == 0 and text[0] == "-"):
        value = int(text)
        return value if low <= value <= high else None
    return None


def winning(entry):
    for text in (entry, entry.split(".")[0] if "." in entry else None):
        if text is not None and (value := number(text, -(2**63), 2**63 - 1)) is not None:
            return value
    return 0


def round_events(text):
    events = []
    for match in re.finditer(r"r([0-9]*)|c|f", text):
        if match.group(0) == "c":
            events.append("Call")
        elif match.group(0) == "f":
            events.append("Fold")
        elif match.group(1) and int(match.group(1)) < 2**64:
            events.append(f"Raise({int(match.group(1))})")
    return events


def hole_cards(text):
    try:
        return str(HoleCards.parse(spaced(text.replace("|", ""))))
    except ValueError:
        return "[]"


def board(text):
    pieces = text.split("/")
    try:
        flop = Cards.parse(spaced(pieces[0]))
        turn, river = [str(Card.parse(piece)) for piece in pieces[1:]] + ["__"] * (3 - len(pieces))
    except ValueError:
        return BLANK_BOARD
    if len(pieces) > 3 or len(flop) != 3:
        return BLANK_BOARD
    return f"FLOP: {flop}, TURN: {turn}, RIVER: {river}"


def model(line):
    """The display text and the events the grammar gives the line, or None when it is rejected."""
    fields = line.split(":")
    if len(fields) != 6 or not re.fullmatch(r"\+?[0-9]+", fields[1]) or int(fields[1]) >= 2**64:
        return None
    hands, table = "[]", BLANK_BOARD
    if "/" not in fields[3]:
        hands = hole_cards(fields[3])
    elif match := re.fullmatch(r"([0-9a-zA-Z|]+)/(.+)", fields[3]):
        hands, table = hole_cards(match.group(1)), board(match.group(2))
    rounds = fields[2].split("/")
    text = "#%d rounds: [%s] HANDS: %s BOARD: %s WINNINGS: [%s] PLAYERS: [%s]" % (
        int(fields[1]),
        ", ".join(map(debug_str, rounds)),
        hands,
        table,
        ", ".join(str(winning(entry)) for entry in fields[4].split("|")),
        ", ".join(map(debug_str, fields[5].split("|"))),
    )
    return text, [event for r in rounds for event in round_events(r)]


CARD_TEXT = "23456789TJQKAtjqka0shdcSHDC♠♥♦♣"
ALPHABET = CARD_TEXT + "rcfR/|:+-. 0123456789\t\r\n\"\\\x00\u0301\u00e9\u200b\u0661x"


def random_card(rng):
    return rng.choice("23456789TJQKA") + rng.choice("shdc♠♥♦♣")


def random_hand(rng):
    return "".join(rng.choice("23456789TJQKA") + rng.choice("shdc") for _ in range(2))


def random_card_field(rng):
    hands = [random_hand(rng) for _ in range(rng.randrange(0, 7))]
    board = ["".join(random_card(rng) for _ in range(rng.choice([3, 3, 3, 2, 4])))]
    board += [random_card(rng) for _ in range(rng.randrange(0, 3))]
    if rng.random() < 0.2:
        board.append("".join(rng.choice(CARD_TEXT) for _ in range(rng.randrange(0, 4))))
    return "|".join(hands) + ("/" + "/".join(board) if rng.random() < 0.7 else "")


def some(rng, choices, low, high, separator):
    return separator.join(rng.choice(choices) for _ in range(rng.randrange(low, high)))


def random_round(rng):
    return some(rng, ["f", "c", "r", "r%d" % rng.randrange(10**4), "r" + "9" * 21], 0, 6, "")


def valid_line(rng):
    return ":".join([
        rng.choice(["STATE", "", "x"]),
        str(rng.choice([0, 1, 27, 2**64 - 1, rng.randrange(10**6)])),
        "/".join(random_round(rng) for _ in range(rng.randrange(1, 5))),
        random_card_field(rng),
        some(rng, ["-50", "250", "0", "12.75", "-3.5", "abc", "", "9" * 20], 1, 7, "|"),
        some(rng, ["p1", "Pluribus", "", " x ", "é", "a\"b"], 1, 7, "|"),
    ])


def mutate(rng, text):
    chars = list(text)
    for _ in range(rng.randrange(1, 5)):
        position = rng.randrange(len(chars) + 1)
        action = rng.random()
        if action < 0.4 and position < len(chars):
            del chars[position]
        elif action < 0.7:
            chars.insert(position, rng.choice(ALPHABET))
        elif position < len(chars):
            chars[position] = rng.choice(ALPHABET)
    return "".join(chars)


def random_line(rng):
    kind = rng.random()
    if kind < 0.3:
        return valid_line(rng)
    if kind < 0.8:
        return mutate(rng, valid_line(rng))
    if kind < 0.9:
        return "".join(rng.choice(ALPHABET) for _ in range(rng.randrange(0, 60)))
    code_points = (rng.randrange(0x110000) for _ in range(rng.randrange(0, 40)))
    return "STATE:1:" + "".join(chr(c) for c in code_points if not 0xD800 <= c <= 0xDFFF)


LINES = [random_line(random.Random(seed)) for seed in range(4000)]


@pytest.mark.parametrize("chunk", range(8))
def test_random_lines_follow_the_grammar(chunk):
    for line in LINES[chunk::8]:
        expected = model(line)
        try:
            hand = Pluribus.parse(line)
        except ValueError as error:
            assert str(error) == "Invalid Pluribus Index Error"
            assert expected is None, repr(line)
            continue
        assert expected is not None, repr(line)
        assert (str(hand), [str(event) for event in hand.actions()]) == expected, repr(line)
        assert hand.raw == line
        assert sum((hand.actions_for_round(i) for i in range(len(hand.rounds()))), []) == hand.actions()


def test_the_lines_reach_every_outcome():
    outcomes = [model(line) for line in LINES]
    assert sum(o is None for o in outcomes) > 200
    assert sum(o is not None and "FLOP: __" not in o[0] for o in outcomes) > 100
    assert sum(o is not None and "RIVER: __" not in o[0] for o in outcomes) > 100
    assert sum(o is not None and "HANDS: []" not in o[0] for o in outcomes) > 500
    assert sum(o is not None and "Raise" in str(o[1]) for o in outcomes) > 500
