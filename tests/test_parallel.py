"""The worker pool: one per process, however many Python threads make parallel calls."""

import os
import subprocess
import sys
import textwrap
import threading

from quorbind import Board, Game, HoleCards


def thread_count():
    return len(os.listdir("/proc/self/task"))


# The nuts at the turn spread their 17,296 boards over the pool.
GAME = Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s"))


def test_pool_has_one_thread_per_processor_with_the_caller():
    script = textwrap.dedent(
        """
        import os
        from quorbind import Board, Game, HoleCards
        count = lambda: len(os.listdir("/proc/self/task"))
        before = count()
        Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s")).turn_nuts_display()
        print(before, count(), len(os.sched_getaffinity(0)))
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    before, after, processors = map(int, done.stdout.split())
    assert after - before == processors - 1


def test_many_python_threads_share_one_pool():
    expected = GAME.turn_nuts_display()  # the pool is running from here on
    flop = str(GAME.flop_eval())
    before = thread_count()
    callers = 32
    start = threading.Barrier(callers)
    same, counts = [], []

    def call():
        start.wait()
        for _ in range(4):
            same.append(GAME.turn_nuts_display() == expected and str(GAME.flop_eval()) == flop)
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
    expected = GAME.turn_nuts_display()
    read_end, write_end = os.pipe()
    child = os.fork()
    if child == 0:
        try:
            before = thread_count()
            same = GAME.turn_nuts_display() == expected
            os.write(write_end, f"{same} {thread_count() - before}".encode())
        finally:
            os._exit(0)
    os.close(write_end)
    with os.fdopen(read_end) as reply:
        answer = reply.read()
    os.waitpid(child, 0)
    assert answer == f"True {len(os.sched_getaffinity(0)) - 1}"
