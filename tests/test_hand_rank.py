"""HandRankClass and HandRank: texts, flags, comparison and hashing, reached through evaluations."""

import pytest

from quorbind import Board, Game, HandRank, HandRankClass, HoleCards, RiverEval


def best_of(hole, board):
    """The best-hand Eval of seat 0 holding `hole` on the complete `board`."""
    return RiverEval.from_game(Game(HoleCards.parse(hole), Board.parse(board))).rank_for_player(0)


def class_of(hole, board):
    return best_of(hole, board).hand_class()


ROYAL = HandRankClass.ROYAL_FLUSH


def test_royal_flush_attribute():
    assert str(ROYAL) == "RoyalFlush"
    assert repr(ROYAL) == "HandRankClass('RoyalFlush')"
    assert hash(ROYAL) == 0
    assert ROYAL.is_straight_flush()
    assert not ROYAL.is_four_of_a_kind()


@pytest.mark.parametrize(
    "hole, board, name, straight_flush, four_of_a_kind",
    [
        ("As Ks", "Qs Js Ts 2d 3c", "RoyalFlush", True, False),
        ("5h 4h", "3h 2h Ah Kc Kd", "FiveHighStraightFlush", True, False),
        ("As Ah", "Ad Ac Ks 2d 3c", "FourAces", False, True),
        ("2s 2h", "2d 2c 3s 7d 8c", "FourDeuces", False, True),
        ("As Ah", "Ad Ks Kh 2c 7d", "AcesOverKings", False, False),
        ("As Kh", "Qd Jc Ts 2d 3c", "AceHighStraight", False, False),
        ("7s 5h", "4d 3c 2s Jd Kc", "KingHigh", False, False),
    ],
)
def test_classes_of_evaluations(hole, board, name, straight_flush, four_of_a_kind):
    hand_class = class_of(hole, board)
    assert str(hand_class) == name
    assert repr(hand_class) == f"HandRankClass('{name}')"
    assert hand_class.is_straight_flush() is straight_flush
    assert hand_class.is_four_of_a_kind() is four_of_a_kind


def test_class_order_and_hash_follow_the_discriminant():
    four_aces = class_of("As Ah", "Ad Ac Ks 2d 3c")
    full_house = class_of("As Ah", "Ad Ks Kh 2c 7d")
    high_card = class_of("7s 5h", "4d 3c 2s Jd Kc")
    assert ROYAL < four_aces < full_house < high_card
    assert high_card > full_house >= full_house and four_aces <= four_aces
    assert (hash(four_aces), hash(full_house), hash(high_card)) == (10, 23, 302)
    again = class_of("Ac Ad", "Ah As Qs 2d 3c")
    assert again == four_aces and hash(again) == hash(four_aces)
    assert len({four_aces, again, ROYAL, class_of("As Ks", "Qs Js Ts 2d 3c")}) == 2


@pytest.mark.parametrize("other", ["RoyalFlush", 0, None])
def test_class_against_other_types(other):
    assert (ROYAL == other) is False
    assert (ROYAL != other) is True
    with pytest.raises(TypeError):
        ROYAL < other


@pytest.mark.parametrize(
    "hole, board, value, name",
    [
        ("As Ks", "Qs Js Ts 2d 3c", 1, "RoyalFlush"),
        ("Ah 2c", "3d 4s 5h Kc Kd", 1609, "FiveHighStraight"),
        ("As Ah", "Ks Kh Qs Qh 2c", 2468, "AcesAndKings"),
        ("Kd Kh", "7s 7c 2h 2d 9s", 2659, "KingsAndSevens"),
        ("7s 5h", "4d 3c 2s 9h Td", 7360, "TenHigh"),
    ],
)
def test_hand_rank_fields_and_texts(hole, board, value, name):
    rank = best_of(hole, board).hand_rank
    assert rank.value == value
    assert str(getattr(rank, "class")) == name
    assert str(rank) == f"{value}: {name}"
    assert repr(rank) == f"HandRank(value={value}, class={name})"


def test_hand_rank_compares_by_content_only():
    evaluation = best_of("As Ks", "Qs Js Ts 2d 3c")
    first, second = evaluation.hand_rank, evaluation.hand_rank
    assert first is not second
    assert first == second and not (first != second)
    assert first == best_of("Ah Kh", "Qh Jh Th 2c 3d").hand_rank
    assert first != best_of("Ah 2c", "3d 4s 5h Kc Kd").hand_rank
    assert (first == "1: RoyalFlush") is False and (first != 1) is True
    with pytest.raises(TypeError):
        hash(first)
    with pytest.raises(TypeError):
        first < second


@pytest.mark.parametrize("cls", [HandRankClass, HandRank])
def test_no_constructor(cls):
    with pytest.raises(TypeError, match=f"cannot create 'builtins.{cls.__name__}' instances"):
        cls()


def test_member_docs():
    assert HandRankClass.is_straight_flush.__doc__.endswith(
        "Returns True if this hand is any kind of straight flush (including royal flush)."
    )
    assert HandRankClass.is_four_of_a_kind.__doc__.endswith("Returns True if this hand is four of a kind.")
    assert HandRank.value.__doc__ == "The numeric rank value. Lower is better (1 = royal flush)."
    assert getattr(HandRank, "class").__doc__ == "The detailed class of this hand (e.g., RoyalFlush, FourAces, etc.)."
