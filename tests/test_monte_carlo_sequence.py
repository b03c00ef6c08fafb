"""The equity engine's Monte Carlo trials, as DealEval of three or more hands runs them, against a
separate plain implementation.

Trial i draws from xoshiro256++ whose four state words are the first four SplitMix64 outputs from
(seed XOR i); a uniform index below n takes the high word of x * n for the next 32-bit value x
(the top half of a 64-bit output), plus one when the low word is above 2^32 - n and the high word
of y * n for a further value y carries into it. Each of the five board cards is a pool position
(the deck order without the hands' cards) redrawn while it hits a card already drawn, at most 256
times. Before the board, seats in order: a fixed hand draws nothing, a range seat redraws list
positions (its live hands, highest first) while the hand holds a drawn card, at most 64 times, and
a random seat draws two cards like the board does. A trial that runs out of draws counts nothing.
The counts below come from this file's implementation; recomputing them takes minutes, so it runs
only with QUORBIND_SLOW_TESTS=1.
"""

import itertools
import os
import subprocess
import sys

import pytest

from quorbind import Combos, DealEval, HoleCards

MASK64 = (1 << 64) - 1
SEED = 0xDEA15EED
TRIALS = 100_000
RANKS = "23456789TJQKA"
# Spades ace down to deuce, then hearts, diamonds, clubs.
DECK = [(rank, suit) for suit in "shdc" for rank in range(12, -1, -1)]

# Hands, then per seat the trials won alone and the trials shared.
THREE_HANDS = ("As Ah Kd Kc 7h 6h", [60749, 17728, 21313], [210, 210, 210])


def splitmix64_words(state, count=4):
    words = []
    for _ in range(count):
        state = (state + 0x9E3779B97F4A7C15) & MASK64
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        words.append(z ^ (z >> 31))
    return words


def rotl(x, k):
    return ((x << k) | (x >> (64 - k))) & MASK64


class Xoshiro256PlusPlus:
    def __init__(self, words):
        self.s = list(words)

    def next64(self):
        s = self.s
        result = (rotl((s[0] + s[3]) & MASK64, 23) + s[0]) & MASK64
        t = (s[1] << 17) & MASK64
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = rotl(s[3], 45)
        return result

    def index_below(self, n):
        product = (self.next64() >> 32) * n
        index, low = product >> 32, product & 0xFFFFFFFF
        if low > (1 << 32) - n and low + (((self.next64() >> 32) * n) >> 32) >= 1 << 32:
            index += 1
        return index


def five_card_strength(cards):
    """(category, tie-break ranks): a larger tuple is a stronger hand, equal tuples tie."""
    ranks = sorted((rank for rank, _ in cards), reverse=True)
    flush = len({suit for _, suit in cards}) == 1
    distinct = sorted(set(ranks), reverse=True)
    straight = None
    if len(distinct) == 5:
        if distinct[0] - distinct[4] == 4:
            straight = distinct[0]
        elif distinct == [12, 3, 2, 1, 0]:
            straight = 3
    groups = sorted(((ranks.count(r), r) for r in distinct), reverse=True)
    shape = [count for count, _ in groups]
    by_group = tuple(rank for _, rank in groups)
    if straight is not None:
        return (8 if flush else 4, (straight,))
    if flush:
        return (5, tuple(ranks))
    category = {(4, 1): 7, (3, 2): 6, (3, 1, 1): 3, (2, 2, 1): 2, (2, 1, 1, 1): 1}.get(tuple(shape), 0)
    return (category, by_group)


def seven_card_strength(cards):
    return max(five_card_strength(five) for five in itertools.combinations(cards, 5))


SUIT_OF_SYMBOL = {"♠": "s", "♥": "h", "♦": "d", "♣": "c"}


def card(text):
    return RANKS.index(text[0]), SUIT_OF_SYMBOL.get(text[1], text[1])


def pairs(text):
    pieces = text.split()
    return [[card(a), card(b)] for a, b in zip(pieces[::2], pieces[1::2])]


def range_hands(text):
    """The range's hands, highest first (the list order the trials index)."""
    return [[card(c) for c in str(two).split()] for two in Combos.parse(text).explode().to_list()]


def monte_carlo_counts(fixed, ranges=(), random_seats=0, board="", trials=TRIALS, seed=SEED):
    """Fixed seats, then range seats, then random seats; per seat the wins and ties, and the trials."""
    seats = [("fixed", hand) for hand in pairs(fixed)]
    known = [card(c) for c in board.split()]
    dead = set(known) | {c for _, hand in seats for c in hand}
    for text in ranges:
        seats.append(("range", [hand for hand in range_hands(text) if not dead & set(hand)]))
    seats += [("random", None)] * random_seats
    pool = [c for c in DECK if c not in dead]
    wins, ties, done = [0] * len(seats), [0] * len(seats), 0
    for i in range(trials):
        rng = Xoshiro256PlusPlus(splitmix64_words((seed ^ i) & MASK64))
        used = set()

        def draw():
            for _ in range(256):
                drawn = pool[rng.index_below(len(pool))]
                if drawn not in used:
                    used.add(drawn)
                    return drawn
            return None

        hands, failed = [], False
        for kind, value in seats:
            if kind == "fixed":
                hands.append(value)
            elif kind == "range":
                for _ in range(64):
                    hand = value[rng.index_below(len(value))]
                    if not used & set(hand):
                        used.update(hand)
                        hands.append(hand)
                        break
                else:
                    failed = True
            else:
                first = draw()
                second = draw() if first else None
                failed = second is None
                hands.append([first, second])
            if failed:
                break
        full = list(known)
        while not failed and len(full) < 5:
            drawn = draw()
            failed = drawn is None
            full.append(drawn)
        if failed:
            continue
        strengths = [seven_card_strength(hand + full) for hand in hands]
        winners = [seat for seat, s in enumerate(strengths) if s == max(strengths)]
        for seat in winners:
            if len(winners) == 1:
                wins[seat] += 1
            else:
                ties[seat] += 1
        done += 1
    return wins, ties, done


def test_generators_give_the_published_sequences():
    assert splitmix64_words(1234567, 5) == [
        6457827717110365317, 3203168211198807973, 9817491932198370423, 4593380528125082431, 16408922859458223821,
    ]
    rng = Xoshiro256PlusPlus([1, 2, 3, 4])
    assert [rng.next64() for _ in range(4)] == [41943041, 58720359, 3588806011781223, 3591011842654386]


def three_hands_text():
    text, wins, ties = THREE_HANDS
    shares = [w + t / 3 for w, t in zip(wins, ties)]
    lines = [f"Method: MonteCarlo ({TRIALS} samples)"]
    for seat, hand in enumerate(HoleCards.parse(text).to_list()):
        lines.append(
            f"Player #{seat}: {hand}  win {wins[seat] * 100 / TRIALS:.2f}% / tie {ties[seat] * 100 / TRIALS:.2f}% / "
            f"equity {shares[seat] * 100 / TRIALS:.2f}%"
        )
    return "\n".join(lines)


def test_three_hands_print_the_counts_of_the_trial_sequence():
    assert str(DealEval(HoleCards.parse(THREE_HANDS[0]))) == three_hands_text()


@pytest.mark.skipif(not hasattr(os, "sched_setaffinity"), reason="needs processor affinity")
@pytest.mark.parametrize("processors", [1, 3])
def test_the_counts_do_not_depend_on_the_number_of_workers(processors):
    # The worker pool starts one thread per processor the process may run on.
    allowed = sorted(os.sched_getaffinity(0))[:processors]
    script = f"from quorbind import DealEval, HoleCards; print(DealEval(HoleCards.parse({THREE_HANDS[0]!r})))"
    out = subprocess.run([sys.executable, "-c", script], check=True, capture_output=True, text=True,
                         env=os.environ.copy(), timeout=120, preexec_fn=lambda: os.sched_setaffinity(0, allowed))
    assert out.stdout.rstrip("\n") == three_hands_text()


# The engine's own table of these counts is in tests/cpp/equity_test.cpp.
@pytest.mark.skipif(os.environ.get("QUORBIND_SLOW_TESTS") != "1", reason="set QUORBIND_SLOW_TESTS=1")
@pytest.mark.parametrize(
    "request_, want",
    [
        (dict(fixed=THREE_HANDS[0]), (THREE_HANDS[1], THREE_HANDS[2], TRIALS)),
        (dict(fixed="Ks 2h 9c 8c Td Th 5s 4s", trials=30000), ([5728, 5871, 12753, 5596], [52] * 4, 30000)),
        (dict(fixed="As Ah Kd Kc Qs Qh Jd Jc Ts Th 9d 9c 8s 8h 7d 7c 6s 6h 5d 5c", trials=20000),
         ([4831, 3884, 2832, 2054, 1620, 1161, 897, 874, 878, 967], [2] * 10, 20000)),
        (dict(fixed="As Ah", ranges=["QQ+, AK"], random_seats=1, board="Ac 7h 2d", trials=20000),
         ([19412, 64, 524], [0, 0, 0], 20000)),
        (dict(fixed="", ranges=["AA", "KK+"], random_seats=2, trials=5000),
         ([2586, 715, 629, 551], [492, 493, 43, 38], 5000)),
    ],
)
def test_counts_recomputed_by_the_plain_implementation(request_, want):
    assert monte_carlo_counts(**request_) == want
