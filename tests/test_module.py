"""The module frame: registration order, module functions, class conventions."""

import inspect

import pytest

import _quorbind
import quorbind
import quorvane
from quorbind import Card, Rank, Suit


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
