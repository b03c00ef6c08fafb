"""Game analysis at flop, turn and river: texts, winners, outs, nuts and the wide winner masks.

Counts and texts are checked against a small reference written here in plain Python: a five-card
ranking built from first principles (every distinct hand sorted by strength gives the 1..7462
scale), best-of-21 by brute force, and the single-precision percentages of the tallies.
"""

import random
import re
import struct
from collections import Counter
from itertools import combinations, combinations_with_replacement

import pytest

from quorbind import Board, Game, HoleCards, Outs, RiverEval, Two

# ---- reference model ----------------------------------------------------------------------

RANKS = "23456789TJQKA"
SUIT_ORDER = "cdhs"  # card word order of the suits, clubs lowest
SYMBOL = {"c": "\u2663", "d": "\u2666", "h": "\u2665", "s": "\u2660"}
SINGULAR = dict(zip(range(14, 4, -1), "Ace King Queen Jack Ten Nine Eight Seven Six Five".split()))
PLURAL = dict(zip(range(14, 1, -1), "Aces Kings Queens Jacks Tens Nines Eights Sevens Sixes Fives Fours Treys Deuces".split()))
DECK = [(r, s) for s in "shdc" for r in range(14, 1, -1)]  # the deck order


def parse(text):
    return [(RANKS.index(t[0].upper()) + 2, t[1].lower()) for t in text.split()]


def show(c):
    return RANKS[c[0] - 2] + SYMBOL[c[1]]


def shows(cs):
    return " ".join(show(c) for c in cs)


def word(c):
    return (c[0], SUIT_ORDER.index(c[1]))


def strength(ranks, flush):
    """(category, tie-break ranks), larger is stronger."""
    groups = sorted(Counter(ranks).items(), key=lambda kv: (kv[1], kv[0]), reverse=True)
    shape = [n for _, n in groups]
    order = tuple(r for r, _ in groups)
    distinct = sorted(set(ranks), reverse=True)
    high = 0
    if len(distinct) == 5:
        high = distinct[0] if distinct[0] - distinct[4] == 4 else 5 if distinct == [14, 5, 4, 3, 2] else 0
    if high and flush:
        return (8, (high,))
    for category, pattern in ((7, [4, 1]), (6, [3, 2])):
        if shape == pattern:
            return (category, order)
    if flush:
        return (5, order)
    if high:
        return (4, (high,))
    return ({(3, 1, 1): 3, (2, 2, 1): 2, (2, 1, 1, 1): 1}.get(tuple(shape), 0), order)


def _scale():
    keys = set()
    for ranks in combinations_with_replacement(range(2, 15), 5):
        if max(Counter(ranks).values()) <= 4:
            keys.add(strength(ranks, False))
            if len(set(ranks)) == 5:
                keys.add(strength(ranks, True))
    return {key: i + 1 for i, key in enumerate(sorted(keys, reverse=True))}


VALUE = _scale()
KEY = {v: k for k, v in VALUE.items()}


def value5(five):
    if len(set(five)) < 5:
        return 0
    return VALUE[strength([c[0] for c in five], len({c[1] for c in five}) == 1)]


def class_of(v):
    if v == 0:
        return "None"
    category, order = KEY[v]
    top = order[0]
    if category == 8:
        return "RoyalFlush" if top == 14 else SINGULAR[top] + "HighStraightFlush"
    return {
        7: lambda: "Four" + PLURAL[top],
        6: lambda: PLURAL[top] + "Over" + PLURAL[order[1]],
        5: lambda: SINGULAR[top] + "HighFlush",
        4: lambda: SINGULAR[top] + "HighStraight",
        3: lambda: "Three" + PLURAL[top],
        2: lambda: PLURAL[top] + "And" + PLURAL[order[1]],
        1: lambda: "PairOf" + PLURAL[top],
        0: lambda: SINGULAR[top] + "High",
    }[category]()


def display_order(five):
    if sorted(c[0] for c in five) == [2, 3, 4, 5, 14]:
        desc = sorted(five, key=word, reverse=True)
        return desc[1:] + desc[:1]
    counts = Counter(c[0] for c in five)
    return sorted(five, key=lambda c: (counts[c[0]], word(c)), reverse=True)


def best(cs):
    """(value, five in display order): the first subset in position order with the smallest value."""
    kept, kept_value = None, 0
    for five in combinations(cs, 5):
        v = value5(five)
        if kept is None or kept_value == 0 or (v and v < kept_value):
            kept, kept_value = five, v
    return kept_value, display_order(list(kept))


def rank_text(v):
    return f"{v}: {class_of(v)}"


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def tally_text(wins, ties, cases):
    if cases == 0:
        return "0.00%"
    w = f32(f32(f32(float(wins)) * 100.0) / f32(float(cases)))
    t = f32(f32(f32(float(ties)) * 100.0) / f32(float(cases)))
    total = f32(w + t)
    return "0.00%" if total == 0 else f"{total:.1f}% ({w:.2f}%/{t:.2f}%) [{wins}/{ties}]"


def winners(values):
    valid = [v for v in values if v]
    top = min(valid) if valid else 0
    return [seat for seat, v in enumerate(values) if v == top]


def high_first(hand):
    return sorted(hand, key=word, reverse=True)


def reference_flop(hands, flop):
    """(tallies, cases, text) of a flop evaluation."""
    dead = {c for h in hands for c in h} | set(flop)
    remaining = [c for c in DECK if c not in dead]
    tallies = [[0, 0] for _ in hands]
    cases = 0
    for pair in combinations(remaining, 2):
        cases += 1
        seats = winners([best(list(h) + flop + list(pair))[0] for h in hands])
        for seat in seats:
            tallies[seat][len(seats) > 1] += 1
    lines = [f"The Flop: {shows(flop)}"]
    for i, h in enumerate(hands):
        h = high_first(h)
        lines.append(f"  Player #{i} [{shows(h)}] {tally_text(*tallies[i], cases)}")
        v = value5(h + flop)
        lines.append(f"     {shows(display_order(h + flop)) if v else ''} ({rank_text(v)})")
    return tallies, cases, "\n".join(lines)


def reference_turn(hands, board):
    """(tallies, outs by player number, river cards, text) of a turn evaluation."""
    flop, turn = board[:3], board[3]
    dead = set(board[:4]) | {c for h in hands for c in h}
    rivers = [c for c in DECK if c not in dead]
    tallies = [[0, 0] for _ in hands]
    outs = {}
    for river in rivers:
        seats = winners([best(list(h) + flop + [turn, river])[0] for h in hands])
        for seat in seats:
            tallies[seat][len(seats) > 1] += 1
            if seat < 10:
                outs.setdefault(seat + 1, []).append(river)
    longest = max(outs, key=lambda p: len(outs[p])) if outs else 0  # first of the largest, dicts keep order
    lines = [f"The Turn: {shows(flop)} {show(turn)}"]
    for i, h in enumerate(hands):
        h = high_first(h)
        lines.append(f"  Player #{i} [{shows(h)}] {tally_text(*tallies[i], len(rivers))}")
        v, five = best(h + flop + [turn])
        lines.append(f"    HAND: {shows(five)} ({rank_text(v)})")
        if i + 1 != longest and i + 1 in outs:
            lines.append(f"    OUTS: {shows(outs[i + 1])}")
    return tallies, outs, rivers, "\n".join(lines) + "\n"


def game(hands, board):
    return Game(HoleCards.parse(hands), Board.parse(board))


def deal(rng, players, board_cards):
    cs = rng.sample(DECK, 2 * players + board_cards)
    hands = [cs[2 * i : 2 * i + 2] for i in range(players)]
    return hands, cs[2 * players :]


def as_text(cs):
    return " ".join(RANKS[r - 2] + s for r, s in cs)


def hands_text(hands):
    return " ".join(as_text(h) for h in hands)


# ---- Game ---------------------------------------------------------------------------------


def test_game_text_forms():
    g = game("As Kh 8d Kc", "Ac 8h 7h 9s")
    assert str(g) == "DEALT: [A\u2660 K\u2665, K\u2663 8\u2666] FLOP: A\u2663 8\u2665 7\u2665, TURN: 9\u2660, RIVER: __"
    assert repr(g) == "Game(hole_cards=..., board=...)"


def test_game_copies_its_hole_cards():
    hands = HoleCards.parse("As Kh 8d Kc")
    g = Game(hole_cards=hands, board=Board.parse("Ac 8h 7h 9s"))
    hands.push(HoleCards.parse("2c 3c").get(0))
    assert str(g).startswith("DEALT: [A\u2660 K\u2665, K\u2663 8\u2666] ")
    assert str(g.turn_eval()).count("Player #") == 2


@pytest.mark.parametrize(
    "args, name",
    [(("As Kh", Board.parse("Ac 8h 7h")), "hole_cards"), ((HoleCards.parse("As Kh"), "Ac 8h 7h"), "board")],
)
def test_game_argument_types(args, name):
    with pytest.raises(TypeError, match=f"argument '{name}'"):
        Game(*args)


@pytest.mark.parametrize(
    "board, dealt_turn, flop_and_turn",
    [
        ("Ac 8h 7h", False, "A\u2663 8\u2665 7\u2665"),
        ("Ac 8h 7h 9s", True, "A\u2663 8\u2665 7\u2665 9\u2660"),
        ("Ac 8h 7h 9s 2d", True, "A\u2663 8\u2665 7\u2665 9\u2660"),
    ],
)
def test_board_queries(board, dealt_turn, flop_and_turn):
    g = game("As Kh 8d Kc", board)
    assert g.has_dealt_turn() is dealt_turn
    assert str(g.flop_and_turn()) == flop_and_turn


# ---- flop evaluation ----------------------------------------------------------------------

SETS_TEXT = (
    "The Flop: 9\u2663 6\u2666 5\u2665\n"
    "  Player #0 [6\u2660 6\u2665] 95.7% (94.04%/1.62%) [931/16]\n"
    "     6\u2660 6\u2665 6\u2666 9\u2663 5\u2665 (2185: ThreeSixes)\n"
    "  Player #1 [5\u2666 5\u2663] 6.0% (4.34%/1.62%) [43/16]\n"
    "     5\u2665 5\u2666 5\u2663 9\u2663 6\u2666 (2251: ThreeFives)"
)


def test_flop_eval_text_of_set_over_set():
    flop_eval = game("6s 6h 5d 5c", "9c 6d 5h").flop_eval()
    assert str(flop_eval) == SETS_TEXT
    assert repr(flop_eval) == "FlopEval(...)"
    odds = flop_eval.to_win_lose_draw()
    assert (odds.wins, odds.losses, odds.draws, odds.total()) == (931, 43, 16, 990)


def test_flop_eval_is_the_same_on_every_call():
    g = game("As Kh 8d Kc Qs Qh", "Ac 8h 7h")
    assert len({str(g.flop_eval()) for _ in range(5)}) == 1


def test_flop_eval_of_one_player_wins_every_run_out():
    odds = game("As Kh", "Ac 8h 7h").flop_eval().to_win_lose_draw()
    assert (odds.wins, odds.losses, odds.draws) == (47 * 46 // 2, 0, 0)


def test_flop_eval_hand_sharing_a_flop_card():
    # The shared card repeats in the seat's five on the flop: the invalid hand, blank cards.
    hands, flop = parse("As 2c Kh Kd"), parse("As 7d 8c")
    text = str(game("As 2c Kh Kd", "As 7d 8c").flop_eval())
    assert text.split("\n")[2] == "      (0: None)"
    tallies, cases, expected = reference_flop([hands[:2], hands[2:]], flop)
    assert cases == 46 * 45 // 2
    assert text == expected


@pytest.mark.parametrize("seed, players", [(1, 2), (2, 2), (3, 3), (4, 4)])
def test_flop_counts_agree_with_brute_force(seed, players):
    hands, flop = deal(random.Random(seed), players, 3)
    flop_eval = game(hands_text(hands), as_text(flop)).flop_eval()
    tallies, cases, expected = reference_flop(hands, flop)
    assert str(flop_eval) == expected
    odds = flop_eval.to_win_lose_draw()
    assert (odds.wins, odds.draws) == tuple(tallies[0])
    assert odds.losses == tallies[1][0]


# ---- turn evaluation ----------------------------------------------------------------------

END_TO_END = (
    "The Turn: A\u2663 8\u2665 7\u2665 9\u2660\n"
    "  Player #0 [A\u2660 K\u2665] 95.5% (95.45%/0.00%) [42/0]\n"
    "    HAND: A\u2660 A\u2663 K\u2665 9\u2660 8\u2665 (3353: PairOfAces)\n"
    "  Player #1 [K\u2663 8\u2666] 4.5% (4.55%/0.00%) [2/0]\n"
    "    HAND: 8\u2665 8\u2666 A\u2663 K\u2663 9\u2660 (4649: PairOfEights)\n"
    "    OUTS: 8\u2660 8\u2663\n"
)


def test_turn_eval_end_to_end():
    g = game("As Kh 8d Kc", "Ac 8h 7h 9s")
    turn_eval = g.turn_eval()
    assert str(turn_eval) == END_TO_END
    assert str(g.turn_eval()) == END_TO_END
    assert repr(turn_eval) == "TurnEval(...)"
    assert len(g.turn_case_evals()) == 44
    assert repr(g.turn_case_evals()) == "CaseEvals(len=44)"
    assert len(g.turn_remaining_board()) == 48


def test_turn_outs_of_the_end_to_end_game():
    outs = Outs.from_case_evals(game("As Kh 8d Kc", "Ac 8h 7h 9s").turn_case_evals())
    assert (outs.longest_player(), outs.len_longest()) == (1, 42)
    assert outs.is_longest(1) and not outs.is_longest(2)
    assert str(outs.get(2)) == "8\u2660 8\u2663"
    assert (outs.len_for_player(1), outs.len_for_player(2), outs.len_for_player(3)) == (42, 2, 0)
    assert outs.get(3) is None
    assert repr(outs) == "Outs(longest_player=1, len_longest=42)"
    with pytest.raises(OverflowError):
        outs.get(-1)
    with pytest.raises(TypeError, match="argument 'player'"):
        outs.get("1")


def test_turn_without_a_turn_card():
    g = game("As Kh 8d Kc", "Ac 8h 7h")
    assert g.turn_eval() is None
    assert len(g.turn_case_evals()) == 0
    assert g.turn_nuts_display() == ""
    empty = Outs.from_case_evals(g.turn_case_evals())
    assert (empty.longest_player(), empty.len_longest()) == (0, 0)
    assert empty.is_longest(0) and not empty.is_longest(1)
    with pytest.raises(TypeError, match="argument 'case_evals'"):
        Outs.from_case_evals([])


def test_turn_eval_for_player():
    g = game("As Kh 8d Kc", "Ac 8h 7h 9s")
    hand = g.turn_eval_for_player(1)
    assert str(hand) == "8\u2665 8\u2666 A\u2663 K\u2663 9\u2660 - 4649: PairOfEights"
    assert hand.rank_value() == 4649
    with pytest.raises(ValueError, match="Unexpected Error"):
        g.turn_eval_for_player(2)
    with pytest.raises(OverflowError):
        g.turn_eval_for_player(-1)
    # Without a turn card the six cards hold a blank: the five dealt cards are ranked.
    flop_only = game("As Kh 8d Kc", "Ac 8h 7h").turn_eval_for_player(0)
    assert flop_only.rank_value() == value5(parse("As Kh Ac 8h 7h"))


def test_turn_remaining_board_keeps_hole_cards():
    remaining = game("As Kh 8d Kc", "Ac 8h 7h 9s").turn_remaining_board()
    assert str(remaining).startswith("A\u2660 K\u2660 Q\u2660")  # deck order, A♠ still in it
    assert len(remaining) == 48


def test_turn_board_that_plays_for_everyone_ties_every_seat():
    # Neither seat holds a spade, and their ranks match: every river leaves them level.
    text = str(game("2c 3d 2h 3c", "As Ks Qs Js").turn_eval())
    assert text.count("100.0% (0.00%/100.00%) [0/44]") == 2
    # Both hold all 44 outs; the first entry (seat 0) counts as the longest and shows none.
    assert text.count("OUTS") == 1 and text.split("\n")[-2].startswith("    OUTS: T\u2660 9\u2660")


@pytest.mark.parametrize("seed, players", [(10, 2), (11, 3), (12, 5), (13, 9), (14, 12)])
def test_turn_counts_and_outs_agree_with_brute_force(seed, players):
    hands, board = deal(random.Random(seed), players, 4)
    g = game(hands_text(hands), as_text(board))
    _, outs, _, expected = reference_turn(hands, board)
    assert str(g.turn_eval()) == expected
    got = Outs.from_case_evals(g.turn_case_evals())
    for player in range(1, players + 2):
        cards = got.get(player)
        assert (None if cards is None else str(cards)) == (shows(outs[player]) if player in outs else None)
    assert got.longest_player() == (max(outs, key=lambda p: len(outs[p])) if outs else 0)


def test_outs_longest_player_prefers_the_first_entry():
    # Both players win or tie on 22 rivers; player 2 wins the first river of the deck order.
    hands, board = "Qh 9h 2s 2d", "8c Th 3h 3c"
    outs = Outs.from_case_evals(game(hands, board).turn_case_evals())
    _, ref, _, _ = reference_turn(*deal_from(hands, board))
    assert list(ref) == [2, 1] and len(ref[1]) == len(ref[2]) == 22
    assert (outs.longest_player(), outs.len_longest()) == (2, 22)
    assert outs.is_longest(2) and not outs.is_longest(1)
    text = str(game(hands, board).turn_eval())
    assert "    OUTS: " + shows(ref[1]) + "\n" in text and text.count("OUTS") == 1


def deal_from(hands, board):
    cs = parse(hands)
    return [cs[i : i + 2] for i in range(0, len(cs), 2)], parse(board)


def test_outs_only_for_the_first_ten_seats():
    # Seat 11 holds the only hand that can win: it wins all 24 rivers but gets no outs entry.
    hands = "2c 3d 2d 3h 2h 4c 2s 4d 3c 4h 3s 4s 5c 6d 5d 6h 5h 7c 5s 7d 6c 7h Ac Ad"
    g = game(hands, "Ah As 9d 9s")
    outs = Outs.from_case_evals(g.turn_case_evals())
    assert outs.get(12) is None and outs.len_longest() == 0
    text = str(g.turn_eval())
    assert "  Player #11 [A\u2666 A\u2663] 100.0% (100.00%/0.00%) [24/0]\n" in text
    assert "OUTS" not in text


# ---- wide winner masks --------------------------------------------------------------------

SEVENTEEN = "2c 3d 2d 3h 2h 4c 2s 4d 3c 4h 3s 4s 5c 6d 5d 6h 5h 7c 5s 7d 6c 7h 6s 7s 8c 9d 8d 9h 8h Tc 8s Td Ac Ad"


def test_seventeenth_seat_wins_the_flop_run_outs():
    hands, flop = deal_from(SEVENTEEN, "Ah As Kd")
    tallies, cases, expected = reference_flop(hands, flop)
    text = str(game(SEVENTEEN, "Ah As Kd").flop_eval())
    assert text == expected
    assert tallies[16] == [cases, 0] and cases == 15 * 14 // 2
    assert "  Player #16 [A\u2666 A\u2663] 100.0% (100.00%/0.00%) [105/0]" in text


def test_seats_past_sixteen_win_turn_rivers():
    hands, board = deal(random.Random(7), 20, 4)
    tallies, _, _, expected = reference_turn(hands, board)
    assert tallies[17] == [2, 0]  # this deal gives seat 17 two rivers of its own
    text = str(game(hands_text(hands), as_text(board)).turn_eval())
    assert text == expected
    assert next(line for line in text.split("\n") if line.startswith("  Player #17 ")).endswith("[2/0]")


def test_twenty_six_seats_at_the_river():
    deck = [RANKS[r - 2] + s for r, s in DECK]
    hands = " ".join(deck[:52])  # every card dealt: the board repeats some, nothing is checked
    g = game(hands, "2c 3c 4d 5h 9s")
    text = str(RiverEval.from_game(g))
    # 2♣ 3♣ 4♦ 5♥ make a straight with any ace or six: seats holding A♠ A♥ A♦ A♣ 6♠ 6♥ 6♦ 6♣.
    winners_ = {int(m[1]) for m in re.finditer(r"Player #(\d+) \[[^]]*\] 100\.0%", text)}
    values = [best(parse(f"{deck[2 * i]} {deck[2 * i + 1]} 2c 3c 4d 5h 9s"))[0] for i in range(26)]
    assert winners_ == set(winners(values)) and max(winners_) >= 16


# Tables of more hands than one mask word holds: HoleCards.push takes any number of hands, and
# cards may repeat across seats. Fillers can never beat a royal flush; every winner holds one.
FILLERS = ["2c 3d", "4c 5d", "6c 7d", "2h 4h", "3h 5h", "6h 7h", "2d 7c"]
ROYAL = "As Ks"


def pushed_game(seats, winners_, board):
    hands = HoleCards.parse(FILLERS[0] if 0 not in winners_ else ROYAL)
    for seat in range(1, seats):
        hands.push(Two.parse(ROYAL if seat in winners_ else FILLERS[seat % len(FILLERS)]))
    return Game(hands, Board.parse(board))


def player_lines(text):
    return {int(m[1]): m[2] for m in re.finditer(r"  Player #(\d+) \[[^]]*\] (.*)", text)}


@pytest.mark.parametrize(
    "seats, winners_",
    [(33, [32]), (40, [5, 39]), (64, [63]), (65, [64]), (70, [0, 33, 69])],
)
def test_seats_past_one_mask_word_win_when_best(seats, winners_):
    def line(cases):
        if len(winners_) == 1:
            return f"100.0% (100.00%/0.00%) [{cases}/0]"
        return f"100.0% (0.00%/100.00%) [0/{cases}]"

    flop = player_lines(str(pushed_game(seats, winners_, "Qs Js Ts").flop_eval()))
    remaining = 52 - 3 - len({c for f in FILLERS for c in f.split()} | {"As", "Ks"})
    assert len(flop) == seats
    for seat, text in flop.items():
        assert text == (line(remaining * (remaining - 1) // 2) if seat in winners_ else "0.00%")

    turn = player_lines(str(pushed_game(seats, winners_, "Qs Js Ts 9d").turn_eval()))
    assert {seat for seat, text in turn.items() if text != "0.00%"} == set(winners_)
    assert all(turn[seat] == line(remaining - 1) for seat in winners_)

    g = pushed_game(seats, winners_, "Qs Js Ts 9d 8c")
    marked = re.findall(r"Player #(\d+): .* has the best hand!", g.river_display())
    assert [int(seat) for seat in marked] == winners_
    river = player_lines(str(RiverEval.from_game(g)))
    assert {seat for seat, text in river.items() if text != "0.00%"} == set(winners_)


def test_wide_table_with_repeated_hands_agrees_with_brute_force():
    # Twenty dealt hands, then twelve of them again and last the one winning most rivers: each
    # repeat ties its original, seat 32 across the first mask word's edge.
    rng = random.Random(33)
    hands, board = deal(rng, 20, 4)
    leader = max(range(20), key=lambda seat: reference_turn(hands, board)[0][seat][0])
    hands += [hands[i] for i in rng.sample(range(20), 12)] + [hands[leader]]
    tallies, _, _, expected = reference_turn(hands, board)
    assert tallies[32][1] > 0
    table = HoleCards.parse(hands_text(hands[:1]))
    for hand in hands[1:]:
        table.push(Two.parse(as_text(hand)))
    g = Game(table, Board.parse(as_text(board)))
    assert str(g.turn_eval()) == expected


# ---- river --------------------------------------------------------------------------------


def test_river_display_and_river_eval():
    g = game("6s 6h 5d 5c", "9c 6d 5h 5s 8s")
    assert g.river_display() == (
        "\nThe River: 9\u2663 6\u2666 5\u2665 5\u2660 8\u2660\n"
        " Winning Hand: 124: FourFives\n"
        "   Player #0: 6\u2660 6\u2665 6\u2666 5\u2660 5\u2665 - 271: SixesOverFives\n"
        "   Player #1: 5\u2660 5\u2665 5\u2666 5\u2663 9\u2663 - 124: FourFives has the best hand!\n"
    )
    river = RiverEval.from_game(g)
    assert str(river) == (
        "The River: 9\u2663 6\u2666 5\u2665 5\u2660 8\u2660\n"
        "  Player #0 [6\u2660 6\u2665] 0.00%\n"
        "     6\u2660 6\u2665 6\u2666 5\u2660 5\u2665 - 271: SixesOverFives\n"
        "  Player #1 [5\u2666 5\u2663] 100.0% (100.00%/0.00%) [1/0]\n"
        "     5\u2660 5\u2665 5\u2666 5\u2663 9\u2663 - 124: FourFives\n"
    )
    assert repr(river) == "RiverEval(...)"
    assert str(river.rank_for_player(1)) == "5\u2660 5\u2665 5\u2666 5\u2663 9\u2663 - 124: FourFives"
    v, five = best(parse("6s 6h 9c 6d 5h 5s 8s"))
    assert str(river.rank_for_player(0)) == f"{shows(five)} - {rank_text(v)}"


def test_river_display_winner_lines():
    text = game("As Kh 8d Kc", "Ac 8h 7h 9s 2d").river_display()
    assert text == (
        "\nThe River: A\u2663 8\u2665 7\u2665 9\u2660 2\u2666\n"
        " Winning Hand: 3353: PairOfAces\n"
        "   Player #0: A\u2660 A\u2663 K\u2665 9\u2660 8\u2665 - 3353: PairOfAces has the best hand!\n"
        "   Player #1: 8\u2665 8\u2666 A\u2663 K\u2663 9\u2660 - 4649: PairOfEights\n"
    )


def test_river_straight_on_the_board_is_shared():
    g = game("2c 3d 2h 3s", "9s Ts Jd Qh Kc")
    display = g.river_display()
    assert display.count("has the best hand!") == 2
    text = str(RiverEval.from_game(g))
    assert text.count("100.0% (0.00%/100.00%) [0/1]") == 2


@pytest.mark.parametrize("board", ["Ac 8h 7h", "Ac 8h 7h 9s"])
def test_river_needs_a_complete_board(board):
    g = game("As Kh 8d Kc", board)
    assert g.river_display() == ""
    with pytest.raises(ValueError, match="Not Dealt Error"):
        RiverEval.from_game(g)


def test_river_eval_arguments():
    river = RiverEval.from_game(game("As Kh 8d Kc", "Ac 8h 7h 9s 2d"))
    with pytest.raises(ValueError, match="Unexpected Error"):
        river.rank_for_player(2)
    with pytest.raises(OverflowError):
        river.rank_for_player(-1)
    with pytest.raises(TypeError, match="argument 'game'"):
        RiverEval.from_game("game")


# ---- nuts ---------------------------------------------------------------------------------


def reference_nuts(board):
    pool = [c for c in DECK if c not in board]
    kept = {}
    for three in combinations(pool, 3):
        v, five = best(board + list(three))
        kept.setdefault(class_of(v), (v, five))
    ordered = sorted(kept.values())
    return "\n".join(f"  #{i}: {shows(five)} - {rank_text(v)}" for i, (v, five) in enumerate(ordered, 1))


def test_turn_nuts_on_a_royal_board():
    g = game("2c 3d", "As Ks Qs Js")
    text = g.turn_nuts_display()
    lines = text.split("\n")
    assert lines[0] == "  #1: A\u2660 K\u2660 Q\u2660 J\u2660 T\u2660 - 1: RoyalFlush"
    classes = [line.split(": ")[-1] for line in lines]
    assert len(classes) == len(set(classes))
    assert g.turn_nuts_display() == text


def test_turn_nuts_agree_with_brute_force():
    board = "Kd 7c 7h 2s"
    assert game("As Kh", board).turn_nuts_display() == reference_nuts(parse(board))
