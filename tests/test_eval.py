"""Eval: the best five of seven (or six) cards, its texts and its identity semantics."""

import pytest

from quorbind import Board, Eval, Game, HandRankClass, HoleCards, RiverEval


def best_of(hole, board):
    """The best-hand Eval of seat 0 holding `hole` on the complete `board`."""
    return RiverEval.from_game(Game(HoleCards.parse(hole), Board.parse(board))).rank_for_player(0)


@pytest.mark.parametrize(
    "hole, board, shown",
    [
        # The ace plays high; the low cards do not.
        ("As Ks", "Qs Js Ts 2d 3c", "A♠ K♠ Q♠ J♠ T♠ - 1: RoyalFlush"),
        # The wheel beats the pair of kings and shows its ace last.
        ("Ah 2c", "3d 4s 5h Kc Kd", "5♥ 4♠ 3♦ 2♣ A♥ - 1609: FiveHighStraight"),
        # Two equal best hands: the first in subset order stays (the queen of spades).
        ("As Ah", "Ks Kh Qs Qh 2c", "A♠ A♥ K♠ K♥ Q♠ - 2468: AcesAndKings"),
        # A third pair does not play; the nine is the kicker.
        ("Kd Kh", "7s 7c 2h 2d 9s", "K♥ K♦ 7♠ 7♣ 9♠ - 2659: KingsAndSevens"),
        # Quads show before a higher kicker; a full house trips first.
        ("2s 2h", "2d 2c As 7d 8c", "2♠ 2♥ 2♦ 2♣ A♠ - 155: FourDeuces"),
        ("Kd 3h", "Ks 3c Kc 9d 8h", "K♠ K♦ K♣ 3♥ 3♣ - 189: KingsOverTreys"),
        ("Qd 7h", "3s Qs Ac 9d 2c", "Q♠ Q♦ A♣ 9♦ 7♥ - 3794: PairOfQueens"),
    ],
)
def test_best_five_and_text(hole, board, shown):
    evaluation = best_of(hole, board)
    assert str(evaluation) == shown
    value, name = shown.split(" - ")[1].split(": ")
    assert evaluation.rank_value() == int(value)
    assert str(evaluation.hand_class()) == name
    assert repr(evaluation) == f"Eval(rank_value={value}, class={name})"


def test_royal_flush_evaluation():
    evaluation = best_of("As Ks", "Qs Js Ts 2d 3c")
    assert evaluation.hand_class() == HandRankClass.ROYAL_FLUSH
    assert evaluation.hand_rank.value == evaluation.rank_value() == 1


def test_invalid_evaluation():
    # Hole cards repeating the board leave fewer than five distinct cards at the turn.
    evaluation = Game(HoleCards.parse("As Ah"), Board.parse("As Ah Kd Kc")).turn_eval_for_player(0)
    assert evaluation.rank_value() == 0
    assert str(evaluation.hand_class()) == "None"
    assert repr(evaluation) == "Eval(rank_value=0, class=None)"
    assert str(evaluation) == "A♠ A♥ K♦ K♣ - 0: None"
    assert repr(evaluation.hand_rank) == "HandRank(value=0, class=None)"


def test_identity_semantics():
    first = best_of("As Ks", "Qs Js Ts 2d 3c")
    second = best_of("As Ks", "Qs Js Ts 2d 3c")
    assert first == first and first != second
    assert hash(first) == hash(first)
    assert len({first, second}) == 2
    with pytest.raises(TypeError):
        first < second


def test_no_constructor():
    with pytest.raises(TypeError, match="cannot create 'builtins.Eval' instances"):
        Eval()


def test_member_docs():
    assert Eval.hand_rank.__doc__ == "The hand rank of this evaluation."
    assert Eval.hand_class.__doc__.endswith("The class of this hand (e.g., 'RoyalFlush', 'FullHouse', etc.).")
    assert Eval.rank_value.__doc__.endswith("The numeric rank value (lower = stronger hand).")
    assert Eval.rank_value.__text_signature__ == "($self)"
