"""Per-call cost of the binding layer next to plain builtin calls, measured in one run.

    python bench/call_overhead.py

Reports nanoseconds per call (best of several repeats) and the ratio to `int.bit_length`,
a builtin method call with no arguments, measured in the same run.
"""

import timeit

from quorbind import Card, Rank, Suit

CARD = Card.parse("As")
NUMBER = 268471337
TEXT = "As"


def measure(stmt, setup_globals, number=200_000, repeat=7):
    timer = timeit.Timer(stmt, globals=setup_globals)
    return min(timer.repeat(repeat=repeat, number=number)) / number * 1e9


def main():
    env = {"CARD": CARD, "NUMBER": NUMBER, "TEXT": TEXT, "Card": Card, "Rank": Rank, "Suit": Suit,
           "ACE": Rank.ACE, "SPADES": Suit.SPADES}
    statements = {
        "int.bit_length() [baseline]": "NUMBER.bit_length()",
        "str.startswith(x) [builtin, 1 arg]": "TEXT.startswith('A')",
        "Card.as_u32()": "CARD.as_u32()",
        "Card.rank()": "CARD.rank()",
        "Card.parse(s)": "Card.parse(TEXT)",
        "Card.from_rank_suit(r, s)": "Card.from_rank_suit(ACE, SPADES)",
        "hash(card)": "hash(CARD)",
        "card == card": "CARD == CARD",
    }
    baseline = measure(statements["int.bit_length() [baseline]"], env)
    print(f"{'call':38} {'ns/call':>8} {'x baseline':>10}")
    for name, stmt in statements.items():
        ns = measure(stmt, env)
        print(f"{name:38} {ns:8.1f} {ns / baseline:10.2f}")


if __name__ == "__main__":
    main()
