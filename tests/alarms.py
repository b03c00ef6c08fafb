"""Signals during a long call. The call keeps the interpreter lock, so no Python thread can act
meanwhile: an interval timer's handler runs instead, at the call's next look at pending signals."""

import os
import signal
from contextlib import contextmanager


@contextmanager
def alarm_after(seconds, handler):
    """Runs handler from SIGALRM after the given time."""
    previous = signal.signal(signal.SIGALRM, handler)
    signal.setitimer(signal.ITIMER_REAL, seconds)
    try:
        yield
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def send_sigint(*_):
    os.kill(os.getpid(), signal.SIGINT)


def sigint_after(seconds):
    """SIGINT, as Ctrl-C sends it, after the given time."""
    return alarm_after(seconds, send_sigint)
