"""The worker pool: one per process, however many Python threads make parallel calls."""

import os
import signal
import subprocess
import sys
import textwrap
import threading
import warnings

from quorbind import Board, Game, HoleCards


def thread_count():
    return len(os.listdir("/proc/self/task"))


GAME = Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s"))

# Sixty-four seats on the flop: enough values per run-out that the evaluation spreads over the pool.
# The same source builds it here and in the child interpreters.
WIDE_TABLE = textwrap.dedent(
    """
    from quorbind import Board, Game, HoleCards, Two
    hands = HoleCards.parse("As Kh 8d Kc")
    for seat in range(2, 64):
        hands.push(Two.parse(["Qd Jd", "5c 5s"][seat % 2]))
    WIDE = Game(hands, Board.parse("Ac 8h 7h"))
    """
)
_built = {}
exec(WIDE_TABLE, _built)
WIDE = _built["WIDE"]


def test_pool_has_one_thread_per_processor_with_the_caller():
    script = textwrap.dedent(
        """
        import os
        count = lambda: len(os.listdir("/proc/self/task"))
        before = count()
        WIDE.flop_eval()
        print(before, count(), len(os.sched_getaffinity(0)))
        """
    )
    script = WIDE_TABLE + script
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    before, after, processors = map(int, done.stdout.split())
    assert after - before == processors - 1


def test_many_python_threads_share_one_pool():
    expected = GAME.turn_nuts_display()
    flop = str(WIDE.flop_eval())  # the pool is running from here on
    before = thread_count()
    callers = 32
    start = threading.Barrier(callers)
    same, counts = [], []

    def call():
        start.wait()
        for _ in range(4):
            same.append(GAME.turn_nuts_display() == expected and str(WIDE.flop_eval()) == flop)
            counts.append(thread_count())

    threads = [threading.Thread(target=call) for _ in range(callers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(same) and len(same) == 4 * callers
    # Only the Python threads themselves were added.
    assert max(counts) <= before + callers


def test_forked_child_starts_a_pool_of_its_own():
    # The parent's workers do not exist in the child; without a pool of its own the child would
    # run every parallel call on one thread.
    expected = str(WIDE.flop_eval())
    read_end, write_end = os.pipe()
    with warnings.catch_warnings():
        # Python warns, from 3.12 on, that a fork while other threads run may deadlock the child.
        # Those threads are the pool's workers, and the fork while they run is what is tested here.
        warnings.filterwarnings("ignore", r"This process \(pid=\d+\) is multi-threaded", DeprecationWarning)
        child = os.fork()
    if child == 0:
        try:
            # A child that hangs is ended, and the parent reads no answer.
            signal.signal(signal.SIGALRM, signal.SIG_DFL)
            signal.alarm(60)
            before = thread_count()
            same = str(WIDE.flop_eval()) == expected
            os.write(write_end, f"{same} {thread_count() - before}".encode())
        finally:
            os._exit(0)
    os.close(write_end)
    with os.fdopen(read_end) as reply:
        answer = reply.read()
    os.waitpid(child, 0)
    assert answer == f"True {len(os.sched_getaffinity(0)) - 1}"
