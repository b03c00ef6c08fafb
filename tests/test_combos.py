"""Combos: the range parser with its dash ladders, the predefined ranges and the range texts."""

import pytest

from quorbind import Combo, Combos, Twos


def sorted_texts(rng):
    return [str(c) for c in rng.to_list()]


@pytest.mark.parametrize(
    "text, combos",
    [
        ("QQ+, AK", ["AK", "QQ+"]),
        ("22-55", ["55", "44", "33", "22"]),
        ("55-22", ["55", "44", "33", "22"]),
        ("T9s-54s", ["T9s", "98s", "87s", "76s", "65s", "54s"]),
        ("54s-T9s", ["T9s", "98s", "87s", "76s", "65s", "54s"]),
        ("AKs-A9s", ["AKs", "AQs", "AJs", "ATs", "A9s"]),
        ("AK-A5", ["AK", "AQ", "AJ", "AT", "A9", "A8", "A7", "A6", "A5"]),
        ("A5o-AQo", ["AQo", "AJo", "ATo", "A9o", "A8o", "A7o", "A6o", "A5o"]),
        ("AK-QJ", ["AK", "KQ", "QJ"]),
        ("KQo-JTo", ["KQo", "QJo", "JTo"]),
        ("AKo-JTo", ["AKo", "KQo", "QJo", "JTo"]),
        ("AK-AQ", ["AK", "AQ"]),
        ("AK-KQ", ["AK", "KQ"]),
        ("AKs-A2s", [f"A{r}s" for r in "KQJT98765432"]),
        ("AA-22", ["AA", "KK", "QQ", "JJ", "TT", "99", "88", "77", "66", "55", "44", "33", "22"]),
        ("AK:0.5, QQ:0.25", ["AK", "QQ"]),
        ("AK:junk:more", ["AK"]),
        ("Q Q +", ["QQ+"]),
        ("aks", ["AKs"]),
        ("AA, AA", ["AA"]),
        ("AA-AA", ["AA"]),
        ("QQ+-QQ+", ["QQ+"]),
        ("AK, AKs, AKo", ["AK", "AKs", "AKo"]),
        ("QQ, QQ+", ["QQ+", "QQ"]),
        ("AK-A5, 22-44", ["AK", "AQ", "AJ", "AT", "A9", "A8", "A7", "A6", "A5", "44", "33", "22"]),
        ("\tAK\t", ["AK"]),
        ("66+,AJs+,KQs", ["AJs+", "KQs", "66+"]),
        ("KQ-A2", []),
        ("T9s-54o", []),
        ("AKs-AKo", []),
        ("QQ+-22", []),
        ("K9-K5", []),
        ("A5-KQo", []),
        ("AKs-A2", []),
        ("KQ-A2, JJ", ["JJ"]),
    ],
)
def test_parse(text, combos):
    rng = Combos.parse(text)
    assert sorted_texts(rng) == combos
    assert len(rng) == len(combos)
    assert rng.is_empty() == (not combos)


@pytest.mark.parametrize(
    "text, message, printed",
    [
        ("AA-KK-QQ", "Invalid Range Index Error", ""),
        ("AA--KK", "Invalid Range Index Error", ""),
        ("", "Invalid Combo Index Error", "Unable to process \n"),
        (" ", "Invalid Combo Index Error", "Unable to process \n"),
        ("AA,", "Invalid Combo Index Error", "Unable to process \n"),
        ("AA,,KK", "Invalid Combo Index Error", "Unable to process \n"),
        (",AA", "Invalid Combo Index Error", "Unable to process \n"),
        (":AA", "Invalid Combo Index Error", "Unable to process \n"),
        ("-AA", "Invalid Combo Index Error", "Unable to process \n"),
        ("AA-", "Invalid Combo Index Error", "Unable to process \n"),
        ("22-XX", "Invalid Combo Index Error", "Unable to process xx\n"),
        ("XX-22", "Invalid Combo Index Error", "Unable to process xx\n"),
        ("A\tK", "Invalid Combo Index Error", "Unable to process a\tk\n"),
        ("AA, ZZ, YY", "Invalid Combo Index Error", "Unable to process zz\n"),
        ("ZZ, AA-KK-QQ", "Invalid Combo Index Error", "Unable to process zz\n"),
        ("AA-KK-QQ, ZZ", "Invalid Range Index Error", ""),
        ("AK+", "Invalid Combo Index Error", "Unable to process ak+\n"),
        ("AA;KK", "Invalid Combo Index Error", "Unable to process aa;kk\n"),
    ],
)
def test_the_first_failing_piece_ends_the_parse(capsys, text, message, printed):
    with pytest.raises(ValueError, match=f"^{message}$"):
        Combos.parse(text)
    assert capsys.readouterr().out == printed


def test_parse_needs_a_str():
    with pytest.raises(TypeError, match="^argument 's': 'list' object is not an instance of 'str'$"):
        Combos.parse(["AK"])


@pytest.mark.parametrize(
    "name, text, combos, hands",
    [
        ("PERCENT_2_5", "QQ+, AK", 2, 34),
        ("PERCENT_5", "TT+, AQ+", 2, 62),
        ("PERCENT_10", "44+, AJ+, KQ, KJs", 4, 134),
        ("PERCENT_20", "22+, AT+, 54s+", 3, 178),
        ("PERCENT_33", "22+, AT+, A2s+, A7o+, T9+, 43s+", 6, 298),
    ],
)
def test_predefined_ranges(name, text, combos, hands):
    assert getattr(Combos, name) == text
    assert getattr(Combos, name) is getattr(Combos, name)
    rng = Combos.parse(text)
    assert (len(rng), len(rng.explode())) == (combos, hands)


def test_percent_33_holds_its_six_combos():
    assert sorted_texts(Combos.parse(Combos.PERCENT_33)) == ["AT+", "A7o+", "A2s+", "T9+", "43s+", "22+"]
    assert len(Combos.parse(Combos.PERCENT_33).combo_pairs().key_vec()) == 46


def test_empty_range_texts():
    rng = Combos.parse("KQ-A2")
    assert (len(rng), rng.is_empty(), str(rng), repr(rng)) == (0, True, "No gto", "Combos.parse('No gto')")
    assert not rng
    assert str(rng.explode()) == "" and rng.explode().to_list() == []


def test_text_lists_each_combo_once_in_some_order():
    text = "22+, AT+, A2s+, A7o+, T9+, 43s+"
    rng = Combos.parse(text)
    shown = str(rng)
    assert sorted(shown.split(", ")) == sorted(text.split(", "))
    assert repr(rng) == f"Combos.parse('{shown}')"
    assert str(rng) == shown


def test_text_order_follows_each_range_own_keys():
    text = ", ".join(f"{a}{b}" for i, a in enumerate("AKQJT98765432") for b in "AKQJT98765432"[i + 1 :])
    orders = {str(Combos.parse(text)) for _ in range(5)}
    assert len(orders) > 1


def test_to_list_gives_new_combos_greatest_first():
    combos = Combos.parse("QQ+, AK, AKs, AKo, KQ+, ax").to_list()
    assert [str(c) for c in combos] == ["AK", "AKs", "AKo", "A2+", "KQ+", "QQ+"]
    assert all(isinstance(c, Combo) for c in combos)


def test_ranges_compare_by_identity():
    a, b = Combos.parse("AK"), Combos.parse("AK")
    assert a != b and a == a
    assert isinstance(hash(a), int)


def test_explode_and_combo_pairs_return_new_objects():
    rng = Combos.parse("QQ+, AK")
    hands = rng.explode()
    assert isinstance(hands, Twos) and hands is not rng.explode()
    assert len(hands) == 34
    pairs = rng.combo_pairs()
    assert [str(c) for c in pairs.key_vec()] == ["AA", "AKs", "AKo", "KK", "QQ"]
    assert len(rng) == 2
