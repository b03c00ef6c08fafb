"""The whole binary card map files: every five-card and every seven-card hand of the deck.

Slow (minutes) and large (about 4.8 GB in mask form, 8.8 GB in text form), so opt-in:
    QUORBIND_SLOW_TESTS=1 python -m pytest tests/test_bcm_full.py
"""

import os
import shutil

import pytest

from quorbind import Bard, Cards, IndexCardMap, SevenFiveBCM

pytestmark = pytest.mark.skipif(os.environ.get("QUORBIND_SLOW_TESTS") != "1", reason="set QUORBIND_SLOW_TESTS=1")

FIVES = 2_598_960
SEVENS = 133_784_560
SAMPLE_EVERY = 997
M5 = 2**52 - 2**47
M7 = 2**52 - 2**45


@pytest.fixture
def csv_path(tmp_path):
    """Where a test writes its file; removed afterwards, since pytest keeps its temporary dirs."""
    path = tmp_path / "bcm.csv"
    yield path
    path.unlink(missing_ok=True)


def generated(cls, path, size):
    if shutil.disk_usage(path.parent).free < 2 * size:
        pytest.skip(f"needs {2 * size / 1e9:.0f} GB free in {path.parent}")
    cls.generate_csv(str(path))
    return path


def test_mask_form(csv_path):
    path = generated(SevenFiveBCM, csv_path, 5 * 10**9)
    rows = 0
    previous = None
    with open(path, "rb") as lines:
        assert next(lines) == b"bc,best,rank\n"
        for rows, line in enumerate(lines, start=1):
            bc, best, rank = map(int, line.split(b","))
            size = 5 if rows <= FIVES else 7
            if rows == FIVES + 1:
                previous = None
            # Positions ascend lexicographically exactly when the masks descend (A♠ is bit 51).
            assert bc.bit_count() == size and (previous is None or bc < previous), rows
            assert best.bit_count() == 5 and best & ~bc == 0 and 1 <= rank <= 7462, rows
            assert size == 7 or best == bc, rows
            previous = bc
            if rows % SAMPLE_EVERY == 0 or rows in (1, FIVES, FIVES + 1, FIVES + SEVENS):
                entry = SevenFiveBCM.from_cards(Bard.from_u64(bc).to_cards())
                assert (entry.bc.as_u64(), entry.best.as_u64(), entry.rank) == (bc, best, rank), rows
            if rows in (1, FIVES, FIVES + 1, FIVES + SEVENS):
                assert (bc, best, rank) == {
                    1: (M5, M5, 1), FIVES: (31, 31, 9), FIVES + 1: (M7, M5, 1), FIVES + SEVENS: (127, 124, 7)
                }[rows]
    assert rows == FIVES + SEVENS


def test_text_form(csv_path):
    path = generated(IndexCardMap, csv_path, 9 * 10**9)
    expected = {
        1: "A♠ K♠ Q♠ J♠ T♠,A♠ K♠ Q♠ J♠ T♠,1",
        FIVES: "6♣ 5♣ 4♣ 3♣ 2♣,6♣ 5♣ 4♣ 3♣ 2♣,9",
        FIVES + 1: "A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠,A♠ K♠ Q♠ J♠ T♠,1",
        FIVES + SEVENS: "8♣ 7♣ 6♣ 5♣ 4♣ 3♣ 2♣,8♣ 7♣ 6♣ 5♣ 4♣,7",
    }
    rows = 0
    with open(path, "rb") as lines:
        assert next(lines) == "Cards,Best,Rank\n".encode()
        for rows, line in enumerate(lines, start=1):
            if rows % SAMPLE_EVERY == 0 or rows in expected:
                text = line.decode().rstrip("\n")
                cards, best, rank = text.split(",")
                assert len(cards.split(" ")) == (5 if rows <= FIVES else 7), rows
                entry = IndexCardMap.from_cards(Cards.parse(cards))
                assert (entry.cards, entry.best, entry.rank) == (cards, best, int(rank)), rows
                assert rows not in expected or text == expected[rows]
    assert rows == FIVES + SEVENS
