import pytest

from quorbind import Board, Cards, HoleCards, Two


def test_hole_cards_parse_and_display():
    hands = HoleCards.parse("As Ks Ah Kh")
    assert len(hands) == 2 and str(hands) == "[A♠ K♠, A♥ K♥]"
    assert [str(t) for t in hands.to_list()] == ["A♠ K♠", "A♥ K♥"]
    assert repr(hands) == "HoleCards.parse('[A♠ K♠, A♥ K♥]')"
    assert str(HoleCards.parse("Ks As")) == "[A♠ K♠]"
    assert hands.get(1) == Two.parse("Ah Kh") and hands.get(2) is None
    assert not hands.is_empty()


@pytest.mark.parametrize(
    "text, message",
    [("As Ks Ah", "Invalid Card Count Error"), ("As Ks As Kh", "Invalid Card Count Error"),
     ("", "Invalid Card Index Error"), ("As Ks Zz Kh", "Invalid Card Index Error")],
)
def test_hole_cards_errors(text, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        HoleCards.parse(text)


def test_hole_cards_get_and_push():
    hands = HoleCards.parse("As Ks")
    with pytest.raises(OverflowError):
        hands.get(-1)
    with pytest.raises(TypeError):
        hands.get("0")
    hands.push(Two.parse("As Ks"))
    assert len(hands) == 2 and str(hands) == "[A♠ K♠, A♠ K♠]"
    with pytest.raises(TypeError, match="^argument 'two': "):
        hands.push(Cards.parse("As Ks"))
    with pytest.raises(TypeError, match="^cannot create 'builtins.HoleCards' instances$"):
        HoleCards()


def test_hole_cards_compare_by_identity():
    a, b = HoleCards.parse("As Ks"), HoleCards.parse("As Ks")
    assert a != b and a == a
    assert len({a, b}) == 2


@pytest.mark.parametrize(
    "text, shown",
    [("As Ks Qh Jd Tc", "FLOP: A♠ K♠ Q♥, TURN: J♦, RIVER: T♣"),
     ("As Ks Qh", "FLOP: A♠ K♠ Q♥, TURN: __, RIVER: __"),
     ("As Ks Qh As", "FLOP: A♠ K♠ Q♥, TURN: __, RIVER: __"),
     ("As Ks Qh Jd", "FLOP: A♠ K♠ Q♥, TURN: J♦, RIVER: __")],
)
def test_board_parse_and_display(text, shown):
    board = Board.parse(text)
    assert str(board) == shown
    assert repr(board) == f"Board.parse('{shown}')"


@pytest.mark.parametrize(
    "text, message",
    [("As Ks", "Not Enough Cards Error"), ("As Ks Qh Jd Tc 9c", "Too Many Cards Error"),
     ("", "Invalid Card Index Error")],
)
def test_board_errors(text, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        Board.parse(text)


def test_turn_cards():
    assert str(Board.parse("As Ks Qh").turn_cards()) == "A♠ K♠ Q♥"
    assert str(Board.parse("As Ks Qh Jd Tc").turn_cards()) == "A♠ K♠ Q♥ J♦"
    with pytest.raises(TypeError, match="^cannot create 'builtins.Board' instances$"):
        Board()
