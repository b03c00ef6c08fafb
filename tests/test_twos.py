"""Twos and ComboPairs: the combo-to-hands and hand-to-combo rules, filters, sorted texts."""

import itertools

import pytest

from quorbind import Card, Cards, Combo, ComboPairs, Combos, Rank, Two, Twos

ACES = "A\u2660 A\u2665, A\u2660 A\u2666, A\u2660 A\u2663, A\u2665 A\u2666, A\u2665 A\u2663, A\u2666 A\u2663"
SPELLING_RANKS = "AKQJT98765432"


def hands(text):
    return Combos.parse(text).explode()


@pytest.mark.parametrize(
    "combo, count",
    [
        ("QQ", 6),
        ("AKs", 4),
        ("AKo", 12),
        ("AK", 16),
        ("QQ+", 18),
        ("22+", 78),
        ("T9s+", 20),
        ("QJ+", 48),
        ("43s+", 44),
        ("32+", 192),
        ("A2+", 192),
        ("ax", 192),
        ("KTo+", 36),
        ("86s+", 8),
        ("72", 16),
        ("Q5s+", 28),
    ],
)
def test_combo_to_hands_counts(combo, count):
    assert len(hands(combo)) == count


def every_hand():
    deck = [Card.parse(r + s) for r in SPELLING_RANKS for s in "shdc"]
    return [Two.parse(f"{a} {b}") for a, b in itertools.combinations(deck, 2)]


def test_every_plain_combo_gives_exactly_the_hands_of_its_pattern():
    all_hands = every_hand()
    for i, x in enumerate(SPELLING_RANKS):
        texts = [x + x] + [x + y + q for y in SPELLING_RANKS[i + 1 :] for q in ("", "s", "o")]
        for text in texts:
            combo = Combo.parse(text)
            expected = [
                h for h in all_hands
                if (str(h.first())[0], str(h.second())[0]) == (text[0], text[1])
                and (text[2:] == "" or h.is_suited() == (text[2:] == "s"))
            ]
            got = hands(text)
            assert len(got) == combo.total_pairs() == len(expected), text
            assert all(got.contains(h) for h in expected), text


def test_a_plus_combo_is_the_union_of_its_ladder():
    assert str(hands("QQ+")) == str(hands("QQ, KK, AA"))
    assert str(hands("t9s+")) == str(hands("T9s, JTs, QJs, KQs, AKs"))
    assert str(hands("K9+")) == str(hands("K9, KT, KJ, KQ"))
    assert str(hands("ax")) == str(hands("AK-A2"))
    assert str(hands("43s+")) == str(hands("AKs-43s"))


def test_hands_print_and_list_highest_first():
    aces = hands("AA")
    assert str(aces) == ACES
    assert [str(h) for h in aces.to_list()] == ACES.split(", ")
    assert str(hands("AKs")) == "A\u2660 K\u2660, A\u2665 K\u2665, A\u2666 K\u2666, A\u2663 K\u2663"
    assert repr(hands("AKs")) == "Twos(len=4)"
    queens = "Q\u2660 Q\u2665, Q\u2660 Q\u2666, Q\u2660 Q\u2663, Q\u2665 Q\u2666, Q\u2665 Q\u2663, Q\u2666 Q\u2663"
    assert str(hands("QQ")) == queens


def test_full_range_lists_all_1326_hands_in_order():
    everything = hands("22+, ax, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32")
    listed = everything.to_list()
    assert len(everything) == len(listed) == 1326
    words = [(h.first().as_u32(), h.second().as_u32()) for h in listed]
    assert words == sorted(words, reverse=True)
    assert len(set(words)) == 1326


def test_text_does_not_depend_on_the_order_of_the_range():
    assert str(hands("AK, QQ+, 76s")) == str(hands("76s, QQ+, AK"))


@pytest.mark.parametrize(
    "method, args, count",
    [
        ("filter_is_not_suited", (), 30),
        ("filter_is_suited", (), 4),
        ("filter_is_paired", (), 18),
        ("filter_is_not_paired", (), 16),
        ("filter_on_card", (Card.parse("As"),), 7),
        ("filter_on_rank", (Rank.KING,), 22),
        ("filter_on_rank", (Rank.DEUCE,), 0),
    ],
)
def test_filters(method, args, count):
    source = hands("QQ+, AK")
    kept = getattr(source, method)(*args)
    assert isinstance(kept, Twos) and len(kept) == count
    assert len(source) == 34
    assert all(source.contains(h) for h in kept.to_list())


def test_filters_split_the_set():
    source = hands("22+, ax, KTs+")
    for keep, drop in (("filter_is_paired", "filter_is_not_paired"), ("filter_is_suited", "filter_is_not_suited")):
        kept, dropped = getattr(source, keep)(), getattr(source, drop)()
        assert len(kept) + len(dropped) == len(source)
        assert not any(kept.contains(h) for h in dropped.to_list())


def test_contains_and_emptiness():
    suited = hands("AKs")
    assert suited.contains(Two.parse("Ks As"))
    assert not suited.contains(Two.parse("As Kh"))
    assert not suited.is_empty() and suited
    assert hands("KQ-A2").is_empty() and not hands("KQ-A2")


@pytest.mark.parametrize(
    "method, bad, param",
    [
        ("contains", "As Ks", "two"),
        ("filter_on_card", Rank.ACE, "card"),
        ("filter_on_rank", Card.parse("As"), "rank"),
    ],
)
def test_wrong_argument_types_name_the_parameter(method, bad, param):
    with pytest.raises(TypeError, match=f"^argument '{param}': "):
        getattr(hands("AKs"), method)(bad)


def test_combo_pairs_group_hands_under_their_own_pattern():
    pairs = Combos.parse("QQ+, AK").combo_pairs()
    assert [str(c) for c in pairs.key_vec()] == ["AA", "AKs", "AKo", "KK", "QQ"]
    assert str(pairs.twos_for_combo(Combo.parse("AA"))) == ACES
    assert len(pairs.twos_for_combo(Combo.parse("AKo"))) == 12
    assert pairs.twos_for_combo(Combo.parse("AK")) is None
    assert pairs.twos_for_combo(Combo.parse("QQ+")) is None
    assert pairs.twos_for_combo(Combo.parse("JJ")) is None
    assert repr(pairs) == "ComboPairs(...)"
    lines = str(pairs).splitlines(keepends=True)
    assert lines[0] == f" AA  6 of  6: {ACES}\n"
    assert [line[:13] for line in lines] == [" AA  6 of  6:", "AKs  4 of  4:", "AKo 12 of 12:", " KK  6 of  6:", " QQ  6 of  6:"]


def test_combo_pairs_text_for_ace_king():
    text = str(Combos.parse("AK").combo_pairs())
    assert text == f"AKs  4 of  4: {hands('AKs')}\nAKo 12 of 12: {hands('AKo')}\n"


def test_combo_pairs_keys_carry_no_plus_and_only_pairs_carry_all():
    for key in Combos.parse(Combos.PERCENT_33).combo_pairs().key_vec():
        assert not key.plus
        assert key.is_pair() == (str(key.qualifier) == "ALL")


def test_twos_for_combo_gives_a_copy():
    pairs = Combos.parse("AA").combo_pairs()
    first = pairs.twos_for_combo(Combo.parse("AA"))
    assert first is not pairs.twos_for_combo(Combo.parse("AA"))
    assert len(first.filter_on_card(Card.parse("As"))) == 3
    assert len(pairs.twos_for_combo(Combo.parse("AA"))) == 6
    with pytest.raises(TypeError, match="^argument 'combo': "):
        pairs.twos_for_combo("AA")


def test_empty_range_gives_empty_pairs():
    assert str(Combos.parse("KQ-A2").combo_pairs()) == ""
    assert Combos.parse("KQ-A2").combo_pairs().key_vec() == []


@pytest.mark.parametrize("cls", [Twos, ComboPairs, Combos])
def test_classes_have_no_constructor_and_compare_by_identity(cls):
    with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()
    a = hands("AK") if cls is Twos else Combos.parse("AK").combo_pairs() if cls is ComboPairs else Combos.parse("AK")
    assert a == a and hash(a) == hash(a)


@pytest.mark.parametrize(
    "member, signature",
    [
        (Combo.parse, "(s)"),
        (Combos.parse, "(s)"),
        (Twos.contains, "($self, two)"),
        (Twos.filter_on_card, "($self, card)"),
        (Twos.filter_on_rank, "($self, rank)"),
        (ComboPairs.twos_for_combo, "($self, combo)"),
        (Combos.explode, "($self)"),
        (ComboPairs.key_vec, "($self)"),
    ],
)
def test_text_signatures(member, signature):
    assert member.__text_signature__ == signature


def test_parameters_bind_by_keyword():
    aces = hands("AA")
    assert aces.contains(two=Two.parse("As Ah"))
    assert len(aces.filter_on_card(card=Card.parse("As"))) == 3
    assert len(aces.filter_on_rank(rank=Rank.ACE)) == 6
    assert len(Combos.parse("AA").combo_pairs().twos_for_combo(combo=Combo.parse(s="AA"))) == 6
