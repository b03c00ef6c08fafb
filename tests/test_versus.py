"""Versus: a hero hand against a villain range, preflop from the heads-up table and on a board."""

import re

import pytest

from quorbind import Board, Card, Cards, Combos, Game, HoleCards, HUPResult, Two, Versus

HUPS_TOTAL = 1_712_304


def versus(hero, villain, board=None):
    if board is None:
        return Versus(Two.parse(hero), Combos.parse(villain))
    return Versus.with_board(Two.parse(hero), Combos.parse(villain), Board.parse(board))


def counts(odds):
    return (odds.wins, odds.losses, odds.draws)


@pytest.mark.parametrize(
    "hero, villain, hand, expected",
    [
        ("K♠ K♥", "KK", "K♦ K♣", (37_210, 37_210, 1_637_884)),
        ("3♥ 2♠", "J9o", "J♦ 9♠", (560_725, 1_127_702, 23_877)),  # the hero is the lesser hand
        ("J♦ 9♠", "32o", "3♥ 2♠", (1_127_702, 560_725, 23_877)),  # the same pair, the hero greater
    ],
)
def test_hups_at_deal_orient_the_table_record_to_the_hero(hero, villain, hand, expected):
    hups = versus(hero, villain).hups_at_deal()
    (match,) = [h for h in hups if str(h).split(" ")[4:6] == str(Two.parse(hand)).split(" ")]
    assert counts(match.odds) == expected
    assert str(match).startswith(f"{Two.parse(hero)} ")
    assert all(isinstance(h, HUPResult) for h in hups)


def test_deal_odds_sum_over_every_remaining_hand():
    v = versus("K♠ K♥", "66+,AJs+,KQs,AJo+,KQo")
    hups = v.hups_at_deal()
    assert len(hups) == len(v.remaining())
    odds = Versus.combined_odds_at_deal(hups)
    assert counts(odds) == (120_246_594, 43_363_520, 2_483_374)
    assert odds.total() == HUPS_TOTAL * len(hups)
    # Any sequence of results adds up, from one Versus or several.
    assert counts(Versus.combined_odds_at_deal(tuple(hups) + tuple(hups[:1]))) == tuple(
        a + b for a, b in zip(counts(odds), counts(hups[0].odds))
    )


def test_blockers_leave_the_remaining_hands():
    v = versus("A♠ A♥", "AA")
    assert str(v.remaining()) == "A♦ A♣"
    (hup,) = v.hups_at_deal()
    assert str(hup).startswith("A♠ A♥ ") and " A♦ A♣ " in str(hup)
    assert len(versus("A♠ K♥", "AKs").remaining()) == 2
    assert counts(Versus.combined_odds_at_deal([])) == (0, 0, 0)
    nothing_left = versus("A♠ K♠", "KQ-A2")
    assert nothing_left.remaining().is_empty() and nothing_left.hups_at_deal() == []


@pytest.mark.parametrize("hups", ["K♠ K♥", [1], [None], 5, object()])
def test_combined_odds_at_deal_takes_only_sequences_of_results(hups):
    with pytest.raises(TypeError, match="hups"):
        Versus.combined_odds_at_deal(hups)


def test_combo_pairs_group_remaining_hands_by_their_own_combo():
    pairs = versus("A♠ K♥", "AK, QQ").combo_pairs()
    assert str(pairs).splitlines() == [
        "AKs  2 of  4: A♦ K♦, A♣ K♣",
        "AKo  7 of 12: A♥ K♠, A♥ K♦, A♥ K♣, A♦ K♠, A♦ K♣, A♣ K♠, A♣ K♦",
        " QQ  6 of  6: Q♠ Q♥, Q♠ Q♦, Q♠ Q♣, Q♥ Q♦, Q♥ Q♣, Q♦ Q♣",
    ]


def test_board_and_texts():
    plain = versus("A♠ K♠", "QQ")
    assert not plain.has_board()
    assert str(plain) == "Solver { hero: A♠ K♠, villain: QQ }"
    assert repr(plain) == "Versus(...)"
    on_flop = versus("A♠ K♠", "QQ", "As Kh 2d")
    assert on_flop.has_board()
    assert str(on_flop) == "Solver { hero: A♠ K♠, villain: QQ, board: FLOP: A♠ K♥ 2♦, TURN: __, RIVER: __ }"
    assert on_flop.hero == Two.parse("A♠ K♠")
    assert str(on_flop.villain) == "QQ"


def test_the_range_keeps_its_order_in_copies():
    # 78 combos: a copy that drew new hash keys would list them in another order.
    villain = Combos.parse(", ".join(f"{a}{b}" for i, a in enumerate("AKQJT98765432") for b in "AKQJT98765432"[i + 1 :]))
    v = Versus(Two.parse("3♦ 2♣"), villain)
    assert str(v.villain) == str(villain)
    assert str(v) == f"Solver {{ hero: 3♦ 2♣, villain: {villain} }}"
    on_flop = Versus.with_board(Two.parse("3♦ 2♣"), villain, Board.parse("As Kh 2d"))
    assert str(on_flop) == f"Solver {{ hero: 3♦ 2♣, villain: {villain}, board: FLOP: A♠ K♥ 2♦, TURN: __, RIVER: __ }}"


def test_games_at_flop_list_each_remaining_hand_highest_first():
    v = versus("A♠ K♠", "QQ, JJ", "Qh Jd 2c")
    games = v.games_at_flop()
    assert [str(g) for g in games][:1] == ["DEALT: [A♠ K♠, Q♠ Q♦] FLOP: Q♥ J♦ 2♣, TURN: __, RIVER: __"]
    assert len(games) == 6
    assert all(isinstance(g, Game) for g in games)
    # Without a board every remaining hand still gets a game.
    assert len(versus("A♠ K♠", "QQ").games_at_flop()) == 6


def street_counts(hero, villain_hand, board, street):
    """Seat 0's sole wins, seat 1's sole wins and seat 0's ties from a game's own street text."""
    game = Game(HoleCards.parse(f"{hero} {villain_hand}"), Board.parse(board))
    text = str(game.flop_eval() if street == "flop" else game.turn_eval())
    tallies = []
    for line in text.splitlines():
        if line.startswith("  Player #"):
            found = re.search(r"\[(\d+)/(\d+)\]$", line)  # a player who never wins shows no tally
            tallies.append(tuple(map(int, found.groups())) if found else (0, 0))
    (w0, t0), (w1, _) = tallies
    return (w0, w1, t0)


@pytest.mark.parametrize(
    "hero, villain, board",
    [
        ("A♠ K♠", "QQ+, JTs", "Qh Jd 2c"),
        ("7♦ 6♦", "AK, 88-66, 98s", "8d 5d 2s"),
        ("A♠ A♥", "KK", "Qc 7d 2h"),
    ],
)
def test_street_counts_sum_the_games_of_every_remaining_hand(hero, villain, board):
    flop = versus(hero, villain, board)
    hands = [str(g).split("[")[1].split("]")[0].split(", ")[1] for g in flop.games_at_flop()]
    expected = [street_counts(hero, h, board, "flop") for h in hands]
    assert counts(flop.combined_odds_at_flop()) == tuple(map(sum, zip(*expected)))
    # A flop alone: the turn counts equal the flop counts.
    assert counts(flop.combined_odds_at_turn()) == counts(flop.combined_odds_at_flop())

    # With a turn dealt it stays on the board: every pair runs over the rivers only.
    turn_card = next(c for c in ["Kd", "3c", "Th", "4h"] if c[0] not in board + hero.replace("♠", ""))
    on_turn = versus(hero, villain, f"{board} {turn_card}")
    turn_hands = [h for h in hands if Card.parse(turn_card) not in list(Cards.parse(h))]
    expected = [street_counts(hero, h, f"{board} {turn_card}", "turn") for h in turn_hands]
    odds = on_turn.combined_odds_at_turn()
    assert counts(odds) == tuple(map(sum, zip(*expected)))
    assert odds.total() == 44 * len(turn_hands)


@pytest.mark.parametrize(
    "hero, villain, flop, later",
    [
        ("A♠ K♠", "QQ+, JTs, 76s", "Qh Jd 2c", "7s"),  # the turn card is in a villain hand
        ("A♠ K♠", "QQ+, JTs, 76s", "Qh Jd 2c", "7s 6s"),
        ("7♦ 6♦", "AK, 88-66", "8d 5d 2s", "Ac Kc"),
    ],
)
def test_flop_counts_ignore_a_dealt_turn_and_river(hero, villain, flop, later):
    on_flop = versus(hero, villain, flop)
    dealt_on = versus(hero, villain, f"{flop} {later}")
    odds = dealt_on.combined_odds_at_flop()
    assert counts(odds) == counts(on_flop.combined_odds_at_flop())
    # Villain hands holding the later cards still count, over every run-out of the flop.
    assert odds.total() == 990 * len(dealt_on.games_at_flop()) == 990 * len(on_flop.games_at_flop())


def test_turn_counts_fix_the_turn_card():
    # Aces against kings that made a set on the turn: the aces win only on the two aces left.
    odds = versus("A♠ A♥", "KK", "Qc 7d 2h Kd").combined_odds_at_turn()
    assert counts(odds) == (6, 126, 0)


def test_no_board_counts_nothing():
    v = versus("A♠ K♠", "QQ+")
    assert counts(v.combined_odds_at_flop()) == (0, 0, 0)
    assert counts(v.combined_odds_at_turn()) == (0, 0, 0)


@pytest.mark.parametrize(
    "member, signature, doc",
    [
        (Versus.with_board, "(hero, villain, board)", "Create a postflop matchup with a board."),
        (
            Versus.combined_odds_at_deal,
            "(hups)",
            "Aggregate preflop equity across all villain hands.\n\nPass the list returned by `hups_at_deal()`.",
        ),
        (Versus.has_board, "($self)", "True if this solver has a board (postflop scenario)."),
        (Versus.remaining, "($self)", "Villain's remaining concrete hands after removing hero's blockers."),
        (Versus.combo_pairs, "($self)", "Villain's remaining hands grouped by abstract combo (after blockers)."),
        (
            Versus.hups_at_deal,
            "($self)",
            "Preflop heads-up odds for every villain hand vs. the hero.\n\n"
            "Returns a list of HUPResult objects, one per villain hand.",
        ),
        (
            Versus.combined_odds_at_flop,
            "($self)",
            "Aggregate equity at the flop across all villain hands (requires board).",
        ),
        (
            Versus.combined_odds_at_turn,
            "($self)",
            "Aggregate equity at the turn across all villain hands (requires board).",
        ),
        (Versus.games_at_flop, "($self)", "All Game objects for each villain hand at the flop (requires board)."),
        (Versus.__dict__["hero"], None, "The hero's specific two-card hand."),
        (Versus.__dict__["villain"], None, "The villain's full abstract range (before blockers)."),
    ],
)
def test_docstrings_and_signatures(member, signature, doc):
    assert getattr(member, "__text_signature__", None) == signature
    assert member.__doc__ == doc


def test_class_docstring():
    assert Versus.__text_signature__ == "(hero, villain)"
    assert Versus.__doc__.startswith(
        "A heads-up matchup between a specific hero hand and a villain range.\n\nCore type for GTO range analysis."
    )
    example = Versus.__doc__.split("\n\n")[-1]
    for piece in ['Two.parse("K♠ K♥")', 'Combos.parse("66+,AJs+,KQs,AJo+,KQo")', "combined_odds_at_deal(", "hups_at_deal()"]:
        assert piece in example
