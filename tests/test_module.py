"""The module frame: registration order, module functions, class conventions."""

import inspect

import pytest

import _quorbind
import quorbind
import quorvane
from quorbind import Card, Rank, Suit


# The module's registration table, in order of addition.
REGISTRATION_TABLE = """
Rank Suit Card Cards Deck Bard SevenFiveBCM IndexCardMap HoleCards PluribusEvent Pluribus ForcedBets
PlayerState Stack Player Seatbit SeatEquity PotWin Winnings TableAction TableLog Dealer Board HandRankClass
HandRank Eval CaseEvals Outs Game FlopEval TurnEval WinLoseDraw HUPResult ComboPairs Versus Qualifier Combo
Two Twos Combos PotOdds Ev Percentage Ranks RangeEquity DealEval RiverEval BetSize BetSizings SolverConfig
ActionFrequencies SolverResult Solver KuhnCard KuhnAction KuhnHistory KuhnInfoSet KuhnState KuhnStrategy KuhnCfr
unique_5_card_hands distinct_5_card_hands unique_2_card_hands distinct_2_card_hands PlayerAction SessionStep
PokerSession PlayerNoCell SeatNoCell SeatsNoCell TableNoCell
""".split()


def test_registration_table_has_71_entries():
    assert len(REGISTRATION_TABLE) == len(set(REGISTRATION_TABLE)) == 71


def test_all_follows_the_registration_table():
    names = _quorbind.__all__
    assert set(names) <= set(REGISTRATION_TABLE)
    assert names == [n for n in REGISTRATION_TABLE if n in set(names)]


def test_all_lists_registered_names_in_table_order():
    names = _quorbind.__all__
    assert names[:3] == ["Rank", "Suit", "Card"]
    assert len(names) == len(set(names))
    functions = ["unique_5_card_hands", "distinct_5_card_hands", "unique_2_card_hands", "distinct_2_card_hands"]
    assert [n for n in names if n in functions] == functions
    assert "CardsIterator" not in names
    for name in names:
        assert getattr(_quorbind, name) is not None


def test_packages_reexport_everything():
    for package in (quorbind, quorvane):
        for name in _quorbind.__all__:
            assert getattr(package, name) is getattr(_quorbind, name)


@pytest.mark.parametrize(
    "function, value",
    [
        (_quorbind.unique_5_card_hands, 2598960),
        (_quorbind.distinct_5_card_hands, 7462),
        (_quorbind.unique_2_card_hands, 1326),
        (_quorbind.distinct_2_card_hands, 169),
    ],
)
def test_module_functions(function, value):
    assert function() == value
    assert function.__text_signature__ == "()"
    assert function.__doc__.startswith("Number of ")
    with pytest.raises(TypeError):
        function(1)


@pytest.mark.parametrize("cls", [Card, Rank, Suit])
def test_classes_have_no_constructor(cls):
    assert cls.__module__ == "builtins"
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{cls.__name__}' instances$"):
        cls()


def test_text_signatures():
    assert str(inspect.signature(Card.parse)) == "(s)"
    assert str(inspect.signature(Card.from_rank_suit)) == "(rank, suit)"
    assert str(inspect.signature(Card.parse("As").rank)) == "()"
    assert Card.rank.__text_signature__ == "($self)"
    assert Card.rank.__doc__ == "Returns the rank of this card."


def test_class_attributes_are_created_once():
    assert Rank.ACE is Rank.ACE
    assert Suit.SPADES is Suit.SPADES


def test_reimport_builds_a_fresh_module_with_the_same_types():
    import importlib.util
    import sys

    spec = importlib.util.find_spec("_quorbind")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    assert module is not sys.modules["_quorbind"]
    assert module.__all__ == _quorbind.__all__
    assert module.Card is Card
