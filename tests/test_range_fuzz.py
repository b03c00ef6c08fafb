"""Random combo and range texts against a plain model of the grammar and the parser: every text
gives either the model's value or the model's error, with the model's line on standard output."""

import random

import pytest

import unicode_case
from quorbind import Combo, Combos

RANKS = "akqjt98765432"
VALUE = {letter: 14 - i for i, letter in enumerate(RANKS)}
QUALIFIER = {"o": 0, "s": 1, "": 2}
WHITE_SPACE = set(map(chr, [*range(0x9, 0xE), 0x20, 0x85, 0xA0, 0x1680, *range(0x2000, 0x200B), 0x2028, 0x2029,
                            0x202F, 0x205F, 0x3000]))


class Rejected(Exception):
    def __init__(self, message, printed):
        super().__init__(message)
        self.message, self.printed = message, printed


def model_combo(text):
    """(first, second, plus, qualifier) of an accepted spelling, else Rejected."""
    lowered = unicode_case.lower(text.strip("".join(WHITE_SPACE)))
    s = lowered
    if s in ("ax", "axs", "axo"):
        return (14, 2, True, QUALIFIER[s[2:]])
    ok = len(s) >= 2 and s[0] in VALUE and s[1] in VALUE and VALUE[s[0]] >= VALUE[s[1]]
    if ok:
        pair = s[0] == s[1]
        rest = s[2:]
        qualifier = 2
        if rest[:1] in ("s", "o") and not pair:
            qualifier, rest = QUALIFIER[rest[0]], rest[1:]
        plus = rest == "+"
        if plus and s[0] == "a" and s[1] in "ak":
            ok = False
        if rest not in ("", "+"):
            ok = False
        if ok:
            return (VALUE[s[0]], VALUE[s[1]], plus, qualifier)
    raise Rejected("Invalid Combo Index Error", f"Unable to process {lowered}\n")


def show(combo):
    first, second, plus, qualifier = combo
    letter = {v: k.upper() for k, v in VALUE.items()}
    return letter[first] + letter[second] + {0: "o", 1: "s", 2: ""}[qualifier] + ("+" if plus else "")


def kinds(c):
    first, second, plus, q = c
    return first == second, first == 14 and second != 14, first - second == 1


def aligned(a, b):
    if a[2] or b[2] or a == b:
        return False
    a_pair, a_ace_x, a_conn = kinds(a)
    b_pair, b_ace_x, b_conn = kinds(b)
    fits = b[3] in (a[3], 2)
    return (
        (a_pair and b_pair)
        or (a_ace_x and b_ace_x and fits)
        or (a_conn and b_conn and a[3] == b[3])
        or (a_conn and b_ace_x and fits)
    )


def ladder(hi, lo):
    hi_kinds, lo_kinds = kinds(hi), kinds(lo)
    if hi_kinds[0]:
        return [(r, r, False, 2) for r in range(14, 1, -1)] if lo_kinds[0] else []
    for kind, builder in ((2, lambda i, q: (14 - i, 13 - i, False, q)), (1, lambda i, q: (14, 13 - i, False, q))):
        for q in (1, 0, 2):
            if hi_kinds[kind] and lo_kinds[kind] and hi[3] == q and lo[3] == q:
                return [builder(i, q) for i in range(12)]
    return []


def model_range(text):
    combos = set()
    for piece in text.replace(" ", "").split(","):
        piece = piece.split(":")[0]
        if "-" in piece:
            parts = piece.split("-")
            if len(parts) != 2:
                raise Rejected("Invalid Range Index Error", "")
            a, b = model_combo(parts[0]), model_combo(parts[1])
            hi, lo = max(a, b), min(a, b)
            if hi == lo:
                combos.add(hi)
            elif aligned(hi, lo) and aligned(lo, hi):
                combos |= {step for step in ladder(hi, lo) if lo <= step <= hi}
        else:
            combos.add(model_combo(piece))
    return sorted(combos, reverse=True)


VOCABULARY = [
    *RANKS, *RANKS.upper(), "s", "o", "S", "O", "+", "x", "X", ",", ",", "-", "-", ":", ":0.5", " ", "  ", "\t",
    "\n", "\u3000", "\u212a", "\u03a3", "\u0130", "10", "aa", "ak", "kq", "t9s", "a2s", "22", "ax", "axs", "aa+",
]


def random_text(rng):
    parts = []
    for _ in range(rng.randint(0, 12)):
        roll = rng.random()
        if roll < 0.7:
            parts.append(rng.choice(VOCABULARY))
        elif roll < 0.85:
            parts.append(chr(rng.randint(0x20, 0x2FF)))
        else:
            cp = rng.randint(0, 0x10FFFF)
            parts.append(chr(cp) if not 0xD800 <= cp <= 0xDFFF else "?")
    return "".join(parts)


SPELLINGS = [a + b + q for i, a in enumerate(RANKS) for b in RANKS[i:] for q in ("", "s", "o", "+", "s+", "o+")]


def random_piece(rng):
    def spelling():
        text = rng.choice(SPELLINGS + ["ax", "axs", "axo"])
        return "".join(c.upper() if rng.random() < 0.5 else c for c in text)

    piece = spelling() if rng.random() < 0.5 else f"{spelling()}-{spelling()}"
    if rng.random() < 0.1:
        piece += ":" + rng.choice(["0.5", "1", "", "x-y"])
    if rng.random() < 0.05:
        piece = rng.choice(["", "-", "a-b-c", "\t", "zz"]) + piece
    pad = lambda: rng.choice(["", "", " ", "  ", "\t", "\u3000"])
    return pad() + piece + pad()


def random_range_text(rng):
    return ",".join(random_piece(rng) for _ in range(rng.randint(1, 6)))


def outcome(parse, text, capsys):
    try:
        value = parse(text)
    except ValueError as error:
        return ("error", str(error), capsys.readouterr().out)
    return ("value", value, capsys.readouterr().out)


@pytest.mark.parametrize("seed", range(8))
def test_random_combo_texts_follow_the_model(capsys, seed):
    rng = random.Random(seed)
    for _ in range(1500):
        text = random_text(rng)
        got = outcome(Combo.parse, text, capsys)
        try:
            want = ("value", show(model_combo(text)), "")
            got = (got[0], str(got[1]), got[2]) if got[0] == "value" else got
        except Rejected as rejected:
            want = ("error", rejected.message, rejected.printed)
        assert got == want, repr(text)


def check_range_text(text, capsys):
    got = outcome(Combos.parse, text, capsys)
    try:
        want = ("value", [show(c) for c in model_range(text)], "")
        got = (got[0], [str(c) for c in got[1].to_list()], got[2]) if got[0] == "value" else got
    except Rejected as rejected:
        want = ("error", rejected.message, rejected.printed)
    assert got == want, repr(text)


@pytest.mark.parametrize("seed", range(8))
def test_random_range_texts_follow_the_model(capsys, seed):
    rng = random.Random(1000 + seed)
    for _ in range(1500):
        check_range_text(random_text(rng), capsys)


@pytest.mark.parametrize("seed", range(4))
def test_random_well_formed_ranges_follow_the_model(capsys, seed):
    rng = random.Random(2000 + seed)
    for _ in range(2000):
        check_range_text(random_range_text(rng), capsys)


@pytest.mark.parametrize(
    "text, length",
    [
        ("AK," * 200_000 + "QQ", 2),
        (", ".join(["22-AA", "AK-A2", "AKs-32s", "AKo-32o", "AK-32"] * 20_000), 13 + 12 + 12 + 12 + 11),
        ("AK:" + "9" * 1_000_000, 1),
    ],
)
def test_very_long_range_texts(text, length):
    assert len(Combos.parse(text)) == length


@pytest.mark.parametrize("text", ["A" * 1_000_000, "\u03a3" * 300_000, "AK," * 100_000 + "\u212a" * 100_000])
def test_very_long_rejected_texts_print_them_whole(capsys, text):
    with pytest.raises(ValueError):
        Combos.parse(text)
    failing = text.split(",")[-1]
    assert capsys.readouterr().out == f"Unable to process {unicode_case.lower(failing)}\n"
