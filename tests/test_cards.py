from collections import Counter

import pytest

from quorbind import Card, Cards, Deck, Suit

DECK_TEXT = (
    "A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7♠ 6♠ 5♠ 4♠ 3♠ 2♠ "
    "A♥ K♥ Q♥ J♥ T♥ 9♥ 8♥ 7♥ 6♥ 5♥ 4♥ 3♥ 2♥ "
    "A♦ K♦ Q♦ J♦ T♦ 9♦ 8♦ 7♦ 6♦ 5♦ 4♦ 3♦ 2♦ "
    "A♣ K♣ Q♣ J♣ T♣ 9♣ 8♣ 7♣ 6♣ 5♣ 4♣ 3♣ 2♣"
)


def text(cards):
    return str(cards)


@pytest.mark.parametrize(
    "source, expected",
    [
        ("As Ks Qh", "A♠ K♠ Q♥"),
        ("As,Ks-Qh", "A♠ K♠ Q♥"),
        ("  As\tKs\nQh  ", "A♠ K♠ Q♥"),
        ("As\u3000Ks\u2029Qh\u0085", "A♠ K♠ Q♥"),
        ("As Ks As", "A♠ K♠"),
        ("AsKs", "A♠"),
        ("A♠ K♥", "A♠ K♥"),
        ("0c tD", "T♣ T♦"),
    ],
)
def test_parse(source, expected):
    assert str(Cards.parse(source)) == expected


@pytest.mark.parametrize("source", ["A-s", "__", "", "   ", " ,- ,", "As Xx Kd", "As K", "1s", "A♠ K♥ x"])
def test_parse_rejects(source):
    with pytest.raises(ValueError, match="^Invalid Card Index Error$"):
        Cards.parse(source)


def test_display_round_trips_and_reprs():
    cards = Cards.parse("As Kh")
    assert repr(cards) == "Cards.parse('A♠ K♥')"
    assert Cards.parse(str(cards)).to_list() == cards.to_list()
    assert eval(repr(cards)) == cards
    empty = Cards.parse("As").minus(Cards.parse("As"))
    assert str(empty) == "" and repr(empty) == "Cards.parse('')"
    assert len(empty) == 0 and not empty and empty.is_empty()
    with pytest.raises(ValueError):
        eval(repr(empty))


def test_equality_ignores_order_and_other_types():
    a, b = Cards.parse("As Ks"), Cards.parse("Ks As")
    assert a == b and not (a != b)
    assert str(a) != str(b)
    assert a != Cards.parse("As Kd")
    assert (a == a.to_list()) is False and (a != a.to_list()) is True
    for op in ("<", "<=", ">", ">="):
        with pytest.raises(TypeError):
            eval(f"a {op} b")
    with pytest.raises(TypeError):
        hash(a)


def test_deck_order():
    deck = Cards.deck()
    assert str(deck) == DECK_TEXT and len(deck) == 52
    assert Deck.poker_cards().to_list() == deck.to_list()
    assert Deck.poker_cards_shuffled() == deck
    assert Deck.len() == 52
    assert str(Deck.get(0)) == "A♠" and str(Deck.get(51)) == "2♣" and Deck.get(52) is None
    with pytest.raises(OverflowError):
        Deck.get(-1)
    assert [Deck.get(i) for i in range(52)] == deck.to_list()


def test_sort_is_deck_order_and_leaves_receiver():
    cards = Cards.parse("2c As Kh 3s")
    assert str(cards.sort()) == "A♠ 3♠ K♥ 2♣"
    assert str(cards) == "2♣ A♠ K♥ 3♠"
    shuffled = Cards.deck().shuffle()
    assert str(shuffled.sort()) == DECK_TEXT


def test_shuffle_keeps_cards():
    deck = Cards.deck()
    copy = deck.shuffle()
    assert copy == deck and str(deck) == DECK_TEXT
    deck.shuffle_in_place()
    assert deck == Cards.deck() and len(deck) == 52
    orders = {str(Cards.deck().shuffle()) for _ in range(5)}
    assert len(orders) > 1
    one = Cards.parse("7d")
    one.shuffle_in_place()
    assert str(one) == "7♦"


def chi_square(counts, cells):
    expected = sum(counts.values()) / cells
    missing = cells - len(counts)
    return sum((c - expected) ** 2 / expected for c in counts.values()) + missing * expected


# Chi-square critical values at p = 1e-6 for 5, 23 and 51 degrees of freedom: a uniform shuffle
# fails each check about once in a million runs. A shuffle that draws from a wrong range,
# reuses a random word, or ties consecutive draws together fails them every time.
@pytest.mark.parametrize(
    "source, cells, critical",
    [("As Ks Qs", 6, 35.89), ("As Ks Qs Js", 24, 70.55)],
)
def test_shuffle_gives_every_order_equally_often(source, cells, critical):
    cards = Cards.parse(source)
    counts = Counter(str(cards.shuffle()) for _ in range(cells * 2000))
    assert len(counts) == cells
    assert chi_square(counts, cells) < critical


@pytest.mark.parametrize("card", ["A♠", "2♣"])
def test_shuffle_puts_a_card_at_every_position_equally_often(card):
    deck = Cards.deck()
    counts = Counter(str(deck.shuffle()).split(" ").index(card) for _ in range(52 * 400))
    assert chi_square(counts, 52) < 114.08


@pytest.mark.parametrize(
    "n, drawn, left",
    [(2, "A♠ K♠", "Q♠"), (0, "", "A♠ K♠ Q♠"), (3, "A♠ K♠ Q♠", "")],
)
def test_draw(n, drawn, left):
    cards = Cards.parse("As Ks Qs")
    assert str(cards.draw(n)) == drawn
    assert str(cards) == left


def test_draw_errors_leave_set_unchanged():
    cards = Cards.parse("As Ks Qs")
    with pytest.raises(ValueError, match="^Not Enough Cards Error$"):
        cards.draw(4)
    assert str(cards) == "A♠ K♠ Q♠"
    with pytest.raises(OverflowError):
        cards.draw(-1)
    with pytest.raises(TypeError, match="argument 'n'"):
        cards.draw("1")
    assert str(cards) == "A♠ K♠ Q♠"
    empty = cards.draw_all()
    assert str(empty) == "A♠ K♠ Q♠" and str(cards) == "" and cards.draw_all().is_empty()
    with pytest.raises(ValueError, match="^Not Enough Cards Error$"):
        cards.draw_one()
    pair = Cards.parse("Ks As")
    assert pair.draw_one() == Card.parse("Ks") and str(pair) == "A♠"


def test_insert_remove_append_minus():
    cards = Cards.parse("As Ks Qs 2c")
    assert cards.insert(Card.parse("Ks")) is False and str(cards) == "A♠ K♠ Q♠ 2♣"
    assert cards.insert(Card.from_rank_suit(Card.parse("As").rank(), Suit.BLANK)) is False
    assert cards.remove(Card.parse("Ks")) is True and str(cards) == "A♠ Q♠ 2♣"
    assert cards.remove(Card.parse("Ks")) is False
    assert cards.insert(Card.parse("Ks")) is True and str(cards) == "A♠ Q♠ 2♣ K♠"
    cards = Cards.parse("As Ks")
    cards.append(Cards.parse("Ks Qs"))
    assert str(cards) == "A♠ K♠ Q♠"
    assert str(Cards.parse("As Ks Qs").minus(Cards.parse("Ks 2c"))) == "A♠ Q♠"
    assert Cards.parse("As Ks").minus(Cards.parse("As Ks")).is_empty()
    assert cards.contains(Card.parse("Qs")) and not cards.contains(Card.parse("Qh"))


def test_append_to_itself_is_refused_and_changes_nothing():
    cards = Cards.parse("As Ks")
    with pytest.raises(RuntimeError, match="^Already mutably borrowed$"):
        cards.append(cards)
    assert str(cards) == "A♠ K♠"
    cards.append(Cards.parse("Qs"))
    assert str(cards) == "A♠ K♠ Q♠"
    # Reading methods only share the receiver, so the same set may be both operands.
    assert cards.minus(cards).is_empty()
    assert cards.remaining_after(cards) == cards.remaining()


def test_get_index():
    cards = Cards.parse("As Kh")
    assert str(cards.get_index(1)) == "K♥"
    assert cards.get_index(2) is None and cards.get_index(2**64 - 1) is None
    with pytest.raises(OverflowError):
        cards.get_index(-1)
    with pytest.raises(OverflowError):
        cards.get_index(2**64)


def test_deck_arithmetic():
    assert str(Cards.parse("As").minus(Cards.parse("As")).deck_minus()) == DECK_TEXT
    assert Cards.deck().deck_minus().is_empty()
    rest = Cards.parse("Ac As").deck_minus()
    assert len(rest) == 50 and str(rest) == DECK_TEXT.replace("A♠ ", "").replace("A♣ ", "")
    assert rest.to_list() == Cards.parse("Ac As").remaining().to_list()
    primed = Cards.parse("2c Ah").deck_primed()
    assert len(primed) == 52 and primed == Cards.deck()
    assert str(primed) == "2♣ A♥ " + DECK_TEXT.replace("A♥ ", "").replace(" 2♣", "")
    after = Cards.parse("As").remaining_after(Cards.parse("Ks"))
    assert len(after) == 50 and str(after.get_index(0)) == "Q♠" and str(after.get_index(49)) == "2♣"


def test_filter_by_suit():
    cards = Cards.parse("As Kh 2h 3c")
    assert str(cards.filter_by_suit(Suit.HEARTS)) == "K♥ 2♥"
    assert cards.filter_by_suit(Suit.BLANK).is_empty()


def test_is_dealt_and_are_unique_always_true():
    empty = Cards.parse("As").minus(Cards.parse("As"))
    for cards in (empty, Cards.deck()):
        assert cards.is_dealt() is True and cards.are_unique() is True


@pytest.mark.parametrize(
    "k, expected",
    [(2, ["A♠ K♠", "A♠ Q♠", "K♠ Q♠"]), (0, [""]), (3, ["A♠ K♠ Q♠"]), (4, []), (2**64 - 1, [])],
)
def test_combinations(k, expected):
    assert [str(c) for c in Cards.parse("As Ks Qs").combinations(k)] == expected


def test_combinations_order_and_count():
    combos = Cards.parse("As Ks Qs Js").combinations(2)
    assert [str(c) for c in combos] == ["A♠ K♠", "A♠ Q♠", "A♠ J♠", "K♠ Q♠", "K♠ J♠", "Q♠ J♠"]
    assert len(Cards.deck().combinations(3)) == 22100


@pytest.mark.parametrize("k", [13, 26, 30])
def test_combinations_too_many_raise_memory_error(k):
    with pytest.raises(MemoryError):
        Cards.deck().combinations(k)


def test_iteration_is_a_snapshot():
    cards = Cards.parse("As Ks Qs Js")
    seen = []
    for card in cards:
        seen.append(str(card))
        cards.draw_one()
    assert seen == ["A♠", "K♠", "Q♠", "J♠"] and cards.is_empty()
    cards = Cards.parse("As Ks Qs")
    assert list(cards) == cards.to_list()
    it = iter(cards)
    assert iter(it) is it
    cards.insert(Card.parse("2c"))
    cards.sort()
    assert [str(c) for c in it] == ["A♠", "K♠", "Q♠"]
    with pytest.raises(StopIteration):
        next(it)
    with pytest.raises(StopIteration):
        next(it)
    assert Card.parse("Ks") in cards and Card.parse("Kd") not in cards


def test_no_constructors_and_argument_types():
    for cls in (Cards, Deck):
        with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
            cls()
    cards_iterator = type(iter(Cards.deck()))
    assert cards_iterator.__name__ == "CardsIterator"
    with pytest.raises(TypeError):
        cards_iterator()
    with pytest.raises(TypeError, match="^argument 'card': "):
        Cards.deck().contains("As")
    with pytest.raises(TypeError, match="^argument 'other': "):
        Cards.deck().minus([Card.parse("As")])
    with pytest.raises(TypeError, match="^argument 's': 'int' object is not an instance of 'str'$"):
        Cards.parse(5)
    assert str(Cards.parse(s="As")) == "A♠"


def test_docstrings():
    assert Cards.__doc__.startswith("An ordered, unique collection of playing cards.")
    assert "quorvane" in Cards.__doc__
    assert Deck.__doc__.startswith("A standard 52-card deck.")
    assert "All methods are static — `Deck` is a namespace for deck-level operations." in Deck.__doc__
    assert Cards.parse.__doc__ == "Parse a Cards collection from a space-separated string of card abbreviations."
    assert Cards.parse.__text_signature__ == "(s)"
    assert Cards.deck_primed.__doc__.endswith(
        'Return a "primed" deck: this collection\'s cards first, then the rest of the deck.'
    )
    assert Cards.draw.__text_signature__ == "($self, n)"
    assert Deck.get.__text_signature__ == "(index)"
    assert Deck.get.__doc__ == (
        "Returns the card at the given index (0–51) in deck order, or\n`None` when the index is out of range."
    )
