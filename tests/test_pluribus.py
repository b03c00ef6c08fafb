"""Pluribus hand-log lines: the grammar, its leniency, the text forms and the Python classes."""

import re
import sys
import unicodedata

import pytest

from quorbind import Board, HoleCards, Pluribus, PluribusEvent

BLANK_BOARD = "FLOP: __ __ __, TURN: __, RIVER: __"
WINNER_FACES = [chr(c) for c in (
    0x1F600, 0x1F603, 0x1F604, 0x1F601, 0x1F60A, 0x1F642, 0x1F607, 0x1F917, 0x1F929, 0x1F973,
    0x1F389, 0x1F970, 0x1F60D, 0x1F929, 0x1F911, 0x1F920, 0x1F973, 0x1F608, 0x1F63A)]
LOSER_FACES = [chr(c) for c in (
    0x1F643, 0x1F92A, 0x1F622, 0x1F62D, 0x1F61E, 0x1F614, 0x1F61F, 0x1F615, 0x1F914, 0x1F92E,
    0x1F976, 0x1FAE8, 0x1F921, 0x1F631, 0x1F62B, 0x1F616, 0x1FAE1, 0x1F47F, 0x1F978, 0x1F4A9,
    0x1F615, 0x1F914, 0x1F92C, 0x1F63F, 0x1F640)]


def line(index="1", rounds="cc", cards="AsKs|QhQd", winnings="-5|5", players="a|b", label="STATE"):
    return ":".join([label, index, rounds, cards, winnings, players])


def cards_of(hand):
    return str(hand.hole_cards), str(hand.board)


def events(hand):
    return [str(event) for event in hand.actions()]


def test_six_handed_preflop_hand():
    hand = Pluribus.parse("STATE:0:ffr225fff:3c9s|6d5s|9dTs|2sQs|AdKd|7cTc:-50|-100|0|0|150|0:p1|p2|p3|p4|p5|p6")
    assert hand.index == 0
    assert hand.rounds() == ["ffr225fff"]
    assert events(hand) == ["Fold", "Fold", "Raise(225)", "Fold", "Fold", "Fold"]
    assert str(hand.hole_cards) == "[9♠ 3♣, 6♦ 5♠, T♠ 9♦, Q♠ 2♠, A♦ K♦, T♣ 7♣]"
    assert str(hand.board) == BLANK_BOARD
    assert hand.winnings == [-50, -100, 0, 0, 150, 0]
    assert hand.players == ["p1", "p2", "p3", "p4", "p5", "p6"]


def test_two_round_hand_with_a_flop():
    text = "STATE:27:r200ffcfc/cr850cf:Qc4h|Tc9c|8sAs/3h7s5c:-50|-200|250:p1|p2|p3"
    hand = Pluribus.parse(text)
    assert hand.rounds() == ["r200ffcfc", "cr850cf"]
    assert events(hand) == ["Raise(200)", "Fold", "Fold", "Call", "Fold", "Call", "Call", "Raise(850)", "Call", "Fold"]
    assert cards_of(hand) == ("[Q♣ 4♥, T♣ 9♣, A♠ 8♠]", "FLOP: 3♥ 7♠ 5♣, TURN: __, RIVER: __")
    assert hand.raw == text
    assert str(hand) == (
        '#27 rounds: ["r200ffcfc", "cr850cf"] HANDS: [Q♣ 4♥, T♣ 9♣, A♠ 8♠] '
        "BOARD: FLOP: 3♥ 7♠ 5♣, TURN: __, RIVER: __ "
        'WINNINGS: [-50, -200, 250] PLAYERS: ["p1", "p2", "p3"]'
    )
    assert repr(hand) == "Pluribus.parse('" + text + "')"


@pytest.mark.parametrize(
    "text",
    [
        "STATE:1:cc:AsKs:0|0",  # five fields
        "STATE:1:cc:AsKs:0|0:a|b:extra",  # seven fields
        "STATE:1:cc:AsKs:0|0:a:b",  # a colon in a player name
        "",
        "STATE",
        line(index="x"),
        line(index=""),
        line(index="-1"),
        line(index=" 1"),
        line(index="1 "),
        line(index="+"),
        line(index="-"),
        line(index="++1"),
        line(index="+-1"),
        line(index="1.0"),
        line(index="0x10"),
        line(index="1_000"),
        line(index="\u0661"),  # a digit, but not an ASCII one
        line(index="18446744073709551616"),
        line(index="99999999999999999999999"),
    ],
)
def test_rejected_lines(text):
    with pytest.raises(ValueError, match="^Invalid Pluribus Index Error$"):
        Pluribus.parse(text)


@pytest.mark.parametrize(
    "index, value",
    [("0", 0), ("+7", 7), ("007", 7), ("18446744073709551615", 2**64 - 1), ("+18446744073709551615", 2**64 - 1)],
)
def test_index(index, value):
    assert Pluribus.parse(line(index=index)).index == value


@pytest.mark.parametrize("label", ["", "STATE", "anything at all", "\u00e9\t"])
def test_label_is_not_examined(label):
    assert Pluribus.parse(line(label=label)).players == ["a", "b"]


@pytest.mark.parametrize(
    "cards, hole_cards, board",
    [
        ("AsKs|QhQd", "[A♠ K♠, Q♥ Q♦]", BLANK_BOARD),
        ("Qc4h|Tc9c/3h7s5c/Kd/2c", "[Q♣ 4♥, T♣ 9♣]", "FLOP: 3♥ 7♠ 5♣, TURN: K♦, RIVER: 2♣"),
        ("Qc4h|Tc9c/3h7s5c/Kd", "[Q♣ 4♥, T♣ 9♣]", "FLOP: 3♥ 7♠ 5♣, TURN: K♦, RIVER: __"),
        # The hole-card groups are joined before they are cut into cards.
        ("AsK|sQd|Jc", "[A♠ K♠, Q♦ J♣]", BLANK_BOARD),
        ("||AsKs||", "[A♠ K♠]", BLANK_BOARD),
        ("a♠k♠|Q♥J♥", "[A♠ K♠, Q♥ J♥]", BLANK_BOARD),
        # A repeated card counts once, so the count turns odd.
        ("AsKs|AsQd", "[]", BLANK_BOARD),
        ("AsKsQd", "[]", BLANK_BOARD),
        ("", "[]", BLANK_BOARD),
        ("Xx|Yy", "[]", BLANK_BOARD),
        ("As Ks", "[]", BLANK_BOARD),
        # A "/" with a shape the field does not have: no hole cards and no board.
        ("AsKs/", "[]", BLANK_BOARD),
        ("/3h7s5c", "[]", BLANK_BOARD),
        ("As Ks/3h7s5c", "[]", BLANK_BOARD),
        ("As-Ks/3h7s5c", "[]", BLANK_BOARD),
        ("A♠K♠/3h7s5c", "[]", BLANK_BOARD),
        ("AsKs/3h7s5c\n", "[]", BLANK_BOARD),
        ("AsKs/\n", "[]", BLANK_BOARD),
        # The board text may hold anything but a line feed; a bad board blanks all of it.
        ("AsKs/3h7s5c/Kd/2c/9h", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h7s", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h7s5c2d", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h3h5c", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h7s5c/Kx", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h7s5c/Kd/", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3h7s5c//2c", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs//", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/ ", "[A♠ K♠]", BLANK_BOARD),
        ("AsKs/3♥7♠5♣/k♦", "[A♠ K♠]", "FLOP: 3♥ 7♠ 5♣, TURN: K♦, RIVER: __"),
        ("AsKs/3h7s5c\r", "[A♠ K♠]", "FLOP: 3♥ 7♠ 5♣, TURN: __, RIVER: __"),
        ("AsKs/3h7s5c/Kdxyz/ 2c ", "[A♠ K♠]", "FLOP: 3♥ 7♠ 5♣, TURN: K♦, RIVER: 2♣"),
        # The board is not checked against the hole cards or itself beyond the flop.
        ("AsKs/AsKsQs/Qs/Qs", "[A♠ K♠]", "FLOP: A♠ K♠ Q♠, TURN: Q♠, RIVER: Q♠"),
        ("|/3h7s5c", "[]", "FLOP: 3♥ 7♠ 5♣, TURN: __, RIVER: __"),
    ],
)
def test_card_field(cards, hole_cards, board):
    assert cards_of(Pluribus.parse(line(cards=cards))) == (hole_cards, board)


@pytest.mark.parametrize(
    "rounds, round_strings, actions",
    [
        ("r200ffcfc", ["r200ffcfc"], ["Raise(200)", "Fold", "Fold", "Call", "Fold", "Call"]),
        ("cr850cf", ["cr850cf"], ["Call", "Raise(850)", "Call", "Fold"]),
        ("", [""], []),
        ("cc/", ["cc", ""], ["Call", "Call"]),
        ("//f", ["", "", "f"], ["Fold"]),
        ("r", ["r"], []),
        ("xyz", ["xyz"], []),
        ("R100", ["R100"], []),
        ("rr5", ["rr5"], ["Raise(5)"]),
        ("r5r", ["r5r"], ["Raise(5)"]),
        ("r007c", ["r007c"], ["Raise(7)", "Call"]),
        ("r 5c", ["r 5c"], ["Call"]),
        ("r99999999999999999999c", ["r99999999999999999999c"], ["Call"]),
        ("r18446744073709551615", ["r18446744073709551615"], ["Raise(18446744073709551615)"]),
        ("r18446744073709551616f", ["r18446744073709551616f"], ["Fold"]),
        ("cFfC\u00e9c", ["cFfC\u00e9c"], ["Call", "Fold", "Call"]),
        ("r1\u0662c", ["r1\u0662c"], ["Raise(1)", "Call"]),
    ],
)
def test_rounds(rounds, round_strings, actions):
    hand = Pluribus.parse(line(rounds=rounds))
    assert hand.rounds() == round_strings
    assert events(hand) == actions
    per_round = [event for i in range(len(round_strings)) for event in hand.actions_for_round(i)]
    assert per_round == hand.actions()


@pytest.mark.parametrize(
    "winnings, values",
    [
        ("-50|-200|250", [-50, -200, 250]),
        ("150.5|-7|abc|", [150, -7, 0, 0]),
        ("12.75|-3.5|+5|-0|+.5|-.5|.|1.2.3|5.", [12, -3, 5, 0, 0, 0, 0, 1, 5]),
        ("", [0]),
        (" 7|7 |1e3|0x10|1_0|--1|+-1|\u0661", [0, 0, 0, 0, 0, 0, 0, 0]),
        ("9223372036854775807|-9223372036854775808", [2**63 - 1, -(2**63)]),
        ("9223372036854775808|-9223372036854775809|9223372036854775808.5", [0, 0, 0]),
    ],
)
def test_winnings(winnings, values):
    assert Pluribus.parse(line(winnings=winnings)).winnings == values


@pytest.mark.parametrize(
    "players, names",
    [("a||b", ["a", "", "b"]), ("", [""]), (" x |y ", [" x ", "y "]), ("a|", ["a", ""])],
)
def test_players(players, names):
    assert Pluribus.parse(line(players=players)).players == names


# Names and their debug texts inside the record's display text.
@pytest.mark.parametrize(
    "name, shown",
    [
        ("plain", '"plain"'),
        ('say "hi"', '"say \\"hi\\""'),
        ("back\\slash", '"back\\\\slash"'),
        ("\t\r\n\x00", '"\\t\\r\\n\\0"'),
        ("'", "\"'\""),
        ("\x01\x1b\x7f", '"\\u{1}\\u{1b}\\u{7f}"'),
        ("\x85\xa0\u2028\u3000", '"\\u{85}\\u{a0}\\u{2028}\\u{3000}"'),
        ("e\u0301", '"e\\u{301}"'),  # combining acute accent
        ("\u0903\u20dd", '"\\u{903}\\u{20dd}"'),  # spacing and enclosing marks
        ("\u200b\ufeff\U000e0001", '"\\u{200b}\\u{feff}\\u{e0001}"'),  # format characters
        ("\ue000\U0010ffff\u0378", '"\\u{e000}\\u{10ffff}\\u{378}"'),  # private use, unassigned
        ("é♠ ü", '"é♠ ü"'),
        ("\U0001f600", '"\U0001f600"'),
    ],
)
def test_names_in_the_display_text(name, shown):
    hand = Pluribus.parse(line(players=name))
    assert str(hand).endswith(" PLAYERS: [" + shown + "]")


def test_round_strings_are_escaped_like_names():
    hand = Pluribus.parse(line(rounds='c"\u0301/\\'))
    assert str(hand).startswith('#1 rounds: ["c\\"\\u{301}", "\\\\"] HANDS: ')


def expected_escape(ch):
    category = unicodedata.category(ch)
    if category[0] == "M" or (category[0] in "CZ" and ch != " "):
        return "\\u{%x}" % ord(ch)
    return ch


def test_every_code_point_is_escaped_by_its_unicode_class():
    special = {'"': '\\"', "\\": "\\\\", "\t": "\\t", "\r": "\\r", "\n": "\\n", "\0": "\\0"}
    code_points = [chr(c) for c in range(sys.maxunicode + 1) if not 0xD800 <= c <= 0xDFFF and chr(c) not in ":|"]
    for start in range(0, len(code_points), 8192):
        chunk = code_points[start : start + 8192]
        hand = Pluribus.parse(line(players="|".join(chunk)))
        shown = ", ".join('"' + special.get(ch, expected_escape(ch)) + '"' for ch in chunk)
        assert str(hand).endswith(" PLAYERS: [" + shown + "]"), hex(ord(chunk[0]))


def test_repr_inserts_the_line_as_it_is():
    text = line(players="it's|a\tb")
    assert repr(Pluribus.parse(text)) == "Pluribus.parse('" + text + "')"


def test_a_rejected_index_rejects_an_otherwise_readable_line():
    with pytest.raises(ValueError):
        Pluribus.parse("STATE:-1:r200ffcfc/cr850cf:Qc4h|Tc9c|8sAs/3h7s5c:-50|-200|250:p1|p2|p3")


def test_getters_hand_out_copies():
    hand = Pluribus.parse(line())
    hand.players.append("x")
    hand.winnings.append(1)
    hand.rounds().append("x")
    hand.actions().clear()
    assert (hand.players, hand.winnings, hand.rounds(), len(hand.actions())) == (["a", "b"], [-5, 5], ["cc"], 2)
    assert isinstance(hand.hole_cards, HoleCards) and hand.hole_cards is not hand.hole_cards
    assert isinstance(hand.board, Board) and hand.board is not hand.board


def test_unreadable_cards_give_empty_hole_cards_and_a_blank_board():
    hand = Pluribus.parse(line(cards="As Ks/3h7s5c"))
    assert len(hand.hole_cards) == 0 and hand.hole_cards.is_empty()
    assert str(hand.board) == BLANK_BOARD


def test_actions_for_round():
    hand = Pluribus.parse(line(rounds="r200fc"))
    assert hand.actions_for_round(0) == hand.actions()
    assert hand.actions_for_round(1) == []
    assert hand.actions_for_round(2**64 - 1) == []
    with pytest.raises(OverflowError):
        hand.actions_for_round(-1)
    with pytest.raises(OverflowError):
        hand.actions_for_round(2**64)
    with pytest.raises(TypeError, match="^argument 'round_index': "):
        hand.actions_for_round("0")


def test_argument_errors_name_the_parameter():
    with pytest.raises(TypeError, match="^argument 's': 'int' object is not an instance of 'str'$"):
        Pluribus.parse(5)
    with pytest.raises(TypeError, match="^argument 'filename': 'None' is not an instance of 'str'$"):
        Pluribus.read_log(None)


@pytest.mark.parametrize("cls", [Pluribus, PluribusEvent])
def test_no_constructor(cls):
    with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()


@pytest.mark.parametrize(
    "member, signature",
    [
        (Pluribus.parse, "(s)"),
        (Pluribus.read_log, "(filename)"),
        (Pluribus.rounds, "($self)"),
        (Pluribus.actions, "($self)"),
        (Pluribus.actions_for_round, "($self, round_index)"),
        (Pluribus.display_results, "($self)"),
        (PluribusEvent.is_fold, "($self)"),
        (PluribusEvent.is_call, "($self)"),
        (PluribusEvent.is_raise, "($self)"),
        (PluribusEvent.raise_amount, "($self)"),
    ],
)
def test_text_signatures(member, signature):
    assert member.__text_signature__ == signature


def test_records_compare_and_hash_by_identity():
    a, b = Pluribus.parse(line()), Pluribus.parse(line())
    assert a != b and a == a
    assert len({a, b}) == 2


def first_event(rounds):
    return Pluribus.parse(line(rounds=rounds)).actions()[0]


@pytest.mark.parametrize(
    "rounds, text, fold, call, amount",
    [("f", "Fold", True, False, None), ("c", "Call", False, True, None), ("r200", "Raise(200)", False, False, 200)],
)
def test_event_kinds(rounds, text, fold, call, amount):
    event = first_event(rounds)
    assert (str(event), repr(event)) == (text, f"PluribusEvent('{text}')")
    assert (event.is_fold(), event.is_call(), event.is_raise(), event.raise_amount()) == (
        fold, call, amount is not None, amount)


@pytest.mark.parametrize(
    "a, b, equal",
    [("r200", "r200", True), ("r200", "r300", False), ("f", "f", True), ("c", "c", True), ("f", "c", False),
     ("r0", "c", False), ("r0", "f", False)],
)
def test_event_equality(a, b, equal):
    assert (first_event(a) == first_event(b)) is equal
    assert (first_event(a) != first_event(b)) is not equal


def test_events_are_unordered_and_unhashable():
    fold = first_event("f")
    assert fold != "Fold" and not fold == "Fold"
    with pytest.raises(TypeError):
        hash(fold)
    with pytest.raises(TypeError):
        fold < first_event("f")


def test_display_results_lines():
    text = Pluribus.parse(line(winnings="-50|0|150", players="a|b|c")).display_results()
    lost, even, won = text.split("\n")[:3]
    assert text.count("\n") == 3 and text.endswith("\n")
    assert lost[0] in LOSER_FACES and lost[1:] == "Seat 0 a -50"
    assert even == "  Seat 1 b wins 0"
    assert won[0] in WINNER_FACES and won[1:] == "Seat 2 c wins 150!"


@pytest.mark.parametrize(
    "winnings, players, lines",
    [
        ("0|0|0", "a|b", ["  Seat 0 a wins 0", "  Seat 1 b wins 0"]),
        ("0", "a|b|c", ["  Seat 0 a wins 0"]),
        ("0|0", "", ["  Seat 0  wins 0"]),
        ("abc|0", "x y|\"q\"", ["  Seat 0 x y wins 0", '  Seat 1 "q" wins 0']),
    ],
)
def test_display_results_pairs_entries_with_names(winnings, players, lines):
    text = Pluribus.parse(line(winnings=winnings, players=players)).display_results()
    assert text == "".join(entry + "\n" for entry in lines)


def test_display_results_of_many_seats_and_extreme_amounts():
    hand = Pluribus.parse(line(winnings="|".join(["-9223372036854775808", "9223372036854775807"] * 6),
                               players="|".join("p%d" % i for i in range(12))))
    lines = hand.display_results().splitlines()
    assert [entry[1:] for entry in lines[:2]] == [
        "Seat 0 p0 -9223372036854775808",
        "Seat 1 p1 wins 9223372036854775807!",
    ]
    assert lines[11][1:] == "Seat 11 p11 wins 9223372036854775807!"


@pytest.mark.parametrize("amount, faces", [("5", WINNER_FACES), ("-5", LOSER_FACES)])
def test_display_results_draws_every_face_of_its_table(amount, faces):
    hand = Pluribus.parse(line(winnings="|".join([amount] * 50), players="|".join(["p"] * 50)))
    drawn = {entry[0] for _ in range(60) for entry in hand.display_results().splitlines()}
    assert drawn == set(faces)


def test_display_results_writes_no_control_sequences():
    text = Pluribus.parse(line(winnings="-1|0|1", players="a|b|c")).display_results()
    assert not re.search(r"[\x00-\x09\x0b-\x1f\x7f]", text)
