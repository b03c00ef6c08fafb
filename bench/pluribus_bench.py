"""Pluribus hand logs: lines parsed per second by `Pluribus.read_log` and `Pluribus.parse`,
against a plain Python parser of the same grammar, measured in one run.

    python bench/pluribus_bench.py [hands]

Writes a log of `hands` lines (default 100,000) of six-handed hands to a temporary file and
reports the best of several repeats for each reader, with ratios to the plain Python parser.
"""

import os
import random
import re
import sys
import tempfile
import time

from quorbind import Pluribus

RANKS = "23456789TJQKA"
SUITS = "cdhs"
CARD_FIELD = re.compile(r"([0-9a-zA-Z|]+)/(.+)")
ACTION = re.compile(r"r[0-9]*|c|f")
INDEX = re.compile(r"\+?[0-9]+")
SIGNED = re.compile(r"[+-]?[0-9]+")
RANK_NAMES = {**{r: r for r in RANKS}, **{r.lower(): r for r in "TJQKA"}, "0": "T"}
SUIT_NAMES = {s: s for s in SUITS} | {s.upper(): s for s in SUITS}


def hand_line(rng, index):
    deck = [r + s for r in RANKS for s in SUITS]
    rng.shuffle(deck)
    hands = "|".join(deck[2 * i] + deck[2 * i + 1] for i in range(6))
    streets = rng.randrange(1, 5)
    rounds = "/".join("".join(rng.choice(["f", "c", "c", f"r{rng.randrange(100, 10000)}"]) for _ in range(6))
                      for _ in range(streets))
    board = ["", "/" + "".join(deck[12:15]), "/" + "".join(deck[12:15]) + "/" + deck[15],
             "/" + "".join(deck[12:15]) + "/" + deck[15] + "/" + deck[16]][streets - 1]
    winnings = [-rng.randrange(0, 10000) for _ in range(6)]
    winnings[rng.randrange(6)] = -sum(winnings)
    players = "|".join(f"player{i}" for i in range(6))
    return f"STATE:{index}:{rounds}:{hands}{board}:{'|'.join(map(str, winnings))}:{players}"


# ---- a plain Python parser of the same grammar -------------------------------------------------

CARD_NAMES = {r + s: RANK_NAMES[r] + SUIT_NAMES[s] for r in RANK_NAMES for s in SUIT_NAMES}


def parse_card(text):
    card = CARD_NAMES.get(text) or CARD_NAMES.get(text.strip()[:2])
    if card is None:
        raise ValueError(text)
    return card


def parse_cards(text):
    cards = []
    for i in range(0, len(text), 2):
        card = parse_card(text[i:i + 2])
        if card not in cards:
            cards.append(card)
    return cards


def parse_hole_cards(text):
    try:
        cards = parse_cards(text.replace("|", ""))
    except ValueError:
        return []
    return [] if len(cards) % 2 else [tuple(cards[i:i + 2]) for i in range(0, len(cards), 2)]


def parse_board(text):
    pieces = text.split("/")
    try:
        flop = parse_cards(pieces[0])
        rest = [parse_card(piece) for piece in pieces[1:]]
    except ValueError:
        return None
    return (flop, *rest) if len(pieces) <= 3 and len(flop) == 3 else None


def parse_winning(entry):
    for text in (entry, entry.split(".")[0]):
        if SIGNED.fullmatch(text) and -(2**63) <= int(text) < 2**63:
            return int(text)
    return 0


def plain_parse(line):
    fields = line.split(":")
    if len(fields) != 6 or not INDEX.fullmatch(fields[1]) or int(fields[1]) >= 2**64:
        return None
    hole_cards, board = [], None
    if "/" not in fields[3]:
        hole_cards = parse_hole_cards(fields[3])
    elif match := CARD_FIELD.fullmatch(fields[3]):
        hole_cards, board = parse_hole_cards(match.group(1)), parse_board(match.group(2))
    rounds = fields[2].split("/")
    actions = []
    for text in rounds:
        for token in ACTION.findall(text):
            if token in ("c", "f"):
                actions.append(token)
            elif len(token) > 1 and int(token[1:]) < 2**64:
                actions.append(int(token[1:]))
    winnings = [parse_winning(entry) for entry in fields[4].split("|")]
    return int(fields[1]), rounds, actions, hole_cards, board, winnings, fields[5].split("|"), line


def plain_read_log(path):
    with open(path, encoding="utf-8", newline="\n") as log:  # lines end at "\n" alone, as in the log
        return [hand for line in log if (hand := plain_parse(line.rstrip("\n").removesuffix("\r"))) is not None]


# ---- measurement -------------------------------------------------------------------------------

def best_of(repeats, fn):
    best, result = float("inf"), None
    for _ in range(repeats):
        result = None  # the previous result is freed outside the timed part
        start = time.perf_counter()
        result = fn()
        best = min(best, time.perf_counter() - start)
    return best, result


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    rng = random.Random(1)
    lines = [hand_line(rng, i) for i in range(count)]
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "log.txt")
        with open(path, "w", encoding="utf-8") as log:
            log.write("\n".join(lines) + "\n")
        results = {
            "Pluribus.read_log(path)": best_of(5, lambda: Pluribus.read_log(path)),
            "Pluribus.parse(line) per line": best_of(5, lambda: [Pluribus.parse(line) for line in lines]),
            "plain Python, reading the file": best_of(3, lambda: plain_read_log(path)),
            "plain Python, per line": best_of(3, lambda: [plain_parse(line) for line in lines]),
        }
    assert all(len(result) == count for _, result in results.values())
    hands, plain = results["Pluribus.read_log(path)"][1], results["plain Python, reading the file"][1]
    assert [(h.index, h.winnings, len(h.actions())) for h in hands] == [(p[0], p[5], len(p[2])) for p in plain]
    baseline = results["plain Python, reading the file"][0]
    print(f"{count:,} hands")
    print(f"{'reader':34} {'seconds':>8} {'lines/s':>12} {'x plain Python':>15}")
    for name, (seconds, _) in results.items():
        print(f"{name:34} {seconds:8.3f} {count / seconds:12,.0f} {baseline / seconds:15.1f}")


if __name__ == "__main__":
    main()
