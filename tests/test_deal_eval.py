"""DealEval: heads-up answers from the embedded table, three to ten hands by seeded Monte Carlo."""

import hashlib
import os
import pathlib
import re
import struct
import subprocess
import sys

import pytest

from quorbind import Combos, DealEval, HoleCards, HUPResult, Pluribus, Two, Versus

BOARDS = 1712304
LINE = re.compile(r"^Player #(\d+): (\S+ \S+)  win (\d+\.\d\d)% / tie (\d+\.\d\d)% / equity (\d+\.\d\d)%$")
TABLE = pathlib.Path(__file__).resolve().parents[1] / "core" / "analysis" / "store" / "embedded" / "hup_table.bin"


def hands(text, *extra):
    hole_cards = HoleCards.parse(text)
    for two in extra:
        hole_cards.push(Two.parse(two))
    return hole_cards


def players(deal):
    lines = str(deal).split("\n")
    return lines[0], [LINE.match(line).groups() for line in lines[1:]]


def pct(count, total=BOARDS):
    return f"{count * 100 / total:.2f}"


@pytest.mark.parametrize(
    "text, wins, losses, ties",
    [
        # Counted over every board by a separate plain evaluator as well.
        ("As Ah 2d 2c", 1392072, 311672, 8560),
        ("Jd 9s 3h 2s", 1127702, 560725, 23877),
        ("Ad Ac Ks Js", 1399532, 306507, 6265),
        ("3h 2s Jd 9s", 560725, 1127702, 23877),
        # 64-bit percentages: 42.95 here, where 32-bit floats would print 42.94.
        ("As Kh Js Jc", 735349, 969997, 6958),
    ],
)
def test_heads_up_comes_from_the_table(text, wins, losses, ties):
    header, seats = players(DealEval(HoleCards.parse(text)))
    assert header == "Method: Hup (1712304 samples)"
    assert [s[0] for s in seats] == ["0", "1"]
    assert [s[1] for s in seats] == [str(h) for h in HoleCards.parse(text).to_list()]
    assert seats[0][2:] == (pct(wins), pct(ties), pct(ties / 2 + wins))
    assert seats[1][2:] == (pct(losses), pct(ties), pct(ties / 2 + losses))


def test_aces_against_deuces_text():
    assert str(DealEval(HoleCards.parse("As Ah 2d 2c"))) == (
        "Method: Hup (1712304 samples)\n"
        "Player #0: A♠ A♥  win 81.30% / tie 0.50% / equity 81.55%\n"
        "Player #1: 2♦ 2♣  win 18.20% / tie 0.50% / equity 18.45%"
    )


def test_heads_up_in_either_order_exchanges_the_lines():
    _, forward = players(DealEval(HoleCards.parse("Kh Qh 7c 7d")))
    _, backward = players(DealEval(HoleCards.parse("7c 7d Kh Qh")))
    assert [s[1:] for s in forward] == [s[1:] for s in reversed(backward)]
    assert abs(sum(float(s[4]) for s in forward) - 100.0) <= 0.01


@pytest.mark.parametrize(
    "hole_cards, message",
    [
        (HoleCards.parse("As Ah"), "Not Enough Hands Error"),
        # No hand at all: a hand log whose hole-card text cannot be read holds none.
        (Pluribus.parse("STATE:1:cc:Qc4h|xx/3h7s5c:0|0:p1|p2").hole_cards, "Not Enough Hands Error"),
        (hands("As Ah", "As Kd"), "SQL Error"),  # a shared card
        (hands("As Ah", "As Ah"), "SQL Error"),  # the same hand twice
        (hands("As Ah 2d 2c", "Kd Ks", "Qd Qs", "Jd Js", "Td Ts", "9d 9s", "8d 8s", "7d 7s", "6d 6s", "5d 5s"),
         "Too Many Hands Error"),
        (hands("As Ah 2d 2c", "2d Kc"), "Duplicate Card Error"),
    ],
)
def test_errors(hole_cards, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        DealEval(hole_cards)


@pytest.mark.parametrize("argument", ["As Ah 2d 2c", [Two.parse("As Ah"), Two.parse("2d 2c")], None])
def test_hands_must_be_hole_cards(argument):
    with pytest.raises(TypeError, match="hands"):
        DealEval(argument)


@pytest.mark.parametrize(
    "text",
    ["As Ah 2d 2c Kh Qh", "As Ah Kd Kc Qs Qh Jd Jc Ts Th 9d 9c 8s 8h 7d 7c 6s 6h 5d 5c"],
)
def test_three_to_ten_hands_run_the_seeded_monte_carlo(text):
    first, second = DealEval(HoleCards.parse(text)), DealEval(HoleCards.parse(text))
    header, seats = players(first)
    assert header == "Method: MonteCarlo (100000 samples)"
    assert len(seats) == len(HoleCards.parse(text))
    assert abs(sum(float(s[4]) for s in seats) - 100.0) <= 0.01 * len(seats)
    for win, tie, _ in (s[2:] for s in seats):
        assert float(win) + float(tie) <= 100.0
    # Counts are fixed by the seed; percentages agree up to the last bits.
    assert str(first) == str(second)


def test_keeps_its_own_copy_of_the_hands():
    hole_cards = HoleCards.parse("As Ah 2d 2c Kh Qh")
    deal = DealEval(hole_cards)
    before = str(deal)
    hole_cards.push(Two.parse("7s 6s"))
    assert str(deal) == before and before.count("Player #") == 3


def test_class_surface():
    deal = DealEval(HoleCards.parse("As Ah 2d 2c"))
    assert repr(deal) == "DealEval(...)"
    assert DealEval.HEADSUP_PREFLOP_COMBO_COUNT == BOARDS
    assert deal != DealEval(HoleCards.parse("As Ah 2d 2c"))
    assert DealEval.__text_signature__ == "(hands)"
    assert DealEval.__doc__.startswith("Preflop (deal) evaluation of all players' win percentages across all runouts.")


def test_hup_result_has_no_constructor():
    with pytest.raises(TypeError, match=r"^cannot create 'builtins\.HUPResult' instances$"):
        HUPResult()
    assert HUPResult.__doc__ == (
        "Preflop heads-up odds for a specific hero vs. villain hand matchup.\n\n"
        "Returned as elements of the list from `Versus.hups_at_deal()`. Each\n"
        "HUPResult shows both hands and their win/loss/draw percentages."
    )
    assert HUPResult.odds.__doc__ == "The win/loss/draw breakdown for this matchup."


def test_hup_result_text_and_odds():
    hups = Versus(Two.parse("J♦ 9♠"), Combos.parse("32o")).hups_at_deal()
    (hup,) = [h for h in hups if " 3♥ 2♠ " in str(h)]
    assert str(hup) == "J♦ 9♠ 65.86% (1127702) 3♥ 2♠ 32.75% (560725) ties: 1.39% (23877)"
    assert repr(hup) == "HUPResult(...)"
    assert (hup.odds.wins, hup.odds.losses, hup.odds.draws) == (1127702, 560725, 23877)
    assert all(h.odds.total() == BOARDS for h in hups)
    # No comparison or hashing of its own: identity.
    again = Versus(Two.parse("J♦ 9♠"), Combos.parse("32o")).hups_at_deal()
    assert hup == hup and all(a != b for a, b in zip(hups, again))


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def test_hup_result_percentages_are_single_precision():
    # Every villain hand against one hero: (count * 100) / total in 32-bit floats, two decimals.
    every_hand = Combos.parse("22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32")
    hups = Versus(Two.parse("7s 6h"), every_hand).hups_at_deal()
    assert len(hups) == 1225
    for hup in hups:
        odds = hup.odds
        total = single(odds.total())
        first, second, ties = (f"{single(single(single(c) * 100) / total):.2f}% ({c})"
                               for c in (odds.wins, odds.losses, odds.draws))
        hero, villain = str(hup).split(f" {first} ")[0], str(hup).split(f" {first} ")[1].split(f" {second} ")[0]
        assert hero == "7♠ 6♥"
        assert str(hup) == f"{hero} {first} {villain} {second} ties: {ties}"


@pytest.mark.parametrize(
    "hero, villains, villain, text",
    [
        # 735349 / 1712304 is 42.9450...% in 64-bit floats but 42.9449...% in 32-bit ones.
        ("As Kh", "JJ", "J♠ J♣", "A♠ K♥ 42.94% (735349) J♠ J♣ 56.65% (969997) ties: 0.41% (6958)"),
        # Counted over every board by a separate plain evaluator as well.
        ("As Ah", "22", "2♦ 2♣", "A♠ A♥ 81.30% (1392072) 2♦ 2♣ 18.20% (311672) ties: 0.50% (8560)"),
        ("2d 2c", "AA", "A♠ A♥", "2♦ 2♣ 18.20% (311672) A♠ A♥ 81.30% (1392072) ties: 0.50% (8560)"),
    ],
)
def test_hup_result_texts(hero, villains, villain, text):
    (hup,) = [h for h in Versus(Two.parse(hero), Combos.parse(villains)).hups_at_deal() if f" {villain} " in str(h)]
    assert str(hup) == text


@pytest.mark.skipif(not TABLE.exists(), reason="needs the source tree's data file")
def test_table_file_matches_its_committed_checksum():
    digest, name = (TABLE.parent / "hup_table.bin.sha256").read_text().split()
    assert name == TABLE.name
    assert hashlib.sha256(TABLE.read_bytes()).hexdigest() == digest


# Resident memory in MB after import, after a three-hand DealEval and after a two-hand one.
RESIDENT = """
import quorbind
from quorbind import DealEval, HoleCards

def resident_mb():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * 4096 / 2**20

after_import = resident_mb()
DealEval(HoleCards.parse("As Ah 2d 2c Kh Qh"))
after_three = resident_mb()
DealEval(HoleCards.parse("As Ah 2d 2c"))
print(after_import, after_three, resident_mb())
"""


@pytest.mark.skipif(not os.path.exists("/proc/self/statm"), reason="reads /proc")
def test_the_table_is_decoded_by_the_first_heads_up_lookup_not_at_import():
    # The decoded map holds 812,175 records (about 40 MB): a table decoded at import, or by a
    # DealEval that does not look anything up, would leave nothing to grow at the first lookup.
    out = subprocess.run([sys.executable, "-c", RESIDENT], check=True, capture_output=True, text=True,
                         env=os.environ.copy(), timeout=120).stdout
    after_import, after_three, after_heads_up = map(float, out.split())
    assert after_three - after_import < 10
    assert after_heads_up - after_three > 30
