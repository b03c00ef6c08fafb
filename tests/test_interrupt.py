"""Ctrl-C stops long calls: KeyboardInterrupt, and nothing left half-done.

The calling thread keeps the interpreter lock for the whole call, so no Python thread of this
process can send the signal meanwhile: it comes from an interval timer whose handler sends SIGINT,
after a given time or once the call has shown that it is under way.
"""

import os
import resource
import signal
from contextlib import contextmanager

import pytest

from alarms import sigint_after, sigint_once
from quorbind import Cards, IndexCardMap, SevenFiveBCM


@contextmanager
def file_size_limit(size):
    """Writes that would take a file beyond size bytes fail instead (EFBIG, SIGXFSZ ignored)."""
    previous = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    resource.setrlimit(resource.RLIMIT_FSIZE, (size if soft == resource.RLIM_INFINITY else min(size, soft), hard))
    try:
        yield
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
        signal.signal(signal.SIGXFSZ, previous)


@pytest.mark.parametrize("cls", [SevenFiveBCM, IndexCardMap])
def test_ctrl_c_stops_generate_csv_and_removes_its_file(cls, tmp_path):
    target = tmp_path / "bcm.csv"
    target.write_text("bc,best,rank\nearlier content\n")
    temp = tmp_path / "bcm.csv.tmp"
    # Ctrl-C once the file being written holds data: the writer stops at its next batch of rows,
    # a few megabytes per processor. Should it write on regardless, the size limit stops it far
    # short of the gigabytes of the whole file.
    written = lambda: temp.exists() and temp.stat().st_size > 0
    limit = (16 << 20) * len(os.sched_getaffinity(0))
    with file_size_limit(limit), sigint_once(written), pytest.raises(KeyboardInterrupt):
        cls.generate_csv(str(target))
    assert [p.name for p in tmp_path.iterdir()] == ["bcm.csv"]
    assert target.read_text() == "bc,best,rank\nearlier content\n"
    # The module still works after the interrupt.
    assert SevenFiveBCM.from_cards(Cards.parse("As Ks Qs Js Ts")).rank == 1


def test_ctrl_c_stops_cards_combinations():
    # All 2,598,960 five-card sets take a good fraction of a second; the timer fires long before.
    with sigint_after(0.02), pytest.raises(KeyboardInterrupt):
        Cards.deck().combinations(5)
    assert len(Cards.deck().combinations(2)) == 1326
