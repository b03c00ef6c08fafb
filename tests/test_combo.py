"""Combo and Qualifier: the combo grammar, texts, predicates, hashing and the rejection line."""

import itertools
import struct
import subprocess
import sys

import pytest

import unicode_case
from quorbind import Combo, Qualifier, Rank
from siphash import siphash, siphash13_zero_keys

RANKS = "akqjt98765432"  # high to low


def accepted_spellings():
    """The grammar's spellings, built from its rules rather than from the parser."""
    spellings = {"ax", "axs", "axo"}
    for i, x in enumerate(RANKS):
        spellings.add(x + x)
        if x != "a":
            spellings.add(x + x + "+")
        for y in RANKS[i + 1 :]:
            spellings |= {x + y, x + y + "s", x + y + "o"}
            if x + y != "ak":
                spellings |= {x + y + "+", x + y + "s+", x + y + "o+"}
    return spellings


SPELLINGS = accepted_spellings()


def test_the_grammar_has_493_spellings():
    by_length = [sum(1 for s in SPELLINGS if len(s) == n) for n in (2, 3, 4)]
    assert by_length == [92, 247, 154]


def test_every_short_text_over_the_alphabet_parses_exactly_when_it_is_a_spelling(capfd):
    alphabet = RANKS + "xso+0"
    for length in (1, 2, 3):
        for letters in itertools.product(alphabet, repeat=length):
            text = "".join(letters)
            try:
                Combo.parse(text)
                assert text in SPELLINGS, text
            except ValueError:
                assert text not in SPELLINGS, text
    capfd.readouterr()


def test_every_text_of_up_to_four_characters_in_either_case(capsys):
    # Capitals, the Kelvin sign (a capital K), a blank to trim and a digit that no rank is.
    alphabet = RANKS + "xso+" + "AKQJTXSO" + "\u212a" + " " + "0"
    accepted, rejected = set(), 0
    for length in range(1, 5):
        for letters in itertools.product(alphabet, repeat=length):
            text = "".join(letters)
            spelling = text.strip(" ").lower()
            try:
                combo = Combo.parse(text)
            except ValueError:
                assert spelling not in SPELLINGS, text
                rejected += 1
                continue
            assert spelling in SPELLINGS, text
            assert combo == Combo.parse(spelling)
            accepted.add(spelling)
    assert accepted == SPELLINGS
    # One line per rejected text and none for an accepted one.
    assert capsys.readouterr().out.count("\n") == rejected


@pytest.mark.parametrize("spelling", sorted(s for s in SPELLINGS if len(s) == 4))
def test_every_spelling_round_trips_through_its_text(spelling):
    combo = Combo.parse(spelling.upper())
    assert Combo.parse(str(combo)) == combo
    assert eval(repr(combo)) == combo


@pytest.mark.parametrize(
    "text, first, second, plus, qualifier, shown",
    [
        ("AKs", Rank.ACE, Rank.KING, False, Qualifier.SUITED, "AKs"),
        ("  aks \t", Rank.ACE, Rank.KING, False, Qualifier.SUITED, "AKs"),
        ("AKS", Rank.ACE, Rank.KING, False, Qualifier.SUITED, "AKs"),
        ("aKs", Rank.ACE, Rank.KING, False, Qualifier.SUITED, "AKs"),
        ("QQ+", Rank.QUEEN, Rank.QUEEN, True, Qualifier.ALL, "QQ+"),
        ("22+", Rank.DEUCE, Rank.DEUCE, True, Qualifier.ALL, "22+"),
        ("t9o+", Rank.TEN, Rank.NINE, True, Qualifier.OFFSUIT, "T9o+"),
        ("KQ", Rank.KING, Rank.QUEEN, False, Qualifier.ALL, "KQ"),
        ("AX", Rank.ACE, Rank.DEUCE, True, Qualifier.ALL, "A2+"),
        ("axs", Rank.ACE, Rank.DEUCE, True, Qualifier.SUITED, "A2s+"),
        ("axo", Rank.ACE, Rank.DEUCE, True, Qualifier.OFFSUIT, "A2o+"),
        ("A\u212a", Rank.ACE, Rank.KING, False, Qualifier.ALL, "AK"),  # the Kelvin sign
        ("\u2003\u00a0AK\u3000\u2029", Rank.ACE, Rank.KING, False, Qualifier.ALL, "AK"),
    ],
)
def test_parse_fields_and_texts(text, first, second, plus, qualifier, shown):
    combo = Combo.parse(text)
    assert (combo.first, combo.second, combo.plus, combo.qualifier) == (first, second, plus, qualifier)
    assert str(combo) == shown
    assert repr(combo) == f"Combo.parse('{shown}')"


def test_aliases_are_the_same_combos():
    assert Combo.parse("ax") == Combo.parse("A2+")
    assert Combo.parse("axs") == Combo.parse("a2s+")
    assert Combo.parse("axo") == Combo.parse("A2O+")


@pytest.mark.parametrize(
    "text, shown",
    [
        ("KA", "ka"),
        ("2a", "2a"),
        ("AA+", "aa+"),
        ("AK+", "ak+"),
        ("AKs+", "aks+"),
        ("AKo+", "ako+"),
        ("ax+", "ax+"),
        ("axs+", "axs+"),
        ("aas", "aas"),
        ("10", "10"),
        ("a k", "a k"),
        ("", ""),
        ("  \t ", ""),
        ("AKs,", "aks,"),
        ("\u0391\u03a3", "\u03b1\u03c2"),  # final sigma
        ("\u03a3\u0391", "\u03c3\u03b1"),
        ("\u0391\u03a3\u0301 ", "\u03b1\u03c2\u0301"),  # a case-ignorable mark after the sigma
        ("\u0130K", "i\u0307k"),  # one character lowercases to two
        ("\u1e9eQ", "\u00dfq"),
    ],
)
def test_rejected_texts_print_one_line_and_raise(capsys, text, shown):
    print("before")
    with pytest.raises(ValueError, match="^Invalid Combo Index Error$"):
        Combo.parse(text)
    print("after")
    assert capsys.readouterr().out == f"before\nUnable to process {shown}\nafter\n"


def test_the_rejection_line_keeps_its_place_in_a_piped_stdout():
    program = (
        "from quorbind import Combo\n"
        "print('before')\n"
        "try:\n    Combo.parse('KA')\nexcept ValueError as e:\n    print(e)\n"
        "print('after')\n"
    )
    out = subprocess.run([sys.executable, "-c", program], check=True, capture_output=True, text=True).stdout
    assert out == "before\nUnable to process ka\nInvalid Combo Index Error\nafter\n"


def test_parse_needs_a_str():
    with pytest.raises(TypeError, match="^argument 's': 'int' object is not an instance of 'str'$"):
        Combo.parse(5)


def test_lowercasing_follows_the_case_tables_for_every_code_point(capsys):
    # Wrapped in "x" so that trimming leaves every character in place. The reference is the model of
    # the module's tables, not str.lower(), whose Unicode version is the interpreter's.
    points = [cp for cp in range(0x110000) if not 0xD800 <= cp <= 0xDFFF]
    for start in range(0, len(points), 20000):
        text = "x" + "".join(map(chr, points[start : start + 20000])) + "x"
        with pytest.raises(ValueError):
            Combo.parse(text)
        assert capsys.readouterr().out == f"Unable to process {unicode_case.lower(text)}\n"


@pytest.mark.parametrize(
    "text, predicates, total",
    [
        ("AK", {"is_ace_x", "is_connector"}, 16),
        ("AKs", {"is_suited", "is_ace_x_suited", "is_connector", "is_suited_connector"}, 4),
        ("AKo", {"is_offsuit", "is_ace_x_offsuit", "is_connector", "is_offsuit_connector"}, 12),
        ("AA", {"is_pair"}, 6),
        ("QQ+", {"is_pair"}, 6),
        ("ax", {"is_ace_x"}, 16),
        ("A2s+", {"is_suited", "is_ace_x_suited"}, 4),
        ("T9s+", {"is_suited", "is_connector", "is_suited_connector"}, 4),
        ("K9o", {"is_offsuit"}, 12),
        ("32", {"is_connector"}, 16),
    ],
)
def test_predicates_and_total_pairs(text, predicates, total):
    names = [
        "is_pair",
        "is_suited",
        "is_offsuit",
        "is_ace_x",
        "is_ace_x_suited",
        "is_ace_x_offsuit",
        "is_connector",
        "is_suited_connector",
        "is_offsuit_connector",
    ]
    combo = Combo.parse(text)
    assert {name for name in names if getattr(combo, name)()} == predicates
    assert combo.total_pairs() == total


@pytest.mark.parametrize("spelling", sorted(SPELLINGS))
def test_hash_is_siphash_of_the_fields(spelling):
    combo = Combo.parse(spelling)
    message = (
        struct.pack("<QQ", combo.first.value(), combo.second.value())
        + bytes([combo.plus])
        + struct.pack("<Q", hash(combo.qualifier))
    )
    assert hash(combo) == siphash13_zero_keys(message)


@pytest.mark.parametrize(
    "message, key, rounds, expected",
    [
        # The worked example of the SipHash paper.
        (bytes(range(15)), bytes(range(16)), (2, 4), 0xA129CA6149BE45E5),
        # CPython 3.11 and later: hash() of the bytes with PYTHONHASHSEED=0, as unsigned.
        (bytes(range(15)), bytes(16), (1, 3), 0xF30EB725BB91C9EA),
        (bytes(8), bytes(16), (1, 3), 0xBD60ACB658C79E45),
    ],
)
def test_the_reference_siphash_gives_known_values(message, key, rounds, expected):
    assert siphash(message, key, *rounds) == expected


def test_hash_is_the_same_in_another_process():
    program = "from quorbind import Combo; print(hash(Combo.parse('AKs')), hash(Combo.parse('22+')))"
    runs = {subprocess.run([sys.executable, "-c", program], capture_output=True, text=True).stdout for _ in range(2)}
    assert runs == {f"{hash(Combo.parse('AKs'))} {hash(Combo.parse('22+'))}\n"}


def test_combos_compare_by_value_only():
    assert Combo.parse("AKs") == Combo.parse("aks")
    assert Combo.parse("AKs") != Combo.parse("AKo")
    assert Combo.parse("ax") != Combo.parse("A2")
    assert (Combo.parse("AKs") == "AKs") is False
    assert Combo.parse("AKs") != "AKs"
    with pytest.raises(TypeError):
        Combo.parse("AKs") < Combo.parse("AKo")
    assert len({Combo.parse("AKs"), Combo.parse("aks"), Combo.parse("AKo")}) == 2


def test_qualifier_values():
    assert [str(q) for q in (Qualifier.OFFSUIT, Qualifier.SUITED, Qualifier.ALL)] == ["OFFSUIT", "SUITED", "ALL"]
    assert [hash(q) for q in (Qualifier.OFFSUIT, Qualifier.SUITED, Qualifier.ALL)] == [0, 1, 2]
    assert repr(Qualifier.SUITED) == "Qualifier.SUITED"
    assert Qualifier.SUITED == Combo.parse("AKs").qualifier
    assert Qualifier.SUITED != Qualifier.ALL
    assert (Qualifier.ALL == 2) is False
    assert Qualifier.ALL is Qualifier.ALL
    with pytest.raises(TypeError):
        Qualifier.ALL < Qualifier.SUITED


@pytest.mark.parametrize("cls", [Combo, Qualifier])
def test_classes_have_no_constructor(cls):
    with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()
