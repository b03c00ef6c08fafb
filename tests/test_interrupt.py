"""Ctrl-C stops long calls: KeyboardInterrupt, and nothing left half-done.

The calling thread keeps the interpreter lock for the whole call, so no Python thread of this
process can send the signal meanwhile: it comes from a helper process that waits for a sign that
the call is under way, or from an interval timer whose handler sends SIGINT.
"""

import os
import subprocess
import sys
import textwrap
from contextlib import contextmanager

import pytest

from alarms import sigint_after
from quorbind import Cards, IndexCardMap, SevenFiveBCM

# Sends SIGINT to a process once a file exists and holds data.
SIGINT_WHEN_WRITTEN = textwrap.dedent(
    """
    import os, signal, sys, time
    path, pid = sys.argv[1], int(sys.argv[2])
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and not (os.path.exists(path) and os.path.getsize(path) > 0):
        time.sleep(0.001)
    os.kill(pid, signal.SIGINT)
    """
)


@contextmanager
def sigint_when_written(path):
    helper = subprocess.Popen([sys.executable, "-c", SIGINT_WHEN_WRITTEN, str(path), str(os.getpid())])
    try:
        yield
    finally:
        helper.wait(timeout=120)


@pytest.mark.parametrize("cls", [SevenFiveBCM, IndexCardMap])
def test_ctrl_c_stops_generate_csv_and_removes_its_file(cls, tmp_path):
    target = tmp_path / "bcm.csv"
    target.write_text("bc,best,rank\nearlier content\n")
    with sigint_when_written(tmp_path / "bcm.csv.tmp"), pytest.raises(KeyboardInterrupt):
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
