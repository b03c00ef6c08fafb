"""Signals during a long call. The call keeps the interpreter lock, so no Python thread can act
meanwhile: an interval timer's handler runs instead, at the call's next look at pending signals.

A process may start with SIGINT ignored (under nohup, as a background job of a shell, under some
CI runners) or blocked; Ctrl-C then stops nothing, rightly. Each Ctrl-C test therefore takes
Python's own handler for its duration, whatever the process inherited."""

import os
import signal
from contextlib import contextmanager


@contextmanager
def ctrl_c_raises():
    """SIGINT raises KeyboardInterrupt, as in an interactive Python; the previous handler and
    signal mask return afterwards."""
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    mask = signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGINT})
    try:
        yield
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, mask)
        signal.signal(signal.SIGINT, previous)


@contextmanager
def alarm_after(seconds, handler, interval=0.0):
    """Runs handler from SIGALRM after the given time, then every interval seconds if one is given."""
    previous = signal.signal(signal.SIGALRM, handler)
    signal.setitimer(signal.ITIMER_REAL, seconds, interval)
    try:
        yield
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def send_sigint(*_):
    os.kill(os.getpid(), signal.SIGINT)


@contextmanager
def sigint_after(seconds):
    """SIGINT, as Ctrl-C sends it, after the given time."""
    with ctrl_c_raises(), alarm_after(seconds, send_sigint):
        yield


@contextmanager
def alarm_once(ready, handler, every=0.001):
    """Runs handler from SIGALRM at the first look at pending signals where ready() holds; the
    timer looks every given seconds."""

    def look(*args):
        if ready():
            signal.setitimer(signal.ITIMER_REAL, 0)
            handler(*args)

    with alarm_after(every, look, every):
        yield


@contextmanager
def sigint_once(ready, every=0.001):
    """SIGINT, as Ctrl-C sends it, at the first look at pending signals where ready() holds."""
    with ctrl_c_raises(), alarm_once(ready, send_sigint, every):
        yield


def borrowed(obj):
    """A ready() for the alarms above that holds while a call has obj borrowed, whatever the
    machine's speed: its repr is then refused."""

    def ready():
        try:
            repr(obj)
        except RuntimeError:
            return True
        return False

    return ready
